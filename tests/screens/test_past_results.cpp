// The past lottery results window: its line layout, preview and active forms, paging and printing.
#include "platform/failure.h"
#include "results/results_format.h"
#include "results/screens/file_menu.h"
#include "results/screens/past_results.h"
#include "ui/texts.h"

#include "support/cases.h"
#include "support/files.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace qv {
namespace {

using test::Harness;
using test::ScriptedKeyboard;

std::string Fixture(const char* name) { return test::ReadTestData(name); }

// Splits at '\n' and drops one '\r' before it. A line end at the close of the text adds no empty
// line, so a 40-line fixture gives 40 entries.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// The window's line for one compact file line, built from the layout's description: the date,
// ": ", blanks up to column 11, then every number right-aligned in 4 columns.
std::string Expected(const std::string& fileLine) {
    // A date may have at most 8 characters and a number at most 4, since both blank counts are
    // unsigned subtractions.
    std::istringstream in(fileLine);
    std::string date, n;
    in >> date;
    // "3/24/93" has 7 characters, so one blank follows ": " and the numbers start after 10
    // characters. A first number 3 then adds "   3", which makes five blanks after the colon.
    std::string line = date + ": " + std::string(8 - date.size(), ' ');
    while (in >> n) line += std::string(4 - n.size(), ' ') + n;
    return line;
}

std::string Numbered(int n, int picks) {
    std::string text;
    for (int k = 1; k <= n; ++k) {
        text += std::to_string(k) + "/1/94";
        for (int p = 1; p <= picks; ++p) text += " " + std::to_string(p + k % 7);
        text += "\r\n";
    }
    return text;
}

// `h` has to stay declared before `app`, because members are initialised in declaration order and
// the reference is bound through `h.app`.
struct PastResultsTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override { h.startLikeProgram(); }
    // Loads the file through the panel, goes to "Display"; `open` presses ENTER on it.
    bool run(const std::string& content, bool open, const std::function<void(ScriptedKeyboard&)>& keys) {
        h.dir.write("PAST.TXT", content);
        // The whole script is queued before the menu starts: open the file-name field, type the
        // name, accept it, leave with ESC, then "2" moves to "Display". The test's own keys come
        // last, so they reach whatever that leaves in front.
        h.keys.enter().type("PAST.TXT").enter().esc().type("2");
        if (open) h.keys.enter();
        keys(h.keys);
        return h.runUntilKeysExhausted([&] { RunFileMenu(app); });
    }
    // `r` counts from 1, so the first list row is screen row 7 and the fifteenth is row 21. The
    // default width of 36 covers columns 27 to 62, the window for 6 picks.
    std::string windowRow(int r, int width = 36) const { return h.text(27, 6 + r, width); }
};

// `s` must not be longer than `w`, as the blank count is unsigned. A 6-pick line has 34 characters
// and gets 2 blanks at width 36.
std::string Pad(const std::string& s, std::size_t w) { return s + std::string(w - s.size(), ' '); }

// The three dates have 7, 8 and 5 characters, so they need 1, 0 and 3 filler blanks to bring the
// numbers to the same column. The short year in "1/1/9" is shown as it was read. Drawings are
// counted from 1.
TEST(PastResultsLine, LayoutPutsTheNumbersAtColumn11) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("3/24/93 3 10 7\r\n12/31/93 1 22 3\r\n1/1/9 5 6 99\r\n", t),
              LoadOutcome::Loaded);
    EXPECT_EQ(ResultsLine(t, 1), "3/24/93:     3  10   7");
    EXPECT_EQ(ResultsLine(t, 2), "12/31/93:    1  22   3");
    EXPECT_EQ(ResultsLine(t, 3), "1/1/9:       5   6  99");
}

TEST(PastResultsLine, AZeroOfTheFileIsShownAsZero) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("1/1/94 5 0 7\r\n", t), LoadOutcome::Loaded);
    EXPECT_EQ(ResultsLine(t, 1), "1/1/94:      5   0   7");
}

// ENTER is pressed here although all ten drawings already fit. The menu's status line, the blank
// row 25 and `resultsActive` together show that the list stays a preview.
TEST_F(PastResultsTest, PreviewOfTenDrawingsShowsThemAll) {
    const std::string text = Numbered(10, 6);
    ASSERT_TRUE(run(text, true, [](auto&) {}));
    const auto lines = Lines(text);
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(windowRow(r), Pad(Expected(lines[r - 1]), 36)) << r;
    // The list has 15 rows, so the five below the tenth drawing must be blank across the full
    // width.
    for (int r = 11; r <= 15; ++r) EXPECT_EQ(windowRow(r), std::string(36, ' ')) << r;
    EXPECT_EQ(h.fg(27, 7), 7);
    EXPECT_EQ(h.bg(27, 7), 0);
    EXPECT_EQ(h.row(25), std::string(80, ' '));
    EXPECT_EQ(h.row(24).substr(0, 79), std::string(StatusText(Status::MenuKeys)))
        << "ENTER did not open the window";
    EXPECT_FALSE(app.resultsActive);
}

// Fourteen drawings are enough for ENTER to open the window, yet they fit in its 15 rows. Down,
// PgDn and End must therefore all leave the top at 1.
TEST_F(PastResultsTest, FourteenDrawingsOpenButDoNotScroll) {
    const std::string text = Numbered(14, 6);
    ASSERT_TRUE(run(text, true, [](auto& k) { k.down().pgDn().end(); }));
    EXPECT_TRUE(app.resultsActive);
    EXPECT_EQ(app.resultsTop, 1);
    EXPECT_EQ(h.row(24).substr(0, 79), std::string(StatusText(Status::PageKeys)));
    EXPECT_NE(h.row(25).find(HelpText(Help::ReturnToFileMenu)), std::string::npos);
    EXPECT_EQ(windowRow(14), Pad(Expected(Lines(text)[13]), 36));
}

TEST_F(PastResultsTest, PreviewInvitesToScrollAboveThirteen) {
    ASSERT_TRUE(run(Numbered(14, 6), false, [](auto&) {}));
    EXPECT_NE(h.row(25).find(HelpText(Help::ViewResults)), std::string::npos);
}

TEST_F(PastResultsTest, PagingFortyDrawings) {
    const std::string text = Fixture("lotto649_recent40.txt");
    const auto lines = Lines(text);
    // Stops the test before `lines[39]` and the later index `c.top + 13` could reach past the end.
    ASSERT_EQ(lines.size(), 40u);
    // Rows of the real data, laid out by hand.
    const std::string slot1 = "3/26/25:     9  13  25  30  45  49";
    const std::string slot12 = "5/3/25:     12  22  25  30  36  41";
    const std::string slot15 = "7/23/25:     4  12  19  34  40  42";
    const std::string slot26 = "10/1/25:    26  27  30  38  47  48";
    const std::string slot40 = "11/19/25:   14  17  28  31  42  48";
    // Checks the helper `Expected` against hand-made rows first, since the paging cases rely on it
    // for every position. Date lengths 7 and 8 are both covered.
    EXPECT_EQ(Expected(lines[0]), slot1);
    EXPECT_EQ(Expected(lines[39]), slot40);

    struct Case {
        const char* name;
        std::function<void(ScriptedKeyboard&)> keys;
        int top;
    } cases[] = {
        {"Nothing", [](auto&) {}, 1},
        {"DownToTheLastPage",
         [](auto& k) {
             // Only 25 of the 30 presses can move the list: with 40 drawings and 15 rows, the last
             // top is 40 - 14 = 26. PgDn moves by 14, keeping one line in view, so it goes from 1
             // to 15 and then stops at 26 instead of 29. PgUp from 26 gives 12, then 1.
             for (int i = 0; i < 30; ++i) k.down();
         },
         26},
        {"PgDn", [](auto& k) { k.pgDn(); }, 15},
        {"PgDnTwice", [](auto& k) { k.pgDn().pgDn(); }, 26},
        {"PgDnPastTheEnd", [](auto& k) { k.pgDn().pgDn().pgDn(); }, 26},
        {"End", [](auto& k) { k.end(); }, 26},
        {"EndPgUp", [](auto& k) { k.end().pgUp(); }, 12},
        {"EndPgUpPgUp", [](auto& k) { k.end().pgUp().pgUp(); }, 1},
        {"EndHome", [](auto& k) { k.end().home(); }, 1},
        {"UpAtTheTop", [](auto& k) { k.up(); }, 1},
        {"EndUp", [](auto& k) { k.end().up(); }, 25},
        {"TypedCodes", [](auto& k) { k.type("_@#"); }, 13},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        // Each case gets its own harness, so keys, folder and list position from one case can't
        // carry over into the next. The fixture's `h` takes no part in these runs.
        Harness fresh;
        fresh.startLikeProgram();
        fresh.dir.write("PAST.TXT", text);
        fresh.keys.enter().type("PAST.TXT").enter().esc().type("2").enter();
        c.keys(fresh.keys);
        ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); })) << c.name;
        EXPECT_EQ(fresh.app->resultsTop, c.top) << c.name;
        EXPECT_EQ(fresh.text(27, 7, 36), Pad(Expected(lines[c.top - 1]), 36)) << c.name;
        // Row 21 shows drawing top + 14, which is index top + 13 because `lines` counts from 0.
        // For top 26 that is `lines[39]`, the last one.
        EXPECT_EQ(fresh.text(27, 21, 36), Pad(Expected(lines[c.top + 13]), 36)) << c.name;
        // Tops 13 and 25 have no hand-made row, so the lookup skips them and they are checked
        // through `Expected` alone.
        const std::map<int, std::string> byHand = {{1, slot1}, {12, slot12}, {15, slot15}, {26, slot26}};
        if (auto it = byHand.find(c.top); it != byHand.end()) {
            EXPECT_EQ(fresh.text(27, 7, 34), it->second) << c.name;
        }
        if (c.top == 26) {
            EXPECT_EQ(fresh.text(27, 21, 34), slot40) << c.name;
        }
    });
}

TEST_F(PastResultsTest, EscReturnsToThePreviewFromTheSameLine) {
    // PgDn moves the top from 1 to 15 before ESC, so a preview that went back to the first drawing
    // would be noticed.
    ASSERT_TRUE(run(Fixture("lotto649_recent40.txt"), true, [](auto& k) { k.pgDn().esc(); }));
    EXPECT_FALSE(app.resultsActive);
    EXPECT_EQ(app.resultsTop, 15);
    EXPECT_EQ(h.text(27, 7, 34), "7/23/25:     4  12  19  34  40  42");
    EXPECT_NE(h.row(25).find(HelpText(Help::ViewResults)), std::string::npos);
    EXPECT_EQ(h.row(24).substr(0, 79), std::string(StatusText(Status::MenuKeys)));
}

TEST_F(PastResultsTest, TabLeavesLikeEsc) {
    ASSERT_TRUE(run(Fixture("lotto649_recent40.txt"), true, [](auto& k) { k.end().tab(); }));
    EXPECT_FALSE(app.resultsActive);
    EXPECT_EQ(app.resultsTop, 26);
}

TEST_F(PastResultsTest, ALoadStartsTheListAgainAtTheTop) {
    ASSERT_TRUE(run(Fixture("lotto649_recent40.txt"), true, [](auto& k) {
        // The first ESC closes the window with the top at 26, and "1" with ENTER goes back to the
        // file-name field. Closing keeps the position, as the ESC test shows, so the 1 expected
        // below must come from the second load, even though the file is the same.
        k.end().esc().type("1").enter().type("PAST.TXT").enter().esc().type("2");
    }));
    EXPECT_EQ(app.resultsTop, 1);
    EXPECT_EQ(h.text(27, 7, 34), "3/26/25:     9  13  25  30  45  49");
}

TEST_F(PastResultsTest, CtrlPPrintsEveryDrawing) {
    const std::string text = Fixture("lotto649_recent40.txt");
    // PgDn comes first so that the printout is made from top 15. It must still begin with drawing
    // 1 and hold all 40.
    ASSERT_TRUE(run(text, true, [](auto& k) { k.pgDn().ctrlP(); }));
    ASSERT_EQ(h.printer.jobs.size(), 1u);
    std::string expected = "Quorvane version 2.0\r\n\r\nLOTTERY RESULTS in file PAST.TXT\r\n\r\n";
    for (const std::string& l : Lines(text)) expected += Expected(l) + "\r\n";
    expected += "\r\n";
    EXPECT_EQ(h.printer.jobs[0], expected);
    // The two heading lines with their blank lines take 24 + 36 = 60 characters. The 36 taken
    // after them are a 34-character line and its CRLF, so printed lines carry no padding.
    EXPECT_EQ(h.printer.jobs[0].substr(60, 36), "3/26/25:     9  13  25  30  45  49\r\n");
    EXPECT_EQ(app.resultsTop, 15) << "printing leaves the window where it was";
    EXPECT_EQ(h.text(27, 7, 34), "7/23/25:     4  12  19  34  40  42");
}

TEST_F(PastResultsTest, PrinterFailureEndsThroughTheFailureReport) {
    h.printer.failWith = 160;
    // The exception has to pass through `RunFileMenu` and the harness to get here, so neither may
    // swallow it.
    EXPECT_THROW(run(Fixture("lotto649_recent40.txt"), true, [](auto& k) { k.ctrlP(); }), IoFailure);
}

TEST_F(PastResultsTest, MorePicksWidenTheWindowToTheRight) {
    struct Case {
        // The list starts at column 27, so these right edges give widths of 36, 39, 43 and 47.
        int picks, right;
    } cases[] = {{6, 62}, {7, 65}, {8, 69}, {9, 73}};
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        const std::string text = Numbered(3, c.picks);
        fresh.dir.write("PAST.TXT", text);
        fresh.keys.enter().type("PAST.TXT").enter().esc().type("2");
        ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunFileMenu(*fresh.app); }));
        const auto lines = Lines(text);
        // 10 characters for the date part and 4 for each number: 34, 38, 42 and 46 for the four
        // cases, each within its window's width.
        const int length = 10 + 4 * c.picks;
        EXPECT_EQ(ResultsRight(c.picks), c.right) << c.picks;
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(fresh.text(27, 6 + r, c.right - 26), Pad(Expected(lines[r - 1]), c.right - 26))
                << c.picks;
        EXPECT_EQ(fresh.bg(c.right, 7), 0) << c.picks;
        // The background changes from 0 to 1 just past the right edge, which pins the edge to the
        // exact column.
        EXPECT_EQ(fresh.bg(c.right + 1, 7), 1) << c.picks;
        EXPECT_LT(length, c.right - 26 + 1) << "a free column after the line";
    });
}

} // namespace
} // namespace qv
