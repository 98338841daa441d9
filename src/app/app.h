#pragma once
// The program's state: every table and setting, owned by one object that the screens receive by
// reference. Domain code takes only the parts it reads.
#include "analysis/analysis_settings.h"
#include "analysis/hit_table.h"
#include "analysis/method.h"
#include "platform/devices.h"
#include "prediction/chosen_methods.h"
#include "results/draw_table.h"
#include "ui/report_buffer.h"
#include "ui/toolkit.h"
#include "wheeling/wheel_settings.h"

#include <array>
#include <memory>
#include <string>

namespace qv {

struct App {
    explicit App(Platform& p);

    Platform& platform;
    Tui ui;

    // The working file and its drawings.
    std::string workingFileName; // at most 12 characters; empty is no working file
    FileStamp workingFileStamp;  // the working file as it was last read (or created)
    DrawTable draws;
    int resultsTop = 1;         // first slot shown by the past-results window
    bool resultsActive = false; // the past-results window is being scrolled

    AnalysisSettings settings;
    ChosenMethods chosen;
    WheelSettings wheel;

    // The analysis.
    MethodOutput output;
    std::unique_ptr<HitTable> hitTable; // the one block obtained at start-up
    RatingList ratings;
    char currentMethod = '*';
    int analysisLines = 0;

    // The reports and the windows that page them.
    std::array<ReportBuffer, 3> reports;
    ReportBuffer& report(ReportKind k) { return reports[static_cast<std::size_t>(k)]; }
    bool analysisDone = false;
    bool predictionsDone = false;
    bool wheelDone = false;
    int analysisTop = 1, predictionsTop = 1, wheelTop = 1, ratingsTop = 1, datesTop = 1;
    int predictionsLineCount = 0;
    int wheelLineCount = 0;
    // True while a window is only previewed beside its menu.
    bool analysisPreview = true, ratingsPreview = true, datesPreview = true, predictionsPreview = true;
    bool ticketsPreview = true;

    // The main menu.
    int mainMenuItem = 1;
    bool exitRequested = false;
};

// Mark results stale; they are computed again the next time they are asked for.
void InvalidatePrediction(App& app);
void InvalidateAnalysis(App& app);
void InvalidateWheel(App& app);

} // namespace qv
