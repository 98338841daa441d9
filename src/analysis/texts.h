#pragma once
// The texts of the analysis run, its report and its result windows.
#include <array>
#include <string_view>

namespace qv::text {

// The analysis run: its window, analysis.lot and the progress line.
inline constexpr const char* kMethodHeader = " Method #"; // then the method, as in A12
inline constexpr const char* kHitPrefix = "   Hit ";      // then the hit count
inline constexpr const char* kHitOn = " on ";             // then the date of the drawing hit
inline constexpr const char* kNumbersIndent = "    ";     // begins every numbers line
inline constexpr const char* kNumbersSeparator = ", ";
inline constexpr const char* kCheckingMethod = "Checking method "; // then the method and a blank

// The analysis-results, ratings and dates-hit windows and their printouts.
inline constexpr std::array<std::string_view, 10> kAnalysisIntro = {
    "",
    " This option checks hundreds of different statistic",
    " methods against past lotto results.",
    "",
    " If any of the methods generates winning numbers, this",
    " window displays method number and respective dates",
    " that are hit.",
    "",
    " It can show you which prediction methods were best",
    " and when you could win and what prize level.",
};
inline constexpr const char* kPressEnterToAnalyze = "Press ENTER to analyze!";

inline constexpr std::array<std::string_view, 3> kRatingsIntro = {
    " After you Analyze Methods, this",
    " window will display all effective",
    " methods and their ratings.",
};
inline constexpr const char* kRatingsHitEnter = " Hit ENTER to Analyze Methods";

inline constexpr std::array<std::string_view, 3> kDatesIntro = {
    " This window, when active, displays Dates",
    " of past drawings and methods that generated",
    " winning numbers for them.",
};
inline constexpr const char* kDatesHitEnter = "Hit ENTER to Analyze Methods";

// Rating lines.
inline constexpr const char* kMethodMark = " Method #";
inline constexpr const char* kRated = " rated ";
inline constexpr const char* kPercent = "%   ";

// Dates-hit lines.
inline constexpr const char* kHitBy = "  Hit by: ";
inline constexpr const char* kNone = "none";
inline constexpr const char* kMore = "more...";
inline constexpr const char* kItemSeparator = ", ";
inline constexpr const char* kScreenContinuation = "   ";
inline constexpr const char* kPrintContinuation = "     ";

// Printout titles; the working file's name follows each.
inline constexpr const char* kAnalysisPrintTitle = "ANALYSIS RESULTS for file ";
inline constexpr const char* kRatingsPrintTitle = "METHODS RATINGS for file ";
inline constexpr const char* kDatesPrintTitle = "DATES HIT in file ";

} // namespace qv::text
