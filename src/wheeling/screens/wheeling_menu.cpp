/*
 * Runs the wheeling menu: each turn draws the entries and a preview of the selected one, waits for
 * a key, then moves the selection, leaves or opens the entry. The entries share their state
 * through app, so a change made in one can show in the next preview. ticketsWindow.done decides
 * whether the wheel entry generates or browses.
 */
#include "wheeling/screens/wheeling_menu.h"

#include "app/app.h"
#include "ui/exit_preview.h"
#include "ui/menu_keys.h"
#include "ui/texts.h"
#include "wheeling/screens/tickets_window.h"
#include "wheeling/screens/wheel_generator.h"
#include "wheeling/screens/wheel_parameters.h"
#include "wheeling/wheeling_texts.h"

namespace qv {

namespace {

enum Item { EnterParameters = 1, Wheel, Exit };
constexpr int kItems = 3;
constexpr int kMenuTone = 330; // 300 + 10 x the main-menu entry of this screen (3)
constexpr int kMenuToneMs = 5;

void DrawWheelingMenuScreen(App& app) { app.ui.DrawMenuScreen(31, 3, text::kWheelingMenuTitle); }

void ShowPreview(App& app, int item) {
    switch (item) {
    case EnterParameters: ShowWheelParametersPreview(app); break;
    case Wheel: ShowTicketsWindow(app); break;
    default: DrawExitPreview(app.ui, ExitBoxPlace::Middle); break;
    }
}

// ENTER on "Wheel": pages the current wheel, or generates one when the parameters changed.
void ActivateWheel(App& app) {
    // Generating sets done, so a first ENTER makes the wheel and the next one pages it. After
    // refused parameters done stays false and ENTER tries again.
    if (app.ticketsWindow.done)
        BrowseTickets(app);
    else
        GenerateWheel(app);
}

} // namespace

void RunWheelingMenu(App& app) {
    Tui& ui = app.ui;
    int item = EnterParameters;
    app.ticketsWindow.top = 1;
    app.ticketsWindow.preview = true;
    DrawWheelingMenuScreen(app);
    for (;;) {
        ui.ShowStatus(Status::MenuKeys);
        ui.DrawMenu(menu::Wheeling, item, ui.colourMap[colour::Blue], ui.colourMap[colour::LightCyan],
                    ui.colourMap[colour::Red], ui.colourMap[colour::White]);
        ShowPreview(app, item);
        // A key that interrupted the wheel generation is still waiting and is read here.
        char k = ui.ReadKeyCode();
        app.platform.speaker.tone(kMenuTone, kMenuToneMs);
        DrawWheelingMenuScreen(app);
        // From here TAB acts as ENTER, so TAB on Exit leaves as well.
        if (k == key::Tab) k = key::Enter;
        if (MoveMenuItem(k, item, kItems)) continue;
        if (k == key::Esc || (k == key::Enter && item == Exit)) return;
        if (k != key::Enter) continue;
        if (item == EnterParameters)
            RunWheelParameters(app);
        else
            ActivateWheel(app);
        DrawWheelingMenuScreen(app);
    }
}

} // namespace qv
