/*
 * Runs the program from title screen to exit code. RunProgram calls StartUp and RunMainMenu and
 * turns an exception from either into a failure code, where 0 stands for a normal end. ExitHandler
 * takes that code and either saves the settings and says goodbye through Shutdown, or shows the
 * failure report. The state all of them share is App, and both ways out free the hit table and
 * hand the terminal back through the display.
 */
#include "shell/program.h"

#include "app/app.h"
#include "platform/failure.h"
#include "platform/text_screen.h"
#include "prediction/config_record.h"
#include "prediction/screens/analysis_menu.h"
#include "results/screens/file_menu.h"
#include "results/screens/instructions.h"
#include "results/screens/results_file.h"
#include "shell/config.h"
#include "shell/texts.h"
#include "ui/menu_keys.h"
#include "ui/texts.h"
#include "wheeling/screens/wheeling_menu.h"

#include <exception>
#include <new>
#include <string>

namespace qv {

namespace {

// The main menu's items; the last is the way out.
constexpr int kMainMenuItems = 5;

// A chirp of the title screen: a short tone and a short silence.
void Chirp(App& app, int hz) {
    app.platform.speaker.tone(hz, 7);
    app.platform.speaker.tone(0, 10);
}

// Has to run before anything is drawn, since the menus look their colours up in this map. On a
// colour screen hitColours is left as it was.
void ApplyScreenKind(App& app) {
    app.ui.monoScreen = app.platform.display.monochrome();
    app.ui.colourMap = ColourMap::Identity();
    if (app.ui.monoScreen) {
        app.ui.hitColours = HitColours::Monochrome();
        app.ui.colourMap = ColourMap::Monochrome();
    }
}

void SetDefaults(App& app) {
    SetStartUpDefaults(app.settings, app.chosen);
    InvalidateAnalysis(app);
    InvalidateWheel(app);
    app.draws.Clear();
    app.currentMethod = '*';
    app.workingFileName.clear();
    app.resultsTop = 1;
}

// Dereferences hitTable, so StartUp has to allocate the table first.
void ClearTables(App& app) {
    app.output.Clear();
    app.ratings.Clear();
    app.hitTable->Clear();
    app.wheel.wheelNumbers.Fill(0);
}

} // namespace

// The pitch drops by 30 Hz per chirp, from 350 at the first row to 80 at the last disclaimer line,
// ten chirps in all.
void TitleScreen(App& app) {
    TextScreen& s = app.platform.screen;
    s.window(1, 1, 80, 25);
    app.ui.SetBack(colour::Black);
    app.ui.SetText(colour::LightBlue);
    s.clearWindow();
    int hz = 350;
    for (int row = 1; row <= 5; ++row) {
        if (row == 4) {
            s.gotoXY(1, 4);
            s.write(text::kTitleName);
        }
        Chirp(app, hz);
        hz -= 30;
    }
    app.ui.SetText(colour::Cyan);
    s.gotoXY(29, 13);
    s.write(text::kDisclaimerHeading);
    Chirp(app, hz);
    hz -= 30;
    Chirp(app, hz); // row 14 stays empty
    hz -= 30;
    const char* lines[] = {text::kDisclaimer1, text::kDisclaimer2, text::kDisclaimer3};
    for (int i = 0; i < 3; ++i) {
        s.gotoXY(1, 15 + i);
        s.write(lines[i]);
        Chirp(app, hz);
        hz -= 30;
    }
    app.platform.clock.delay(100);
    app.ui.SetText(colour::Yellow);
    s.gotoXY(27, 24);
    app.platform.speaker.tone(500, 10);
    s.write(text::kPressAnyKey);
    app.ui.ReadKeyCode();
}

// The order matters: the screen kind is known before the title is drawn, the defaults are set
// before ReadConfig so that they cannot overwrite what it read, and the working file is loaded
// before values are taken from the drawing table.
void StartUp(App& app) {
    ApplyScreenKind(app);
    TitleScreen(app);
    SetDefaults(app);
    app.hitTable = std::make_unique<HitTable>();
    ClearTables(app);
    ReadConfig(app);
    // A name that starts with a blank counts as no working file and is emptied below, so that
    // "none" has a single form.
    if (!app.workingFileName.empty() && app.workingFileName[0] != ' ')
        LoadResultsFile(app);
    else
        app.workingFileName.clear();
    // Taken from the table after the load, whether or not a file was read, so the wheel and the
    // prediction target match the drawings actually held. With 120 drawings, predictFor becomes
    // 121.
    app.wheel.picksPerTicket = app.draws.picksPerDraw;
    app.wheel.guarantee = app.draws.picksPerDraw;
    app.settings.predictFor = app.draws.drawCount + 1;
    app.mainMenuItem = 1;
}

void RunMainMenu(App& app) {
    Tui& ui = app.ui;
    ui.DrawMainMenuScreen();
    app.exitRequested = false;
    while (!app.exitRequested) {
        // Set again on each pass, so a change a submenu made to the map does not carry over to
        // this menu on a monochrome screen.
        if (ui.monoScreen) ui.colourMap = ColourMap::Monochrome();
        ui.DrawMenu(menu::Main, app.mainMenuItem, ui.colourMap[colour::Blue], ui.colourMap[colour::LightGrey],
                    ui.colourMap[colour::Green], ui.colourMap[colour::White]);
        char k = ui.ReadKeyCode();
        // Sounds before the key is acted on, so the pitch belongs to the item highlighted until
        // now: item 3 gives 330 Hz.
        app.platform.speaker.tone(300 + 10 * app.mainMenuItem, 10);
        ui.ShowHelp(Help::Blank);
        if (MoveMenuItem(k, app.mainMenuItem, kMainMenuItems)) {
            continue;
        } else if (k == key::Esc) {
            // Esc does not leave by itself: it highlights the exit item and asks, and the Enter
            // that follows ends the loop.
            app.mainMenuItem = kMainMenuItems;
            ui.ShowHelp(Help::ConfirmExit);
        } else if (k == key::Enter) {
            switch (app.mainMenuItem) {
            case 1: RunFileMenu(app); break;
            case 2: RunAnalysisMenu(app); break;
            case 3: RunWheelingMenu(app); break;
            case 4: RunInstructions(app); break;
            // MoveMenuItem keeps the item within 1..kMainMenuItems, so this is the exit item. A
            // new menu entry needs its own case here and a larger count.
            default: app.exitRequested = true; break;
            }
            // The chosen screen has drawn over the main menu, so its frame is rebuilt before the
            // next pass draws the items.
            if (!app.exitRequested) ui.DrawMainMenuScreen();
        }
    }
    ui.DrawMenu(menu::Main, app.mainMenuItem, ui.colourMap[colour::Blue], ui.colourMap[colour::LightGrey],
                ui.colourMap[colour::Green], ui.colourMap[colour::White]);
}

void FarewellScreen(App& app) {
    TextScreen& s = app.platform.screen;
    s.window(1, 1, 80, 24);
    app.ui.SetBack(colour::Black);
    app.ui.SetText(colour::White);
    s.clearWindow();
    s.gotoXY(10, 5);
    s.write(text::kHaveANice);
    for (int i = 0; i < 7; ++i) {
        s.gotoXY(1, 7 + i);
        s.write(text::kBucks[i]);
    }
    s.gotoXY(1, 14);
}

// A code without a sentence of its own is shown by number, the only clue the user gets to the
// cause.
std::string FailureLine(int code) {
    switch (code) {
    case failure::DriveNotReady: return text::kFailureDrive;
    case failure::WriteProtected: return text::kFailureWriteProtected;
    case failure::PrinterOutOfPaper: return text::kFailurePaper;
    case failure::DeviceWriteFault: return text::kFailurePrinter;
    default: return "Serious problem (#" + std::to_string(code) + ") Occured!";
    }
}

// The explanation is written before the closing message, so it is already on the screen if that
// last call fails; ExitHandler catches an IoFailure from here and still keeps these rows.
void FailureReport(App& app, int code) {
    TextScreen& s = app.platform.screen;
    s.window(1, 1, 80, 24);
    app.ui.SetBack(colour::Black);
    app.ui.SetText(colour::White);
    s.clearWindow();
    app.platform.speaker.tone(100, 1000);
    s.gotoXY(1, 2);
    s.write(FailureLine(code));
    s.gotoXY(1, 4);
    s.write(text::kCorrectAndRestart);
    app.platform.clock.delay(1000);
    app.ui.ShowMessage(Message::Restart, 0);
}

// The file name comes first in one sentence and last in the other, so the blanks that separate it
// are part of the two texts.
std::string SaveFailureNotice(int code) {
    // One row of the terminal: the file's name says whose line it is.
    const std::string number = " (failure " + std::to_string(code) + ").";
    if (code == failure::WriteProtected)
        return kConfigFileName + std::string(text::kSettingsWriteProtected) + number;
    return text::kSettingsNotSaved + std::string(kConfigFileName) + number;
}

// The normal way out: save the settings, say goodbye, give the terminal back.
int Shutdown(App& app) {
    // Saving comes before the farewell, so a failed save ends with its notice and not with a
    // goodbye.
    try {
        WriteConfig(app);
    } catch (const IoFailure& f) {
        app.hitTable.reset();
        // The terminal is given back without any of the program's screen, and before the notice,
        // which is meant for the normal screen.
        app.platform.display.restore(nullptr, 0);
        app.platform.display.notice(SaveFailureNotice(f.code));
        // Many systems keep only the low eight bits of an exit status, so 256 would read as
        // success. Code 261 returns 5, and 256 or 512 returns 1.
        return f.code % 256 != 0 ? f.code % 256 : 1;
    }
    FarewellScreen(app);
    app.hitTable.reset();
    // 13 is the last row FarewellScreen writes (7 + 6); keep the two in step.
    app.platform.display.restore(&app.platform.screen, 13);
    return 0;
}

// A failed start or menu run does not reach Shutdown, so the settings file is not written after a
// failure.
int ExitHandler(App& app, int pendingCode) {
    if (pendingCode == 0) return Shutdown(app);
    try {
        FailureReport(app, pendingCode);
    } catch (const IoFailure&) {
        // The report itself could not finish (the keyboard went away): end all the same.
    }
    app.hitTable.reset();
    // The report's lines stay on the normal screen, so the user can still read what went wrong.
    app.platform.display.restore(&app.platform.screen, 4);
    return 1;
}

int RunProgram(App& app) {
    int code = 0;
    try {
        StartUp(app);
        RunMainMenu(app);
    } catch (const IoFailure& f) {
        // Zero means a normal end to ExitHandler, so a failure that carries code 0 is replaced;
        // otherwise it would be taken for a clean exit.
        code = f.code != 0 ? f.code : failure::Unexpected;
    } catch (const std::bad_alloc&) {
        // Has to be caught ahead of std::exception, its base class, or running out of memory would
        // be reported as Unexpected.
        code = failure::HeapOverflow;
    } catch (const std::exception&) {
        code = failure::Unexpected;
    }
    // Called outside the try block, so a failure while ending is not caught here and cannot start
    // a second round of exit handling.
    return ExitHandler(app, code);
}

} // namespace qv
