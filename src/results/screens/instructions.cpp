#include "results/screens/instructions.h"

#include "app/app.h"
#include "results/texts.h"
#include "ui/exit_preview.h"
#include "ui/menu_keys.h"
#include "ui/texts.h"

namespace qv {

namespace {

constexpr int kTopics = 7;     // six pages and Exit
constexpr int kMenuTone = 340; // 300 + 10 x the main-menu position of this screen

void DrawInstructionsScreen(App& app) {
    app.ui.DrawMenuScreen(26, 2, results_text::kInstructionsTitle, false);
}

// The page window wraps nothing: every row is shorter than the window, and the last row gets no
// line end, so a full page does not scroll.
void ShowTopicPage(App& app, int topic) {
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    ui.ShowHelp(Help::Blank);
    s.window(18, 5, 79, 22);
    ui.SetBack(0);
    ui.SetText(7);
    s.clearWindow();
    s.gotoXY(1, 1);
    const auto page = results_text::kTopicPages[static_cast<std::size_t>(topic - 1)];
    for (std::size_t row = 0; row < page.size(); ++row) {
        s.write(page[row]);
        if (row + 1 < page.size()) s.writeLine();
    }
}

} // namespace

void RunInstructions(App& app) {
    Tui& ui = app.ui;
    if (ui.monoScreen) ui.colourMap = ColourMap::Monochrome();
    int topic = 1;
    DrawInstructionsScreen(app);
    for (;;) {
        ui.ShowStatus(Status::UpDownKeys);
        ui.DrawMenu(menu::Instructions, topic, ui.colourMap[1], ui.colourMap[11], ui.colourMap[4],
                    ui.colourMap[15]);
        if (topic < kTopics)
            ShowTopicPage(app, topic);
        else
            DrawExitPreview(ui, ExitBoxPlace::Low);
        char k = ui.ReadKeyCode();
        app.platform.speaker.tone(kMenuTone, 5);
        DrawInstructionsScreen(app);
        if (k == key::Tab) k = key::Enter;
        if (MoveMenuItem(k, topic, kTopics)) continue;
        if (k == key::Esc || (k == key::Enter && topic == kTopics)) return;
    }
}

} // namespace qv
