#pragma once
// The results file's text format: reading it into the drawing table and writing drawings back.
// Pure functions on text and the table, so they run headless in tests and under the fuzzer.
#include "results/draw_table.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace qv {

enum class LoadOutcome {
    Loaded,
    BadLine,  // a line the format does not allow: the file is refused
    TooLarge, // more than 200 drawings
};

// Fills `table` from the whole text of a results file. On Loaded the table holds the drawings,
// drawCount, picksPerDraw, largestNumber, hasRepeats and "NextTime" in slot drawCount + 1, and
// every slot after the last drawing is empty. Otherwise the table is left empty. A leading UTF-8
// byte-order mark is skipped; a number of three or more digits makes its line a bad line.
LoadOutcome ParseResultsText(std::string_view text, DrawTable& table);
// The same, and on BadLine the number (from 1) of the first line the format refuses.
LoadOutcome ParseResultsText(std::string_view text, DrawTable& table, int& badLine);

// The most numbers per method a user may type: the amount Options takes is also at most this.
constexpr int kMostTypedNumbersPerMethod = 25;

// The amounts of numbers a method may yield in a game of `picks` numbers from 1 to `largest`: at
// least the picks; at most 4 x picks, the largest number and `atMost` (kMostTypedNumbersPerMethod
// for a typed amount; a loaded file sets no such limit). In a game whose largest number is below
// its picks, `most` is below `least`: the largest number then wins.
struct NumbersPerMethodRange {
    int least = 0;
    int most = 0;
};
NumbersPerMethodRange NumbersPerMethodLimits(int picks, int largest,
                                             int atMost = std::numeric_limits<int>::max());

// The amount of numbers each method yields, kept within NumbersPerMethodLimits of the table.
int ClampNumbersPerMethod(int amount, const DrawTable& table, int atMost = std::numeric_limits<int>::max());

// How a typed date's start is matched against the dates of the table.
enum class DateMatch {
    Exact,  // as typed
    Folded, // ASCII letters of either case match
};

// The latest drawing (1..drawCount) whose date begins with `start`, or 0 when none does.
int LatestDrawingDated(const DrawTable& table, std::string_view start, DateMatch match);

// The most bytes a text holding only the end mark has: the Ctrl-Z with the padding and line ends
// after it that old editors wrote to fill the file's last record.
constexpr std::size_t kLongestEndMarkOnly = 128;

// The text holds nothing a user could want back: no byte at all, or only the end mark, that is a
// Ctrl-Z first and after it nothing but more Ctrl-Z, CR and LF, kLongestEndMarkOnly bytes at most.
// A text with anything else after the mark is data hidden from the reader that the user may want.
bool HoldsOnlyEndMark(std::string_view text);

// A number as the file had it: a 0 of the file is held as 99 but written back as 0.
int FileNumber(const DrawTable& table, int pick, int slot);

// Drawings 1..drawCount, each "date n n n" ended by CR LF, every date as the file had it.
std::string RewriteText(const DrawTable& table);

// The line of one drawing as it is appended: "date n n n " ended by CR LF.
std::string AppendLine(const DrawTable& table, int slot);

// The file's new content when `line` is added to `current`, and whether it can simply be added
// at the end (otherwise the whole file is replaced). The new line starts at the first Ctrl-Z
// (which ends the file for the reader); one in the last 128 bytes is written over with what
// follows it, one earlier stays after the new line so nothing behind it is lost. A last line
// without a line end is ended first, so the new drawing does not join it.
struct AppendPlan {
    bool atEnd = true; // `text` goes after the current content
    std::string text;  // what to add, or the whole new content when !atEnd
};
AppendPlan PlanAppend(std::string_view current, std::string_view line);

} // namespace qv
