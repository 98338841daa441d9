/*
 * Drives the options window with queued keys and checks the settings it leaves behind. No results
 * file is read: SetFile puts the counts and dates straight into App. Every run opens on the first
 * field, so two Downs lead to the amount of numbers, three to the minimum hits, End to the
 * starting method and Up from there to the predicted date. run() marks the analysis done
 * beforehand, so the flag afterwards tells whether the keys made it stale. Settings last from one
 * run to the next within a test, and several expectations build on the run before.
 */
#include "prediction/screens/options.h"

#include "support/cases.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Harness;

struct OptionsTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override {
        h.startLikeProgram();
        SetFile(6, 49, 12);
    }
    // Slots count from 1 and the three dates repeat: with 12 drawings, slots 2, 5, 8 and 11 hold
    // 12/30/93, and slot 12 holds 1/6/94. One past the last slot, here 13, stands for the next
    // drawing.
    void SetFile(int picks, int largest, int drawings) {
        app.draws.picksPerDraw = picks;
        app.draws.largestNumber = largest;
        app.draws.drawCount = drawings;
        const char* dates[] = {"12/3/93", "12/30/93", "1/6/94"};
        for (int slot = 1; slot <= drawings; ++slot) app.draws.setDate(slot, dates[(slot - 1) % 3]);
        app.settings.predictFor = drawings + 1;
        app.settings.numbersPerMethod = picks;
    }
    // Runs the options window on the keys, then marks the analysis done again to see what stales it.
    void run() {
        app.analysisWindow.done = true;
        h.runUntilKeysExhausted([&] { RunOptions(app); });
    }
};

TEST_F(OptionsTest, AmountOfNumbersClamps) {
    // The amount is held between the picks and the lower of the largest number and a cap, 24 for
    // six picks and 25 for seven. So 30 becomes 24, or 20 when the numbers end at 20, and 3 or an
    // empty entry becomes 6.
    struct Case {
        int picks, largest;
        std::string typed;
        int amount;
    } cases[] = {
        {6, 49, "30", 24}, {6, 20, "30", 20}, {7, 49, "30", 25},
        {6, 49, "3", 6},   {6, 49, "", 6},    {6, 49, "12", 12},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        SetFile(c.picks, c.largest, 12);
        h.keys.down().down().type(c.typed).enter();
        run();
        EXPECT_EQ(app.settings.numbersPerMethod, c.amount) << c.picks << " " << c.largest << " " << c.typed;
        EXPECT_FALSE(app.analysisWindow.done);
    });
    SetFile(6, 49, 12);
    // Starts away from 6, so that the 6 expected below must come from the clamp and not from
    // SetFile.
    app.settings.numbersPerMethod = 20;
    h.keys.down().down().type("1").esc(); // ESC keeps the digits typed so far
    run();
    EXPECT_EQ(app.settings.numbersPerMethod, 6) << "1 is raised to the picks";
    h.keys.down().down().type("15").esc(); // a lost text or "000" would give the picks, 6
    run();
    EXPECT_EQ(app.settings.numbersPerMethod, 15) << "ESC keeps the digits typed so far";
}

TEST_F(OptionsTest, MinimumHits) {
    // A typed 1 is raised to what the picks need: 2 for six and 3 for seven, while four picks
    // accept it. An 8 is taken, but a 9 leaves the 3 set before the run.
    struct Case {
        int picks;
        std::string keys;
        int hits;
    } cases[] = {{4, "1", 1}, {6, "1", 2}, {7, "1", 3}, {7, "2", 3}, {6, "8", 8}, {6, "9", 3}};
    test::ForEachCase(cases, [&](const Case& c) {
        SetFile(c.picks, 49, 12);
        app.settings.minimumHits = 3;
        h.keys.down().down().down().type(c.keys).enter();
        run();
        EXPECT_EQ(app.settings.minimumHits, c.hits) << c.picks << " " << c.keys;
    });
    app.settings.minimumHits = 5;
    h.keys.down().down().down().type("2").esc();
    run();
    EXPECT_EQ(app.settings.minimumHits, 5) << "ESC keeps the old value";
}

TEST_F(OptionsTest, PredictFor) {
    // "12/3" begins both 12/3/93 and 12/30/93. The latest slots with them are 10 and 11, so 11
    // wins.
    h.keys.end().up().type("12/3").enter();
    run();
    EXPECT_EQ(app.settings.predictFor, 11) << "the latest date that begins with the text";
    EXPECT_EQ(h.text(26, 18, 21), "Predict for: 12/30/93");

    h.keys.end().up().type("XYZ").enter();
    run();
    EXPECT_EQ(app.settings.predictFor, 11) << "no match leaves it";

    h.keys.end().up().type("NEXT").enter();
    run();
    EXPECT_EQ(app.settings.predictFor, 13);
    EXPECT_EQ(h.text(26, 18, 25), "Predict for: Next Drawing");

    // Moved to a past drawing first, so that the 13 must come from the Enter.
    app.settings.predictFor = 4;
    h.keys.end().up().enter();
    run();
    EXPECT_EQ(app.settings.predictFor, 13) << "ENTER alone means the next drawing";
}

TEST_F(OptionsTest, FlagsAndSound) {
    h.keys.type("Y");
    run();
    EXPECT_TRUE(app.settings.showPredictions);
    EXPECT_FALSE(app.analysisWindow.done);
    h.keys.type("Y");
    run();
    EXPECT_FALSE(app.analysisWindow.done) << "Y when already Yes still makes the analysis stale";
    // On this field Enter flips the answer, here from the Yes of the runs before to No.
    h.keys.enter();
    run();
    EXPECT_FALSE(app.settings.showPredictions);
    EXPECT_EQ(h.text(26, 10, 35), "Display numbers when Analysing: No ");

    h.keys.down().type("N");
    run();
    EXPECT_FALSE(app.settings.hitSound);
    EXPECT_TRUE(app.analysisWindow.done) << "the sound leaves the analysis valid";
    // Only one of the two keys may flip the sound; if both did, it would be back at No.
    h.keys.down().type("X").enter();
    run();
    EXPECT_TRUE(app.settings.hitSound);
    EXPECT_TRUE(app.analysisWindow.done);
}

TEST_F(OptionsTest, StartingMethodAndPageDown) {
    h.keys.end().type("C").enter();
    run();
    EXPECT_EQ(app.settings.startMethod, 'C');
    h.keys.end().type("D").esc();
    run();
    EXPECT_EQ(app.settings.startMethod, 'A') << "ESC gives A";
    // Put back to C, since the Esc before already left A and the next check would otherwise prove
    // nothing.
    app.settings.startMethod = 'C';
    h.keys.end().type("J").enter(); // J is outside A..I: the field stays empty, which means A
    run();
    EXPECT_EQ(app.settings.startMethod, 'A');

    app.settings.numbersPerMethod = 12;
    h.keys.down().down().pgDn().type("9").enter();
    run();
    EXPECT_EQ(app.settings.numbersPerMethod, 9) << "PgDn opens the editor without a character";
}

TEST_F(OptionsTest, LayoutAndLeaving) {
    app.settings.startMethod = 'E';
    run();
    EXPECT_EQ(h.text(26, 10, 35), "Display numbers when Analysing: No ");
    EXPECT_EQ(h.text(26, 12, 10), "Sound: Yes");
    EXPECT_EQ(h.text(26, 14, 20), "Amount of numbers: 6");
    EXPECT_EQ(h.text(26, 16, 15), "Minimum hits: 3");
    EXPECT_EQ(h.text(26, 18, 25), "Predict for: Next Drawing");
    EXPECT_EQ(h.text(26, 20, 18), "Starting Method: E");
    // The highlight covers the value and not its label: the label's 32 characters start at column
    // 26, so the value is at 58. In the same way the sound's value is at 26 + 7 = 33.
    EXPECT_EQ(h.bg(58, 10), 4);
    EXPECT_EQ(h.bg(33, 12), 1);
    h.keys.down().down().esc();
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { RunOptions(app); }));
    // Runs with no keys left, so the highlight is where the window opens and not where a key moved
    // it.
    run();
    EXPECT_EQ(h.bg(58, 10), 4) << "back on the first field after the window was left on the third";
    EXPECT_EQ(h.bg(45, 14), 1);
}

} // namespace
} // namespace qv
