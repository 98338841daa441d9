#pragma once
// The 20-character record of quorvane.cfg: the working file, the largest number, the best
// methods, the minimum hits, the numbers per method and the display of the numbers. Pure text
// work, so the full-screen program and the commands read it the same way.
#include <string>
#include <string_view>

namespace qv {

constexpr const char* kConfigFileName = "quorvane.cfg";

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
