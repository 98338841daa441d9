#pragma once
// The texts of the ANALYSIS MENU screen.

namespace qv::text {

inline constexpr const char* kAnalysisMenuTitle = "ANALYSIS MENU";
inline constexpr const char* kMainMenuLabel = "MAIN MENU";

} // namespace qv::text
