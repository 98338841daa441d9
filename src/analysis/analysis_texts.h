#pragma once
// The texts the analysis run writes to its window, to analysis.lot and to the progress line.

namespace qv::text {

inline constexpr const char* kMethodHeader = " Method #"; // then the method, as in A12
inline constexpr const char* kHitPrefix = "   Hit ";      // then the hit count
inline constexpr const char* kHitOn = " on ";             // then the date of the drawing hit
inline constexpr const char* kNumbersIndent = "    ";     // begins every numbers line
inline constexpr const char* kNumbersSeparator = ", ";
inline constexpr const char* kCheckingMethod = "Checking method "; // then the method and a blank

} // namespace qv::text
