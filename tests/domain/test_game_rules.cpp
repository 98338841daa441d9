// Rules both faces of the program share: how many numbers a method may give, which drawing a
// date's start names, the settings the program starts with.
#include "prediction/config_record.h"
#include "results/results_format.h"

#include "support/analysis_tables.h"
#include "support/cases.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(GameRules, NumbersPerMethodRange) {
    struct Case {
        int picks, largest, atMost, least, most;
    } cases[] = {
        {6, 49, kMostTypedNumbersPerMethod, 6, 24}, // 4 x picks
        {7, 49, kMostTypedNumbersPerMethod, 7, 25}, // a typed amount stops at 25
        {7, 49, 1000, 7, 28},                       //
        {6, 20, 1000, 6, 20},                       // the largest number
        {6, 5, 1000, 6, 5},                         // below the picks: the largest number wins
        {3, 10, kMostTypedNumbersPerMethod, 3, 10}, // a digit game
    };
    test::ForEachCase(cases, [](const Case& c) {
        const NumbersPerMethodRange r = NumbersPerMethodLimits(c.picks, c.largest, c.atMost);
        EXPECT_EQ(r.least, c.least);
        EXPECT_EQ(r.most, c.most);
    });
    EXPECT_EQ(NumbersPerMethodLimits(7, 49).most, 28) << "no limit unless given";
}

TEST(GameRules, TheLatestDrawingWhoseDateBeginsSo) {
    const DrawTable draws = test::MakeDraws(49, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 5, 9}},
                                            {"01/03/26", "Jan-05", "01/10/26", "02/01/26"});
    struct Case {
        const char* start;
        DateMatch match;
        int slot;
    } cases[] = {
        {"01/", DateMatch::Exact, 3}, // the latest of two
        {"01/03", DateMatch::Exact, 1},     {"02/01/26", DateMatch::Exact, 4}, {"JAN", DateMatch::Exact, 0},
        {"JAN", DateMatch::Folded, 2},      {"jan-05", DateMatch::Folded, 2},  {"03/", DateMatch::Folded, 0},
        {"02/01/26x", DateMatch::Exact, 0},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        EXPECT_EQ(LatestDrawingDated(draws, c.start, c.match), c.slot) << c.start;
    });
}

TEST(GameRules, StartUpDefaults) {
    AnalysisSettings s;
    s.minimumHits = 7;
    s.numbersPerMethod = 30;
    s.startMethod = 'E';
    s.hitSound = false;
    s.showPredictions = true;
    ChosenMethods chosen;
    chosen.bestMethodCount = 50;
    chosen.methodSlots[3] = MethodId{'B', 4};
    SetStartUpDefaults(s, chosen);
    EXPECT_EQ(s.minimumHits, 3);
    EXPECT_EQ(s.numbersPerMethod, 0) << "a working file raises it to its picks";
    EXPECT_EQ(s.startMethod, 'A');
    EXPECT_TRUE(s.hitSound);
    EXPECT_FALSE(s.showPredictions);
    EXPECT_EQ(chosen.bestMethodCount, 10);
    EXPECT_EQ(chosen.methodSlots[3], MethodId{});
}

} // namespace
} // namespace qv
