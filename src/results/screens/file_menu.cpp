/*
 * Runs a three-item menu in which the highlighted item is previewed before it is opened. Each pass
 * draws the menu and the preview, waits for a key, redraws the screen, then moves the highlight,
 * leaves, or runs the chosen screen. Tab counts as Enter, and Esc leaves from whichever item is
 * current.
 */
#include "results/screens/file_menu.h"

#include "app/app.h"
#include "results/screens/file_panel.h"
#include "results/screens/past_results.h"
#include "results/texts.h"
#include "ui/exit_preview.h"
#include "ui/menu_keys.h"
#include "ui/texts.h"

namespace qv {

namespace {

constexpr int kItems = 3;
constexpr int kMenuTone = 310; // 300 + 10 x the main-menu position of this screen

void DrawFileMenuScreen(App& app) { app.ui.DrawMenuScreen(31, 3, results_text::kFileMenuTitle); }

void ShowPreview(App& app, int item) {
    if (item == 1) DrawFilePanel(app);
    if (item == 2) DrawResultsWindow(app);
    if (item == 3) DrawExitPreview(app.ui, ExitBoxPlace::Middle);
}

} // namespace

void RunFileMenu(App& app) {
    Tui& ui = app.ui;
    app.resultsActive = false;
    int item = 1;
    DrawFileMenuScreen(app);
    for (;;) {
        ui.ShowStatus(Status::MenuKeys);
        ui.DrawMenu(menu::File, item, ui.colourMap[1], ui.colourMap[11], ui.colourMap[4], ui.colourMap[11]);
        ShowPreview(app, item);
        char k = ui.ReadKeyCode();
        app.platform.speaker.tone(kMenuTone, 5);
        DrawFileMenuScreen(app);
        if (k == key::Tab) k = key::Enter;
        if (MoveMenuItem(k, item, kItems)) continue;
        if (k == key::Esc || (k == key::Enter && item == 3)) return;
        if (k != key::Enter) continue;
        if (item == 1) RunFilePanel(app);
        // The same limit picks the help text in DrawResultsWindow; at or below it Enter only
        // redraws the menu and its preview.
        if (item == 2 && app.draws.drawCount > kScrollableDrawings) RunResultsWindow(app);
        DrawFileMenuScreen(app);
    }
}

} // namespace qv
