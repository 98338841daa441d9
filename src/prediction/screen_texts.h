/*
 * Constant labels for windows that write them at fixed columns, so a longer label can run into its
 * value.
 */
#pragma once
// The labels of the Choose Methods and Options windows and the predictions window's texts.
namespace qv::text {

inline constexpr const char* kBest = "Best: ";
inline constexpr const char* kMethod = "Method: ";

// Indexed by field number, 1 to 6; entry 0 only fills the place.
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
// The trailing blank wipes the last letter of a "Yes" shown before it.
inline constexpr const char* kNo = "No ";
inline constexpr const char* kNextDrawing = "Next Drawing";

inline constexpr const char* kPredictionsIntro[3] = {
    " After you Analyze Methods, this window will display",
    " predictions for the next lottery drawing using",
    " Chosen Methods.",
};
inline constexpr const char* kPressEnterToAnalyze = "Press ENTER to Analyze Methods";
inline constexpr const char* kPredictionsTitle = "PREDICTIONS for file ";

} // namespace qv::text
