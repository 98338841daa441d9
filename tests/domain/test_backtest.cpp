/*
 * Checks the backtest, which predicts each target drawing from the window of drawings just before
 * it, scores the predictions against the target and sums the scores up per strategy, with p-values
 * and a verdict. History builds seeded random drawings, with or without a planted pattern, Small
 * gives shared settings, and PredictionsOf flattens a target's predictions to text so that two
 * runs can be compared. Some tests hold one run against another; others hold the predicted numbers
 * against those read back from the prediction report. Targets are indexes from 0 into the history,
 * while draw table slots and ratings count from 1.
 */
#include "analysis/analysis_engine.h"
#include "prediction/backtest.h"
#include "prediction/predicted_numbers.h"
#include "prediction/predictions.h"
#include "results/results_format.h"

#include "support/prediction_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

// Shuffles the numbers 1 to 49 without those in `avoid` and keeps the first `count`, so the result
// is unsorted and has no repeats. The pool must hold at least `count` numbers, as resize would
// otherwise fill up with zeros. How std::shuffle uses the generator is left to the standard
// library, so one seed can give different histories with different libraries.
std::vector<int> Distinct(std::mt19937& rng, int count, const std::vector<int>& avoid) {
    std::vector<int> pool;
    for (int n = 1; n <= 49; ++n)
        if (std::find(avoid.begin(), avoid.end(), n) == avoid.end()) pool.push_back(n);
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(static_cast<std::size_t>(count));
    return pool;
}

// Fair 6-of-49 drawings; with `planted`, each drawing repeats the first three numbers of the
// drawing two before it, which family D's output of the drawing two back names.
std::vector<HistoryDrawing> History(int count, unsigned seed, bool planted) {
    std::mt19937 rng(seed);
    std::vector<HistoryDrawing> h;
    for (int i = 0; i < count; ++i) {
        HistoryDrawing d;
        d.date = "D" + std::to_string(i + 1);
        if (planted && i >= 2) {
            // The reference points into h, so it is used up before the push_back below can move
            // the elements.
            const auto& back = h[static_cast<std::size_t>(i) - 2].numbers;
            d.numbers = {back[0], back[1], back[2]};
            // The call runs once, before the loop body, so growing d.numbers here does not change
            // which numbers are avoided.
            for (const int n : Distinct(rng, 3, d.numbers)) d.numbers.push_back(n);
            // Without this shuffle the three repeated numbers would stay in front and be handed on
            // unchanged to every second drawing.
            std::shuffle(d.numbers.begin(), d.numbers.end(), rng);
        } else {
            d.numbers = Distinct(rng, 6, {});
        }
        h.push_back(std::move(d));
    }
    return h;
}

// With 80 drawings a window of 30 leaves 50 possible targets, of which the last 40, indexes 40 to
// 79, are used.
BacktestSettings Small() {
    BacktestSettings s;
    s.window = 30;
    s.targets = 40;
    s.numbersPerMethod = 6;
    s.minimumHits = 3;
    s.bestCount = 5;
    s.seed = 11;
    s.threads = 3;
    return s;
}

// What a target predicted, without its hits.
std::string PredictionsOf(const TargetResult& t) {
    std::ostringstream out;
    // Hits are left out because they depend on the target's own numbers, which one test replaces
    // while expecting the same predictions.
    auto list = [&](const TargetPrediction& p) {
        out << MethodName(p.method) << ' ' << p.rating << ':';
        for (const int n : p.numbers) out << ' ' << n;
        out << " | ";
    };
    for (const auto& p : t.best) list(p);
    list(t.combined);
    if (t.random) list(*t.random);
    return out.str();
}

// Looks a target up by its index in the history, not by its place in r.targets: with a window of
// 30 the first possible target is drawing 30.
const TargetResult& TargetAt(const BacktestReport& r, int drawing) {
    const auto it =
        std::find_if(r.targets.begin(), r.targets.end(), [&](const auto& t) { return t.drawing == drawing; });
    EXPECT_NE(it, r.targets.end());
    return *it;
}

TEST(Backtest, NothingAtOrAfterATargetChangesItsPredictions) {
    const std::vector<HistoryDrawing> history = History(60, 3, false);
    BacktestSettings s = Small();
    // Zero sets no limit, so each drawing that has a full window before it becomes a target, 30 in
    // all.
    s.targets = 0; // drawings 30..59
    const BacktestReport before = RunBacktest(history, s);
    const int target = 45;
    std::vector<HistoryDrawing> changed = history;
    const std::vector<HistoryDrawing> other = History(60, 99, false);
    // Target 45 is predicted from drawings 15 to 44 and target 44 from 14 to 43, none of them
    // replaced. Target 46 is the first whose window, 16 to 45, holds a replaced drawing.
    for (int i = target; i < 60; ++i)
        changed[static_cast<std::size_t>(i)].numbers = other[static_cast<std::size_t>(i)].numbers;
    const BacktestReport after = RunBacktest(changed, s);
    ASSERT_EQ(before.targets.size(), 30u);
    ASSERT_EQ(after.targets.size(), 30u);
    EXPECT_EQ(PredictionsOf(TargetAt(before, target)), PredictionsOf(TargetAt(after, target)));
    EXPECT_EQ(PredictionsOf(TargetAt(before, target - 1)), PredictionsOf(TargetAt(after, target - 1)));
    // The change itself is seen by the next target's analysis.
    EXPECT_NE(PredictionsOf(TargetAt(before, target + 1)), PredictionsOf(TargetAt(after, target + 1)));
}

TEST(Backtest, APlantedPatternBeatsChanceWhereFairDrawingsDoNot) {
    // Both histories use seed 5 but part at the third drawing, the first that can repeat numbers
    // from two back.
    const BacktestReport planted = RunBacktest(History(80, 5, true), Small());
    const BacktestReport fair = RunBacktest(History(80, 5, false), Small());
    ASSERT_EQ(planted.targets.size(), 40u);
    ASSERT_EQ(fair.targets.size(), 40u);
    const StrategySummary& top = planted.strategies.front();
    ASSERT_EQ(top.kind, StrategyKind::TopRated);
    EXPECT_LT(*top.pValue, 0.001);
    EXPECT_GT(top.share, 0.9);
    EXPECT_TRUE(planted.beatChance);
    EXPECT_FALSE(fair.beatChance);
    // Strategies without an adjusted p-value are passed over; the others must not fall below the
    // level, in keeping with beatChance being false.
    for (const auto& st : fair.strategies)
        if (st.adjustedP) {
            EXPECT_GE(*st.adjustedP, fair.level) << st.name;
        }
    EXPECT_NE(planted.verdict, fair.verdict);
    EXPECT_NE(planted.verdict.find("the top-rated method"), std::string::npos) << planted.verdict;
    // Searching backwards from position 0 can match only at the very start, so the verdict has to
    // open with these words.
    EXPECT_EQ(fair.verdict.rfind("Nothing beat chance", 0), 0u) << fair.verdict;
    // Every strategy with a p-value is one of those the adjustment counts.
    EXPECT_EQ(fair.strategiesTested, 5 + 2);
}

TEST(Backtest, TheSameForAnyNumberOfThreads) {
    const std::vector<HistoryDrawing> history = History(75, 8, false);
    BacktestSettings s = Small();
    s.threads = 1;
    const BacktestReport one = RunBacktest(history, s);
    s.threads = 4;
    const BacktestReport four = RunBacktest(history, s);
    ASSERT_EQ(one.targets.size(), four.targets.size());
    for (std::size_t i = 0; i < one.targets.size(); ++i) {
        EXPECT_EQ(PredictionsOf(one.targets[i]), PredictionsOf(four.targets[i])) << i;
        EXPECT_EQ(one.targets[i].combined.hits, four.targets[i].combined.hits) << i;
    }
    ASSERT_EQ(one.strategies.size(), four.strategies.size());
    for (std::size_t i = 0; i < one.strategies.size(); ++i) {
        // The figures are compared exactly, with no tolerance, so the way targets are shared out
        // among threads must not show even in the last digit.
        EXPECT_EQ(one.strategies[i].atLeast, four.strategies[i].atLeast);
        EXPECT_EQ(one.strategies[i].meanHits, four.strategies[i].meanHits);
        EXPECT_EQ(one.strategies[i].pValue, four.strategies[i].pValue);
    }
    EXPECT_EQ(one.verdict, four.verdict);
}

TEST(Backtest, ATargetPredictsWhatThePredictionReportWritesForItsWorkingFile) {
    const std::vector<HistoryDrawing> history = History(60, 21, false);
    BacktestSettings s = Small();
    s.numbersPerMethod = 12; // several votes per number, and continuation lines
    s.targets = 1;
    const BacktestReport r = RunBacktest(history, s);
    ASSERT_EQ(r.targets.size(), 1u);
    const TargetResult& t = r.targets.front();
    EXPECT_EQ(t.drawing, 59);

    // The program's own way: the working file of the 30 drawings before, analysed, predicted.
    std::string text;
    // Drawings 29 to 58 are the 30 before target 59, written one to a line as the date and then
    // the numbers.
    for (int i = 29; i < 59; ++i) {
        text += history[static_cast<std::size_t>(i)].date;
        for (const int n : history[static_cast<std::size_t>(i)].numbers) text += " " + std::to_string(n);
        text += "\r\n";
    }
    DrawTable draws;
    ASSERT_EQ(ParseResultsText(text, draws), LoadOutcome::Loaded);
    AnalysisSettings settings;
    settings.numbersPerMethod = ClampNumbersPerMethod(12, draws);
    // This is slot 31, the one after the last loaded drawing, and stands for history[59].
    settings.predictFor = draws.drawCount + 1;
    MethodOutput output;
    auto hits = std::make_unique<HitTable>();
    RatingList ratings;
    qv::ReportText sink;
    // The run has to finish before Predict is called, since it fills the ratings from which the
    // best methods are taken.
    AnalysisRun(draws, settings, AnalysisTables{output, *hits, ratings}, sink, {}).Run();
    ChosenMethods chosen;
    chosen.bestMethodCount = s.bestCount;
    const test::ReportNumbers report =
        test::ReadPredictionReport(Predictor::Predict(draws, settings, ratings, chosen, output).file);

    // Equal sizes are required here because the loop indexes the report's lists by positions in
    // t.best.
    ASSERT_EQ(report.methods.size(), t.best.size());
    for (std::size_t i = 0; i < t.best.size(); ++i) {
        EXPECT_EQ(report.methods[i], MethodName(t.best[i].method));
        EXPECT_EQ(report.numbers[i], t.best[i].numbers) << report.methods[i];
        EXPECT_EQ(t.best[i].rating, ratings.entries[static_cast<long>(i) + 1].rating);
    }
    EXPECT_EQ(report.combined, t.combined.numbers);
    EXPECT_FALSE(t.combined.numbers.empty());
    // The hits on the target, counted by hand.
    const auto& drawn = history[59].numbers;
    // Goes through the drawn numbers, so a number counts as one hit however often the combined
    // list holds it.
    int combinedHits = 0;
    for (const int n : drawn)
        combinedHits += std::count(t.combined.numbers.begin(), t.combined.numbers.end(), n) > 0 ? 1 : 0;
    EXPECT_EQ(t.combined.hits, combinedHits);
    EXPECT_EQ(t.numbers, drawn);
}

TEST(Backtest, PredictedNumbersAgreeWithTheReportForTypedMethodsAndRepeats) {
    // A digit game (numbers repeat): no repeats are removed and a number can get two votes.
    DrawTable draws;
    std::string text;
    std::mt19937 rng(4);
    for (int i = 0; i < 40; ++i) {
        text += "D" + std::to_string(i + 1);
        // The generator's output is used directly, and the C++ standard fixes it for mt19937, so
        // these drawings of three numbers from 1 to 10 are the same with every library.
        for (int p = 0; p < 3; ++p) text += " " + std::to_string(1 + static_cast<int>(rng() % 10));
        text += "\r\n";
    }
    ASSERT_EQ(ParseResultsText(text, draws), LoadOutcome::Loaded);
    ASSERT_TRUE(draws.hasRepeats);
    AnalysisSettings settings;
    settings.numbersPerMethod = 12;
    settings.predictFor = draws.drawCount + 1;
    RatingList ratings;
    ChosenMethods chosen;
    // No rated methods are asked for and the ratings stay empty, so the predictions come from the
    // typed methods alone.
    chosen.bestMethodCount = 0;
    const MethodId typed[] = {{'A', 5}, {'D', 3}, {'F', 7}, {'H', 12}, {'E', 41}, {'G', 9}};
    // Method slots count from 1. E41 reaches slot 41 - 41 = 0 when predicting for slot 41, which
    // is why five of the six give numbers.
    for (int i = 0; i < 6; ++i) chosen.methodSlots[i + 1] = typed[i];
    MethodOutput output;
    const PredictedNumbers data = PredictNumbersOf(draws, settings, ratings, chosen, output);
    const test::ReportNumbers report =
        test::ReadPredictionReport(Predictor::Predict(draws, settings, ratings, chosen, output).file);
    ASSERT_EQ(data.methods.size(), 5u); // E41 reaches back before the first drawing
    ASSERT_EQ(report.methods.size(), data.methods.size());
    for (std::size_t i = 0; i < data.methods.size(); ++i)
        EXPECT_EQ(report.numbers[i], data.methods[i].numbers);
    EXPECT_EQ(report.combined, data.combined);
}

TEST(Backtest, ClearErrorsForWhatItCannotUse) {
    BacktestSettings s = Small();
    try {
        // A window of 30 needs one more drawing to serve as the target. FAIL is reached only if
        // nothing was thrown.
        RunBacktest(History(30, 1, false), s);
        FAIL() << "a history of 30 drawings with a window of 30";
    } catch (const BacktestError& e) {
        EXPECT_STREQ(e.what(), "the history holds 30 drawings; a window of 30 needs at least 31");
    }
    std::vector<HistoryDrawing> h = History(40, 1, false);
    // Index 12 is the thirteenth drawing, and both the number and the label D13 in the message
    // count from 1.
    h[12].numbers.pop_back();
    try {
        RunBacktest(h, s);
        FAIL() << "a drawing of five numbers among sixes";
    } catch (const BacktestError& e) {
        EXPECT_STREQ(e.what(), "drawing 13 (D13): 5 numbers where the first drawing has 6");
    }
    // A history of 300 is long enough for this window and one target, so it is the window size
    // itself that is refused.
    s.window = 201;
    EXPECT_THROW(RunBacktest(History(300, 1, false), s), BacktestError);
}

// Steps of 3 back from the last index, 19, give 16, 13 and 10; the next, 7, has fewer than 10
// drawings before it. The list comes back in ascending order, and a limit of 2 keeps the latest
// two.
TEST(Backtest, TargetsStepBackFromTheLastDrawing) {
    BacktestSettings s;
    s.window = 10;
    s.step = 3;
    EXPECT_EQ(BacktestTargets(20, s), (std::vector<int>{10, 13, 16, 19}));
    s.targets = 2;
    EXPECT_EQ(BacktestTargets(20, s), (std::vector<int>{16, 19}));
}

// The flag is already set when the run starts, so a stopped run returns a report marked as such,
// with no targets, instead of throwing.
TEST(Backtest, StopsWhenAsked) {
    std::atomic<bool> stop{true};
    const BacktestReport r = RunBacktest(History(40, 1, false), Small(), {}, &stop);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.targets.empty());
}

} // namespace
} // namespace qv
