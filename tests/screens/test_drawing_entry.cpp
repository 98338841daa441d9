// Adding, editing and deleting drawings from the date field of the file panel.
#include "results/screens/drawing_entry.h"
#include "results/screens/file_menu.h"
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
using test::ScriptedKeyboard;

// Feeds queued keystrokes to the date field and compares the bytes of the results file, the table
// in memory, the screen, the tones and the pauses with what each change should leave. Many tests
// go through the fixture's run, which enters by way of the FILE MENU; the others set the working
// file themselves and call EnterDrawing directly. Keys have to be queued before the code under
// test starts, since the run stops when it asks for a key and none is left. runUntilKeysExhausted
// then gives true, while false means that the function returned by itself.
constexpr const char* kName = "LOTTO.TXT";

// The reference app is bound to the harness, so h has to stay declared before it. GoogleTest
// builds a new fixture for each test, which keeps keys, files and settings from passing between
// tests.
struct DrawingEntryTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override { h.startLikeProgram(); }
    // Loads `content` as the working file through the panel, goes to the date field and types
    // the keys; returns when they are used up.
    void run(const std::string& content, const std::function<void(ScriptedKeyboard&)>& keys) {
        // The file has to exist before its name is typed, or the panel would ask whether to create
        // it. The first Enter opens the panel, the name with Enter loads the file, and End jumps
        // to the last field, the date.
        h.dir.write(kName, content);
        h.keys.enter().type(kName).enter().end();
        // This call just adds to the queue; the keys are read later. A callback queued with then
        // runs when the reading reaches its place, so it can look at the screen halfway.
        keys(h.keys);
        // True is expected because the menu and its panel go on asking for keys after an entry
        // ends. A failed ASSERT here leaves run alone, and the calling test goes on.
        ASSERT_TRUE(h.runUntilKeysExhausted([&] { RunFileMenu(app); }));
    }
    std::string file() const { return h.dir.read(kName); }
    // Panel window (24,7): its (x, y) is screen (23 + x, 6 + y).
    std::string panel(int x, int y, int length) const { return h.text(23 + x, 6 + y, length); }
};

// The closure keeps its own copies of the date and the numbers, because it is called after this
// function has returned. It types whatever it is given, so callers may pass more answers than a
// drawing has picks, such as a rejected zero or the number of picks.
auto Drawing(std::string date, std::vector<std::string> numbers) {
    return [date, numbers](ScriptedKeyboard& k) {
        k.type(date).enter();
        for (const std::string& n : numbers) k.type(n).enter();
    };
}

// Two drawings of three picks. The lines end without a blank after the last number, which tells
// lines left alone or rewritten from an appended line, where that blank is present.
const std::string kThree = "12/29/93 1 2 3\r\n12/30/93 4 5 6\r\n";

TEST_F(DrawingEntryTest, NewDateAppendsALine) {
    // No date in the file begins with 12/31/93, so the entry is taken as a new drawing and no
    // question about a known one comes between the date and the numbers.
    run(kThree, Drawing("12/31/93", {"7", "8", "9"}));
    // The old lines stay byte for byte and the new one ends in a blank before its line end. A
    // rewrite of the whole file would leave no such blank.
    EXPECT_EQ(file(), kThree + "12/31/93 7 8 9 \r\n");
    EXPECT_EQ(app.draws.drawCount, 3);
    EXPECT_EQ(panel(7, 4, 15), "Total lottos: 3");
    EXPECT_EQ(panel(7, 6, 19), "Last Date: 12/31/93");
    EXPECT_EQ(panel(14, 12, 8), std::string(8, ' ')) << "the panel is drawn anew";
}

TEST_F(DrawingEntryTest, PromptsWhileEnteringANumber) {
    // The keys stop after the first of three numbers, which freezes the panel while it waits for
    // the second.
    run(kThree, [](ScriptedKeyboard& k) { k.type("12/31/93").enter().type("7").enter(); });
    EXPECT_EQ(h.row(25).find(HelpText(Help::Number)), 21u) << "centred from column 22";
    EXPECT_EQ(panel(2, 14, 17), "Enter number (2):");
    // The prompt is 17 characters long and starts at panel column 2, so it ends at 18; one blank
    // follows and the cursor waits at 20, which is screen column 43.
    EXPECT_EQ(h.screen.cursorColumn(), 23 + 20);
    EXPECT_EQ(h.screen.cursorRow(), 6 + 14);
    EXPECT_EQ(panel(14, 12, 8), "12/31/93");
}

TEST_F(DrawingEntryTest, AZeroIsAskedAgain) {
    // Both 0 and 00 count as zero and are asked again without using up a place: five answers are
    // typed and three are stored.
    run(kThree, Drawing("1/1/94", {"0", "00", "5", "6", "7"}));
    EXPECT_EQ(file(), kThree + "1/1/94 5 6 7 \r\n");
}

TEST_F(DrawingEntryTest, NumbersAreStoredAsTyped) {
    // The entry neither limits the range, nor refuses a number given twice, nor sorts. The largest
    // number follows the table, here from 6 up to 50.
    run(kThree, Drawing("1/1/94", {"50", "6", "6"}));
    EXPECT_EQ(file(), kThree + "1/1/94 50 6 6 \r\n");
    EXPECT_EQ(app.draws.largestNumber, 50);
    EXPECT_EQ(panel(26, 10, 2), "50");
}

TEST_F(DrawingEntryTest, ShorterDateMatchesTheLastDrawingThatBeginsWithIt) {
    // The typed 12/3 begins each of these three dates. The search settles on the last of them,
    // 12/31/93, although 12/3/93 is the closest in length.
    const std::string content = "12/3/93 1 2 3\r\n12/30/93 4 5 6\r\n12/31/93 7 8 9\r\n";
    run(content, [](ScriptedKeyboard& k) { k.type("12/3").enter(); });
    EXPECT_EQ(panel(14, 12, 8), "12/31/93");
    // The keys end at the question about the known drawing, so its message still stands on row 25.
    EXPECT_EQ(h.row(25).substr(0, 72), std::string(MessageText(Message::KnownDrawing)));
    EXPECT_EQ(h.speaker.tones.back(), (test::Tone{800, 250}));
}

TEST_F(DrawingEntryTest, EditInTheMiddleRewritesTheWholeFileCompact) {
    // The extra blanks are there to be lost: an edit writes the whole file from the table, so even
    // the two drawings not edited come out with single blanks and none at the end.
    const std::string aligned = "12/29/93  1  2  3 \r\n12/30/93  4  5  6 \r\n12/31/93  7  8  9 \r\n";
    run(aligned, [](ScriptedKeyboard& k) {
        // The e answers the question as a single key without Enter, while the date and each number
        // need one. Other tests send a capital E, so both cases are covered.
        k.type("12/30/93").enter().type("e").type("10").enter().type("11").enter().type("12").enter();
    });
    EXPECT_EQ(file(), "12/29/93 1 2 3\r\n12/30/93 10 11 12\r\n12/31/93 7 8 9\r\n");
    EXPECT_EQ(app.draws.drawCount, 3);
}

TEST_F(DrawingEntryTest, EditTheLastDrawingKeepsTheLineCount) {
    // The last drawing is the one where replacing could be confused with appending. The result
    // must still have two lines, written without the closing blank of an appended one.
    run(kThree, [](ScriptedKeyboard& k) {
        k.type("12/30/93").enter().type("E").type("9").enter().type("8").enter().type("7").enter();
    });
    EXPECT_EQ(file(), "12/29/93 1 2 3\r\n12/30/93 9 8 7\r\n");
}

TEST_F(DrawingEntryTest, EditKeepsAZeroOfAnotherDrawing) {
    // A typed zero is refused, but a zero already in the file is data. The rewrite that follows
    // the edit of the second drawing must carry the 0 of the first one through.
    run("1/1/94 5 0 7\r\n1/2/94 1 2 3\r\n", [](ScriptedKeyboard& k) {
        k.type("1/2/94").enter().type("E").type("4").enter().type("5").enter().type("6").enter();
    });
    EXPECT_EQ(file(), "1/1/94 5 0 7\r\n1/2/94 4 5 6\r\n");
}

TEST_F(DrawingEntryTest, DeleteRewritesWithOneLineLess) {
    const std::string content = "A 1 2\r\nB 3 4\r\nC 5 6\r\nD 7 8\r\n";
    // Dates are plain text here, and a small b finds the drawing B. The d that follows answers the
    // question about it and does not search for the drawing D.
    run(content, [](ScriptedKeyboard& k) { k.type("b").enter().type("d"); });
    EXPECT_EQ(file(), "A 1 2\r\nC 5 6\r\nD 7 8\r\n");
    EXPECT_EQ(app.draws.drawCount, 3);
    EXPECT_EQ(panel(7, 4, 15), "Total lottos: 3");
}

TEST_F(DrawingEntryTest, DeletingTheOnlyDrawingDeletesTheFile) {
    // With no drawing left the file is removed instead of being left empty, and the panel falls
    // back to its state without a working file.
    run("1/1/94 1 2 3\r\n", [](ScriptedKeyboard& k) { k.type("1/1/94").enter().type("D"); });
    EXPECT_FALSE(h.dir.has(kName));
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_EQ(panel(13, 2, 4), "none");
    EXPECT_EQ(panel(7, 4, 15), "Total lottos: 0");
}

TEST_F(DrawingEntryTest, AfterTheFileIsGoneTheHighlightReturnsToTheNameField) {
    // Down is pressed after the deletion. Without a working file the date and largest number
    // fields cannot be reached, so the highlight has to be back on the name and stay there.
    run("1/1/94 1 2 3\r\n", [](ScriptedKeyboard& k) { k.type("1/1/94").enter().type("D").down(); });
    // Screen (36,8) is panel (13,2), the name, and screen (37,18) is panel (14,12), the date.
    // Background 4 marks the highlighted field and 1 a plain one.
    EXPECT_EQ(h.bg(36, 8), 4);
    EXPECT_EQ(h.bg(37, 18), 1);
}

TEST_F(DrawingEntryTest, GivingUpWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(ScriptedKeyboard&)> keys;
    } cases[] = {
        {"EscOnDate", [](auto& k) { k.type("1/").esc(); }},
        {"OtherKeyOnKnownDate", [](auto& k) { k.type("12/30/93").enter().type("x"); }},
        {"EscOnSecondNumber", [](auto& k) { k.type("1/1/94").enter().type("5").enter().esc(); }},
        {"EmptyNumber", [](auto& k) { k.type("1/1/94").enter().enter(); }},
        {"EscWhileEditing", [](auto& k) { k.type("12/29/93").enter().type("E").type("9").enter().esc(); }},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        // Each case gets its own harness, because keys, files and the table changed by one case
        // would otherwise reach the next.
        Harness fresh;
        fresh.startLikeProgram();
        fresh.dir.write(kName, kThree);
        fresh.keys.enter().type(kName).enter().end();
        c.keys(fresh.keys);
        ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); })) << c.name;
        EXPECT_EQ(fresh.dir.read(kName), kThree) << c.name;
        // A number or a new date may already have been taken in when the entry is given up. The
        // count must be two again, with no half-entered drawing kept.
        EXPECT_EQ(fresh.app->draws.drawCount, 2) << c.name;
        // EscWhileEditing types 9 for the first number of this drawing before giving up, so a 9
        // here would show that the table kept an edit the file never got.
        EXPECT_EQ(fresh.app->draws.number(1, 1), 1) << c.name << ": the table follows the file again";
        EXPECT_EQ(fresh.app->workingFileName, kName) << c.name;
    });
}

TEST_F(DrawingEntryTest, TheEntryDiscardsTheAnalysis) {
    h.dir.write(kName, kThree);
    app.workingFileName = kName;
    LoadResultsFile(app);
    // The flag is set by hand to stand for a finished analysis. It must be cleared even though Esc
    // abandons the entry and the file stays as it was.
    app.analysisWindow.done = true;
    h.keys.type("1/").esc();
    // False shows that Esc made EnterDrawing return, where the menu would have gone on waiting for
    // keys.
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { EnterDrawing(app, DateEntry::WaitForKey); }));
    EXPECT_FALSE(app.analysisWindow.done);
    EXPECT_EQ(file(), kThree);
}

// Each date is its running number followed by /1/94, so no date is the beginning of another and a
// full date finds exactly one drawing: 1/1/94 does not match 11/1/94. With n at zero the text is
// empty.
std::string Drawings(int n) {
    std::string text;
    for (int k = 1; k <= n; ++k) text += std::to_string(k) + "/1/94 1 2\r\n";
    return text;
}

TEST_F(DrawingEntryTest, The201stDrawingIsRefused) {
    // NEW begins no date in the file, so it would become drawing 201 and is refused before a
    // number is asked.
    run(Drawings(200), [](ScriptedKeyboard& k) { k.type("NEW").enter(); });
    // Message::TooManyDrawings stands for its pause, then the panel asks for the date again.
    EXPECT_EQ(h.clock.pauses, std::vector<int>{2500});
    EXPECT_EQ(h.speaker.tones.back(), (test::Tone{800, 250}));
    EXPECT_EQ(file(), Drawings(200));
    EXPECT_EQ(app.draws.drawCount, 200);
    // The place after the last drawing still reads NextTime; the refused date must not stay behind
    // in it.
    EXPECT_EQ(app.draws.date(201), "NextTime");
}

TEST_F(DrawingEntryTest, EditAndDeleteWorkInAFullFile) {
    // The limit applies to new drawings. Editing or deleting one of 200 needs no further place, so
    // neither may run into the refusal.
    run(Drawings(200), [](ScriptedKeyboard& k) {
        k.type("200/1/94").enter().type("E").type("3").enter().type("4").enter();
    });
    std::string expected = Drawings(199) + "200/1/94 3 4\r\n";
    EXPECT_EQ(file(), expected);

    Harness fresh;
    fresh.startLikeProgram();
    fresh.dir.write(kName, Drawings(200));
    fresh.keys.enter().type(kName).enter().end().type("17/1/94").enter().type("D");
    ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); }));
    EXPECT_EQ(fresh.app->draws.drawCount, 199);
    // Deleting drawing 17 moves the later ones down by one place, so 18/1/94 now stands there.
    EXPECT_EQ(fresh.app->draws.date(17), "18/1/94");
}

TEST_F(DrawingEntryTest, AnExistingEmptyFileAsksThePicksAtItsFirstDrawing) {
    std::string help, prompt, date;
    run("", [&](ScriptedKeyboard& k) {
        // The prompts are copied while they are on the screen, because the redraw after the entry
        // replaces them. The callback fires after the date's Enter and before the first answer is
        // read.
        k.type("1/1/93").enter().then([&] {
            help = h.row(25);
            prompt = panel(2, 8, 17);
            date = panel(14, 12, 6);
        });
        // The first answer, 3, is the number of picks; the other three are the numbers of the
        // drawing. A file with no drawings cannot tell the picks by itself.
        k.type("3").enter().type("4").enter().type("5").enter().type("6").enter();
    });
    EXPECT_NE(help.find(HelpText(Help::PicksPerDraw)), std::string::npos);
    EXPECT_EQ(prompt, "Picks per lotto: ");
    EXPECT_EQ(date, "1/1/93");
    EXPECT_EQ(file(), "1/1/93 4 5 6 \r\n");
    EXPECT_EQ(app.draws.drawCount, 1);
    EXPECT_EQ(panel(7, 8, 18), "Picks per lotto: 3");
}

TEST_F(DrawingEntryTest, PicksGivenToAnEmptyFileRaiseTheMinimumHitsAsAChosenFileDoes) {
    app.settings.minimumHits = 1;
    // The first 7 answers the picks question and the seven values after it fill the drawing. Seven
    // picks raise the minimum from 1 to 3, as they do when a file with such drawings is loaded.
    run("", Drawing("1/1/93", {"7", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(app.draws.picksPerDraw, 7);
    EXPECT_EQ(app.settings.minimumHits, 3);
}

// A first entry given up leaves no working file, whatever the file held. The file goes from the
// disk only when nothing is in it but at most the Ctrl-Z end mark; whatever else it holds (bytes
// after the mark above all) may be the user's data and stays.
TEST_F(DrawingEntryTest, AGivenUpFirstEntryDropsTheFileAndRemovesOnlyOneWithNothingButTheEndMark) {
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the 1 of the date would become part of the escape.
    const std::string hidden = "\x1a"
                               "1/1/94 1 2 3\r\n";
    const auto escOnDate = [](ScriptedKeyboard& k) { k.type("1").esc(); };
    const auto escOnPicks = [](ScriptedKeyboard& k) { k.type("1/1/93").enter().esc(); };
    // The 3 has answered the picks question before Esc comes, so this is the case where the picks
    // must go back to zero again.
    const auto escOnANumber = [](ScriptedKeyboard& k) { k.type("1/1/93").enter().type("3").enter().esc(); };
    struct Case {
        const char* name;
        std::string content;
        std::function<void(ScriptedKeyboard&)> keys;
        // Whether the file must be gone afterwards. A byte order mark alone holds no drawing
        // either, yet it is not an end mark, so that file stays.
        bool removed;
    } cases[] = {
        {"EmptyEscOnDate", "", escOnDate, true},
        {"EmptyEscOnPicks", "", escOnPicks, true},
        {"EmptyEscOnANumber", "", escOnANumber, true},
        {"CtrlZEscOnDate", "\x1a", escOnDate, true},
        {"CtrlZEscOnPicks", "\x1a", escOnPicks, true},
        {"CtrlZCrLfEscOnANumber", "\x1a\r\n", escOnANumber, true},
        {"CtrlZLfEscOnDate", "\x1a\n", escOnDate, true},
        {"DataAfterCtrlZEscOnDate", hidden, escOnDate, false},
        {"DataAfterCtrlZEscOnPicks", hidden, escOnPicks, false},
        {"DataAfterCtrlZEscOnANumber", hidden, escOnANumber, false},
        {"CtrlZPaddingEscOnDate", "\x1a\x1a\x1a\r\n", escOnDate, true},
        {"ByteOrderMarkOnly", "\xEF\xBB\xBF", escOnDate, false},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        fresh.dir.write(kName, c.content);
        fresh.keys.enter().type(kName).enter().end();
        c.keys(fresh.keys);
        ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); }));
        EXPECT_EQ(fresh.dir.has(kName), !c.removed);
        // Where the file must stay, its bytes are compared too: giving up must neither cut off the
        // data after the mark nor rewrite it.
        EXPECT_EQ(fresh.dir.read(kName), c.removed ? "" : c.content);
        EXPECT_EQ(fresh.app->workingFileName, "");
        EXPECT_EQ(fresh.app->draws.picksPerDraw, 0);
        // "none" over "LOTTO.TXT" leaves no tail of the old name.
        EXPECT_EQ(fresh.text(36, 8, 9), "none     ");
    });
}

TEST_F(DrawingEntryTest, ADrawingAddedToACtrlZFileKeepsWhatFollowsIt) {
    const std::string hidden = "\x1a"
                               "1/1/94 1 2 3\r\n" +
                               std::string(200, 'x');
    // Reading stops at the Ctrl-Z, so the file counts as having no drawings and the first answer,
    // 3, gives the picks.
    run(hidden, Drawing("1/5/94", {"3", "7", "8", "9"}));
    EXPECT_EQ(app.draws.drawCount, 1);
    // The new line is 15 bytes long with its closing blank and line end, and it stands before the
    // mark. Placed after the mark it would not be read back.
    EXPECT_EQ(file().substr(0, 15), "1/5/94 7 8 9 \r\n");
    EXPECT_NE(file().find(hidden), std::string::npos);
}

TEST_F(DrawingEntryTest, HelpForTheDate) {
    run(kThree, [](ScriptedKeyboard& k) { k.type("1"); });
    EXPECT_NE(h.row(25).find(HelpText(Help::Date)), std::string::npos);
    EXPECT_EQ(panel(14, 12, 2), "1 ");
}

TEST_F(DrawingEntryTest, FirstDrawingOfAnEmptyFileAsksForTheFirstDate) {
    // As the creation leaves it: nothing on disk yet, the picks known.
    app.workingFileName = kName;
    // With the picks set beforehand the entry skips the picks question and goes straight to the
    // first date, with a help text of its own.
    app.draws.picksPerDraw = 2;
    app.ui.SetWorkWindow(24, 7, 55, 20);
    // No keys are queued, so the call stops at its first request and the waiting screen can be
    // checked. The second call below starts the entry afresh.
    ASSERT_TRUE(h.runUntilKeysExhausted([&] { EnterDrawing(app, DateEntry::WaitForKey); }));
    EXPECT_NE(h.row(25).find(HelpText(Help::FirstDate)), std::string::npos);
    EXPECT_EQ(h.screen.cursorColumn(), 23 + 14);
    EXPECT_EQ(h.screen.cursorRow(), 6 + 12);

    h.keys.type("1/1/94").enter().type("3").enter().type("4").enter();
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { EnterDrawing(app, DateEntry::WaitForKey); }));
    EXPECT_EQ(file(), "1/1/94 3 4 \r\n");
    EXPECT_EQ(app.draws.drawCount, 1);
}

// The working file loaded and the panel window current, as the date field leaves them.
void LoadWorkingFile(Harness& h, const std::string& content) {
    // The order matters: the loader reads the file named in workingFileName, so both file and name
    // must be in place first. The window is set because these tests skip the menu that would have
    // opened the panel.
    h.dir.write(kName, content);
    h.app->workingFileName = kName;
    LoadResultsFile(*h.app);
    h.app->ui.SetWorkWindow(24, 7, 55, 20);
}

const std::string kByAnotherProgram = kThree + "12/31/93 7 8 9\r\n";

// A change typed while another program adds a drawing: the file is read again, nothing is applied.
TEST_F(DrawingEntryTest, AFileChangedOutsideIsReadAgainAndNothingApplied) {
    // The closure holds a reference to the harness it is given, which has to be the one being run.
    // The parameter hides the fixture's own h, which these cases do not use.
    const auto outside = [](Harness& h) { return [&h] { h.dir.write(kName, kByAnotherProgram); }; };
    struct Case {
        const char* name;
        std::function<void(Harness&)> keys;
    } cases[] = {
        {"Add",
         [&](Harness& h) {
             // The other program writes after the last digit and before its Enter, when the whole
             // drawing has been typed and the next key would store it.
             h.keys.type("1/1/94")
                 .enter()
                 .type("1")
                 .enter()
                 .type("2")
                 .enter()
                 .type("3")
                 .then(outside(h))
                 .enter();
         }},
        {"Edit",
         [&](Harness& h) {
             h.keys.type("12/30/93")
                 .enter()
                 .type("E")
                 .type("1")
                 .enter()
                 .type("2")
                 .enter()
                 .type("3")
                 .then(outside(h))
                 .enter();
         }},
        {"Delete", [&](Harness& h) { h.keys.type("12/30/93").enter().then(outside(h)).type("D"); }},
        {"BeforeTheDate",
         [&](Harness& h) {
             // Here the file changes before the entry even starts. The queue ends with the date,
             // so the change has to be noticed there, without asking for a number.
             h.dir.write(kName, kByAnotherProgram);
             h.keys.type("1/1/94").enter();
         }},
    };
    for (const Case& c : cases) {
        Harness fresh;
        fresh.startLikeProgram();
        LoadWorkingFile(fresh, kThree);
        fresh.app->analysisWindow.done = true;
        c.keys(fresh);
        EXPECT_FALSE(fresh.runUntilKeysExhausted([&] { EnterDrawing(*fresh.app, DateEntry::WaitForKey); }))
            << c.name;
        EXPECT_EQ(fresh.dir.read(kName), kByAnotherProgram) << c.name;
        // In the Add case an applied entry would also give three drawings, so the count proves
        // little there; the comparison of the file's bytes is what shows that nothing was added.
        EXPECT_EQ(fresh.app->draws.drawCount, 3) << c.name << ": the table holds the file as it is now";
        EXPECT_EQ(fresh.app->workingFileName, kName) << c.name;
        EXPECT_FALSE(fresh.app->analysisWindow.done) << c.name;
        EXPECT_EQ(fresh.row(25).substr(0, 73), MessageText(Message::ChangedOutside)) << c.name;
        EXPECT_EQ(fresh.clock.pauses.back(), 2500) << c.name;
        EXPECT_EQ(fresh.text(30, 10, 15), "Total lottos: 3") << c.name << ": the panel shows it";
    }
}

TEST_F(DrawingEntryTest, OwnChangesNeedNoReading) {
    LoadWorkingFile(h, kThree);
    h.keys.type("1/1/94").enter().type("1").enter().type("2").enter().type("3").enter();
    // The second drawing is the real check: if the program took its own first write for a change
    // from outside, the message and its pause would come here.
    h.keys.type("1/2/94").enter().type("4").enter().type("5").enter().type("6").enter();
    // One call takes one drawing and returns, leaving the rest of the queue to the next call.
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { EnterDrawing(app, DateEntry::WaitForKey); }));
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { EnterDrawing(app, DateEntry::WaitForKey); }));
    EXPECT_EQ(file(), kThree + "1/1/94 1 2 3 \r\n1/2/94 4 5 6 \r\n");
    EXPECT_TRUE(h.clock.pauses.empty()) << "no message";
}

// A working file that became a folder or a FIFO, or went, while loaded: Message::ReadError and no
// working file; never a failure report, never a wait on the FIFO.
TEST_F(DrawingEntryTest, AWorkingFileThatIsNoLongerAFileGetsTheReadError) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> replace;
    } cases[] = {
        {"Folder", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"Fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"Gone", [](const auto&) {}},
    };
    for (const Case& c : cases) {
        Harness fresh;
        fresh.startLikeProgram();
        LoadWorkingFile(fresh, kThree);
        const auto path = fresh.dir.path() / kName;
        // The name has to be free first, since neither a folder nor a FIFO can be created over an
        // existing file. In the Gone case nothing takes its place.
        std::filesystem::remove(path);
        c.replace(path);
        fresh.keys.type("1/1/94").enter();
        // Opening a FIFO for reading normally blocks until a writer appears, so an entry that
        // opened the path without looking at its type would hang here.
        EXPECT_FALSE(fresh.runUntilKeysExhausted([&] { EnterDrawing(*fresh.app, DateEntry::WaitForKey); }))
            << c.name;
        EXPECT_EQ(fresh.app->workingFileName, "") << c.name;
        EXPECT_EQ(fresh.clock.pauses, std::vector<int>{1500}) << c.name << ": Message::ReadError stood";
        EXPECT_EQ(fresh.text(36, 8, 9), "none     ") << c.name;
        // The folder and the FIFO must survive, and a file that went must not be created again by
        // the entry.
        EXPECT_EQ(std::filesystem::exists(path), std::string(c.name) != "Gone")
            << c.name << ": left as it is";
    }
}

} // namespace
} // namespace qv
