#pragma once
// The texts of the ANALYSIS MENU screen.

namespace qv::text {

inline constexpr const char* kAnalysisMenuTitle = "ANALYSIS MENU";

} // namespace qv::text
