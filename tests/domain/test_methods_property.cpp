// Every letter, every depth and every start the program can pass, on tables of every size of
// drawing and a spread of ranges: no read or write leaves its table (the checked tables abort and
// the sanitizers report), the output keeps its shape, and the analysis's sliding windows give
// exactly what a fresh run gives.
#include "analysis/analysis_engine.h"
#include "analysis/method_runner.h"
#include "analysis/methods.h"

#include "support/analysis_tables.h"
#include "support/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace qv {
namespace {

// A table of `count` random drawings of `picks` numbers in 1..largest, the numbers of a
// drawing different from each other when `distinct`. Otherwise, when the range is below 99,
// some numbers are 99: a 0 in the file is held as 99 and does not raise the range.
DrawTable RandomDraws(int picks, int largest, int count, std::mt19937& rng, bool distinct = false) {
    std::uniform_int_distribution<int> number(1, largest), percent(1, 100);
    std::vector<int> range(static_cast<std::size_t>(largest));
    for (int n = 1; n <= largest; ++n) range[static_cast<std::size_t>(n - 1)] = n;
    std::vector<std::vector<int>> drawings;
    for (int d = 0; d < count; ++d) {
        std::vector<int> drawing;
        if (distinct) {
            std::shuffle(range.begin(), range.end(), rng);
            drawing.assign(range.begin(), range.begin() + picks);
        } else {
            for (int p = 0; p < picks; ++p)
                drawing.push_back(largest < 99 && percent(rng) <= 3 ? 99 : number(rng));
        }
        drawings.push_back(drawing);
    }
    return test::MakeDraws(largest, drawings);
}

// The numbers per method the loader leaves for a wish: between picks and 4 x picks, not above
// the range (which may leave it below the picks).
int ClampedNumbers(int wish, int picks, int largest) {
    return std::min({std::max(wish, picks), 4 * picks, largest});
}

// What every output must look like, whatever the table; empty when it does. (Plain checks
// rather than assertions per entry keep the sweeps fast under the sanitizers.)
std::string ShapeFault(const DrawTable& t, int wanted, const MethodId& m, int start, const MethodOutput& out,
                       bool stop) {
    const int L = t.largestNumber;
    const bool family = m.letter >= 'A' && m.letter <= 'I';
    auto entryFault = [&](int from, int to, auto&& ok) -> std::string {
        for (int e = from; e <= to; ++e)
            if (!ok(out.entries[e]))
                return "entry " + std::to_string(e) + " is " + std::to_string(out.entries[e]);
        return {};
    };
    std::string fault;
    if (!family || start < 1) fault = entryFault(1, MethodOutput::kEntries, [](int v) { return v == 0; });
    // Only A at depth 1 leaves its second block whole.
    if (fault.empty() && !(m.letter == 'A' && m.depth == 1))
        fault = entryFault(wanted + 1, 30, [](int v) { return v == 0; });
    // The families that choose numbers choose them from the range.
    if (fault.empty() &&
        (m.letter == 'B' || m.letter == 'C' || m.letter == 'G' || (m.letter == 'A' && m.depth >= 31)))
        fault = entryFault(1, wanted, [L](int v) { return v >= 0 && v <= L; });
    const bool stops =
        start >= 1 && ((m.letter == 'A' && m.depth >= 38) || (m.letter == 'I' && m.depth == 25));
    if (fault.empty() && stop != stops) fault = "stopFamily is " + std::to_string(stop);
    return fault.empty() ? fault : MethodName(m) + " from " + std::to_string(start) + ": " + fault;
}

bool SameEntries(const MethodOutput& a, const MethodOutput& b) {
    return std::equal(a.entries.data(), a.entries.data() + MethodOutput::kEntries, b.entries.data());
}

// Runs every letter and depth over every start a caller can pass (the analysis's starts and
// the prediction's predictFor - depth, which may be 0 or less) through one runner that slides
// its windows along, and compares it with a fresh RunMethod at the first and last starts and
// every `every`-th one between (a fresh run recounts the whole window, which costs).
void SweepMethods(const DrawTable& t, int wanted, int every) {
    MethodRunner runner(t, wanted);
    MethodOutput fresh, slid;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (int d = 0; d <= 99; ++d) {
            const int last = t.drawCount + 1 - d;
            for (int s = std::min(0, last); s <= last; ++s) {
                const MethodId m{letter, d};
                const bool stop = runner.Run(m, s, slid);
                const std::string fault = ShapeFault(t, wanted, m, s, slid, stop);
                if (!fault.empty()) FAIL() << fault;
                if (s > 2 && s < last - 2 && s % every != 0) continue;
                if (RunMethod(t, wanted, m, s, fresh) != stop || !SameEntries(slid, fresh))
                    FAIL() << MethodName(m) << " from " << s << ": the sliding run differs from a fresh one";
            }
        }
}

TEST(MethodsProperty, EveryLetterDepthAndStartStaysInsideTheTables) {
    std::mt19937 rng(20240611);
    for (int picks = 1; picks <= 9; ++picks)
        for (int largest : {1, picks + 1, 49, 99}) {
            // A short table covers all depths past its end with starts of 0 and below; the
            // numbers per method go to either end of what the options allow.
            const DrawTable t = RandomDraws(picks, largest, 20, rng);
            const int wanted = ClampedNumbers(largest % 2 == 1 ? 4 * picks : 1, picks, largest);
            SCOPED_TRACE(::testing::Message()
                         << picks << " picks, range " << largest << ", " << wanted << " wanted");
            SweepMethods(t, wanted, 1);
            if (HasFatalFailure()) return;
        }
}

TEST(MethodsProperty, FullTablesAtTheEdgesOfTheSizes) {
    std::mt19937 rng(7);
    struct Config {
        int picks, largest, wanted;
    } configs[] = {{9, 99, 36}, {1, 1, 1}};
    test::ForEachCase(configs, [&](const Config& c) {
        SCOPED_TRACE(::testing::Message() << c.picks << " picks, range " << c.largest);
        SweepMethods(RandomDraws(c.picks, c.largest, DrawTable::kMaxDrawings, rng), c.wanted, 9);
        if (HasFatalFailure()) return;
    });
}

// Numbers per method the options cannot reach: the methods still keep to their 40 entries.
TEST(MethodsProperty, OutOfRangeSettingsStayInsideTheOutput) {
    std::mt19937 rng(3);
    const DrawTable t = RandomDraws(9, 99, 60, rng);
    for (int wanted : {0, 40, 41, 1000}) {
        SCOPED_TRACE(wanted);
        MethodOutput out;
        for (char letter = 'A'; letter <= 'I'; ++letter)
            for (int d = 0; d <= 99; d += 7)
                for (int s = 1; s <= 61 - d; s += 5) RunMethod(t, wanted, MethodId{letter, d}, s, out);
    }
}

class NullSink : public ReportSink {
public:
    void SetColour(Colour, int) override {}
    void Write(std::string_view) override {}
    void EndLine() override {}
    int Column() const override { return 1; }
};

// The whole run, both ways of counting hits, on full tables: the hit table and the rating list
// stay within their slots.
TEST(AnalysisProperty, FullRunsStayInsideTheHitTableAndRatingList) {
    std::mt19937 rng(11);
    struct Config {
        int picks, largest, wanted, minimumHits;
        bool distinct;
    } configs[] = {{6, 49, 24, 1, true}, {9, 99, 36, 2, true}, {3, 10, 12, 1, false}};
    test::ForEachCase(configs, [&](const Config& c) {
        const DrawTable t = RandomDraws(c.picks, c.largest, DrawTable::kMaxDrawings, rng, c.distinct);
        EXPECT_EQ(t.hasRepeats, c.picks == 3) << "both ways of counting hits are run";
        AnalysisSettings settings;
        settings.numbersPerMethod = c.wanted;
        settings.minimumHits = c.minimumHits;
        settings.predictFor = t.drawCount + 1;
        MethodOutput output;
        auto hits = std::make_unique<HitTable>();
        auto ratings = std::make_unique<RatingList>();
        NullSink sink;
        AnalysisRun run(t, settings, AnalysisTables{output, *hits, *ratings}, sink, {});
        EXPECT_EQ(run.Run(), 'J');
        EXPECT_GT(ratings->ratingCount, 0);
        EXPECT_LT(ratings->ratingCount, 750);
        for (int i = 2; i <= ratings->ratingCount; ++i)
            EXPECT_GE(ratings->entries[i - 1].rating, ratings->entries[i].rating);
    });
}

} // namespace
} // namespace qv
