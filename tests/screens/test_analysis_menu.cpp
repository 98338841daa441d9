/*
 * Plays scripted keys into the analysis menu and then inspects the screen, the tones and the
 * application's window state. A test starts the harness, selects drawings, queues keys and runs
 * the menu; the run ends either when the menu returns or when it asks for a key and none is left.
 * Each run enters the menu anew with item 1 highlighted, but the harness and its App live on
 * between runs, which lets a test compare two visits.
 */
#include "prediction/screens/analysis_menu.h"
#include "ui/texts.h"

#include "support/cases.h"
#include "support/screens/analysis_setup.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qv {
namespace {

using test::BottomLine;
using test::Harness;
using test::Tone;

// The trailing blanks count: the layout test compares each text at its full length. The array
// starts at 0 while items are numbered from 1.
const char* const kItems[] = {"Analyze Methods ", "Display Ratings ", "Display Hit Dates",
                              "Choose Methods  ", "Predict!        ", "Options          ",
                              "Exit           "};

// Items stand on every second row, from 8 for item 1 to 20 for item 7.
int ItemRow(int item) { return 6 + 2 * item; }

// The reference app is bound from h, so h must stay declared before it. Ten drawings are enough
// for the menu to open; it refuses fewer than five.
struct AnalysisMenuTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override {
        h.startLikeProgram();
        test::SelectDrawings(app, 10);
    }
    // Runs the menu on the queued keys; true when it still waits for a key (it has not returned).
    bool Run() {
        return h.runUntilKeysExhausted([&] { RunAnalysisMenu(app); });
    }
    // The highlighted item, told by its colours; 0 when none is.
    int Highlighted() const {
        // Two or more highlighted items give -1, so a highlight that was not erased cannot pass
        // for a valid one: with items 2 and 5 lit, found goes from 2 to -1.
        int found = 0;
        for (int item = 1; item <= 7; ++item)
            if (h.bg(3, ItemRow(item)) == 4 && h.fg(3, ItemRow(item)) == 15) found = found ? -1 : item;
        return found;
    }
    // Both corners are included, and a cell passes only if it is blank on background 1.
    bool AreaIsBlue(int left, int top, int right, int bottom) const {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (h.bg(x, y) != 1 || h.screen.cell(x, y).ch != ' ') return false;
        return true;
    }
};

// The file is checked before the count: no name and 0 drawings reports the missing file. Four
// drawings are refused and five accepted, which fixes the limit. A refusal shows its message,
// sounds one tone, pauses and returns before reading a key or drawing.
TEST(AnalysisMenuEntry, RefusesWithoutAFileOrWithTooFewDrawings) {
    const struct {
        const char* file;
        int drawings;
        Message message; // Blank: the menu opens
    } cases[] = {{"", 0, Message::NoFileSelected},
                 {"", 10, Message::NoFileSelected},
                 {"TEST.LOT", 4, Message::NotEnoughData},
                 {"TEST.LOT", 0, Message::NotEnoughData},
                 {"TEST.LOT", 5, Message::Blank}};
    test::ForEachCase(cases, [&](const auto& c) {
        Harness h;
        h.startLikeProgram();
        App& app = *h.app;
        test::SelectDrawings(app, c.drawings);
        // Set after SelectDrawings so that the name from the table is the one the menu sees.
        app.workingFileName = c.file;
        // On a refusal this key must still be queued afterwards; when the menu opens it is read,
        // and the run ends at the next read.
        h.keys.type("x");
        const bool waiting = h.runUntilKeysExhausted([&] { RunAnalysisMenu(app); });
        const std::string label =
            std::string("file '") + c.file + "', " + std::to_string(c.drawings) + " drawings";
        if (c.message == Message::Blank) {
            EXPECT_TRUE(waiting) << label;
            EXPECT_EQ(h.text(31, 4, 13), "ANALYSIS MENU") << label;
            return;
        }
        EXPECT_FALSE(waiting) << label;
        EXPECT_EQ(h.row(25).substr(0, MessageText(c.message).size()), MessageText(c.message)) << label;
        EXPECT_EQ(h.speaker.tones, (std::vector<Tone>{{800, 250}})) << label;
        EXPECT_EQ(h.clock.pauses, std::vector<int>{2000}) << label;
        EXPECT_EQ(h.keys.pending(), 1u) << label << ": no key is read";
        EXPECT_EQ(h.row(4), std::string(80, ' ')) << label << ": nothing is drawn";
    });
}

// With no keys queued the run stops at the first read, so all this is drawn before any input. The
// corner codes tell the boxes apart: 0xDA is a single-line corner, 0xC9 a double-line one.
TEST_F(AnalysisMenuTest, ScreenLayout) {
    EXPECT_TRUE(Run());
    EXPECT_EQ(h.text(31, 4, 13), "ANALYSIS MENU");
    EXPECT_EQ(static_cast<unsigned char>(h.text(29, 3, 1)[0]), 0xDA) << "the label's box";
    EXPECT_EQ(static_cast<unsigned char>(h.text(1, 2, 1)[0]), 0xC9) << "the screen frame";
    for (int item = 1; item <= 7; ++item) {
        const std::string text = kItems[item - 1];
        EXPECT_EQ(h.text(3, ItemRow(item), static_cast<int>(text.size())), text) << item;
        const int fg = item == 1 ? 15 : 11, bg = item == 1 ? 4 : 1;
        EXPECT_EQ(h.fg(3, ItemRow(item)), fg) << item;
        EXPECT_EQ(h.bg(3, ItemRow(item)), bg) << item;
    }
    EXPECT_EQ(h.row(24).substr(0, 79), StatusText(Status::MenuKeys));
    EXPECT_EQ(BottomLine(h), HelpText(Help::Analyze)) << "item 1 previews the analysis window";
    EXPECT_EQ(h.text(23, 7, 20), "This option checks h");
}

// A digit only moves the highlight, even 7 for Exit. The arrows stop at both ends instead of
// wrapping, and digits outside 1 to 7 are ignored.
TEST(AnalysisMenuKeys, MoveTheHighlight) {
    const struct {
        const char* name;
        std::function<void(test::ScriptedKeyboard&)> keys;
        int item;
    } cases[] = {
        {"3", [](auto& k) { k.type("3"); }, 3},
        {"7 highlights Exit without leaving", [](auto& k) { k.type("7"); }, 7},
        {"Down", [](auto& k) { k.down(); }, 2},
        {"Down on 7", [](auto& k) { k.end().down(); }, 7},
        {"Up on 1", [](auto& k) { k.up(); }, 1},
        {"Up", [](auto& k) { k.type("5").up(); }, 4},
        {"End", [](auto& k) { k.end(); }, 7},
        {"Home", [](auto& k) { k.type("6").home(); }, 1},
        {"other keys", [](auto& k) { k.type("8x0"); }, 1},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        Harness h;
        h.startLikeProgram();
        test::SelectDrawings(*h.app, 10);
        c.keys(h.keys);
        EXPECT_TRUE(h.runUntilKeysExhausted([&] { RunAnalysisMenu(*h.app); })) << c.name;
        int found = 0;
        for (int item = 1; item <= 7; ++item)
            if (h.bg(3, ItemRow(item)) == 4) found = item;
        EXPECT_EQ(found, c.item) << c.name;
    });
}

// Two keys give two pairs of tones. The second key, x, does nothing in the menu and still sounds.
TEST_F(AnalysisMenuTest, EveryKeyClicksThenSounds320Hz) {
    h.keys.down().type("x");
    EXPECT_TRUE(Run());
    const std::vector<Tone> expected = {{1000, 1}, {320, 5}, {1000, 1}, {320, 5}};
    EXPECT_EQ(h.speaker.tones, expected);
}

TEST_F(AnalysisMenuTest, EscLeaves) {
    h.keys.type("4").esc();
    EXPECT_FALSE(Run());
}

// Each case runs the menu twice on one harness: first to see the preview that highlighting alone
// brings up, then with ENTER to open the window. An empty activeHelp marks the Predict! case,
// which does not wait in a window but calculates.
TEST_F(AnalysisMenuTest, ChooseMethodsPredictAndOptionsPreviewAndOpenTheirWindows) {
    struct Case {
        const char* item;
        int previewColumn, previewRow;
        std::string preview;
        std::string activeHelp;
    } cases[] = {
        {"4", 27, 8, "Best: 10", "ENTER number of best methods to use for predictions"},
        {"5", 22, 9, " After you Analyze Methods, this window will display", ""},
        {"6", 26, 10, "Display numbers when Analysing: No ",
         "Do you want to see predicted numbers during Analysing Methods? (YES/NO)"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness h;
        h.startLikeProgram();
        test::SelectDrawings(*h.app, 10);
        h.app->settings.numbersPerMethod = 6;
        h.keys.type(c.item);
        EXPECT_TRUE(h.runUntilKeysExhausted([&] { RunAnalysisMenu(*h.app); }));
        EXPECT_EQ(h.text(c.previewColumn, c.previewRow, static_cast<int>(c.preview.size())), c.preview)
            << c.item;
        // Highlighting Predict! must not start the analysis; only ENTER does.
        EXPECT_FALSE(h.app->analysisWindow.done);

        // The item is typed again because the second run starts back on item 1.
        h.keys.type(c.item).enter();
        EXPECT_TRUE(h.runUntilKeysExhausted([&] { RunAnalysisMenu(*h.app); }));
        if (c.activeHelp.empty()) {
            // ENTER on Predict! without an analysis analyses, predicts, and the preview shows the report.
            EXPECT_TRUE(h.app->analysisWindow.done);
            EXPECT_TRUE(h.app->predictionsWindow.done);
            EXPECT_TRUE(h.dir.has("predict.lot"));
            EXPECT_EQ(h.text(22, 6, 17), "Best Numbers for ");
        } else {
            EXPECT_NE(h.row(25).find(c.activeHelp), std::string::npos) << c.item;
            EXPECT_FALSE(h.app->analysisWindow.done) << c.item << ": nothing to analyse";
        }
    });
}

// Item 1 puts up its preview on background 0, and moving to Exit has to wipe it. The two
// rectangles go round the MAIN MENU box of the Exit preview: rows 6 to 18 in full, but from row 19
// on only the columns right of 59.
TEST_F(AnalysisMenuTest, TheContentAreaIsClearedAfterEveryKey) {
    h.keys.type("x");
    EXPECT_TRUE(Run());
    EXPECT_EQ(h.bg(22, 6), 0) << "the analysis window stands there";
    h.keys.type("7");
    EXPECT_TRUE(Run());
    EXPECT_TRUE(AreaIsBlue(22, 6, 79, 18));
    EXPECT_TRUE(AreaIsBlue(60, 19, 79, 22));
}

// The box runs from (33, 19) to (45, 21), with blue beside it as far as columns 28 and 59.
TEST_F(AnalysisMenuTest, ExitPreviewAndEnterOnExit) {
    h.keys.type("7");
    EXPECT_TRUE(Run());
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReturnToMainMenu));
    EXPECT_EQ(h.text(35, 20, 9), "MAIN MENU");
    EXPECT_EQ(static_cast<unsigned char>(h.text(33, 19, 1)[0]), 0xDA);
    EXPECT_EQ(static_cast<unsigned char>(h.text(45, 21, 1)[0]), 0xD9);
    EXPECT_EQ(h.bg(28, 19), 1);
    EXPECT_EQ(h.bg(59, 21), 1);
    EXPECT_EQ(h.fg(35, 20), 15);

    // A fresh harness for the other half: ENTER on Exit must make the menu return, so the run
    // reports false.
    Harness again;
    again.startLikeProgram();
    test::SelectDrawings(*again.app, 10);
    again.keys.end().enter();
    EXPECT_FALSE(again.runUntilKeysExhausted([&] { RunAnalysisMenu(*again.app); }));
}

// TAB must act as ENTER does. The first ENTER only does the analysis and leaves the menu in
// charge; the next test shows that ENTER opens the window once results exist.
TEST(AnalysisMenuEnter, RunsTheAnalysisWhenNoneIsDone) {
    for (const char* start : {"1", "2", "3"}) {
        for (bool tab : {false, true}) {
            Harness h;
            h.startLikeProgram();
            App& app = *h.app;
            test::SelectDrawings(app, 10);
            h.keys.type(start);
            if (tab)
                h.keys.tab();
            else
                h.keys.enter();
            const std::string label = std::string(start) + (tab ? " TAB" : " ENTER");
            EXPECT_TRUE(h.runUntilKeysExhausted([&] { RunAnalysisMenu(app); })) << label;
            EXPECT_TRUE(app.analysisWindow.done) << label;
            EXPECT_TRUE(h.dir.has("analysis.lot")) << label;
            // No window became active: the menu's status line, and the preview's results help.
            EXPECT_EQ(h.row(24).substr(0, 79), StatusText(Status::MenuKeys)) << label;
            // The help belongs to the highlighted item's results, which are now previewed, not to
            // the analysis that has just run.
            const Help help = start[0] == '1'   ? Help::ReviewAnalysis
                              : start[0] == '2' ? Help::ReviewRatings
                                                : Help::ReviewHitDates;
            EXPECT_EQ(BottomLine(h), HelpText(help)) << label;
            EXPECT_EQ(h.text(31, 4, 13), "ANALYSIS MENU") << label << ": the menu screen is drawn again";
        }
    }
}

TEST_F(AnalysisMenuTest, EnterOpensTheResultsOnceAnalysed) {
    test::FinishAnalysisWith(h, test::NumberedLines(40));
    h.keys.enter().end();
    EXPECT_TRUE(Run());
    EXPECT_EQ(app.analysisWindow.top, 24);
    EXPECT_FALSE(app.analysisWindow.preview);
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReturnToAnalysisMenu));
    EXPECT_EQ(h.row(24).substr(0, 79), StatusText(Status::PageKeys));
    EXPECT_EQ(h.text(22, 6, 7), "line 24");
}

// ESC has to close just the window. If it also left the menu, the next digit would never be read
// and the run would report false.
TEST_F(AnalysisMenuTest, EscFromAWindowComesBackToTheMenu) {
    test::FinishAnalysisWith(h, test::NumberedLines(40));
    test::AddRating(app, 'A', 4, 50);
    for (const char* item : {"1", "2", "3"}) h.keys.type(item).enter().esc();
    EXPECT_TRUE(Run());
    EXPECT_TRUE(app.analysisWindow.preview && app.ratingsWindow.preview && app.datesWindow.preview);
    EXPECT_EQ(Highlighted(), 3);
    EXPECT_EQ(h.row(24).substr(0, 79), StatusText(Status::MenuKeys));
    EXPECT_EQ(BottomLine(h), HelpText(Help::ReviewHitDates));
    EXPECT_EQ(h.text(23, 6, 3), " D1") << "the dates-hit preview";
}

// Two visits to the menu on one App: the first pages all three windows forward and leaves, the
// second starts with no keys queued. The analysis and predictions windows keep their position,
// while ratings and dates go back to the top and to preview.
TEST_F(AnalysisMenuTest, ReenteringKeepsTheResultsWindowsButResetsTheRest) {
    test::FinishAnalysisWith(h, test::NumberedLines(40));
    for (int i = 1; i <= 40; ++i) test::AddRating(app, 'B', i + 1, 500 - i);
    h.keys.enter().pgDn().esc();           // analysis results from line 18
    h.keys.type("2").enter().pgDn().esc(); // ratings from entry 17
    h.keys.type("3").enter().pgDn().esc(); // dates from drawing 4
    // The last of the queued keys leaves the menu itself, so this first run returns.
    h.keys.esc();
    EXPECT_FALSE(Run());
    EXPECT_EQ(app.analysisWindow.top, 18);
    EXPECT_EQ(app.ratingsWindow.top, 17);
    EXPECT_EQ(app.datesWindow.top, 4);
    // Both values are planted by hand between the visits: the 5 must survive the next entry, and
    // the cleared preview flag must be set again by it.
    app.predictionsWindow.top = 5;
    app.ratingsWindow.preview = false;

    EXPECT_TRUE(Run());
    EXPECT_EQ(Highlighted(), 1);
    EXPECT_EQ(app.analysisWindow.top, 18);
    EXPECT_EQ(app.predictionsWindow.top, 5);
    EXPECT_EQ(app.ratingsWindow.top, 1);
    EXPECT_EQ(app.datesWindow.top, 1);
    EXPECT_TRUE(app.ratingsWindow.preview);
    EXPECT_EQ(h.text(22, 6, 7), "line 18") << "the preview goes on where the window was left";
}

} // namespace
} // namespace qv
