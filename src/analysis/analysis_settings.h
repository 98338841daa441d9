#pragma once
// The six values that steer the analysis run and the predictions.

namespace qv {

struct AnalysisSettings {
    bool showPredictions = false; // list each hitting method's numbers while analysing (saved)
    bool hitSound = true;         // a tone for hits above the minimum (not saved)
    int numbersPerMethod = 0;     // numbers each method yields (saved)
    int minimumHits = 3;          // hits that make a method effective, 1..8 (saved)
    int predictFor = 1;           // slot of the drawing to predict; drawCount + 1 is the next drawing
    char startMethod = 'A';       // the analysis runs the families from this letter to 'I'
};

} // namespace qv
