// The FILE MENU and its file panel, run headless from the keys queued.
#include "platform/round.h"
#include "results/screens/file_menu.h"
#include "results/screens/file_panel.h"
#include "results/screens/results_file.h"
#include "ui/texts.h"

#include "support/cases.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace qv {
namespace {

using test::Harness;
using test::Tone;

// Runs the FILE MENU without a display from queued keys and reads the result off the text screen,
// the working file's table, the settings, the tones and the pauses. Keys go first to the menu,
// whose first item opens the file panel, then to the panel's fields for name, largest number and
// date, and from there into the entries that load, create or drop a file. A run ends when a key is
// wanted and none is queued, which leaves the screen as the user would see it at that moment.
// Tests that compare several situations build a harness for each.
std::string Padded(std::string_view text, std::size_t width = 80) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

// Row 25 with the help text centred the way the help line centres it.
std::string HelpRow(Help help) {
    const std::string_view t = HelpText(help);
    // An odd length leaves a half, which goes to the even column: 53 characters give 13.5 and so
    // column 14, and 51 give 14.5 and also column 14.
    const long column = RoundHalfEven((80.0 - static_cast<double>(t.size())) / 2.0);
    // Columns count from 1, so column 14 means 13 blanks in front. The text may have at most 78
    // characters; at 79 the column would round to 0 and the number of blanks would turn negative.
    return Padded(std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(t));
}

// A FILE MENU run in its own harness: `setup` writes files and queues keys; the run stops when the
// keys are used up.
std::unique_ptr<Harness> RunFileMenuWith(const std::function<void(Harness&)>& setup) {
    // The harness lives on the heap and is handed to the caller, so its screen, files and settings
    // can still be examined after the run.
    auto h = std::make_unique<Harness>();
    h->startLikeProgram();
    setup(*h);
    // A function that returns a value cannot use ASSERT, so a run that left the menu is recorded
    // as a failure and the harness is returned all the same.
    EXPECT_TRUE(h->runUntilKeysExhausted([&] { RunFileMenu(*h->app); }));
    return h;
}

// The reference app needs h to be declared first. The fixture's harness serves tests with a single
// run; panel and panelBack let them use the panel's own coordinates.
struct FileMenuTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override { h.startLikeProgram(); }
    // Gives true while the menu still waits for a key and false once it has returned. The keys
    // have to be queued before the call.
    bool run() {
        return h.runUntilKeysExhausted([&] { RunFileMenu(app); });
    }
    // Panel window (24,7): its (x, y) is screen (23 + x, 6 + y).
    std::string panel(int x, int y, int length) const { return h.text(23 + x, 6 + y, length); }
    int panelBack(int x, int y) const { return h.bg(23 + x, 6 + y); }
    std::string listRow(int k) const { return h.text(59, 8 + k, 21); } // k-th listed name
};

TEST_F(FileMenuTest, ScreenWithTheFilePanelAsPreview) {
    // No keys are queued, so this is the first screen, with the first item highlighted and its
    // panel shown as a preview before anyone enters it.
    EXPECT_TRUE(run());
    EXPECT_EQ(h.text(31, 4, 9), "FILE MENU");
    EXPECT_EQ(h.text(1, 2, 1), "\xC9");
    EXPECT_EQ(h.text(4, 9, 17), "Configure/Update ");
    EXPECT_EQ(h.text(4, 13, 17), "Display          ");
    EXPECT_EQ(h.text(4, 17, 17), "Exit             ");
    // The highlight changes the background alone: 4 for the chosen item and 1 for the others, with
    // the same text colour 11 on both.
    EXPECT_EQ(h.bg(4, 9), 4);
    EXPECT_EQ(h.fg(4, 9), 11);
    EXPECT_EQ(h.bg(4, 13), 1);
    EXPECT_EQ(h.fg(4, 13), 11);
    EXPECT_EQ(h.row(24).substr(0, 79), std::string(StatusText(Status::MenuKeys)));
    EXPECT_EQ(h.row(25), HelpRow(Help::LoadFile));
    // The panel: its frame, labels and values for no working file.
    EXPECT_EQ(h.text(23, 6, 1), "\xDA");
    EXPECT_EQ(h.text(56, 21, 1), "\xD9");
    EXPECT_EQ(panel(2, 2, 15), "File Name: none");
    EXPECT_EQ(panel(7, 4, 15), "Total lottos: 0");
    EXPECT_EQ(panel(7, 6, 19), "Last Date: 735 B.C.");
    EXPECT_EQ(panel(2, 8, 18), "Picks per lotto: 0");
    EXPECT_EQ(h.fg(25, 14), 15);
    // The label is 17 characters long and starts at panel column 2, so its value stands at panel
    // column 19, screen column 42, in a colour of its own.
    EXPECT_EQ(h.fg(42, 14), 7);
    EXPECT_EQ(panel(2, 10, 25), "Largest Number (Range): 0");
    EXPECT_EQ(panel(2, 12, 11), "Enter date:");
    EXPECT_EQ(panel(2, 14, 17), "Enter number (1):");
    EXPECT_EQ(h.fg(30, 10), 10);
}

TEST_F(FileMenuTest, DisplayShowsThePastResultsPreview) {
    h.keys.down();
    ASSERT_TRUE(run());
    EXPECT_EQ(h.bg(4, 13), 4);
    EXPECT_EQ(h.text(27, 8, 23), "       No File Selected");
    EXPECT_EQ(h.bg(27, 7), 0);
    // The file panel had its corner here. The preview of the next item is smaller, so the old
    // frame has to be erased before it is drawn.
    EXPECT_EQ(h.text(23, 6, 1), " ") << "the panel frame is erased";
    EXPECT_EQ(h.row(25), std::string(80, ' '));
    // The whole list is compared, so one cursor key must give exactly these two tones, with
    // nothing more from drawing the preview.
    EXPECT_EQ(h.speaker.tones, (std::vector<Tone>{{1000, 1}, {310, 5}}));
}

TEST_F(FileMenuTest, ExitShowsTheMainMenuBox) {
    // Each Down moves one item, so two of them reach Exit, whose preview is the box of the menu it
    // returns to.
    h.keys.down().down();
    ASSERT_TRUE(run());
    EXPECT_EQ(h.bg(4, 17), 4);
    EXPECT_EQ(h.text(35, 17, 9), "MAIN MENU");
    EXPECT_EQ(h.text(33, 16, 1), "\xDA");
    EXPECT_EQ(h.row(25), HelpRow(Help::ReturnToMainMenu));
}

TEST_F(FileMenuTest, KeysThatLeaveAndKeysThatMove) {
    struct Case {
        const char* name;
        std::function<void(test::ScriptedKeyboard&)> keys;
        // Whether the keys end the menu. A digit just moves the highlight; Enter or Tab is needed
        // to choose the item, and Esc leaves from where it is.
        bool leaves;
        int highlighted; // screen row of the highlighted item when it stays
    } cases[] = {
        {"Esc", [](auto& k) { k.esc(); }, true, 0},
        {"EnterOnExit", [](auto& k) { k.type("3").enter(); }, true, 0},
        {"TabOnExit", [](auto& k) { k.end().tab(); }, true, 0},
        {"DigitOnly", [](auto& k) { k.type("3"); }, false, 17},
        {"DownStopsAtExit", [](auto& k) { k.down().down().down().down(); }, false, 17},
        {"UpStopsAtFirst", [](auto& k) { k.up(); }, false, 9},
        {"HomeAfterEnd", [](auto& k) { k.end().home(); }, false, 9},
        {"OtherKeys", [](auto& k) { k.type("x9"); }, false, 9},
        {"DisplayWithFewDrawingsDoesNothing", [](auto& k) { k.type("2").enter(); }, false, 13},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        c.keys(fresh.keys);
        // Still waiting means that the menu stayed. Display chosen without enough drawings belongs
        // to that group: it keeps its highlight and opens nothing.
        const bool waiting = fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); });
        EXPECT_EQ(!waiting, c.leaves) << c.name;
        // A menu that has been left has no highlighted item to look for, which is why those cases
        // carry a row of 0.
        if (!c.leaves) {
            EXPECT_EQ(fresh.bg(4, c.highlighted), 4) << c.name;
        }
    });
}

TEST_F(FileMenuTest, WithoutAWorkingFileOnlyTheNameFieldIsReached) {
    // After Enter opens the panel, four cursor keys try to reach another field. The other two need
    // a loaded file, so the highlight must not move.
    h.keys.enter().down().end().home().down();
    ASSERT_TRUE(run());
    EXPECT_EQ(panelBack(13, 2), 4);
    EXPECT_EQ(panelBack(26, 10), 1);
    EXPECT_EQ(panelBack(14, 12), 1);
    EXPECT_EQ(h.row(25), HelpRow(Help::FileName));
    EXPECT_EQ(h.screen.cursorColumn(), 36);
    EXPECT_EQ(h.screen.cursorRow(), 8);
}

TEST_F(FileMenuTest, WithAWorkingFileAllThreeFields) {
    h.dir.write("L.TXT", "1/1/94 1 2 3 4 5 6\r\n");
    // Loading leaves the highlight on the name. Two Downs reach the date by way of the largest
    // number, and the third has nowhere further to go.
    h.keys.enter().type("L.TXT").enter().down().down().down();
    ASSERT_TRUE(run());
    EXPECT_EQ(panelBack(14, 12), 4);
    EXPECT_EQ(h.row(25), HelpRow(Help::Date));
    EXPECT_EQ(h.screen.cursorColumn(), 37);
    EXPECT_EQ(h.screen.cursorRow(), 18);
}

TEST_F(FileMenuTest, NameFieldListsMatchingFiles) {
    // Each call starts from the same four files in a new harness, so the lists differ through the
    // typed text alone.
    auto typed = [](const char* text) {
        return RunFileMenuWith([text](Harness& h) {
            for (const char* name : {"LOTTO.TXT", "LOTTO.DAT", "lotto1.txt", "DAILY.TXT"})
                h.dir.write(name, "");
            h.keys.enter().type(text);
        });
    };
    auto list = [](const Harness& h, int k) { return h.text(59, 8 + k, 21); };
    auto r = typed("L");
    // Names match by their beginning without regard to case, so lotto1.txt is listed and DAILY.TXT
    // is not. A dot sorts before a digit, which puts the two LOTTO names first.
    EXPECT_EQ(r->text(59, 7, 15), "Matching Files:");
    EXPECT_EQ(r->fg(59, 7), 15);
    // The row between the heading and the first name stays blank, so list entry 1 is on screen row
    // 9.
    EXPECT_EQ(list(*r, 0), std::string(21, ' '));
    EXPECT_EQ(list(*r, 1), Padded("LOTTO.DAT", 21));
    EXPECT_EQ(list(*r, 2), Padded("LOTTO.TXT", 21));
    EXPECT_EQ(list(*r, 3), Padded("lotto1.txt", 21));
    EXPECT_EQ(list(*r, 4), std::string(21, ' '));
    EXPECT_EQ(r->fg(59, 9), 7);
    EXPECT_EQ(r->text(36, 8, 12), Padded("L", 12));
    // Releases the old harness first; the assignment below would otherwise build the next one
    // while this one still exists.
    r.reset();

    // The dot is part of what has to match, so lotto1.txt drops out and its row must be cleared of
    // the earlier name.
    r = typed("LOTTO.");
    EXPECT_EQ(list(*r, 1), Padded("LOTTO.DAT", 21));
    EXPECT_EQ(list(*r, 2), Padded("LOTTO.TXT", 21));
    EXPECT_EQ(list(*r, 3), std::string(21, ' '));
    r.reset();

    // Seven characters are typed and seven backspaces empty the field again, so the search runs on
    // Q alone. No name begins with it, and the list offers a new file instead.
    r = typed("LOTTO.X\b\b\b\b\b\b\bQ");
    EXPECT_EQ(list(*r, 1), Padded("New File", 21));
    EXPECT_EQ(r->text(36, 8, 2), "Q ");
}

TEST_F(FileMenuTest, AtMostTwelveNamesListed) {
    // Numbering from 100 keeps the names equally long, so their alphabetical order is also their
    // numeric order: twelve rows end at T111, and T112 to T114 are left out.
    for (int k = 0; k < 15; ++k) h.dir.write("T" + std::to_string(100 + k) + ".TXT", "");
    h.keys.enter().type("T");
    ASSERT_TRUE(run());
    EXPECT_EQ(listRow(1), Padded("T100.TXT", 21));
    EXPECT_EQ(listRow(12), Padded("T111.TXT", 21));
    EXPECT_EQ(listRow(13), std::string(21, ' '));
}

TEST_F(FileMenuTest, ListedNamesStayOnTheirRow) {
    // A name of 28 characters is cut to 20, so it cannot run on past the list and wrap to the next
    // row.
    h.dir.write("LONG-NAME-OF-A-FILE-HERE.TXT", "");
    // The bell and the backspace are legal in a file name but would act on a terminal instead of
    // showing. Each appears as a question mark, which keeps the name at its true width.
    h.dir.write("L\aBELL\b.TXT", "");
    h.keys.enter().type("L");
    ASSERT_TRUE(run());
    EXPECT_EQ(listRow(1), Padded("L?BELL?.TXT", 21));
    EXPECT_EQ(listRow(2), Padded("LONG-NAME-OF-A-FILE-", 21));
    EXPECT_EQ(listRow(3), std::string(21, ' '));
}

TEST_F(FileMenuTest, NameFieldTakesTwelveCharactersAndNoSlash) {
    // The slash is dropped, so a name cannot lead into another folder. The two dots and the
    // letters A to J make up twelve characters, and the rest is ignored.
    h.keys.enter().type("../ABCDEFGHIJKLMN");
    ASSERT_TRUE(run());
    EXPECT_EQ(panel(13, 2, 13), "..ABCDEFGHIJ ");
}

TEST_F(FileMenuTest, CursorKeysAreTypedIntoTheNameField) {
    // Once the name is being typed these keys no longer move between the fields. Eight keys leave
    // six characters, so not each of them adds one.
    h.keys.enter().type("A").up().down().home().pgUp().pgDn().left().end();
    ASSERT_TRUE(run());
    EXPECT_EQ(panel(13, 2, 7), "A%#&@! ");
}

TEST_F(FileMenuTest, LoadingAFileShowsItsSummary) {
    // The name is small on the disk and typed small, yet it is shown and kept in capitals. The
    // lookup must still find the file under its own spelling.
    h.dir.write("lotto.txt", "1/1/94 1 2 3 4 5 6\r\n1/8/94 7 8 9 10 11 44\r\n");
    app.analysisWindow.done = true;
    h.keys.enter().type("lotto.txt").enter();
    ASSERT_TRUE(run());
    EXPECT_EQ(app.workingFileName, "LOTTO.TXT");
    EXPECT_EQ(panel(13, 2, 9), "LOTTO.TXT");
    EXPECT_EQ(panel(7, 4, 15), "Total lottos: 2");
    EXPECT_EQ(panel(7, 6, 17), "Last Date: 1/8/94");
    EXPECT_EQ(panel(7, 8, 18), "Picks per lotto: 6");
    EXPECT_EQ(panel(26, 10, 2), "44");
    EXPECT_FALSE(app.analysisWindow.done);
    EXPECT_EQ(h.text(59, 7, 15), std::string(15, ' ')) << "the list is cleared";
}

TEST_F(FileMenuTest, EscInTheNameFieldDropsTheWorkingFile) {
    h.dir.write("A.TXT", "1/1/94 1 2\r\n");
    // Typing over a loaded name starts a new one. Esc does not bring the old name back: the
    // working file is given up and its table emptied.
    h.keys.enter().type("A.TXT").enter().type("B").esc();
    ASSERT_TRUE(run());
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_EQ(panel(13, 2, 4), "none");
    EXPECT_EQ(app.draws.drawCount, 0);
}

TEST_F(FileMenuTest, UnknownNameAnsweredNoLeavesNoFile) {
    // The n is a single-key answer to the question whether an unknown name should be created; no
    // Enter follows it.
    h.keys.enter().type("NEW.TXT").enter().type("n");
    ASSERT_TRUE(run());
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_FALSE(h.dir.has("NEW.TXT"));
    EXPECT_EQ(panel(13, 2, 4), "none");
}

TEST_F(FileMenuTest, CreatingAFileAsksThePicksThenTheFirstDrawing) {
    // The keys stop right after the yes, to see the picks question. The run below answers it and
    // stops at the first date.
    auto asked = RunFileMenuWith([](Harness& h) { h.keys.enter().type("NEW.TXT").enter().type("y"); });
    EXPECT_EQ(asked->row(25), HelpRow(Help::PicksPerDraw));
    // Screen (25,14) is panel (2,8): the question uses the place of the picks label, and the
    // answer is typed where the value normally stands.
    EXPECT_EQ(asked->text(25, 14, 17), "Picks per lotto: ");
    EXPECT_EQ(asked->screen.cursorColumn(), 42);
    EXPECT_EQ(asked->text(36, 8, 7), "NEW.TXT");
    EXPECT_EQ(asked->text(30, 12, 19), "Last Date: 735 B.C.");
    asked.reset();

    auto date = RunFileMenuWith(
        [](Harness& h) { h.keys.enter().type("NEW.TXT").enter().type("y").type("6").enter(); });
    EXPECT_EQ(date->row(25), HelpRow(Help::FirstDate));
    EXPECT_EQ(date->text(25, 18, 11), "Enter date:");
    EXPECT_EQ(date->screen.cursorColumn(), 37);
    // From here on giving up has to undo something, because the empty file is already on the disk.
    EXPECT_TRUE(date->dir.has("NEW.TXT")) << "the file is created before its first drawing is asked";
}

TEST_F(FileMenuTest, CreatingAFileWithSixPicks) {
    app.settings.minimumHits = 1;
    // The y creates the file and the 6 gives the picks. The keys below are the date and six
    // numbers, each ended by Enter.
    h.keys.enter().type("NEW.TXT").enter().type("y").type("6").enter();
    h.keys.type("1/5/94").enter().type("7").enter().type("12").enter().type("3").enter();
    h.keys.type("40").enter().type("22").enter().type("9").enter();
    ASSERT_TRUE(run());
    // The numbers keep the order in which they were typed. The largest, 40, stands in the middle,
    // so the panel's value cannot come from the last number alone.
    EXPECT_EQ(h.dir.read("NEW.TXT"), "1/5/94 7 12 3 40 22 9 \r\n");
    EXPECT_EQ(app.workingFileName, "NEW.TXT");
    EXPECT_EQ(panel(7, 4, 15), "Total lottos: 1");
    EXPECT_EQ(panel(7, 6, 17), "Last Date: 1/5/94");
    EXPECT_EQ(panel(7, 8, 18), "Picks per lotto: 6");
    EXPECT_EQ(panel(26, 10, 3), "40 ");
    // Six picks need a minimum of at least 2, so the 1 set above is raised as soon as the picks
    // are known.
    EXPECT_EQ(app.settings.minimumHits, 2);
}

TEST_F(FileMenuTest, GivingUpANewFileCreatesNothing) {
    struct Case {
        const char* name;
        // The moments of giving up. In the last two cases the file has already been created, so
        // its absence afterwards means that it was removed again.
        std::function<void(test::ScriptedKeyboard&)> afterYes;
    } cases[] = {
        {"EscOnPicks", [](auto& k) { k.esc(); }},
        {"EnterOnEmptyPicks", [](auto& k) { k.enter(); }},
        {"EscOnFirstDate", [](auto& k) { k.type("6").enter().esc(); }},
        {"EscOnANumber", [](auto& k) { k.type("3").enter().type("1/1/94").enter().type("5").enter().esc(); }},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        fresh.keys.enter().type("NEW.TXT").enter().type("Y");
        c.afterYes(fresh.keys);
        ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); })) << c.name;
        EXPECT_EQ(fresh.app->workingFileName, "") << c.name;
        EXPECT_FALSE(fresh.dir.has("NEW.TXT")) << c.name;
        EXPECT_EQ(fresh.text(36, 8, 4), "none") << c.name;
        EXPECT_EQ(fresh.text(30, 10, 15), "Total lottos: 0") << c.name;
    });
}

TEST_F(FileMenuTest, ANameThatIsAFolderIsNotCreated) {
    std::filesystem::create_directory(h.dir.path() / "SUB");
    // No question is asked for a folder, so the Y has nothing to confirm and goes to the panel as
    // an ordinary key.
    h.keys.enter().type("SUB").enter().type("Y");
    ASSERT_TRUE(run());
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_TRUE(std::filesystem::is_directory(h.dir.path() / "SUB"));
}

// Something that is there but no regular file is not offered for creation: Message::ReadError
// stands for its pause, and the panel takes the next key (here none).
TEST_F(FileMenuTest, ANameThatIsNoFileGetsTheReadError) {
    struct Case {
        const char* name;
        // Puts the obstacle into the harness's folder before its name is typed. The two dot names
        // need no preparation, since they exist in every folder.
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"PIPE", [](const auto& p) { ASSERT_EQ(::mkfifo((p / "PIPE").c_str(), 0644), 0); }},
        {"SUB", [](const auto& p) { std::filesystem::create_directory(p / "SUB"); }},
        {"..", [](const auto&) {}},
        {".", [](const auto&) {}},
    };
    for (const Case& c : cases) {
        auto run = RunFileMenuWith([&](Harness& h) {
            c.make(h.dir.path());
            h.keys.enter().type(c.name).enter();
        });
        EXPECT_EQ(run->app->workingFileName, "") << c.name;
        // Exactly one pause, the one of the error message. A FIFO opened for reading could instead
        // block the run.
        EXPECT_EQ(run->clock.pauses, std::vector<int>{1500}) << c.name;
        EXPECT_EQ(run->row(25), HelpRow(Help::FileName)) << c.name << ": no question waits for a key";
        EXPECT_EQ(run->text(36, 8, 4), "none") << c.name;
    }
}

TEST_F(FileMenuTest, MinimumHitsFollowThePicks) {
    struct Case {
        // The minimum is raised to a floor that grows with the picks: 1 for four, 2 for five and
        // six, 3 for seven. It is never lowered in these cases, so nine picks leave a 4 alone.
        int picks, before, after;
    } cases[] = {{4, 1, 1}, {5, 1, 2}, {7, 1, 3}, {7, 2, 3}, {6, 2, 2}, {9, 4, 4}};
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        std::string line = "1/1/94";
        for (int p = 1; p <= c.picks; ++p) line += " " + std::to_string(p);
        fresh.dir.write("F.TXT", line + "\r\n");
        fresh.app->settings.minimumHits = c.before;
        fresh.keys.enter().type("F.TXT").enter();
        ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); }));
        EXPECT_EQ(fresh.app->settings.minimumHits, c.after) << c.picks << " picks from " << c.before;
    });
}

// The raise reads the picks of the file being left: it comes before the panel's redraw, which
// zeroes the counts once no working file is left. A configuration read before the working file
// leaves such a low minimum beside a file of many picks.
TEST_F(FileMenuTest, MinimumHitsAreRaisedByThePicksOfTheFileLeft) {
    struct Case {
        const char* name;
        std::function<void(test::ScriptedKeyboard&)> keys;
    } cases[] = {
        {"EscInTheName", [](auto& k) { k.type("X").esc(); }},
        {"NewNameAnsweredNo", [](auto& k) { k.type("NEW.TXT").enter().type("n"); }},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        App& a = *fresh.app;
        fresh.dir.write("F.TXT", "1/1/94 1 2 3 4 5 6 7\r\n");
        a.workingFileName = "F.TXT";
        LoadResultsFile(a);
        ASSERT_EQ(a.draws.picksPerDraw, 7) << c.name;
        // Set after loading, so that the low minimum is certain to be there when the panel opens,
        // whatever the loading does to it.
        a.settings.minimumHits = 1;
        fresh.keys.enter();
        c.keys(fresh.keys);
        ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunFileMenu(a); })) << c.name;
        EXPECT_EQ(a.workingFileName, "") << c.name;
        EXPECT_EQ(a.draws.picksPerDraw, 0) << c.name << ": the redraw zeroes the picks";
        EXPECT_EQ(a.settings.minimumHits, 3) << c.name << ": raised by the 7 picks before they went";
    });
}

TEST_F(FileMenuTest, BadFileIsRefusedWithTheReadError) {
    // The first drawing fixes three picks and the second has two. One such line is enough to
    // refuse the whole file, including the good drawing before it.
    h.dir.write("BAD.TXT", "1/1/94 1 2 3\r\n1/2/94 1 2\r\n");
    h.keys.enter().type("BAD.TXT").enter();
    ASSERT_TRUE(run());
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_EQ(panel(13, 2, 4), "none");
    EXPECT_EQ(h.clock.pauses, std::vector<int>{1500});
}

TEST_F(FileMenuTest, LargestNumberField) {
    h.dir.write("L.TXT", "1/1/94 1 2 3 4 5 6\r\n");
    // One Down leads from the name to the largest number. The typed 55 replaces the 6 found in the
    // file, although no drawing contains it.
    h.keys.enter().type("L.TXT").enter().down().type("55").enter();
    ASSERT_TRUE(run());
    EXPECT_EQ(app.draws.largestNumber, 55);
    EXPECT_EQ(panelBack(26, 10), 4);
    EXPECT_EQ(h.row(25), HelpRow(Help::LargestNumber));
    EXPECT_EQ(panel(26, 10, 3), "55 ");

    auto escaped = RunFileMenuWith([](Harness& f) {
        f.dir.write("L.TXT", "1/1/94 1 2 3 4 5 6\r\n");
        f.keys.enter().type("L.TXT").enter().down().type("4").esc();
    });
    // Esc leaves neither the half-typed 4 nor the 6 that the file gave: the value goes to zero.
    EXPECT_EQ(escaped->app->draws.largestNumber, 0);
}

TEST_F(FileMenuTest, PageKeysStartTheEntryOfTheCurrentField) {
    // A page key does not move the highlight. It opens the entry of the current field and counts
    // as its first character, so the list of files appears at once.
    h.keys.enter().pgDn();
    ASSERT_TRUE(run());
    EXPECT_EQ(panel(13, 2, 2), "! ");
    EXPECT_EQ(h.text(59, 7, 15), "Matching Files:");
}

TEST_F(FileMenuTest, EscAndTabLeaveThePanel) {
    for (int tab = 0; tab < 2; ++tab) {
        Harness fresh;
        fresh.startLikeProgram();
        fresh.keys.enter();
        if (tab)
            fresh.keys.tab();
        else
            fresh.keys.esc();
        // The first key must lead back to the menu so that this Esc can leave it. Had Tab not left
        // the panel, the Esc would be used up there and the menu would still be waiting.
        fresh.keys.esc();
        EXPECT_FALSE(fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); })) << tab;
    }
}

} // namespace
} // namespace qv
