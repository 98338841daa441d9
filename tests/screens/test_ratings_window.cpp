/*
 * Checks the methods' ratings window from the text of one line up to paging and printing. The
 * tests put made-up ratings into the App and set analysisWindow.done, which decides between the
 * introduction and the list. ShowRatingsWindow then draws the preview, or BrowseRatings runs on
 * keys queued beforehand. The first visible entry is kept in ratingsWindow.top, which both use and
 * which outlasts a visit, so the paging cases each start with a new harness.
 */
#include "analysis/screens/ratings_window.h"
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

// The window stands at columns 24..58, rows 6..22.
constexpr int kLeft = 24, kTop = 6;

// A rating is counted in tenths of a percent: 125 reads 12.5% and 5 reads .5%, with no zero before
// the point. The depth is filled up to two places, so the word after it starts in the same column
// for #A7 and #B12, and every line has 27 characters.
TEST(RatingLine, TextsOfRatingsAndDepths) {
    const struct {
        char letter;
        int depth, rating;
        const char* line;
    } cases[] = {
        {'A', 7, 125, " Method #A7  rated 12.5%   "},  {'B', 12, 5, " Method #B12 rated   .5%   "},
        {'C', 3, 99, " Method #C3  rated  9.9%   "},   {'D', 99, 100, " Method #D99 rated 10.0%   "},
        {'I', 25, 999, " Method #I25 rated 99.9%   "}, {'E', 2, 40, " Method #E2  rated  4.0%   "},
    };
    for (const auto& c : cases) EXPECT_EQ(RatingLine(c.letter, c.depth, c.rating), c.line) << c.line;
    EXPECT_EQ(RatingLine('A', 7, 125).size(), 27u);
    EXPECT_EQ(RatingLine('A', 7, 1).find(" rated "), 12u) << "column 13";
    EXPECT_EQ(RatingLine('A', 12, 1).find(" rated "), 12u) << "column 13";
}

struct RatingsWindowTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override {
        h.startLikeProgram();
        test::SelectDrawings(app, 10);
    }
    // Gives entry i the depth i + 1 and the rating 500 - i, so no two lines are alike and a shift
    // by one row shows. Line rebuilds the text by the same rule and has to change with it: entry 2
    // is B3 with 49.8%.
    void Rate(int count) {
        for (int i = 1; i <= count; ++i) test::AddRating(app, 'B', i + 1, 500 - i);
        app.analysisWindow.done = true;
    }
    std::string Line(int entry) const { return RatingLine('B', entry + 1, 500 - entry); }
    std::string Row(int windowRow) const { return h.text(kLeft, kTop + windowRow - 1, 35); }
};

TEST_F(RatingsWindowTest, IntroductionBeforeAnyAnalysis) {
    ShowRatingsWindow(app);
    EXPECT_EQ(h.text(kLeft, 9, 32), " After you Analyze Methods, this");
    EXPECT_EQ(h.text(kLeft, 10, 34), " window will display all effective");
    EXPECT_EQ(h.text(kLeft, 11, 27), " methods and their ratings.");
    // The text begins with a blank, so the colour is read one column further in, on a letter.
    EXPECT_EQ(h.fg(kLeft + 1, 9), 3);
    EXPECT_EQ(h.text(kLeft + 2, 21, 29), " Hit ENTER to Analyze Methods");
    EXPECT_EQ(h.fg(kLeft + 3, 21), 2);
    EXPECT_EQ(BottomLine(h), HelpText(Help::Analyze));
}

// The preview starts at the stored top even though all three entries would fit: entries 2 and 3
// fill the first two rows and the third stays blank.
TEST_F(RatingsWindowTest, PreviewShowsTheFirstEntriesInLightGrey) {
    Rate(3);
    app.ratingsWindow.top = 2;
    ShowRatingsWindow(app);
    EXPECT_EQ(Row(1), test::PaddedTo(Line(2), 35));
    EXPECT_EQ(Row(2), test::PaddedTo(Line(3), 35));
    EXPECT_EQ(Row(3), std::string(35, ' '));
    EXPECT_EQ(h.fg(kLeft + 1, kTop), 7);
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReviewRatings));
}

// With 40 entries and 17 rows the last top is 40 - 17 + 1 = 24. A page moves 16 lines, so PgDn
// goes from 1 to 17, and the next step to 33 is cut back to 24. Sixteen entries fit in the window,
// so no key moves them.
TEST(RatingsPaging, FortyEntriesAndSixteen) {
    const struct {
        const char* name;
        int entries;
        std::function<void(test::ScriptedKeyboard&)> keys;
        int top;
    } cases[] = {
        {"End", 40, [](auto& k) { k.end(); }, 24},
        {"PgDn", 40, [](auto& k) { k.pgDn(); }, 17},
        {"PgDn PgDn", 40, [](auto& k) { k.pgDn().pgDn(); }, 24},
        {"End Down", 40, [](auto& k) { k.end().down(); }, 24},
        {"Down Down", 40, [](auto& k) { k.down().down(); }, 3},
        {"End PgUp", 40, [](auto& k) { k.end().pgUp(); }, 8},
        {"Up", 40, [](auto& k) { k.up(); }, 1},
        {"End Home", 40, [](auto& k) { k.end().home(); }, 1},
        {"16 entries: Down", 16, [](auto& k) { k.down(); }, 1},
        {"16 entries: PgDn", 16, [](auto& k) { k.pgDn(); }, 1},
        {"16 entries: End", 16, [](auto& k) { k.end(); }, 1},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        Harness h;
        h.startLikeProgram();
        App& app = *h.app;
        test::SelectDrawings(app, 10);
        for (int i = 1; i <= c.entries; ++i) test::AddRating(app, 'B', i + 1, 500 - i);
        app.analysisWindow.done = true;
        c.keys(h.keys);
        EXPECT_TRUE(h.runUntilKeysExhausted([&] { BrowseRatings(app); })) << c.name;
        EXPECT_EQ(app.ratingsWindow.top, c.top) << c.name;
        EXPECT_EQ(h.text(kLeft, kTop, 27), RatingLine('B', c.top + 1, 500 - c.top)) << c.name;
        // The last visible entry is 16 below the top, or the end of a shorter list: top 24 gives
        // entry 40 on screen row 22, while 16 entries end on row 21.
        const int last = std::min(c.top + 16, c.entries);
        EXPECT_EQ(h.text(kLeft, kTop + last - c.top, 27), RatingLine('B', last + 1, 500 - last)) << c.name;
    });
}

// Once the analysis is done, an empty list shows blank rows and not the introduction.
TEST_F(RatingsWindowTest, ActiveWindowWithoutEntriesIsEmpty) {
    app.analysisWindow.done = true;
    EXPECT_TRUE(h.runUntilKeysExhausted([&] { BrowseRatings(app); }));
    for (int r = 1; r <= 17; ++r) EXPECT_EQ(Row(r), std::string(35, ' ')) << r;
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReturnToAnalysisMenu));
    EXPECT_EQ(h.row(24).substr(0, 79), StatusText(Status::PageKeys));
}

TEST_F(RatingsWindowTest, EscAndTabLeave) {
    Rate(40);
    // The codes are ESC and Tab. The first visit pages from 1 to 17, and the second goes on from
    // there and stops at 24, which the check after the loop relies on.
    for (auto leave : {27, 9}) {
        h.keys.pgDn().press(leave);
        EXPECT_FALSE(h.runUntilKeysExhausted([&] { BrowseRatings(app); }));
        EXPECT_TRUE(app.ratingsWindow.preview);
    }
    EXPECT_EQ(app.ratingsWindow.top, 24) << "each visit goes on from where the last one left";
}

TEST_F(RatingsWindowTest, PrintingListsEveryEntry) {
    test::AddRating(app, 'A', 7, 125);
    test::AddRating(app, 'G', 17, 5);
    app.analysisWindow.done = true;
    h.keys.ctrlP().esc();
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { BrowseRatings(app); }));
    ASSERT_EQ(h.printer.jobs.size(), 1u);
    // Entries are printed in the order they were added, each with the three blanks that end its
    // line.
    EXPECT_EQ(h.printer.jobs[0], "Quorvane version 2.0\r\n\r\nMETHODS RATINGS for file TEST.LOT\r\n\r\n"
                                 " Method #A7  rated 12.5%   \r\n"
                                 " Method #G17 rated   .5%   \r\n"
                                 "\r\n\r\n");
}

} // namespace
} // namespace qv
