/*
 * String constants that Predictor joins with dates, method names and numbers; a trailing blank
 * keeps the wording apart from the value that follows it.
 */
#pragma once
// The texts of the predictions report.
#include <string>

namespace qv::text {

inline const std::string kBestNumbersFor = "Best Numbers for ";
inline const std::string kAfter = "after ";
inline const std::string kByMethod = "By method ";
inline const std::string kByAllAboveMethods = "By all above methods: ";
inline const std::string kUseWheeling = "Use Wheeling System to create tickets";
inline const std::string kNumbersHitOn = "Numbers hit on ";
inline const std::string kNoMethodsChosen = "           No Methods were Chosen!";

} // namespace qv::text
