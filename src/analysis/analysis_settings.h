#pragma once
// The six values that steer the analysis run and the predictions, and what a load of a working
// file does to them.
#include "analysis/method_text.h"
#include "results/draw_table.h"
#include "results/results_format.h"

namespace qv {

// The most hits a method may be asked for at one start.
constexpr int kMostMinimumHits = 8;
// The fewest drawings the analysis works on.
constexpr int kFewestDrawings = 5;

struct AnalysisSettings {
    bool showPredictions = false;    // list each hitting method's numbers while analysing (saved)
    bool hitSound = true;            // a tone for hits above the minimum (not saved)
    int numbersPerMethod = 0;        // numbers each method yields (saved)
    int minimumHits = 3;             // hits that make a method effective, 1..8 (saved)
    int predictFor = 1;              // slot of the drawing to predict; drawCount + 1 is the next drawing
    char startMethod = kFirstFamily; // the analysis runs the families from this letter to the last
};

// The minimum hits a game of `picksPerDraw` picks is rated by: with more than four picks a single
// hit, and with more than six two hits, are too common to tell a method by, so such a minimum is
// raised; below 1 every start would be a hit, so it is at least 1.
inline int RaisedMinimumHits(int minimumHits, int picksPerDraw) {
    int hits = minimumHits < 1 ? 1 : minimumHits;
    if (picksPerDraw > 4 && hits == 1) hits = 2;
    if (picksPerDraw > 6 && hits == 2) hits = 3;
    return hits;
}

// What every load of a working file does to the settings: the drawing to predict is the one after
// the last, and the numbers per method are brought within the limits of the file's game.
inline void SettleAfterLoad(AnalysisSettings& settings, const DrawTable& draws) {
    settings.predictFor = draws.drawCount + 1;
    settings.numbersPerMethod = ClampNumbersPerMethod(settings.numbersPerMethod, draws);
}

} // namespace qv
