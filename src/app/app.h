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

#include <memory>
#include <string>

namespace qv {

// A result window that pages a report file: the part of the file held, the report line at the
// window's top, the lines of the report, whether the report is made, and whether the window is
// only previewed beside its menu.
struct ReportWindow {
    ReportBuffer buffer;
    int top = 1;
    int lineCount = 0;
    bool done = false;
    bool preview = true;
};

// A result window that pages a table of the analysis: its top line, and whether it is only
// previewed beside its menu.
struct TableWindow {
    int top = 1;
    bool preview = true;
};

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

    // The result windows. The ratings and dates-hit windows show the analysis's tables, so they
    // are done when analysisWindow is and count the lines of those tables.
    ReportWindow analysisWindow;
    ReportWindow predictionsWindow;
    ReportWindow ticketsWindow;
    TableWindow ratingsWindow;
    TableWindow datesWindow;

    // The main menu.
    int mainMenuItem = 1;
    bool exitRequested = false;
};

// Mark results stale; they are computed again the next time they are asked for.
void InvalidatePrediction(App& app);
void InvalidateAnalysis(App& app);
void InvalidateWheel(App& app);

// Without a working file there are no drawings to count: the drawing and pick counts become 0,
// and with the second form the largest number too. The past-results window and the file panel
// take these steps before they draw.
void ZeroCountsWithoutFile(App& app);
void ZeroCountsAndRangeWithoutFile(App& app);

} // namespace qv
