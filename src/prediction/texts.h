/*
 * Gathers fixed wording as inline constants, so all the sources that include it share one
 * definition. The std::string pieces can be joined to a value with + directly; the const char*
 * ones need a std::string on the other side.
 */
#pragma once
// The texts of the prediction screens and of predict.lot.
#include <string>
#include <string_view>

namespace qv::text {

// The analysis menu.
inline constexpr const char* kAnalysisMenuTitle = "ANALYSIS MENU";

// The predictions report.
inline const std::string kBestNumbersFor = "Best Numbers for ";
inline const std::string kAfter = "after ";
inline const std::string kByMethod = "By method ";
inline const std::string kByAllAboveMethods = "By all above methods: ";
inline const std::string kUseWheeling = "Use Wheeling System to create tickets";
inline const std::string kNumbersHitOn = "Numbers hit on ";
inline const std::string kNoMethodsChosen = "           No Methods were Chosen!";

// The Choose Methods and Options windows and the predictions window.
inline constexpr const char* kBest = "Best: ";
inline constexpr const char* kMethod = "Method: ";

// Entry 0 is empty so that the six settings can be indexed from 1 to 6.
inline constexpr const char* kOptionLabels[7] = {
    "",
    "Display numbers when Analysing:",
    "Sound:",
    "Amount of numbers:",
    "Minimum hits:",
    "Predict for:",
    "Starting Method:",
};
inline constexpr const char* kYes = "Yes";
// The trailing blank makes it as wide as "Yes", so writing it over "Yes" leaves no letter behind.
inline constexpr const char* kNo = "No ";
inline constexpr const char* kNextDrawing = "Next Drawing";

inline constexpr std::string_view kPredictionsIntro[3] = {
    " After you Analyze Methods, this window will display",
    " predictions for the next lottery drawing using",
    " Chosen Methods.",
};
inline constexpr const char* kPredictionsPressEnter = "Press ENTER to Analyze Methods";
inline constexpr const char* kPredictionsTitle = "PREDICTIONS for file ";

} // namespace qv::text
