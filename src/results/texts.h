/*
 * Supplies fixed wording as compile-time constants, so a screen can take its labels and pages from
 * here without building any text. Labels that end in a blank or an open bracket are meant to be
 * completed with a value. The instruction pages are arrays of differing length; kTopicPages
 * gathers them as spans, so each page keeps its own row count and topic n is element n - 1. The
 * two page limits at the end have to hold for every page.
 */
#pragma once
// The screen texts of the drawing-results screens: the FILE MENU and its file panel, the past
// results window, the exit box and the instruction pages.
#include <array>
#include <span>
#include <string_view>

namespace qv::results_text {

// FILE MENU and file panel.
inline constexpr std::string_view kFileMenuTitle = "FILE MENU";
inline constexpr std::string_view kNoFileName = "none";
// A label with a value after it brings its own blank; the prompts below stop at the colon, as the
// line editors write a blank themselves when they start.
inline constexpr std::string_view kTotalLottos = "Total lottos: ";
inline constexpr std::string_view kLastDate = "Last Date: ";
// Eight characters long, the most a date may have, and with a blank inside, which no date in a
// results file can contain.
inline constexpr std::string_view kNoLastDate = "735 B.C.";
inline constexpr std::string_view kPicksPerLotto = "Picks per lotto: ";
inline constexpr std::string_view kPicksPerLottoPrompt = "Picks per lotto:";
// The first half of a prompt whose number is put in between: with 3 it reads "Enter number (3):".
inline constexpr std::string_view kEnterNumber = "Enter number (";
inline constexpr std::string_view kEnterNumberEnd = "):";
inline constexpr std::string_view kEnterDate = "Enter date:";
inline constexpr std::string_view kMatchingFiles = "Matching Files:";
inline constexpr std::string_view kNewFile = "New File";

// Past lottery results.
inline constexpr std::string_view kNoFileSelected = "       No File Selected";
// Ends in a blank because the file's name is to follow it.
inline constexpr std::string_view kResultsPrintTitle = "LOTTERY RESULTS in file ";

// Instructions. Each page is its rows in order; "" is an empty row. No row reaches the page's
// right edge, so the window never wraps or scrolls.
inline constexpr std::string_view kInstructionsTitle = "INTRODUCTION/INSTRUCTIONS";

// The row beginning "itself:" has 61 characters, the most that kPageColumns allows with one column
// left free.
inline constexpr std::string_view kIntroductionPage[] = {
    "Quorvane is made to raise your chances of winning lotteries",
    "such as LOTTO, DECCO and FANTASY-5.",
    "",
    "Many lottery programs show tables and graphs of past results",
    "and leave the analysis to you. Quorvane does the analysis",
    "itself: it manages thousands of methods of predicting numbers",
    "and tries every one of them on your past drawings, to find",
    "which methods would have predicted the winning numbers and",
    "how often they did.",
    "",
    "For that it needs a file of past results from you; at least",
    "50 drawings are recommended. After the analysis it shows the",
    "ratings of all effective methods, and any of them can be used",
    "to predict the numbers of the next drawing.",
    "",
    "Quorvane cannot guarantee you the jackpot, but it often wins",
    "smaller prizes, up to 60% of the times.",
};

// The 28 tickets are all the ways to choose 6 of 8 numbers, 8 * 7 / 2, so the example holds for a
// lottery with six picks.
inline constexpr std::string_view kWheelingPage[] = {
    "The wheeling system lets you play more numbers than a lottery",
    "ticket takes. For example, 8 numbers chosen for Super Lotto",
    "can be played on 28 tickets, each ticket holding a different",
    "combination of some of those 8 numbers.",
    "",
    "The tickets are made from the numbers you enter under Wheel",
    "Parameters. There you may also enter a guarantee: the number",
    "of hits you are sure to get when all the winning numbers are",
    "among the numbers you wheeled.",
    "",
    "While you review the tickets, CTRL+P prints them. They also",
    "stay in the file wheel.lot after the program ends.",
};

// The limits given here (8 characters, 2 digits, 200 drawings) are plain text that nothing ties to
// the file parser, so a change there has to be repeated by hand. The page already has 18 rows, the
// whole of kPageRows: a new row needs another one to go.
inline constexpr std::string_view kPastLotteriesPage[] = {
    "Quorvane needs the results of past drawings. The file panel",
    "of the FILE MENU creates such files and adds to them, but you",
    "may as well prepare or change them with any text editor. The",
    "format is:",
    "",
    "DATE1 #1 #2 .. #n(ENTER)",
    "DATE2 #1 #2 .. #n(ENTER)",
    "..",
    "DATEx #1 #2 .. #n(ENTER)",
    "",
    "Put a space after each date and after each number.",
    "Write one drawing per line; end every line with ENTER, the",
    "character code 13.",
    "A date has at most 8 characters, a number at most 2 digits.",
    "The date is any text without spaces, such as 3/24/93.",
    "Every line holds as many numbers as the first line, and a",
    "file holds at most 200 drawings, the oldest first. Write the",
    "digit 0 of a daily game as 10 (see Playing DAILY).",
};

// The cards become 1 to 13, so each fits the two digits a number may have and none is 0. This page
// is also full at 18 rows.
inline constexpr std::string_view kDeccoPage[] = {
    "In card games such as DECCO every card has to become a number",
    "before Quorvane can analyse the drawings. Write the cards in",
    "the file as these numbers:",
    "",
    "",
    "ACE  :     1",
    "2    :     2",
    "3..8 :   3..8",
    "9    :     9",
    "10   :    10",
    "JACK :    11",
    "QUEEN:    12",
    "KING :    13",
    "",
    "With the cards replaced by these numbers the analysis works",
    "on them as on any other lottery: a drawing of ACE, 10, QUEEN",
    "and KING is written 1 10 12 13. The sample file DECCO.TXT",
    "holds drawings written this way.",
};

// With 10 written for 0 the digits of a daily game run from 1 to 10. Order and repeats are kept:
// 0-9-0-9 gives 10 9 10 9.
inline constexpr std::string_view kDailyPage[] = {
    "Daily games such as DAILY3, DAILY4, PICK3 and PICK4 played",
    "straight can be predicted as well. Change every 0 of a",
    "drawing to 10 in the file: the drawing 3-0-7 of 3/24/93 is",
    "entered as the line",
    "",
    "3/24/93 3 10 7",
    "",
    "In the same way 0-0-0 becomes 10 10 10, 0-0-0-0 becomes",
    "10 10 10 10, and 0-9-0-9 becomes 10 9 10 9.",
    "",
    "The sample file DAILY3.TXT holds past drawings of such a",
    "game; load it in the FILE MENU to see how they are written.",
};

// The file names are copies of those in ReportFileName and of the settings file's name, and the
// settings listed are the six values ConfigRecord saves; a change to either has to be made here
// too.
inline constexpr std::string_view kFilesPage[] = {
    "Quorvane adds or changes four files on the disk:",
    "",
    " QUORVANE.CFG",
    " ANALYSIS.LOT",
    " PREDICT.LOT",
    " WHEEL.LOT",
    "",
    "quorvane.cfg holds the settings of the last run of the",
    "program: the working file, the range of its numbers, how",
    "many best methods to use, the minimum number of hits, the",
    "amount of numbers per method, and whether the predictions",
    "are shown during the analysis.",
    "",
    "analysis.lot holds the results of the latest analysis and",
    "predict.lot the latest predicted numbers.",
    "",
    "wheel.lot holds the tickets of the last wheeling. All four",
    "are plain text files in the current directory.",
};

// Topics 1..6.
inline constexpr std::array<std::span<const std::string_view>, 6> kTopicPages = {
    kIntroductionPage, kWheelingPage, kPastLotteriesPage, kDeccoPage, kDailyPage, kFilesPage,
};

// One more than the longest row, 61 characters, so the cursor stays on the row after writing it.
inline constexpr int kPageColumns = 62;
// The longest pages use all 18 rows.
inline constexpr int kPageRows = 18;

} // namespace qv::results_text
