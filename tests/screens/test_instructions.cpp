// The INTRODUCTION/INSTRUCTIONS screen: topics, pages and the way out.
#include "results/screens/instructions.h"
#include "results/texts.h"
#include "ui/texts.h"

#include "support/cases.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Harness;
using test::ScriptedKeyboard;
namespace t = results_text;

// Indexed by topic - 1. Topics 1 to 6 have a page, and 7 is Exit.
constexpr int kLabelRows[] = {8, 10, 12, 14, 16, 18, 20}; // screen rows of topics 1..7

// Holds one screen run for the tests that need a single key sequence; tests that loop over topics
// or cases build a fresh harness for each.
struct InstructionsTest : ::testing::Test {
    Harness h;
    void SetUp() override { h.startLikeProgram(); }
    // Queues all keys first and then runs the screen on them. True means it was still waiting
    // after the last key, false that it was left.
    bool run(const std::function<void(ScriptedKeyboard&)>& keys) {
        keys(h.keys);
        return h.runUntilKeysExhausted([&] { RunInstructions(*h.app); });
    }
    // Row r (1..18) of the page window (18,5)-(79,22).
    std::string pageRow(int r) const { return h.text(18, 4 + r, 62); }
};

// Would cut a longer row, but EveryPageFitsItsWindow holds each row below 62 characters, so the
// comparison covers the whole row.
std::string Pad62(std::string_view s) {
    std::string p(s);
    p.resize(62, ' ');
    return p;
}

// The page window holds the topic's rows from its first row on, and blanks below them.
void ExpectPage(const Harness& h, int topic) {
    // Only topics 1 to 6 may be passed, as Exit has no entry among the pages.
    const auto page = t::kTopicPages[static_cast<std::size_t>(topic - 1)];
    // Goes through all 18 rows and not just those of the page, so that text left over from a
    // longer page would be noticed.
    for (int r = 1; r <= 18; ++r) {
        const std::string expected =
            r <= static_cast<int>(page.size()) ? Pad62(page[r - 1]) : std::string(62, ' ');
        EXPECT_EQ(h.text(18, 4 + r, 62), expected) << "topic " << topic << " row " << r;
    }
}

TEST_F(InstructionsTest, ScreenOpensOnTheFirstTopic) {
    ASSERT_TRUE(run([](auto&) {}));
    EXPECT_EQ(h.text(26, 3, 25), "INTRODUCTION/INSTRUCTIONS");
    EXPECT_EQ(h.text(24, 2, 1), "\xDA");
    EXPECT_EQ(h.text(2, 8, 10), "Quorvane  ");
    EXPECT_EQ(h.text(2, 14, 14), "Playing DECCO ");
    EXPECT_EQ(h.text(2, 20, 4), "Exit");
    EXPECT_EQ(h.bg(2, 8), 4);
    EXPECT_EQ(h.fg(2, 8), 15);
    // Topic 1 is highlighted with background 4 and foreground 15; the six others, Exit included,
    // must keep 1 and 11.
    for (int k = 2; k <= 7; ++k) {
        EXPECT_EQ(h.bg(2, kLabelRows[k - 1]), 1) << k;
        EXPECT_EQ(h.fg(2, kLabelRows[k - 1]), 11) << k;
    }
    EXPECT_EQ(h.row(24).substr(0, 79), std::string(StatusText(Status::UpDownKeys)));
    EXPECT_EQ(h.row(25), std::string(80, ' '));
    ExpectPage(h, 1);
    EXPECT_EQ(h.bg(18, 5), 0);
    EXPECT_EQ(h.fg(18, 5), 7);
    // The column just left of the window still has the screen's background, which fixes the
    // window's left edge at column 18.
    EXPECT_EQ(h.bg(17, 5), 1);
}

TEST_F(InstructionsTest, EveryTopicShowsItsPageAtOnce) {
    for (int topic = 1; topic <= 6; ++topic) {
        Harness fresh;
        fresh.startLikeProgram();
        // The digit alone shows the page; no Enter follows it. Topic 1 is included although the
        // screen opens on it.
        fresh.keys.type(std::to_string(topic));
        ASSERT_TRUE(fresh.runUntilKeysExhausted([&] { RunInstructions(*fresh.app); }));
        EXPECT_EQ(fresh.bg(2, kLabelRows[topic - 1]), 4) << topic;
        ExpectPage(fresh, topic);
        // Looks at the last tone only, so tones sounded earlier in the run are left open.
        EXPECT_EQ(fresh.speaker.tones.back(), (test::Tone{340, 5}));
    }
}

TEST_F(InstructionsTest, FileFormatPageWithItsQuotedLines) {
    // The Enter must change nothing: a page has no further step, and the row checks below would
    // show a scroll or a changed page.
    ASSERT_TRUE(run([](auto& k) { k.type("3").enter(); }));
    EXPECT_EQ(h.bg(2, 12), 4);
    EXPECT_EQ(pageRow(5), std::string(62, ' '));
    EXPECT_EQ(pageRow(6), Pad62("DATE1 #1 #2 .. #n(ENTER)"));
    EXPECT_EQ(pageRow(7), Pad62("DATE2 #1 #2 .. #n(ENTER)"));
    EXPECT_EQ(pageRow(8), Pad62(".."));
    EXPECT_EQ(pageRow(9), Pad62("DATEx #1 #2 .. #n(ENTER)"));
    EXPECT_EQ(pageRow(10), std::string(62, ' '));
    EXPECT_NE(pageRow(18), std::string(62, ' ')) << "the page fills all 18 rows";
    EXPECT_EQ(pageRow(1), Pad62(t::kPastLotteriesPage[0])) << "and does not scroll";
}

TEST_F(InstructionsTest, DeccoPageWithTheCardTable) {
    ASSERT_TRUE(run([](auto& k) { k.type("4"); }));
    EXPECT_EQ(pageRow(4), std::string(62, ' '));
    EXPECT_EQ(pageRow(5), std::string(62, ' '));
    const char* table[] = {"ACE  :     1", "2    :     2", "3..8 :   3..8", "9    :     9",
                           "10   :    10", "JACK :    11", "QUEEN:    12",  "KING :    13"};
    // The eight table rows fill window rows 6 to 13, with row 14 blank beneath. Six cards share
    // the row "3..8", which is why thirteen cards need only eight rows.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pageRow(6 + i), Pad62(table[i])) << i;
    EXPECT_EQ(pageRow(14), std::string(62, ' '));
    EXPECT_NE(pageRow(18), std::string(62, ' '));
    EXPECT_EQ(pageRow(1), Pad62(t::kDeccoPage[0]));
}

TEST_F(InstructionsTest, FilesPageListsTheFourFiles) {
    ASSERT_TRUE(run([](auto& k) { k.type("6"); }));
    EXPECT_EQ(pageRow(2), std::string(62, ' '));
    // The names are indented by one blank, which belongs to the page text and is compared too.
    EXPECT_EQ(pageRow(3), Pad62(" QUORVANE.CFG"));
    EXPECT_EQ(pageRow(4), Pad62(" ANALYSIS.LOT"));
    EXPECT_EQ(pageRow(5), Pad62(" PREDICT.LOT"));
    EXPECT_EQ(pageRow(6), Pad62(" WHEEL.LOT"));
    EXPECT_NE(pageRow(18), std::string(62, ' '));
    EXPECT_EQ(pageRow(1), Pad62(t::kFilesPage[0]));
}

TEST_F(InstructionsTest, ExitShowsTheMainMenuBoxLow) {
    ASSERT_TRUE(run([](auto& k) { k.end(); }));
    EXPECT_EQ(h.bg(2, 20), 4);
    // The box stands beside the Exit label on row 20, three rows lower than in the FILE MENU,
    // where Exit is on row 17.
    EXPECT_EQ(h.text(35, 20, 9), "MAIN MENU");
    EXPECT_EQ(h.text(33, 19, 1), "\xDA");
    EXPECT_EQ(h.bg(40, 19), 1);
    // Searches the row for the text and leaves its column open.
    EXPECT_NE(h.row(25).find(HelpText(Help::ReturnToMainMenu)), std::string::npos);
    EXPECT_EQ(h.text(18, 5, 62), std::string(62, ' ')) << "no page stands behind the box";
}

TEST_F(InstructionsTest, KeysThatMoveAndKeysThatLeave) {
    // The highlight stops at both ends instead of wrapping. In DigitEight the 2 moves and the 8,
    // which names no topic, leaves it there.
    struct Case {
        const char* name;
        std::function<void(ScriptedKeyboard&)> keys;
        int topic; // 0: the screen was left
    } cases[] = {
        {"DownOnExitStays", [](auto& k) { k.type("7").down(); }, 7},
        {"UpOnFirstStays", [](auto& k) { k.up(); }, 1},
        {"DownTwice", [](auto& k) { k.down().down(); }, 3},
        {"EndThenUp", [](auto& k) { k.end().up(); }, 6},
        {"HomeFromFive", [](auto& k) { k.type("5").home(); }, 1},
        {"EnterOnAPageDoesNothing", [](auto& k) { k.type("3").enter(); }, 3},
        {"DigitEight", [](auto& k) { k.type("28"); }, 2},
        {"EnterOnExitLeaves", [](auto& k) { k.end().enter(); }, 0},
        {"TabOnExitLeaves", [](auto& k) { k.type("7").tab(); }, 0},
        {"EscLeavesFromAnyTopic", [](auto& k) { k.type("2").esc(); }, 0},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        c.keys(fresh.keys);
        const bool waiting = fresh.runUntilKeysExhausted([&] { RunInstructions(*fresh.app); });
        EXPECT_EQ(waiting, c.topic != 0) << c.name;
        // A case that leaves has no topic to look for, and topic 0 would index the rows at -1.
        if (c.topic != 0) {
            EXPECT_EQ(fresh.bg(2, kLabelRows[c.topic - 1]), 4) << c.name;
        }
    });
}

TEST_F(InstructionsTest, MonochromeScreenGetsItsPaletteAgain) {
    // Set after startLikeProgram has run, so the changed colours must come from the instructions
    // screen itself. Row 10 is an ordinary label and row 8 the highlighted one.
    h.app->ui.monoScreen = true;
    ASSERT_TRUE(run([](auto&) {}));
    EXPECT_EQ(h.bg(2, 10), 0) << "blue becomes black";
    EXPECT_EQ(h.bg(2, 8), 2) << "red becomes green";
    EXPECT_EQ(h.fg(2, 10), 10) << "light cyan becomes light green";
}

TEST(InstructionPages, EveryPageFitsItsWindow) {
    for (std::size_t topic = 1; topic <= 6; ++topic) {
        const auto page = t::kTopicPages[topic - 1];
        EXPECT_LE(page.size(), 18u) << topic;
        // Strictly less than 62, so the last column of the window stays free in every row.
        for (std::string_view row : page) EXPECT_LT(row.size(), 62u) << topic << ": " << row;
    }
    // These three pages fill the window completely, so they are the ones where writing the last
    // row could scroll the first one away; their own tests check both rows.
    for (std::size_t full : {3u, 4u, 6u}) EXPECT_EQ(t::kTopicPages[full - 1].size(), 18u) << full;
}

} // namespace
} // namespace qv
