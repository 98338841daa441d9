/*
 * Searches for a wheel with the current settings, shows the ticket lines as they come and saves
 * the report. The steps run once in order: count the numbers, refuse unusable parameters, draw the
 * heading, search below it, write the file. The line count is taken from the same text that is
 * saved, so paging matches the file.
 */
#include "wheeling/screens/wheel_generator.h"

#include "app/app.h"
#include "ui/result_window.h"
#include "wheeling/wheel_search.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int kParameterMessagePause = 22; // tenths of a second

// False (after the message) when the numbers and picks cannot make a wheel.
bool CheckParameters(App& app, int n) {
    switch (RefuseWheel(n, app.wheel.picksPerTicket, app.wheel.guarantee)) {
    case WheelRefusal::MoreNumbersOrFewerPicks:
        app.ui.ShowMessage(Message::MoreNumbersOrFewerPicks, kParameterMessagePause);
        return false;
    case WheelRefusal::LowerGuarantee:
        app.ui.ShowMessage(Message::LowerGuarantee, kParameterMessagePause);
        return false;
    case WheelRefusal::None: break;
    }
    return true;
}

// A last line without a newline is not counted: "a\nb\n" gives 2, "a\nb" gives 1.
int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

void GenerateWheel(App& app) {
    const int n = CompactWheelNumbers(app.wheel);
    // A refusal leaves before done, the buffer and the saved report are touched.
    if (!CheckParameters(app, n)) return;
    const int p = app.wheel.picksPerTicket, g = app.wheel.guarantee;
    app.ticketsWindow.done = true; // an interrupted wheel counts as done too

    TextScreen& screen = app.platform.screen;
    app.ui.SetWorkWindow(kReportWindowArea);
    app.ui.ShowHelp(Help::WheelingRunning);
    app.ui.SetText(colour::White);
    app.ui.SetBack(colour::DarkGrey);
    screen.clearWindow();
    const std::string heading = WheelHeading(n, p, g);
    screen.writeLine(heading);
    screen.writeLine();
    app.ticketsWindow.buffer.MarkEmpty();

    // The tickets scroll below the heading.
    screen.window(kReportWindowArea.left, kReportWindowArea.top + 1, kReportWindowArea.right,
                  kReportWindowArea.bottom);
    screen.clearWindow();
    const WheelSearchResult result = WheelSearch(
        n, p, g, WheelDigits(app.wheel), [&](std::string_view line) { screen.writeLine(line); },
        [&] {
            // A true result asks the search to stop. The key is only tested, not read, so it stays
            // waiting for the menu.
            app.platform.display.presentSoon();
            return app.platform.keyboard.keyPressed();
        });

    const std::string file = WheelReportText(n, p, g, result);
    app.platform.files.writeAll(ReportFileName(ReportKind::Wheel), file);
    app.ticketsWindow.lineCount = CountLines(file);
}

} // namespace qv
