/*
 * Hits put into the App by test helpers are laid out as a list of drawings, each with the methods
 * that hit it, and the result is read back from the harness's screen or printer. ShowDatesWindow
 * draws one page from the drawing in datesWindow.top, while BrowseDatesHit moves that top by
 * scripted keys and can print. Both depend on analysisWindow.done: until it is set, the
 * introduction stands in place of the list. Screen and printout share the data but break lines by
 * different rules, the screen by cursor column and the printout by number of methods.
 */
#include "analysis/screens/dates_window.h"
#include "ui/texts.h"

#include "support/cases.h"
#include "support/screens/analysis_setup.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::BottomLine;
using test::Harness;
using test::PaddedTo;

// The window stands at columns 23..72, rows 6..22.
constexpr int kLeft = 23, kTop = 6, kWidth = 50;

// Five drawings without hits are selected before each test. A test that needs another number
// selects again before it adds its hits.
struct DatesWindowTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override {
        h.startLikeProgram();
        test::SelectDrawings(app, 5);
    }
    // Window rows and columns count from 1, so row 1 is screen row 6 and row 17 is screen row 22.
    // The full width is read, which makes a comparison also catch leftovers to the right of the
    // text.
    std::string Row(int windowRow) const { return h.text(kLeft, kTop + windowRow - 1, kWidth); }
    int Fg(int windowColumn, int windowRow) const {
        return h.fg(kLeft + windowColumn - 1, kTop + windowRow - 1);
    }
    // The flag has to be set before drawing, or the introduction would appear. No key is read, so
    // the page stays as it was first drawn.
    void Show(int top) {
        app.analysisWindow.done = true;
        app.datesWindow.top = top;
        ShowDatesWindow(app);
    }
};

TEST_F(DatesWindowTest, IntroductionBeforeAnyAnalysis) {
    ShowDatesWindow(app);
    EXPECT_EQ(Row(4), PaddedTo(" This window, when active, displays Dates", kWidth));
    EXPECT_EQ(Row(5), PaddedTo(" of past drawings and methods that generated", kWidth));
    EXPECT_EQ(Row(6), PaddedTo(" winning numbers for them.", kWidth));
    EXPECT_EQ(Fg(2, 4), 3);
    EXPECT_EQ(h.text(kLeft + 10, kTop + 15, 28), "Hit ENTER to Analyze Methods");
    EXPECT_EQ(Fg(11, 16), 2);
    EXPECT_EQ(BottomLine(h), HelpText(Help::Analyze));
}

TEST_F(DatesWindowTest, MethodsInTheColoursOfTheirHits) {
    test::AddHit(app, 3, 'A', 5, 3);
    test::AddHit(app, 3, 'C', 9, 4);
    Show(1);
    EXPECT_EQ(Row(1), PaddedTo(" D1", kWidth));
    EXPECT_EQ(Row(2), PaddedTo("  Hit by: none", kWidth)) << "drawings 1 and 2 are never hit";
    EXPECT_EQ(Row(3), PaddedTo(" D2", kWidth));
    EXPECT_EQ(Row(4), PaddedTo("  Hit by: none", kWidth));
    EXPECT_EQ(Row(5), PaddedTo(" D3", kWidth));
    EXPECT_EQ(Row(6), PaddedTo("  Hit by: A5, C9", kWidth));
    // "  Hit by: " takes 10 columns, so A5 stands at 11 and 12, the comma at 13 and C9 at 15.
    EXPECT_EQ(Fg(11, 6), 14) << "A5, three hits";
    EXPECT_EQ(Fg(13, 6), 14) << "the separator keeps the colour of the method before it";
    EXPECT_EQ(Fg(15, 6), 6) << "C9, four hits";
    EXPECT_EQ(Fg(2, 5), 7);
    EXPECT_EQ(Row(7), PaddedTo(" D4", kWidth));
    EXPECT_EQ(Row(10), PaddedTo("  Hit by: none", kWidth));
    // Five drawings of two rows each end at row 10, and the rest of the window must be blank.
    for (int r = 11; r <= 17; ++r) EXPECT_EQ(Row(r), std::string(kWidth, ' ')) << r;
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReviewHitDates));
}

// Methods A<from>..A<to> of 1 hit, each three characters wide.
void HitByRun(App& app, int d, int from, int to) {
    for (int depth = from; depth <= to; ++depth) test::AddHit(app, d, 'A', depth, 1);
}

TEST_F(DatesWindowTest, ALongListWrapsAfterColumn45) {
    // Twenty methods split into 8 on the first row, 9 on the next and 3 on the last.
    HitByRun(app, 3, 10, 29);
    Show(3);
    EXPECT_EQ(Row(1), PaddedTo(" D3", kWidth));
    // "  Hit by: " and A10 leave the cursor at column 14; each further method moves it by 5, so the
    // eighth (A17) takes it to 49, beyond 45; continuation rows start at 4 and hold nine.
    EXPECT_EQ(Row(2), PaddedTo("  Hit by: A10, A11, A12, A13, A14, A15, A16, A17", kWidth));
    // The separator is written at the start of the continuation row, not at the end of the row
    // before. A18 therefore ends with the cursor at 9, and eight more methods of 5 columns take it
    // to 49.
    EXPECT_EQ(Row(3), PaddedTo("   , A18, A19, A20, A21, A22, A23, A24, A25, A26", kWidth));
    EXPECT_EQ(Row(4), PaddedTo("   , A27, A28, A29", kWidth));
    EXPECT_EQ(Row(5), PaddedTo(" D4", kWidth));
}

TEST_F(DatesWindowTest, TheWrapComesOnlyBeyondColumn45) {
    // Drawing 3: B5 leaves the cursor at column 45, so C2 still goes on the row.
    HitByRun(app, 3, 10, 13);
    // A10 to A13 leave the cursor at 14 + 3 * 5 = 29. A one-digit method with its separator takes
    // 4 columns, so B2 to B5 end at 29 + 4 * 4 = 45.
    for (int depth = 2; depth <= 5; ++depth) test::AddHit(app, 3, 'B', depth, 1);
    test::AddHit(app, 3, 'C', 2, 1);
    // Drawing 4: B9 leaves it at column 46, so the row ends there.
    HitByRun(app, 4, 10, 10);
    // Here A10 ends at 14 and the eight B methods add 32, which gives 46, one column past the
    // limit.
    for (int depth = 2; depth <= 9; ++depth) test::AddHit(app, 4, 'B', depth, 1);
    test::AddHit(app, 4, 'C', 2, 1);
    Show(3);
    EXPECT_EQ(Row(2), PaddedTo("  Hit by: A10, A11, A12, A13, B2, B3, B4, B5, C2", kWidth));
    EXPECT_EQ(Row(3), std::string(kWidth, ' ')) << "C2 took the cursor to 49: a continuation row, empty";
    EXPECT_EQ(Row(4), PaddedTo(" D4", kWidth));
    EXPECT_EQ(Row(5), PaddedTo("  Hit by: A10, B2, B3, B4, B5, B6, B7, B8, B9", kWidth));
    EXPECT_EQ(Row(6), PaddedTo("   , C2", kWidth));
}

TEST_F(DatesWindowTest, A101stMethodShowsAsMore) {
    // The same method is added 101 times. Repeats are not merged, so each one counts towards the
    // limit of 100 and takes its own place in the list.
    for (int i = 1; i <= 101; ++i) test::AddHit(app, 3, 'A', 10, 2);
    Show(3);
    const std::string eight = "A10, A10, A10, A10, A10, A10, A10, A10";
    const std::string nine = "   , A10, A10, A10, A10, A10, A10, A10, A10, A10";
    EXPECT_EQ(Row(2), PaddedTo("  Hit by: " + eight, kWidth));
    for (int r = 3; r <= 12; ++r) EXPECT_EQ(Row(r), PaddedTo(nine, kWidth)) << r; // methods 9..98
    // The first row holds 8 methods and the ten full rows hold 90, so methods 99 and 100 come here
    // and the 101st is replaced by the word.
    EXPECT_EQ(Row(13), PaddedTo("   , A10, A10, more...", kWidth));
    EXPECT_EQ(Fg(14, 13), 15) << "the separator in the colour of two hits";
    EXPECT_EQ(Fg(16, 13), 10) << "more... in light green";
    // "more..." gives up a row: the next drawing has just the rows up to 15.
    EXPECT_EQ(Row(14), PaddedTo(" D4", kWidth));
    EXPECT_EQ(Row(15), PaddedTo("  Hit by: none", kWidth));
    EXPECT_EQ(Row(16), std::string(kWidth, ' '));
    EXPECT_EQ(Row(17), std::string(kWidth, ' '));
}

// Without hits a drawing takes two rows, yet a page key moves by three drawings: PgDn goes from 1
// to 4 and PgUp from 49 to 46. Near the end PgDn goes straight to the last drawing, as from 43 to
// 49. The top never leaves 1..49 in these cases.
TEST(DatesPaging, FortyNineDrawings) {
    const struct {
        const char* name;
        std::function<void(test::ScriptedKeyboard&)> keys;
        int top;
    } cases[] = {
        {"End", [](auto& k) { k.end(); }, 49},
        {"PgDn", [](auto& k) { k.pgDn(); }, 4},
        {"End Down", [](auto& k) { k.end().down(); }, 49},
        {"Down", [](auto& k) { k.down(); }, 2},
        {"Up", [](auto& k) { k.up(); }, 1},
        {"PgUp", [](auto& k) { k.pgUp(); }, 1},
        {"End PgUp", [](auto& k) { k.end().pgUp(); }, 46},
        {"End PgUp PgUp PgDn", [](auto& k) { k.end().pgUp().pgUp().pgDn(); }, 49},
        {"End Home", [](auto& k) { k.end().home(); }, 1},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        Harness h;
        h.startLikeProgram();
        App& app = *h.app;
        test::SelectDrawings(app, 49);
        app.analysisWindow.done = true;
        c.keys(h.keys);
        // True means that the script ran out while the window was still waiting for a key. A
        // window that closed by itself would give false.
        EXPECT_TRUE(h.runUntilKeysExhausted([&] { BrowseDatesHit(app); })) << c.name;
        EXPECT_EQ(app.datesWindow.top, c.top) << c.name;
        // Four characters are compared so that " D4 " cannot be mistaken for the start of " D49".
        EXPECT_EQ(h.text(kLeft, kTop, 4), PaddedTo(" D" + std::to_string(c.top), 4)) << c.name;
    });
}

TEST_F(DatesWindowTest, EndShowsTheLastDrawingAlone) {
    test::SelectDrawings(app, 49);
    app.analysisWindow.done = true;
    h.keys.end();
    EXPECT_TRUE(h.runUntilKeysExhausted([&] { BrowseDatesHit(app); }));
    EXPECT_EQ(Row(1), PaddedTo(" D49", kWidth));
    EXPECT_EQ(Row(2), PaddedTo("  Hit by: none", kWidth));
    // Only one drawing is left to show, so the rows of the page that stood here before the key
    // must be wiped.
    for (int r = 3; r <= 17; ++r) EXPECT_EQ(Row(r), std::string(kWidth, ' ')) << r;
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReturnToAnalysisMenu));
}

TEST_F(DatesWindowTest, TheActiveWindowIsClearedOnlyWithin8OfTheLastDrawing) {
    // Twenty drawings without hits: eight of them fill rows 1..16 and the page leaves row 17 alone,
    // so only the window's own clearing can wipe it.
    test::SelectDrawings(app, 20);
    // With the preview off the window counts as the active one, the state in which the clearing
    // depends on the distance to the last drawing.
    app.datesWindow.preview = false;
    // The limit lies between 12 and 13: 20 - 12 = 8 still leaves the window uncleared, and 20 - 13
    // = 7 clears it.
    for (const auto& [top, cleared] : {std::pair{1, false}, std::pair{12, false}, std::pair{13, true}}) {
        // The marks go into row 17 before each drawing. The window is 11 columns wide for 10
        // characters, so the cursor stays inside it.
        app.platform.screen.window(kLeft, kTop + 16, kLeft + 10, kTop + 16);
        app.platform.screen.write("##########");
        Show(top);
        EXPECT_EQ(Row(17).substr(0, 10) == std::string(10, ' '), cleared) << top;
        // The eighth drawing of the page starts at row 15, which shows that the page was full and
        // ended at row 16 in all three cases.
        EXPECT_EQ(Row(15), PaddedTo(" D" + std::to_string(top + 7), kWidth)) << top;
    }
}

TEST_F(DatesWindowTest, PrintingWritesHitCounts) {
    test::SelectDrawings(app, 4);
    test::AddHit(app, 3, 'A', 5, 3);
    test::AddHit(app, 3, 'C', 9, 4);
    app.analysisWindow.done = true;
    // Printing leaves the window open, so Esc is needed to end it. The call then returns by itself
    // and the result is false.
    h.keys.ctrlP().esc();
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { BrowseDatesHit(app); }));
    ASSERT_EQ(h.printer.jobs.size(), 1u);
    // Paper has no colours, so the number of hits follows each method in parentheses.
    EXPECT_EQ(h.printer.jobs[0], "Quorvane version 2.0\r\n\r\nDATES HIT in file TEST.LOT\r\n\r\n"
                                 " D1\r\n  Hit by: none\r\n"
                                 " D2\r\n  Hit by: none\r\n"
                                 " D3\r\n  Hit by: A5(3), C9(4)\r\n"
                                 " D4\r\n  Hit by: none\r\n"
                                 "\r\n\r\n");
}

TEST_F(DatesWindowTest, PrintingPuts15MethodsOnTheFirstLineAnd14OnTheOthers) {
    test::SelectDrawings(app, 3);
    for (int i = 1; i <= 101; ++i) test::AddHit(app, 3, 'B', 7, 2);
    app.analysisWindow.done = true;
    PrintDatesHit(app);
    ASSERT_EQ(h.printer.jobs.size(), 1u);
    auto run = [](int n) {
        std::string s = "B7(2)";
        for (int i = 2; i <= n; ++i) s += ", B7(2)";
        return s;
    };
    // 15 methods on the first line and 6 * 14 = 84 on the next six make 99, which leaves one for
    // the last line. The 101st is dropped without a sign.
    std::string drawing3 = " D3\r\n  Hit by: " + run(15) + "\r\n";
    for (int line = 1; line <= 6; ++line) drawing3 += "     , " + run(14) + "\r\n"; // methods 16..99
    drawing3 += "     , B7(2)\r\n";                                                 // the 100th; no "more"
    EXPECT_EQ(h.printer.jobs[0], "Quorvane version 2.0\r\n\r\nDATES HIT in file TEST.LOT\r\n\r\n"
                                 " D1\r\n  Hit by: none\r\n"
                                 " D2\r\n  Hit by: none\r\n" +
                                     drawing3 + "\r\n\r\n");
}

} // namespace
} // namespace qv
