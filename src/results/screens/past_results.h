#pragma once
// The past lottery results window beside the FILE MENU: a still preview while "Display" is
// highlighted, scrolled and printed once it is opened.
#include <string>

namespace qv {

struct App;
class DrawTable;

constexpr int kResultsLeft = 27, kResultsTop = 7, kResultsBottom = 21;
constexpr int kResultsRows = kResultsBottom - kResultsTop + 1;
// With more drawings than this the window can be opened and scrolled.
constexpr int kScrollableDrawings = 13;

// "date: " padded so the numbers start at column 11, then each number right-aligned in 4 columns.
std::string ResultsLine(const DrawTable& table, int slot);

// The right edge: column 62, or further right when 7 to 9 picks need more room (a line always
// has a free column after it, so writing it never wraps).
int ResultsRight(int picksPerDraw);

void DrawResultsWindow(App& app);
void RunResultsWindow(App& app);
void PrintResults(App& app);

} // namespace qv
