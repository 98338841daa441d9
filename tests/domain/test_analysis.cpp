// Hit counting, ratings and their order, and the analysis run without a screen.
#include "analysis/analysis_engine.h"
#include "analysis/hit_count.h"
#include "analysis/ratings.h"

#include "support/analysis_tables.h"
#include "support/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace qv {
namespace {

using test::Entries;
using test::MakeDraws;
using V = std::vector<int>;

MethodOutput Output(const V& values) {
    MethodOutput out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out.entries[static_cast<long>(i + 1)] = static_cast<std::int16_t>(values[i]);
    return out;
}

TEST(CountHits, RepeatsAreRemovedInTheOutputItselfKeepingTheLast) {
    struct Case {
        V output;
        int wanted;
        V drawing;
        int hits;
        V after;
    } cases[] = {
        {{7, 7, 12}, 3, {7, 12, 30}, 2, {0, 7, 12}},
        {{5, 9, 5, 9, 5}, 5, {5, 9, 1}, 2, {0, 0, 0, 9, 5}},
        // Entries past the numbers per method are neither counted nor changed.
        {{1, 2, 3, 30, 30}, 3, {7, 12, 30}, 0, {1, 2, 3, 30, 30}},
        // No number (0 or less) is never drawn, and is left alone.
        {{0, -3, -3, 12}, 4, {7, 12, 30}, 1, {0, -3, -3, 12}},
        // A value past any range is never drawn but is shown, so it loses its repeats too.
        {{300, 300, 7}, 3, {7, 12, 30}, 1, {0, 300, 7}},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        const DrawTable t = MakeDraws(49, {c.drawing, c.drawing, c.drawing});
        MethodOutput out = Output(c.output);
        EXPECT_EQ(CountNamed(t, c.wanted, 1, 2, out), c.hits)
            << "the count does not need the repeats removed";
        EXPECT_EQ(CountHits(t, c.wanted, 1, 2, out), c.hits) << c.output[0];
        EXPECT_EQ(Entries(out, 1, static_cast<int>(c.after.size())), c.after) << c.output[0];
    });
}

TEST(CountPositionalHits, TheListLaidAlongTheDrawingAtEveryOffset) {
    struct Case {
        V output;
        int wanted;
        int hits;
    } cases[] = {
        {{1, 2, 3, 4}, 4, 3},       // offset 0 matches nothing, offset 1 all three
        {{2, 9, 4, 2}, 4, 2},       // offset 0: 2 and 4 in place
        {{2, 2, 4, 4}, 4, 2},       // repeated numbers in the list
        {{2, 3}, 2, 0},             // fewer numbers than picks: no offset at all
        {{9, 9, 9, 2, 3, 4}, 5, 0}, // the sixth entry is past the numbers per method
        {{9, 9, 9, 2, 3, 4}, 6, 3},
    };
    const DrawTable t = MakeDraws(9, {{2, 3, 4}, {2, 2, 4}, {2, 3, 4}});
    test::ForEachCase(cases, [&](const Case& c) {
        const MethodOutput out = Output(c.output);
        EXPECT_EQ(CountPositionalHits(t, c.wanted, 1, 2, out), c.hits) << ::testing::PrintToString(c.output);
        EXPECT_EQ(Entries(out, 1, static_cast<int>(c.output.size())), c.output)
            << "the output is not changed";
    });
}

TEST(RatingOf, TenthsOfAPercentRoundedHalfToEven) {
    struct Case {
        int hitScore, depth, predictFor, rating;
    } cases[] = {
        {300, 3, 101, 30}, // 3000 / 100
        {100, 3, 81, 12},  // 1000 / 80 = 12.5 goes down to the even 12
        {300, 3, 81, 38},  // 3000 / 80 = 37.5 goes up to the even 38
        {100, 9, 19, 62},  // 1000 / 16 = 62.5
        {500, 2, 8, 682},  // 5000 / 7.33
        {0, 5, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RatingOf(c.hitScore, c.depth, c.predictFor), c.rating) << c.hitScore << " at " << c.depth;
}

RatingList Ratings(const std::vector<std::pair<char, int>>& entries) {
    RatingList list;
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.entries[static_cast<long>(i + 1)] =
            RatingEntry{entries[i].first, 2, static_cast<std::uint16_t>(entries[i].second)};
    list.ratingCount = static_cast<int>(entries.size());
    return list;
}

std::string Order(const RatingList& list) {
    std::string s;
    for (int i = 1; i <= list.ratingCount; ++i)
        s += list.entries[i].letter + std::to_string(list.entries[i].rating) + " ";
    return s;
}

TEST(SortRatings, BestFirstEqualRatingsAsTheExchangeSortLeavesThem) {
    struct Case {
        std::vector<std::pair<char, int>> found;
        std::string sorted;
    } cases[] = {
        // Pivot 5: A and C exchange ends with C9 A9 B5; the equal nines come out reversed.
        {{{'A', 9}, {'B', 5}, {'C', 9}}, "C9 A9 B5 "},
        // Pivot 5: 1<->5, 3<->4; then (1..3) pivot 9: 1<->2; then (4..5): 4<->5.
        {{{'A', 5}, {'B', 9}, {'C', 5}, {'D', 7}, {'E', 9}}, "B9 E9 D7 A5 C5 "},
        {{{'A', 1}, {'B', 2}, {'C', 3}, {'D', 4}}, "D4 C3 B2 A1 "},
        {{{'A', 4}}, "A4 "},
        {{}, ""},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        RatingList list = Ratings(c.found);
        SortRatings(list, 1, list.ratingCount);
        EXPECT_EQ(Order(list), c.sorted);
    });
}

AnalysisSettings Settings(int wanted, int minimumHits, int predictFor, char startMethod = 'A') {
    AnalysisSettings s;
    s.numbersPerMethod = wanted;
    s.minimumHits = minimumHits;
    s.predictFor = predictFor;
    s.startMethod = startMethod;
    return s;
}

// The tables one run fills, and the text it writes.
struct Analysed {
    char Run(const DrawTable& t, const AnalysisSettings& settings, AnalysisHooks hooks = {}) {
        return AnalysisRun(t, settings, AnalysisTables{output, *hitTable, ratings}, text, std::move(hooks))
            .Run();
    }
    bool Has(std::string_view lines) const { return text.text().find(lines) != std::string::npos; }

    MethodOutput output;
    std::unique_ptr<HitTable> hitTable = std::make_unique<HitTable>();
    RatingList ratings;
    ReportText text;
};

// A run over a table in which every drawing is the one number 1 of the range 1: every method
// names 1 at every start, so every start of every depth that yields numbers hits.
struct OnesRun : Analysed {
    explicit OnesRun(int drawings, int predictFor, bool showPredictions = true)
        : draws(MakeDraws(1, std::vector<V>(static_cast<std::size_t>(drawings), V{1}))),
          settings(Settings(1, 1, predictFor)) {
        settings.showPredictions = showPredictions;
    }
    char Run() {
        AnalysisHooks hooks;
        hooks.progress = [this](const MethodId& m) { progress.push_back(MethodName(m)); };
        return Analysed::Run(draws, settings, std::move(hooks));
    }
    // The methods that hit drawing `slot`, in the order entered.
    std::vector<std::string> HitsOn(int slot) const {
        std::vector<std::string> names;
        for (int k = 1; k <= HitTable::kEntries && hitTable->drawings[slot][k].letter != 0; ++k) {
            const HitEntry& e = hitTable->drawings[slot][k];
            std::string name = MethodName({e.letter, e.depth});
            name += 'x';
            name += std::to_string(e.hits);
            names.push_back(name);
        }
        return names;
    }
    std::map<std::string, int> RatingsByMethod() const {
        std::map<std::string, int> m;
        for (int i = 1; i <= ratings.ratingCount; ++i)
            m[MethodName({ratings.entries[i].letter, ratings.entries[i].depth})] = ratings.entries[i].rating;
        return m;
    }

    DrawTable draws;
    AnalysisSettings settings;
    std::vector<std::string> progress;
};

std::vector<std::string> Names(std::initializer_list<std::pair<char, std::pair<int, int>>> ranges) {
    std::vector<std::string> names;
    for (const auto& [letter, depths] : ranges)
        for (int d = depths.first; d <= depths.second; ++d) names.push_back(MethodName({letter, d}));
    return names;
}

TEST(AnalysisRun, DepthsAndStartsWhenPredictingForSlotEight) {
    // Ten drawings, predicting the eighth: the seven before it are tried, 8..10 never touched.
    OnesRun r(10, 8);
    EXPECT_EQ(r.Run(), 'J');
    EXPECT_EQ(r.progress, Names({{'A', {2, 6}},
                                 {'B', {2, 6}},
                                 {'C', {2, 6}},
                                 {'D', {2, 6}},
                                 {'E', {2, 6}},
                                 {'F', {2, 6}},
                                 {'G', {2, 6}},
                                 {'H', {2, 6}},
                                 {'I', {2, 6}}}));
    // Depth 2 has starts 1..5 (targets 3..7), depth 6 start 1 only (target 7).
    const std::string& lot = r.text.text();
    const std::string head =
        "\r\n Method #A2\r\n"
        "   Hit 1 on D3\r\n    1\r\n   Hit 1 on D4\r\n    1\r\n   Hit 1 on D5\r\n    1\r\n"
        "   Hit 1 on D6\r\n    1\r\n   Hit 1 on D7\r\n    1\r\n"
        "\r\n Method #A3\r\n   Hit 1 on D4\r\n";
    EXPECT_EQ(lot.substr(0, head.size()), head);
    EXPECT_NE(lot.find("\r\n Method #A6\r\n   Hit 1 on D7\r\n    1\r\n\r\n Method #B3\r\n"),
              std::string::npos)
        << "B2 names nothing and writes nothing";
    EXPECT_EQ(lot.find("Method #B2"), std::string::npos);
    const std::string tail = "\r\n Method #I6\r\n   Hit 1 on D7\r\n    1\r\n";
    EXPECT_EQ(lot.substr(lot.size() - tail.size()), tail);
    EXPECT_EQ(r.text.lines(), static_cast<int>(std::count(lot.begin(), lot.end(), '\n')));

    EXPECT_EQ(r.HitsOn(3), (std::vector<std::string>{"A2x1", "D2x1", "E2x1", "F2x1", "H2x1", "I2x1"}));
    EXPECT_EQ(r.HitsOn(7).size(), 42u);
    for (int slot : {1, 2, 8, 9, 10}) EXPECT_TRUE(r.HitsOn(slot).empty()) << slot;

    // Depth d hits all of its 7 - d starts: 1000 (7 - d) / (8 - d/3) rounded.
    const std::map<int, int> byDepth{{2, 682}, {3, 571}, {4, 450}, {5, 316}, {6, 167}};
    const auto rated = r.RatingsByMethod();
    EXPECT_EQ(r.ratings.ratingCount, 42);
    EXPECT_EQ(rated.size(), 42u);
    for (const auto& [name, rating] : rated) EXPECT_EQ(rating, byDepth.at(std::stoi(name.substr(1)))) << name;
    EXPECT_EQ(rated.count("B2") + rated.count("C2") + rated.count("G2"), 0u);
    for (int i = 2; i <= r.ratings.ratingCount; ++i)
        EXPECT_GE(r.ratings.entries[i - 1].rating, r.ratings.entries[i].rating) << "sorted best first";
}

TEST(AnalysisRun, NoDepthsBelowPredictForFour) {
    for (int predictFor : {1, 3}) {
        OnesRun r(10, predictFor);
        EXPECT_EQ(r.Run(), 'J');
        EXPECT_TRUE(r.progress.empty());
        EXPECT_EQ(r.text.text(), "");
        EXPECT_EQ(r.text.lines(), 0);
        EXPECT_EQ(r.ratings.ratingCount, 0);
        for (int slot = 1; slot <= 10; ++slot) EXPECT_TRUE(r.HitsOn(slot).empty());
    }
    // predictFor 4: one depth (2) with one start.
    OnesRun r(10, 4);
    r.Run();
    EXPECT_EQ(r.text.text().substr(0, 31), "\r\n Method #A2\r\n   Hit 1 on D3\r\n");
    EXPECT_EQ(r.ratings.ratingCount, 6); // A2 D2 E2 F2 H2 I2
}

TEST(AnalysisRun, WhereEachFamilyStopsAndTheHitTableFillsUp) {
    OnesRun r(150, 151, /*showPredictions=*/false);
    r.Run();
    EXPECT_EQ(r.progress, Names({{'A', {2, 38}},
                                 {'B', {2, 99}},
                                 {'C', {2, 99}},
                                 {'D', {2, 99}},
                                 {'E', {2, 99}},
                                 {'F', {2, 99}},
                                 {'G', {2, 99}},
                                 {'H', {2, 99}},
                                 {'I', {2, 25}}}));
    EXPECT_EQ(r.text.text().find("Method #A38"), std::string::npos);
    // A2..A31 (from A32 on the overdue ranks lie past the one number of the range), B, C and G
    // 3..99, D, E, F and H 2..99, I2..I25: fewer than 750.
    EXPECT_EQ(r.text.text().find("Method #A32"), std::string::npos);
    EXPECT_EQ(r.ratings.ratingCount, 30 + 97 + 97 + 98 + 98 + 98 + 97 + 98 + 24);
    EXPECT_EQ(r.RatingsByMethod().at("A2"), 984); // 148 starts: 148000 / 150.33

    // Drawing 150 is hit by all 737 methods: its 101 slots take A2..A31 and B3..B73.
    std::vector<std::string> expected;
    for (const std::string& n : Names({{'A', {2, 31}}, {'B', {3, 73}}})) expected.push_back(n + "x1");
    EXPECT_EQ(r.HitsOn(150), expected);
    // The hits past the 101st still appear in the report.
    const std::string& lot = r.text.text();
    std::size_t onLast = 0;
    for (std::size_t at = lot.find(" on D150\r\n"); at != std::string::npos;
         at = lot.find(" on D150\r\n", at + 1))
        ++onLast;
    EXPECT_EQ(onLast, 737u);
}

TEST(AnalysisRun, DigitGamesCountHitsPositionByPosition) {
    // D2 from start 1 names 2 1 against the drawing 1 2: both numbers, neither in its place.
    for (bool repeats : {false, true}) {
        DrawTable t = MakeDraws(9, {{2, 1}, {5, 5}, {1, 2}, {3, 4}});
        ASSERT_TRUE(t.hasRepeats);
        t.hasRepeats = repeats;
        Analysed a;
        a.Run(t, Settings(2, 2, 5, 'D'));
        EXPECT_EQ(a.Has(" Method #D2\r\n   Hit 2 on D3\r\n"), !repeats) << (repeats ? "positional" : "set");
    }
}

TEST(AnalysisRun, HitTonesAboveTheMinimumOnly) {
    // 6 of 49 with the same drawing every time: D names it whole (6 hits).
    const V drawing{3, 11, 17, 25, 38, 44};
    struct Case {
        int minimumHits;
        bool hitSound;
        bool tones;
    } cases[] = {{5, true, true}, {6, true, false}, {5, false, false}};
    test::ForEachCase(cases, [&](const Case& c) {
        const DrawTable t = MakeDraws(49, std::vector<V>(6, drawing));
        AnalysisSettings settings = Settings(6, c.minimumHits, 4, 'D');
        settings.hitSound = c.hitSound;
        std::vector<std::pair<int, int>> tones;
        AnalysisHooks hooks;
        hooks.tone = [&](int hz, int ms) { tones.emplace_back(hz, ms); };
        Analysed a;
        a.Run(t, settings, std::move(hooks));
        // Depth 2, one start: D, E, F, H and I all name the drawing itself.
        EXPECT_TRUE(a.Has(" Method #D2\r\n   Hit 6 on D3\r\n"));
        const auto d2 = std::count(tones.begin(), tones.end(), std::pair<int, int>{2400, 10});
        EXPECT_EQ(d2 > 0, c.tones) << c.minimumHits << " " << c.hitSound;
        EXPECT_EQ(static_cast<std::size_t>(d2), c.tones ? 5u : 0u) << "6 x 400 Hz for 10 ms, once per method";
        EXPECT_EQ(tones.size(), static_cast<std::size_t>(d2));
    });
}

TEST(AnalysisRun, NumbersLinesBreakPastColumnFiftyAndListOnlyTwentyNineEntries) {
    // B at depth 3 over 6-of-49 drawings of 1..18 names the 31 numbers 19..49 first (ties to the
    // larger): 49, 48, .., 20 for 30 numbers per method, of which the line lists 29. Each ", "
    // that leaves the cursor past column 50 (the 13th number's) ends the line.
    // (No other family names six of the drawings that follow: C at depth 3 names five.)
    const DrawTable t = MakeDraws(
        49, {{7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}, {13, 14, 15, 16, 17, 18}, {49, 48, 47, 46, 45, 44}});
    AnalysisSettings settings = Settings(30, 6, 5, 'B');
    settings.showPredictions = true;
    Analysed a;
    a.Run(t, settings);
    EXPECT_EQ(a.text.text(), "\r\n Method #B3\r\n   Hit 6 on D4\r\n"
                             "    49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, \r\n" // 52 characters
                             "    37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, \r\n"
                             "    25, 24, 23, 22, 21\r\n");
}

TEST(AnalysisRun, TheNumbersLineShowsTheNumbersWithoutRepeats) {
    // G at depth 3 over 7, 7, 12 names 7, then 12, then 12 again for want of other numbers; the
    // repeat goes before the count, and the line shows what was counted.
    const DrawTable t = MakeDraws(12, {{7}, {7}, {12}, {12}});
    AnalysisSettings settings = Settings(3, 1, 5, 'G');
    settings.showPredictions = true;
    Analysed a;
    a.Run(t, settings);
    EXPECT_TRUE(a.Has(" Method #G3\r\n   Hit 1 on D4\r\n    7, 12\r\n")) << a.text.text();
}

TEST(AnalysisRun, AKeyBetweenDepthsEndsTheRunKeepingAPrefix) {
    const std::string all = test::ReadTestData("analysis_649_200.txt");
    std::size_t end = 0;
    for (int line = 0; line < 60; ++line) end = all.find('\n', end) + 1;
    const DrawTable t = test::ParseDraws(all.substr(0, end));
    ASSERT_EQ(t.drawCount, 60);
    AnalysisSettings settings = Settings(12, 2, t.drawCount + 1);
    settings.showPredictions = true;
    struct Result : Analysed {
        int polls = 0;
    };
    auto run = [&](Result& r, int keyAtPoll) {
        AnalysisHooks hooks;
        hooks.keyWaiting = [&r, keyAtPoll] { return ++r.polls >= keyAtPoll; };
        return r.Run(t, settings, std::move(hooks));
    };
    Result full, cut;
    run(full, 1 << 30);
    // A polls at its depths 2..38 (37 polls), B at 2..6: the key is seen before B6 begins.
    EXPECT_EQ(run(cut, 37 + 5), 'J');
    EXPECT_EQ(cut.polls, 37 + 5 + 7) << "each later family looks once and returns";

    const std::string& a = full.text.text();
    const std::string& b = cut.text.text();
    ASSERT_LT(b.size(), a.size());
    EXPECT_EQ(a.substr(0, b.size()), b) << "a prefix of the full report";
    EXPECT_EQ(a.find(" Method #B6\r\n"), b.size() + 2) << "the full run goes on with B6";

    std::multiset<std::tuple<char, int, int>> expected, got;
    for (int i = 1; i <= full.ratings.ratingCount; ++i) {
        const RatingEntry& e = full.ratings.entries[i];
        if (e.letter == 'A' || (e.letter == 'B' && e.depth <= 5))
            expected.insert({e.letter, e.depth, e.rating});
    }
    for (int i = 1; i <= cut.ratings.ratingCount; ++i) {
        const RatingEntry& e = cut.ratings.entries[i];
        got.insert({e.letter, e.depth, e.rating});
    }
    EXPECT_EQ(got, expected);
    EXPECT_GT(std::count_if(got.begin(), got.end(), [](auto& e) { return std::get<0>(e) == 'B'; }), 0);
    for (int slot = 1; slot <= t.drawCount; ++slot)
        for (int k = 1; k <= HitTable::kEntries && cut.hitTable->drawings[slot][k].letter != 0; ++k) {
            const HitEntry& e = cut.hitTable->drawings[slot][k];
            const HitEntry& f = full.hitTable->drawings[slot][k];
            EXPECT_TRUE(e.letter == f.letter && e.depth == f.depth && e.hits == f.hits) << slot << " " << k;
            EXPECT_TRUE(e.letter == 'A' || (e.letter == 'B' && e.depth <= 5));
        }
}

} // namespace
} // namespace qv
