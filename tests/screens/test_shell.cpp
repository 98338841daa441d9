/*
 * Runs the title screen, the main menu, the failure report and whole program runs on headless
 * devices, then checks what they leave: screen cells and colours, recorded tones and pauses, the
 * settings file and the exit status. Keys are queued before the code under test starts, because a
 * read from an empty queue throws KeysExhausted. The menu tests use that as their stopping point
 * and inspect the screen as it stood then. Runs that should finish by themselves queue a key for
 * the title, then ESC and Enter to leave, or a key for the failure report. Faults are planted in
 * the files or the printer beforehand.
 */
#include "platform/failure.h"
#include "shell/config.h"
#include "shell/program.h"

#include "support/cases.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace qv {
namespace {

using test::Harness;
using test::Tone;

// Colours of the main-menu entries: normal light grey on blue, highlighted white on green.
void ExpectHighlighted(const Harness& h, int item) {
    // Entry k starts at column 13 + 3k and row 8 + 2k, so entry 3 is looked up at column 22, row
    // 14. Only the first cell of an entry is checked.
    static const int columns[] = {16, 19, 22, 25, 28};
    // All five entries are checked, so a highlight left behind on the former entry fails as well.
    for (int k = 1; k <= 5; ++k) {
        const int col = columns[k - 1], row = 8 + 2 * k;
        if (k == item) {
            EXPECT_EQ(h.fg(col, row), 15) << "entry " << k;
            EXPECT_EQ(h.bg(col, row), 2) << "entry " << k;
        } else {
            EXPECT_EQ(h.fg(col, row), 7) << "entry " << k;
            EXPECT_EQ(h.bg(col, row), 1) << "entry " << k;
        }
    }
}

TEST(TitleScreen, TextsChirpsAndKeyWait) {
    Harness h;
    h.keys.type("x");
    TitleScreen(*h.app);
    EXPECT_EQ(h.row(4).substr(0, 41), "                          Q U O R V A N E");
    EXPECT_EQ(h.text(29, 13, 19), "D I S C L A I M E R");
    const std::string line2 = " damages arising from the use of this program including lost money, damaged";
    const std::string line3 = "                       hardware, software or health.";
    // The whole 80 columns are compared, so stray characters to the right of the text are noticed
    // too.
    EXPECT_EQ(h.row(16), line2 + std::string(80 - line2.size(), ' '));
    EXPECT_EQ(h.row(17), line3 + std::string(80 - line3.size(), ' '));
    EXPECT_EQ(h.text(27, 24, 22), "Press any key to start");
    EXPECT_EQ(h.fg(27, 24), 14);
    EXPECT_EQ(h.fg(27, 4), 9);
    EXPECT_EQ(h.fg(29, 13), 3);
    EXPECT_EQ(h.fg(2, 16), 3);
    EXPECT_EQ(h.bg(1, 1), 0);
    for (int r : {1, 2, 3, 5, 6, 12, 14, 18, 23}) EXPECT_EQ(h.row(r), std::string(80, ' ')) << r;

    std::vector<Tone> expected;
    // Ten falling chirps of 7 ms, from 350 Hz down to 80 Hz (350 - 30 * 9), each followed by 10 ms
    // at 0 Hz.
    for (int k = 0; k < 10; ++k) {
        expected.push_back({350 - 30 * k, 7});
        expected.push_back({0, 10});
    }
    expected.push_back({500, 10});
    expected.push_back({1000, 1}); // the key's click
    EXPECT_EQ(h.speaker.tones, expected);
    // One pause in all, so a delay added anywhere on the title screen fails here.
    EXPECT_EQ(h.clock.pauses, std::vector<int>{100});
    EXPECT_EQ(h.keys.pending(), 0u);
}

TEST(TitleScreen, DisclaimerFirstLineSaysNobodyIsLiable) {
    Harness h;
    h.keys.type("x");
    TitleScreen(*h.app);
    const std::string line = h.row(15);
    EXPECT_NE(line.find("liable for any"), std::string::npos);
    // rowText pads a row to 80 columns, so a last character other than a blank means the text runs
    // up to the right edge.
    EXPECT_EQ(line.back(), 'y') << "the sentence goes on in the next line";
}

struct MainMenuTest : ::testing::Test {
    Harness h;
    void SetUp() override { h.startLikeProgram(); }
    // Runs the main menu on the queued keys; returns when they are used up.
    void run() {
        // The menu state stays in the harness, so a test can queue more keys and call run() again
        // to go on from where it stopped.
        h.runUntilKeysExhausted([&] { RunMainMenu(*h.app); });
    }
};

TEST_F(MainMenuTest, ScreenLayout) {
    // No key is queued, so the menu draws itself and stops at its first read.
    run();
    EXPECT_EQ(h.row(1).substr(0, 20), "Quorvane version 2.0");
    EXPECT_EQ(h.fg(1, 1), 3);
    EXPECT_EQ(h.bg(1, 1), 0);
    // The bytes are box-drawing characters of code page 437: double lines for the frame from row 2
    // to row 23, single lines for the box around the title.
    EXPECT_EQ(h.row(2), "\xC9" + std::string(78, '\xCD') + "\xBB");
    EXPECT_EQ(h.row(23), "\xC8" + std::string(78, '\xCD') + "\xBC");
    // The string counts from 0, so 0 and 79 are columns 1 and 80, the two sides of the frame.
    EXPECT_EQ(h.row(12)[0], '\xBA');
    EXPECT_EQ(h.row(12)[79], '\xBA');
    EXPECT_EQ(h.text(29, 4, 13), "\xDA" + std::string(11, '\xC4') + "\xBF");
    EXPECT_EQ(h.text(29, 5, 13), "\xB3 MAIN MENU \xB3");
    EXPECT_EQ(h.text(29, 6, 13), "\xC0" + std::string(11, '\xC4') + "\xD9");
    EXPECT_EQ(h.text(16, 10, 27), "1. Load/Create Working File");
    EXPECT_EQ(h.text(19, 12, 31), "2. Lottery Analysis/Predictions");
    EXPECT_EQ(h.text(22, 14, 29), "3. Quorvane's Wheeling System");
    EXPECT_EQ(h.text(25, 16, 28), "4. Introduction/Instructions");
    EXPECT_EQ(h.text(28, 18, 23), "5. Going to play lotto!");
    EXPECT_EQ(h.bg(40, 20), 1) << "the work area is blue";
    EXPECT_EQ(h.row(24), std::string(80, ' '));
    EXPECT_EQ(h.bg(40, 24), 0);
    ExpectHighlighted(h, 1);
}

// A key sounds 300 + 10 * the entry highlighted before it acts. Down twice from entry 1 gives 310
// and 320 and ends on 3, whose own tone is not heard because no further key comes. Up on entry 1
// and Down on entry 5 stay where they are, without wrapping round. Keys that choose nothing, such
// as 9 and x, still sound.
TEST_F(MainMenuTest, KeysMoveTheHighlightWithTheirTones) {
    struct Case {
        std::function<void(test::ScriptedKeyboard&)> keys;
        int item;
        std::vector<int> menuTones; // tone of the entry highlighted when each key was pressed
    } cases[] = {
        {[](auto& k) { k.down().down(); }, 3, {310, 320}}, {[](auto& k) { k.up(); }, 1, {310}},
        {[](auto& k) { k.end().down(); }, 5, {310, 350}},  {[](auto& k) { k.end().home(); }, 1, {310, 350}},
        {[](auto& k) { k.type("4"); }, 4, {310}},          {[](auto& k) { k.type("#"); }, 2, {310}},
        {[](auto& k) { k.type("9x"); }, 1, {310, 310}},
    };
    // A fresh harness for each case, since the highlighted entry and the recorded tones would
    // otherwise carry over from the case before.
    for (auto& c : cases) {
        Harness fresh;
        fresh.startLikeProgram();
        c.keys(fresh.keys);
        fresh.runUntilKeysExhausted([&] { RunMainMenu(*fresh.app); });
        EXPECT_EQ(fresh.app->mainMenuItem, c.item);
        ExpectHighlighted(fresh, c.item);
        // The length tells the sounds apart: menu tones last 10 ms, the key click 1 ms.
        std::vector<int> menuTones;
        for (const Tone& t : fresh.speaker.tones)
            if (t.ms == 10) menuTones.push_back(t.hz);
        EXPECT_EQ(menuTones, c.menuTones);
        EXPECT_EQ(std::count(fresh.speaker.tones.begin(), fresh.speaker.tones.end(), Tone{1000, 1}),
                  static_cast<long>(c.menuTones.size()))
            << "every key clicks";
    }
}

TEST_F(MainMenuTest, EscapeAsksToConfirmAndAnotherKeyClearsThePrompt) {
    // ESC alone does not leave: it moves the highlight to entry 5 and shows the prompt, and the
    // run then stops for want of a key.
    h.keys.esc();
    run();
    ExpectHighlighted(h, 5);
    EXPECT_EQ(h.text(23, 25, 34), "Press ENTER to Confirm Exit to DOS");
    EXPECT_EQ(h.fg(23, 25), 10);
    EXPECT_FALSE(h.app->exitRequested);

    // The second run starts with entry 5 still highlighted, so Up lands on 4.
    h.keys.up();
    run();
    EXPECT_EQ(h.row(25), std::string(80, ' '));
    ExpectHighlighted(h, 4);
}

TEST_F(MainMenuTest, EnterOrSpaceOnTheLastEntryLeaves) {
    for (bool space : {false, true}) {
        Harness fresh;
        fresh.startLikeProgram();
        fresh.keys.type("5");
        if (space)
            fresh.keys.type(" ");
        else
            fresh.keys.enter();
        // False means that RunMainMenu returned by itself and was not stopped by an empty queue.
        EXPECT_FALSE(fresh.runUntilKeysExhausted([&] { RunMainMenu(*fresh.app); }));
        EXPECT_TRUE(fresh.app->exitRequested);
    }
}

TEST_F(MainMenuTest, EntriesOneToFourReturnAtOnceAndRedraw) {
    h.keys.type("4").enter().esc(); // ESC leaves the instructions screen
    run();
    EXPECT_FALSE(h.app->exitRequested);
    // ESC in the menu itself would have moved the highlight to entry 5. Finding it on 4 shows that
    // the instructions screen used up the key.
    ExpectHighlighted(h, 4);
    EXPECT_EQ(h.text(29, 5, 13), "\xB3 MAIN MENU \xB3");
}

TEST(Program, LeavingAtOnceWritesTheStartUpSettingsAndTheFarewell) {
    Harness h;
    // The x answers the title screen, ESC moves to the last menu entry and Enter confirms the
    // exit.
    h.keys.type("x").esc().enter();
    EXPECT_EQ(RunProgram(*h.app), 0);
    EXPECT_EQ(h.dir.read(kConfigFileName), "            0 1030 N");
    ASSERT_TRUE(h.display.restored);
    // An ASSERT, because the checks below index into the rows and must not run on a shorter list.
    // The list counts from 0, so farewellRows[4] is screen row 5.
    ASSERT_EQ(h.display.farewellRows.size(), 13u);
    EXPECT_EQ(h.display.farewellRows[4].substr(9, 11), "HAVE A NICE");
    auto padded = [](std::string s) { return s + std::string(80 - s.size(), ' '); };
    EXPECT_EQ(h.display.farewellRows[6], padded("                     $$$$   $   $   $$    $   $    $$$"));
    EXPECT_EQ(h.display.farewellRows[8], padded("                     $ $$   $   $  $      $ $      $$ "));
    EXPECT_EQ(h.display.farewellRows[7], h.display.farewellRows[11])
        << "the second line repeats as the sixth";
    // Row 14 is the first one below the 13 farewell rows.
    EXPECT_EQ(h.screen.cursorRow(), 14);
    EXPECT_EQ(h.screen.cursorColumn(), 1);
    EXPECT_EQ(h.fg(10, 5), 15);
    EXPECT_EQ(h.app->hitTable, nullptr) << "the block is released";
}

TEST(Program, RemembersTheWorkingFileSettingsAcrossRuns) {
    Harness h;
    // The file name takes the first twelve characters, padded with blanks. No GONE.TXT is put into
    // the scratch directory, so those twelve come back blank. The 5 keeps its value but returns
    // with its blank behind it: " 5" is read and "5 " is written.
    h.dir.write(kConfigFileName, "GONE.TXT    49 5412Y");
    h.keys.type("x").esc().enter();
    EXPECT_EQ(RunProgram(*h.app), 0);
    EXPECT_EQ(h.dir.read(kConfigFileName), "            495 412Y")
        << "a remembered file that is gone is dropped, the rest is kept";
}

TEST(Program, MonochromeScreenUsesTheMonochromeMaps) {
    Harness h;
    h.display.mono = true;
    // After the title key, Down moves the highlight to entry 2. That makes column 19, row 12 a
    // highlighted cell and column 16, row 10 a normal one.
    h.keys.type("x").down();
    h.runUntilKeysExhausted([&] { RunProgram(*h.app); });
    EXPECT_EQ(h.bg(40, 20), 0) << "the blue work area becomes black";
    EXPECT_EQ(h.bg(19, 12), 2) << "the highlight stays green";
    EXPECT_EQ(h.fg(19, 12), 10) << "white text becomes light green";
    EXPECT_EQ(h.fg(16, 10), 15) << "light grey text becomes white";
    // 128 is the blink bit of a colour attribute, added here to light green (10).
    EXPECT_EQ(h.app->ui.hitColours[6], 10 + 128);
}

// The first four codes have a sentence of their own, while 201 is reported by its number.
TEST(FailureReport, SentencesByCode) {
    struct Case {
        int code;
        std::string line;
    } cases[] = {
        {150, "The disk in the current drive is write protected!"},
        {152, "A Disk Drive Problem Occured! Please check if drive door is closed!"},
        {159, "The Printer Is Out of Paper"},
        {160, "Printer Problem Occured! Please check if the cable is connected!"},
        {201, "Serious problem (#201) Occured!"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        // A new harness for each case keeps the tones and pauses to those of a single report.
        Harness h;
        h.startLikeProgram();
        h.keys.type("k");
        FailureReport(*h.app, c.code);
        EXPECT_EQ(h.row(1), std::string(80, ' '));
        EXPECT_EQ(h.row(2).substr(0, c.line.size()), c.line);
        EXPECT_EQ(h.row(4).substr(0, 51), "Please correct the problem and restart the program.");
        EXPECT_EQ(h.text(22, 25, 38), "PRESS ANY KEY TO RESTART THE PROGRAM !");
        EXPECT_EQ(h.fg(22, 25), 12);
        EXPECT_EQ(h.fg(1, 2), 15);
        // In order: the long low tone, the error tone and the click of the key that answers the
        // report.
        const std::vector<Tone> tones = {{100, 1000}, {800, 250}, {1000, 1}};
        EXPECT_EQ(h.speaker.tones, tones);
        EXPECT_EQ(h.clock.pauses, (std::vector<int>{1000, 0}));
        EXPECT_EQ(h.keys.pending(), 0u) << "the report waits for one key";
    });
}

TEST(Program, AFailureEndsWithCodeOneAndWritesNoConfiguration) {
    Harness h;
    // The fault acts only on reads through `files`. The scratch directory is read and written
    // directly, so the test can still prepare the settings file and look at it afterwards.
    h.files.failReadsWith = failure::DriveNotReady;
    h.dir.write(kConfigFileName, "            49 5412Y");
    // The x is for the title screen and the k for the failure report, which waits for a key before
    // the program ends.
    h.keys.type("x").type("k");
    EXPECT_EQ(RunProgram(*h.app), 1);
    EXPECT_EQ(h.row(2).substr(0, 29), "A Disk Drive Problem Occured!");
    EXPECT_EQ(h.dir.read(kConfigFileName), "            49 5412Y") << "not rewritten";
    EXPECT_TRUE(h.display.restored);
    // The four rows are the top of the report. Index 1 is screen row 2, where the sentence stands.
    ASSERT_EQ(h.display.farewellRows.size(), 4u) << "the report stays readable after the end";
    EXPECT_EQ(h.display.farewellRows[1].substr(0, 29), "A Disk Drive Problem Occured!");
    EXPECT_EQ(h.app->hitTable, nullptr);
}

// The settings file as the user left it at the end: the notice names what went wrong and the code
// stays the exit status; the file is not touched.
TEST(Program, ASettingsFileThatCannotBeReplacedIsNamedInTheNotice) {
    // `make` puts the obstacle in the scratch directory before the program starts. `code` is both
    // the expected exit status and the number named in the notice.
    struct Case {
        const char* name;
        std::function<void(const test::ScratchDir&)> make;
        int code;
        std::string notice;
    } cases[] = {
        {"ReadOnly",
         [](const test::ScratchDir& dir) {
             dir.write(kConfigFileName, "            49 5412Y");
             // Mode 0444 leaves the file readable, so the settings still load and the trouble
             // shows only when they are saved.
             std::filesystem::permissions(dir.at(kConfigFileName), std::filesystem::perms(0444));
         },
         failure::WriteProtected,
         "quorvane.cfg is write-protected: the settings were not saved (failure 150)."},
        {"AFolder",
         [](const test::ScratchDir& dir) { std::filesystem::create_directory(dir.at(kConfigFileName)); },
         failure::AccessDenied, "the settings could not be saved to quorvane.cfg (failure 5)."},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness h;
        c.make(h.dir);
        // Read before the run, so that the comparison at the end shows whether the program changed
        // anything.
        const std::string before = h.dir.read(kConfigFileName);
        h.keys.type("x").esc().enter();
        EXPECT_EQ(RunProgram(*h.app), c.code);
        EXPECT_EQ(h.display.notices, std::vector<std::string>{c.notice});
        EXPECT_TRUE(h.display.farewellRows.empty());
        EXPECT_EQ(h.dir.read(kConfigFileName), before);
    });
}

// A failed save returns the failure code itself, 150, where the failed read above returns 1. No
// key is queued for a report, so a wait for one would end the test with KeysExhausted.
TEST(Program, AFailureWhileSavingEndsAtOnceWithANotice) {
    Harness h;
    h.files.failWritesWith = failure::WriteProtected;
    h.keys.type("x").esc().enter();
    EXPECT_EQ(RunProgram(*h.app), failure::WriteProtected);
    EXPECT_TRUE(h.display.restored);
    EXPECT_TRUE(h.display.farewellRows.empty()) << "no farewell screen on this path";
    ASSERT_EQ(h.display.notices.size(), 1u);
    EXPECT_NE(h.display.notices[0].find("150"), std::string::npos);
    EXPECT_EQ(h.app->hitTable, nullptr);
}

TEST(Program, APrinterFailureShowsThePrinterSentence) {
    Harness h;
    h.printer.failWith = failure::DeviceWriteFault;
    h.startLikeProgram();
    h.keys.type("k");
    // Starts at 0, so the ASSERT below also fails when printJob raises nothing.
    int code = 0;
    try {
        h.printer.printJob("text");
    } catch (const IoFailure& f) {
        code = f.code;
    }
    ASSERT_EQ(code, 160);
    // The report is called directly with the caught code, so this test covers the sentence and not
    // the way from a menu to the printer.
    FailureReport(*h.app, code);
    EXPECT_EQ(h.row(2).substr(0, 24), "Printer Problem Occured!");
}

} // namespace
} // namespace qv
