#pragma once
// Set-ups shared by the tests of the analysis menu and its result windows.
#include "support/report_text.h"
#include "support/screens/fakes.h"

#include <string>
#include <vector>

namespace qv::test {

// A selected working file of `count` drawings dated "D1".."Dn" (six picks), to be predicted for
// the next drawing.
void SelectDrawings(App& app, int count);

// An analysis as a finished run leaves it: analysis.lot holding `lines`, analysisWindow.done set.
void FinishAnalysisWith(Harness& h, const std::vector<std::string>& lines);

// Appends a method to the rating list.
void AddRating(App& app, char letter, int depth, int rating);
// Enters a method in the next free slot of drawing d.
void AddHit(App& app, int d, char letter, int depth, int hits);

// Row 25 without its leading and trailing blanks: the help or message text shown.
std::string BottomLine(const Harness& h);
// The text padded with blanks to `width` columns.
std::string PaddedTo(const std::string& text, std::size_t width);

} // namespace qv::test
