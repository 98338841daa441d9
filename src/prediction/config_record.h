#pragma once
// The 20-character record of quorvane.cfg: the working file, the largest number, the best
// methods, the minimum hits, the numbers per method and the display of the numbers. Pure text
// work, so the full-screen program and the commands read it the same way.
#include "analysis/analysis_settings.h"
#include "prediction/chosen_methods.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

constexpr const char* kConfigFileName = "quorvane.cfg";
// The longest working file name the record keeps, and so the full-screen program opens.
constexpr std::size_t kWorkingFileNameLength = 12;

// The settings and methods that stand before quorvane.cfg is read: 3 minimum hits, the families
// from A, the 10 best methods and no named ones, the numbers not listed, the hit sound on, and
// no numbers per method until a working file raises them to its picks.
void SetStartUpDefaults(AnalysisSettings& settings, ChosenMethods& chosen);

struct SavedSettings {
    std::string workingFileName; // at most 12 characters; empty is none
    int largestNumber = 0;
    int bestMethodCount = 0;
    int minimumHits = 0;
    int numbersPerMethod = 0;
    bool showPredictions = false;
};

// Reads one record. A short or damaged record reads without harm: missing characters are
// end-of-file marks, a field that is no decimal number is 0, the name ends at its first blank or
// line end. The minimum hits is raised as RaisedMinimumHits says for a game of `picksPerDraw`
// picks, and the numbers per method are at most 36 (4 x 9 picks).
SavedSettings ParseConfigRecord(std::string_view record, int picksPerDraw);

// The record for these values (the name cut to 12 characters and filled to 12 with blanks).
std::string FormatConfigRecord(const SavedSettings& saved);

} // namespace qv
