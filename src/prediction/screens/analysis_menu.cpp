/*
 * Runs the analysis menu as a loop: draw the menu, show a preview of the highlighted item, wait
 * for one key, wipe the preview area, then act on the key. Previews and actions share the App
 * object, and its analysisWindow.done flag decides whether ENTER on a result item computes results
 * or browses those already there. The entry checks come before the menu is drawn, and the window
 * state is reset once per visit, before the first preview.
 */
#include "prediction/screens/analysis_menu.h"

#include "analysis/analysis_settings.h"
#include "analysis/screens/analysis_run.h"
#include "analysis/screens/analysis_window.h"
#include "analysis/screens/dates_window.h"
#include "analysis/screens/ratings_window.h"
#include "app/app.h"
#include "prediction/screens/choose_methods.h"
#include "prediction/screens/options.h"
#include "prediction/screens/predict_numbers.h"
#include "prediction/screens/predictions_window.h"
#include "prediction/texts.h"
#include "ui/exit_preview.h"
#include "ui/menu_keys.h"
#include "ui/texts.h"

namespace qv {

namespace {

// Numbered from 1, with Exit last: RunAnalysisMenu passes Exit to MoveMenuItem as the upper end of
// the menu, so a new item belongs before it.
enum Item { AnalyzeMethods = 1, DisplayRatings, DisplayHitDates, ChooseMethods, Predict, Options, Exit };

constexpr int kMenuTone = 320; // 300 + 10 x the main-menu entry of this screen (2)
constexpr int kMessageTenths = 20;

// Makes the rectangle the work window and clears it white on blue.
void ClearToBlue(App& app, int left, int top, int right, int bottom) {
    app.ui.SetWorkWindow(left, top, right, bottom);
    app.ui.SetBack(colour::Blue);
    app.ui.SetText(colour::White);
    // Clearing comes last because it fills the current window with the current background.
    app.platform.screen.clearWindow();
}

void DrawAnalysisMenuScreen(App& app) { app.ui.DrawMenuScreen(31, 3, text::kAnalysisMenuTitle); }

// The preview of the highlighted item.
void PreviewItem(App& app, int item) {
    switch (item) {
    case AnalyzeMethods: ShowAnalysisWindow(app); break;
    case DisplayRatings: ShowRatingsWindow(app); break;
    case DisplayHitDates: ShowDatesWindow(app); break;
    case ChooseMethods: ShowChooseMethodsPreview(app); break;
    case Predict: ShowPredictionsWindow(app); break;
    case Options: ShowOptionsPreview(app); break;
    case Exit: DrawExitPreview(app.ui, ExitBoxPlace::Low); break;
    default: break;
    }
}

// ENTER on an item; false when the user leaves the menu. The result windows need an analysis:
// without one ENTER runs it, and the preview then shows the results.
bool ActivateItem(App& app, int item) {
    switch (item) {
    case AnalyzeMethods:
    case DisplayRatings:
    case DisplayHitDates:
        if (!app.analysisWindow.done) {
            RunAnalysis(app);
        } else if (item == AnalyzeMethods) {
            BrowseAnalysisResults(app);
        } else if (item == DisplayRatings) {
            BrowseRatings(app);
        } else {
            BrowseDatesHit(app);
        }
        // True keeps the menu open, also after a run that has only just produced the results; Exit
        // alone returns false.
        return true;
    case ChooseMethods: RunChooseMethods(app); return true;
    case Predict:
        // Without an analysis ENTER predicts (analysing first); the preview then shows the result.
        if (app.analysisWindow.done)
            BrowsePredictions(app);
        else
            PredictNumbers(app);
        return true;
    case Options: RunOptions(app); return true;
    case Exit: return false;
    default: return true;
    }
}

// Returns true, after telling the user why, when the menu must not open. The file name is tested
// first, so with no file selected the message is about the file and not about too few drawings.
// Exactly kFewestDrawings drawings are enough.
bool EntryRefused(App& app) {
    if (app.workingFileName.empty()) {
        app.ui.ShowMessage(Message::NoFileSelected, kMessageTenths);
        return true;
    }
    if (app.draws.drawCount < kFewestDrawings) {
        app.ui.ShowMessage(Message::NotEnoughData, kMessageTenths);
        return true;
    }
    return false;
}

// Puts the four result windows back to preview and the ratings and dates lists back to their first
// row, so a position left by an earlier visit does not carry over.
void ResetOnEntry(App& app) {
    app.analysisWindow.preview = app.ratingsWindow.preview = app.datesWindow.preview =
        app.predictionsWindow.preview = true;
    app.ratingsWindow.top = 1;
    app.datesWindow.top = 1;
}

} // namespace

void RunAnalysisMenu(App& app) {
    if (EntryRefused(app)) return;
    ResetOnEntry(app);
    Tui& ui = app.ui;
    int item = AnalyzeMethods;
    DrawAnalysisMenuScreen(app);
    for (bool leave = false; !leave;) {
        // Set again on every pass, because ClearToBlue leaves the work window on the preview area.
        ui.SetWorkWindow(1, 2, 80, 23);
        ui.ShowStatus(Status::MenuKeys);
        ui.DrawMenu(menu::Analysis, item, ui.colourMap[colour::Blue], ui.colourMap[colour::LightCyan],
                    ui.colourMap[colour::Red], ui.colourMap[colour::White]);
        PreviewItem(app, item);
        // The preview is drawn before this wait, so results computed by the last ENTER show at
        // once on the next pass.
        char k = ui.ReadKeyCode();
        app.platform.speaker.tone(kMenuTone, 5);
        ClearToBlue(app, 2, 6, 79, 22); // where the previews stand
        // Tab stands for ENTER here, while in the methods and options forms it stands for Esc.
        if (k == key::Tab) k = key::Enter;
        if (MoveMenuItem(k, item, Exit)) {
            continue;
        } else if (k == key::Esc) {
            leave = true;
        } else if (k == key::Enter) {
            leave = !ActivateItem(app, item);
            // The action may have drawn over the menu screen, so it is drawn afresh before the
            // next pass.
            DrawAnalysisMenuScreen(app);
        }
    }
}

} // namespace qv
