/*
 * Draws, pages, prints and leaves the analysis results page, with scripted keys and a screen whose
 * cells can be read back. Most tests first put a finished report in place with FinishAnalysisWith,
 * then either draw once through ShowAnalysisWindow or let BrowseAnalysisResults consume queued
 * keys. The keys have to be queued before the browse starts, because it stops when they run out.
 * The checks then read the text and colours left on the screen and the state kept in
 * app.analysisWindow.
 */
#include "analysis/screens/analysis_window.h"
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

// The window stands at columns 22..76, rows 6..22; a page line takes its first 54 columns.
constexpr int kLeft = 22, kTop = 6;

struct AnalysisWindowTest : ::testing::Test {
    // h must stay declared before app: members are initialised in order of declaration, and app
    // binds to an object reached through h.
    Harness h;
    App& app = *h.app;
    void SetUp() override {
        h.startLikeProgram();
        test::SelectDrawings(app, 10);
    }
    std::string PageLine(int windowRow) const { return h.text(kLeft, kTop + windowRow - 1, 54); }
    // True means the keys ran out while the window still waited for more; false means
    // BrowseAnalysisResults returned by itself, as after Tab or Esc.
    bool Browse() {
        return h.runUntilKeysExhausted([&] { BrowseAnalysisResults(app); });
    }
};

TEST_F(AnalysisWindowTest, IntroductionBeforeAnyAnalysis) {
    ShowAnalysisWindow(app);
    EXPECT_EQ(PageLine(1), std::string(54, ' '));
    EXPECT_EQ(h.text(kLeft, 7, 51), " This option checks hundreds of different statistic");
    EXPECT_EQ(h.text(kLeft, 8, 36), " methods against past lotto results.");
    EXPECT_EQ(h.text(kLeft, 10, 54), " If any of the methods generates winning numbers, this");
    EXPECT_EQ(h.text(kLeft, 15, 45), " and when you could win and what prize level.");
    EXPECT_EQ(h.fg(kLeft + 1, 7), 3);
    EXPECT_EQ(h.bg(kLeft + 1, 7), 0) << "dark grey as a background shows black";
    EXPECT_EQ(h.text(kLeft + 16, 21, 23), "Press ENTER to analyze!");
    EXPECT_EQ(h.fg(kLeft + 16, 21), 2);
    EXPECT_EQ(BottomLine(h), HelpText(Help::Analyze));
}

TEST_F(AnalysisWindowTest, PreviewAndActiveFormsOfTheResults) {
    test::FinishAnalysisWith(h, test::NumberedLines(3));
    ShowAnalysisWindow(app);
    EXPECT_EQ(PageLine(1), PaddedTo("line 1", 54));
    EXPECT_EQ(PageLine(3), PaddedTo("line 3", 54));
    EXPECT_EQ(PageLine(4), std::string(54, ' '));
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReviewAnalysis));

    // No key is queued, so the browse stops at its first wait and the screen still shows the
    // active form.
    EXPECT_TRUE(Browse());
    EXPECT_FALSE(app.analysisWindow.preview);
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReturnToAnalysisMenu));
    EXPECT_EQ(h.row(24).substr(0, 79), StatusText(Status::PageKeys));
}

struct PagingCase {
    const char* name;
    std::function<void(test::ScriptedKeyboard&)> keys;
    // The report line, counted from 1, expected on the window's first row.
    int top;
};

// With 40 lines in 17 rows the last possible top is 40 - 17 + 1 = 24. A page is 17 lines: PgDn
// goes from 1 to 18, and a second one would reach 35 but stops at 24. From there PgUp gives 7, and
// the next one stops at 1.
TEST(AnalysisWindowPaging, FortyLines) {
    const PagingCase cases[] = {
        {"End", [](auto& k) { k.end(); }, 24},
        {"PgDn", [](auto& k) { k.pgDn(); }, 18},
        {"PgDn PgDn", [](auto& k) { k.pgDn().pgDn(); }, 24},
        {"End Down", [](auto& k) { k.end().down(); }, 24},
        {"Down", [](auto& k) { k.down(); }, 2},
        {"Up", [](auto& k) { k.up(); }, 1},
        {"End PgUp", [](auto& k) { k.end().pgUp(); }, 7},
        {"End PgUp PgUp", [](auto& k) { k.end().pgUp().pgUp(); }, 1},
        {"End Home", [](auto& k) { k.end().home(); }, 1},
        {"other key", [](auto& k) { k.type("x"); }, 1},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        Harness h;
        h.startLikeProgram();
        App& app = *h.app;
        test::SelectDrawings(app, 10);
        test::FinishAnalysisWith(h, test::NumberedLines(40));
        c.keys(h.keys);
        EXPECT_TRUE(h.runUntilKeysExhausted([&] { BrowseAnalysisResults(app); })) << c.name;
        EXPECT_EQ(app.analysisWindow.top, c.top) << c.name;
        EXPECT_EQ(h.text(kLeft, kTop, 54), PaddedTo("line " + std::to_string(c.top), 54)) << c.name;
        EXPECT_EQ(h.text(kLeft, kTop + 16, 54), PaddedTo("line " + std::to_string(c.top + 16), 54)) << c.name;
    });
}

// Seventeen lines fill the window exactly, so the largest top is 17 - 17 + 1 = 1 and none of the
// three keys can move it.
TEST_F(AnalysisWindowTest, ShortReportsNeverMove) {
    test::FinishAnalysisWith(h, test::NumberedLines(17));
    h.keys.end().pgDn().down();
    EXPECT_TRUE(Browse());
    EXPECT_EQ(app.analysisWindow.top, 1);
}

TEST_F(AnalysisWindowTest, HitLinesAreColouredByTheirHighestHitCount) {
    const std::string wrapped = "    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, ";
    test::FinishAnalysisWith(h, {"", " Method #A2", "   Hit 3 on D5", "   Hit 1 on D6", "   Hit 6 on D7",
                                 "   Hit 2 on D8", "   Hit 9 on D9", wrapped});
    ShowAnalysisWindow(app);
    struct Expect {
        int row, colour;
        bool blink;
    };
    // Row 1 is the empty line and is not checked. Lines without a hit count are light grey (7),
    // the same as a single hit; six and nine hits also blink.
    const Expect rows[] = {{2, 7, false},  {3, 14, false}, {4, 7, false}, {5, 4, true},
                           {6, 15, false}, {7, 12, true},  {8, 7, false}};
    test::ForEachCase(rows, [&](const auto& e) {
        // Reading the first and the last of the 54 columns shows that the colour covers the
        // padding behind the text too.
        for (int column : {kLeft, kLeft + 53}) {
            EXPECT_EQ(h.fg(column, kTop + e.row - 1), e.colour) << "row " << e.row << " column " << column;
            EXPECT_EQ(h.blink(column, kTop + e.row - 1), e.blink) << "row " << e.row;
        }
    });
    EXPECT_EQ(PageLine(3), PaddedTo("   Hit 3 on D5", 54));
    EXPECT_EQ(PageLine(8), PaddedTo(wrapped, 54)) << "a wrapped numbers line keeps its \", \"";
}

TEST_F(AnalysisWindowTest, MonochromeColoursOfHitLines) {
    // The maps are swapped before drawing, since cells keep the colours they were written with.
    // The method line turns from 7 to 15, and three hits from 14 to 6.
    app.ui.colourMap = ColourMap::Monochrome();
    app.ui.hitColours = HitColours::Monochrome();
    test::FinishAnalysisWith(h, {" Method #A2", "   Hit 3 on D5"});
    ShowAnalysisWindow(app);
    EXPECT_EQ(h.fg(kLeft, kTop), 15);
    EXPECT_EQ(h.fg(kLeft, kTop + 1), 6);
}

TEST_F(AnalysisWindowTest, LongLinesAreCutAt54Columns) {
    const std::string longLine(60, 'x');
    test::FinishAnalysisWith(h, {longLine, "next"});
    ShowAnalysisWindow(app);
    EXPECT_EQ(PageLine(1), std::string(54, 'x'));
    // The window's 55th column stays blank, and "next" on the second row shows that the rest of
    // the long line is dropped, not wrapped.
    EXPECT_EQ(h.text(kLeft + 54, kTop, 1), " ");
    EXPECT_EQ(PageLine(2), PaddedTo("next", 54));
}

TEST_F(AnalysisWindowTest, ReloadKeeps160LinesBeforeTheTop) {
    test::FinishAnalysisWith(h, test::NumberedLines(400));
    const struct {
        int top;
        long firstLine;
    } cases[] = {{200, 40}, {161, 1}, {162, 2}, {1, 1}};
    test::ForEachCase(cases, [&](const auto& c) {
        // Without emptying the buffer, a case could be served from the lines loaded for the case
        // before it, and firstLine would not show a fresh load.
        app.analysisWindow.buffer.MarkEmpty();
        app.analysisWindow.top = c.top;
        ShowAnalysisWindow(app);
        EXPECT_EQ(app.analysisWindow.buffer.firstLine, c.firstLine) << c.top;
        EXPECT_EQ(PageLine(1), PaddedTo("line " + std::to_string(c.top), 54)) << c.top;
    });
}

TEST_F(AnalysisWindowTest, AMissingReportGivesBlankPages) {
    // The state claims a finished report of 30 lines although the test puts none in place, so all
    // 17 rows must come out blank.
    app.analysisWindow.done = true;
    app.analysisWindow.lineCount = 30;
    ShowAnalysisWindow(app);
    for (int r = 1; r <= 17; ++r) EXPECT_EQ(PageLine(r), std::string(54, ' ')) << r;
}

TEST_F(AnalysisWindowTest, TabLeavesLikeEsc) {
    test::FinishAnalysisWith(h, test::NumberedLines(40));
    // PgDn moves the top from 1 to 18 first, so the test also shows that leaving keeps the
    // position while the window goes back to its preview form.
    h.keys.pgDn().tab();
    EXPECT_FALSE(Browse()) << "the window returned";
    EXPECT_TRUE(app.analysisWindow.preview);
    EXPECT_EQ(app.analysisWindow.top, 18);
}

TEST_F(AnalysisWindowTest, PrintingCopiesTheReportUnderItsTitle) {
    const std::vector<std::string> lines = {"", " Method #B4", "   Hit 3 on D9"};
    test::FinishAnalysisWith(h, lines);
    h.keys.ctrlP().esc();
    EXPECT_FALSE(Browse());
    ASSERT_EQ(h.printer.jobs.size(), 1u);
    // Title and heading are each followed by an empty line. The next line end is the report's own
    // empty first line, and two extra ones close the job.
    EXPECT_EQ(h.printer.jobs[0], "Quorvane version 2.0\r\n\r\nANALYSIS RESULTS for file TEST.LOT\r\n\r\n"
                                 "\r\n Method #B4\r\n   Hit 3 on D9\r\n\r\n\r\n");
    EXPECT_EQ(PageLine(2), PaddedTo(" Method #B4", 54)) << "printing leaves the page as it was";
}

} // namespace
} // namespace qv
