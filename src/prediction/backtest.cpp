/*
 * Replays a drawing history: for each target drawing it rates the methods on the drawings just
 * before it, lets them predict, and scores the predictions against the target. RunBacktest checks
 * its input, lists the targets and hands them to threads, which borrow a Worker from the pool and
 * share one read-only Backtest. Results land in slots by target index, so their order does not
 * depend on thread timing. SummariseBacktest then gathers them per strategy, works out p-values
 * adjusted for the number of strategies tested, and WriteVerdict turns those into a sentence.
 */
#include "prediction/backtest.h"

#include "analysis/analysis_engine.h"
#include "analysis/method_text.h"
#include "analysis/odds.h"
#include "analysis/statistics.h"
#include "platform/parallel_for.h"
#include "prediction/predicted_numbers.h"
#include "results/results_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

namespace qv {
namespace {

constexpr int kSmallestWindow = 5; // the analysis menu wants at least five drawings

// `i` counts from 0 and must be a valid index; the message counts from 1, so index 0 reads
// "drawing 1".
std::string DrawingName(std::span<const HistoryDrawing> history, std::size_t i) {
    return "drawing " + std::to_string(i + 1) + " (" + history[i].date + ")";
}

// Throws on the first setting out of range. Later code leans on these limits: BacktestTargets
// would not end with a step of 0, and LoadWindow needs a full window before its target.
void CheckSettings(const BacktestSettings& s, std::size_t drawings) {
    if (s.window < kSmallestWindow || s.window > DrawTable::kMaxDrawings)
        throw BacktestError("the window must hold 5 to 200 drawings, not " + std::to_string(s.window));
    if (s.step < 1)
        throw BacktestError("the step between targets must be at least 1, not " + std::to_string(s.step));
    if (s.targets < 0) throw BacktestError("the number of targets cannot be negative");
    if (s.numbersPerMethod < 1 || s.numbersPerMethod > MethodOutput::kEntries)
        throw BacktestError("the numbers per method must be 1 to 40, not " +
                            std::to_string(s.numbersPerMethod));
    if (s.minimumHits < 1 || s.minimumHits > DrawTable::kPicks)
        throw BacktestError("the minimum hits must be 1 to 9, not " + std::to_string(s.minimumHits));
    if (s.bestCount < 0 || s.bestCount > 99)
        throw BacktestError("the best-method count must be 0 to 99, not " + std::to_string(s.bestCount));
    if (!IsFamilyLetter(s.startMethod))
        throw BacktestError(std::string("the start method must be a letter A to I, not ") + s.startMethod);
    // One drawing more than the window is the least that leaves a target: a window of 50 needs 51
    // drawings.
    if (drawings < static_cast<std::size_t>(s.window) + 1)
        throw BacktestError("the history holds " + std::to_string(drawings) + " drawings; a window of " +
                            std::to_string(s.window) + " needs at least " + std::to_string(s.window + 1));
}

// Every drawing must make a line the working-file reader takes, with as many numbers as the first.
void CheckHistory(std::span<const HistoryDrawing> history) {
    // An empty history gives 0 here and passes, since the loop has nothing to look at;
    // CheckSettings has already refused it by count.
    const std::size_t picks = history.empty() ? 0 : history[0].numbers.size();
    for (std::size_t i = 0; i < history.size(); ++i) {
        const HistoryDrawing& d = history[i];
        // LoadWindow parts the fields with blanks and the drawings with line ends, so a date
        // holding either would shift or split the line it is written to.
        if (d.date.empty() || d.date.find_first_of(" \t\r\n\x1a") != std::string::npos)
            throw BacktestError(DrawingName(history, i) + ": a date must be one word");
        if (d.numbers.empty() || d.numbers.size() > DrawTable::kPicks)
            throw BacktestError(DrawingName(history, i) + ": a drawing holds 1 to 9 numbers");
        if (d.numbers.size() != picks)
            throw BacktestError(DrawingName(history, i) + ": " + std::to_string(d.numbers.size()) +
                                " numbers where the first drawing has " + std::to_string(picks));
        for (const int v : d.numbers)
            if (v < 0 || v > 99)
                throw BacktestError(DrawingName(history, i) + ": number " + std::to_string(v) +
                                    " is not 0 to 99");
    }
}

// A 64-bit mix of the seed and the target, so each target draws its method on its own and the
// draw does not depend on which thread takes the target.
std::uint64_t Mix(std::uint64_t x) {
    // Unsigned arithmetic wraps modulo 2^64, and each step can be undone, so two different inputs
    // never give the same result.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A whole number 0..n-1 with equal chances (n >= 1), from the seed and the target.
int UniformIndex(std::uint64_t seed, int target, int n) {
    // The largest multiple of n that fits. Values from there up are drawn again, because a plain
    // remainder would favour the small results. For n = 10 the greatest 64-bit value ends in 5, so
    // the limit lies 5 below it and the top six values are refused.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % static_cast<std::uint64_t>(n));
    // The constant added to the target keeps a seed equal to the target number from cancelling out
    // to a state of 0.
    std::uint64_t state = Mix(seed) ^ Mix(static_cast<std::uint64_t>(target) + 0x632be59bd9b4e019ULL);
    std::uint64_t r;
    do {
        // Mixing the state once more gives the next candidate, so a refused value leads to a new
        // one while the same seed and target still end at the same result.
        state = Mix(state);
        r = state;
    } while (r >= limit);
    return static_cast<int>(r % static_cast<std::uint64_t>(n));
}

// The hits of a list on the target, as the analysis counts them: the drawn numbers the list names,
// or in a digit game the best match position by position at any offset.
int HitsOn(const std::vector<int>& list, const std::vector<int>& drawn, bool positional) {
    // The loop runs over the drawn numbers, so a number the list names twice still counts once.
    if (!positional) {
        int hits = 0;
        for (const int n : drawn)
            if (n >= 1 && std::find(list.begin(), list.end(), n) != list.end()) ++hits;
        return hits;
    }
    const int n = static_cast<int>(list.size()), p = static_cast<int>(drawn.size());
    int best = 0;
    // Slides the drawing along the list and keeps the best offset. List 1 2 3 4 against drawing 2
    // 9 4 matches nothing at offset 0 and two places at offset 1, so the result is 2. A list
    // shorter than the drawing gives 0.
    for (int k = 0; k <= n - p; ++k) {
        int c = 0;
        for (int i = 0; i < p; ++i)
            c += list[static_cast<std::size_t>(i + k)] == drawn[static_cast<std::size_t>(i)] ? 1 : 0;
        best = std::max(best, c);
    }
    return best;
}

// What one thread keeps from target to target: the working file's text and table and the tables
// of the analysis.
struct Worker {
    // Nothing here may carry meaning from one target to the next: LoadWindow clears the text and
    // has the table read anew before the analysis runs.
    std::string text;
    DrawTable table;
    std::unique_ptr<HitTable> hitTable = std::make_unique<HitTable>();
    RatingList ratings;
    MethodOutput output;
    DiscardedReport sink;
};

// The workers of the threads: one is taken for each target and given back after it, so there
// are never more than there are threads, and each keeps its tables from target to target.
class WorkerPool {
public:
    // The caller owns the worker until it calls Give. If the work throws in between, the worker is
    // destroyed with its pointer and a later Take makes a new one.
    std::unique_ptr<Worker> Take() {
        const std::lock_guard lock(lock_);
        if (idle_.empty()) return std::make_unique<Worker>();
        std::unique_ptr<Worker> w = std::move(idle_.back());
        idle_.pop_back();
        return w;
    }
    void Give(std::unique_ptr<Worker> w) {
        const std::lock_guard lock(lock_);
        idle_.push_back(std::move(w));
    }

private:
    std::mutex lock_;
    std::vector<std::unique_ptr<Worker>> idle_;
};

// Run is const and writes only to the worker and result passed in, so several threads may share
// one object. It keeps a view of the history and a reference to the settings; both must outlive
// it.
class Backtest {
public:
    Backtest(std::span<const HistoryDrawing> history, const BacktestSettings& settings)
        : history_(history), settings_(settings) {}

    // The target at `position`; false when the stop flag ended its analysis.
    bool Run(Worker& w, int position, const std::atomic<bool>* stop, TargetResult& out) const {
        // Must come first: the clamp, the predicted drawing and the shape of the game below are
        // all taken from the table this fills.
        LoadWindow(w, position);
        AnalysisSettings s;
        s.showPredictions = false;
        s.hitSound = false;
        s.numbersPerMethod = ClampNumbersPerMethod(settings_.numbersPerMethod, w.table);
        s.minimumHits = settings_.minimumHits;
        // The drawing right after the window, which is the target: with 50 drawings in the table
        // this is 51.
        s.predictFor = w.table.drawCount + 1;
        s.startMethod = settings_.startMethod;
        AnalysisHooks hooks;
        // The stop flag reaches the analysis as a waiting key, so a long run can be broken off in
        // the middle.
        if (stop) hooks.keyWaiting = [stop] { return stop->load(std::memory_order_relaxed); };
        AnalysisRun(w.table, s, AnalysisTables{w.output, *w.hitTable, w.ratings}, w.sink, std::move(hooks))
            .Run();
        // The tables may be half filled after a stop, so the target is dropped whole; `out` has
        // not been touched yet.
        if (stop && stop->load()) return false;

        const HistoryDrawing& target = history_[static_cast<std::size_t>(position)];
        out.drawing = position;
        out.date = target.date;
        out.numbers = target.numbers;
        out.ratedMethods = w.ratings.ratingCount;
        // As the table holds them: a 0 of the file is 99.
        std::vector<int> drawn = target.numbers;
        for (int& n : drawn) n = n == 0 ? 99 : n;
        const GameShape shape = ShapeOf(w.table);
        // Holds references to the locals above, so it must not be kept beyond this call.
        const Context c{w.table, s, shape, drawn};

        ChosenMethods best;
        best.bestMethodCount = settings_.bestCount;
        // The rating entries are used from 1 while these methods count from 0, so methods[0] is
        // paired with entries[1] below.
        const PredictedNumbers p = PredictNumbersOf(w.table, s, w.ratings, best, w.output);
        // The best methods ran in rating order, each one that could run; their ratings follow.
        for (std::size_t i = 0; i < p.methods.size(); ++i)
            out.best.push_back(
                MethodPrediction(c, p.methods[i], w.ratings.entries[static_cast<long>(i) + 1].rating));
        // The vote belongs to no single method, so it gets an empty method id and neither a rating
        // nor an in-sample share.
        out.combined = ListPrediction(c, MethodId{}, p.combined, p.combined);
        if (w.ratings.ratingCount > 0) {
            // Shifts 0..count-1 to the entries' 1..count: with 12 rated methods an index of 11
            // picks entry 12.
            const int pick = 1 + UniformIndex(settings_.seed, position, w.ratings.ratingCount);
            const RatingEntry& e = w.ratings.entries[pick];
            ChosenMethods one;
            // With no best methods asked for, the one slot filled below is the only method
            // requested.
            one.bestMethodCount = 0;
            one.methodSlots[1] = MethodId{e.letter, e.depth};
            const PredictedNumbers r = PredictNumbersOf(w.table, s, w.ratings, one, w.output);
            // When the drawn method could not run, `random` stays empty and SummariseBacktest
            // leaves this target out of the random strategy.
            if (!r.methods.empty()) out.random = MethodPrediction(c, r.methods[0], e.rating);
        }
        return true;
    }

private:
    struct Context {
        const DrawTable& table;
        const AnalysisSettings& settings;
        const GameShape& shape;
        const std::vector<int>& drawn;
    };

    // The working file of the `window` drawings before the target, read as the program reads one.
    void LoadWindow(Worker& w, int position) const {
        w.text.clear();
        // The target itself stays out, which is what makes it unseen: for position 60 and a window
        // of 50 this takes indexes 10 to 59. The position must be at least the window, as
        // BacktestTargets ensures.
        for (int i = position - settings_.window; i < position; ++i) {
            const HistoryDrawing& d = history_[static_cast<std::size_t>(i)];
            w.text += d.date;
            for (const int n : d.numbers) {
                w.text += ' ';
                w.text += std::to_string(n);
            }
            w.text += "\r\n";
        }
        if (ParseResultsText(w.text, w.table) != LoadOutcome::Loaded)
            throw BacktestError("the drawings before " +
                                DrawingName(history_, static_cast<std::size_t>(position)) +
                                " do not make a working file");
    }

    // `numbers` is what the report shows; `counted` is what hits, size and chance are worked out
    // from. All three must use the same list, or the hits would be set beside the chance of a
    // different prediction.
    static TargetPrediction ListPrediction(const Context& c, const MethodId& method,
                                           const std::vector<int>& numbers, const std::vector<int>& counted) {
        TargetPrediction t;
        t.method = method;
        t.numbers = numbers;
        t.hits = HitsOn(counted, c.drawn, c.shape.positional);
        t.size = PredictionSize(c.shape, counted.data(), static_cast<int>(counted.size()));
        t.chance = ChanceOfHit(c.shape, t.size, c.settings.minimumHits);
        return t;
    }

    static TargetPrediction MethodPrediction(const Context& c, const MethodNumbers& m, int rating) {
        // The block as the analysis counts it: in a digit game the empty entries keep their places.
        TargetPrediction t = ListPrediction(c, m.method, m.numbers, c.shape.positional ? m.block : m.numbers);
        t.rating = rating;
        // The share of hits within the window itself, to set beside the share on unseen targets:
        // 10 hits in 40 starts give 0.25. The minimum keeps it from passing 1, and without any
        // starts it stays empty rather than dividing by 0.
        const int starts = StartsOf(m.method.depth, c.settings.predictFor);
        if (starts > 0)
            t.inSampleShare = static_cast<double>(std::min(
                                  starts, HitsOfRating(rating, m.method.depth, c.settings.predictFor))) /
                              starts;
        return t;
    }

    std::span<const HistoryDrawing> history_;
    const BacktestSettings& settings_;
};

// The predictions one strategy made, gathered over the targets.
struct Gathered {
    // One entry per prediction, so its length is also the number of predictions.
    std::vector<double> chances;
    int hits = 0, atLeast = 0;
    double size = 0, inSample = 0;
    // Counted apart from the predictions, since some have no in-sample share and must not pull the
    // mean down.
    int inSampleCount = 0;
    void Add(const TargetPrediction& t, int minimumHits) {
        chances.push_back(t.chance);
        hits += t.hits;
        atLeast += t.hits >= minimumHits ? 1 : 0;
        size += t.size;
        if (t.inSampleShare) {
            inSample += *t.inSampleShare;
            ++inSampleCount;
        }
    }
};

// The chance of `atLeast` or more successes if only luck were at work. Equal chances make the
// count binomial; lists of different sizes can have different chances, which need the general
// form. An empty list takes the general form too, and its front is never read.
double ExactPValue(const std::vector<double>& chances, int atLeast) {
    const bool same =
        std::all_of(chances.begin(), chances.end(), [&](double c) { return c == chances.front(); });
    if (!chances.empty() && same)
        return BinomialTail(static_cast<int>(chances.size()), chances.front(), atLeast);
    return PoissonBinomialTail(chances, atLeast);
}

// Without predictions the means, the shares and the p-value keep their defaults. `tested` false
// leaves the p-value empty, which also keeps the strategy out of the adjustment and the verdict.
StrategySummary Summarise(StrategyKind kind, int rank, std::string name, const Gathered& g, bool tested) {
    StrategySummary s;
    s.kind = kind;
    s.rank = rank;
    s.name = std::move(name);
    s.predictions = static_cast<int>(g.chances.size());
    s.atLeast = g.atLeast;
    s.interval = ClopperPearson(g.atLeast, s.predictions);
    if (s.predictions > 0) {
        s.meanHits = static_cast<double>(g.hits) / s.predictions;
        s.meanSize = g.size / s.predictions;
        s.share = static_cast<double>(g.atLeast) / s.predictions;
        double sum = 0;
        for (const double c : g.chances) sum += c;
        // The share luck alone would be expected to reach is the mean of the single chances: 0.1
        // and 0.3 give 0.2.
        s.chanceShare = sum / s.predictions;
        if (tested) s.pValue = ExactPValue(g.chances, g.atLeast);
    }
    if (g.inSampleCount > 0) s.inSampleShare = g.inSample / g.inSampleCount;
    return s;
}

std::string Ordinal(int n) {
    // 11 to 13 are tested before the last digit, so 12 gives "12th" while 22 gives "22nd".
    const char* suffix = (n % 100 >= 11 && n % 100 <= 13) ? "th"
                         : n % 10 == 1                    ? "st"
                         : n % 10 == 2                    ? "nd"
                         : n % 10 == 3                    ? "rd"
                                                          : "th";
    return std::to_string(n) + suffix;
}

// Needs the adjusted p-values and the count of tested strategies in place, so SummariseBacktest
// calls it last.
void WriteVerdict(BacktestReport& r) {
    const int h = r.settings.minimumHits;
    const std::string what = std::to_string(h) + " or more numbers";
    const std::string compared =
        std::to_string(r.strategiesTested) + " strateg" + (r.strategiesTested == 1 ? "y" : "ies");
    std::vector<const StrategySummary*> winners;
    double smallest = 1;
    bool anyTested = false;
    for (const auto& s : r.strategies) {
        if (!s.adjustedP) continue;
        anyTested = true;
        smallest = std::min(smallest, *s.adjustedP);
        // A winner needs both a small adjusted p-value and a share above that of chance.
        if (*s.adjustedP < r.level && s.share > s.chanceShare) winners.push_back(&s);
    }
    r.beatChance = !winners.empty();
    if (!anyTested) {
        r.verdict = "No target had a rated method, so nothing could be set beside chance.";
        return;
    }
    if (r.beatChance) {
        std::string names;
        for (std::size_t i = 0; i < winners.size(); ++i) {
            // Commas between the names and "and" before the last: three winners read "x, y and z".
            if (i > 0) names += i + 1 == winners.size() ? " and " : ", ";
            names += winners[i]->name;
        }
        r.verdict =
            "Taking the " + compared + " compared into account, " + names + " hit " + what +
            " more often than chance on drawings it had not seen (adjusted p = " + PValueFigure(smallest) +
            ").";
        return;
    }
    r.verdict =
        "Nothing beat chance: taking the " + compared + " compared into account, no strategy hit " + what +
        " on drawings it had not seen more often than a random choice of the same size would (smallest "
        "adjusted p = " +
        PValueFigure(smallest) + ").";
}

} // namespace

// Walks back from the newest drawing, so a limit on the targets keeps the latest ones, then turns
// the list to ascending order. With 100 drawings, a window of 50 and a step of 20 it finds 99, 79
// and 59 and returns 59, 79, 99; with a limit of 2 it returns 79, 99.
std::vector<int> BacktestTargets(int drawings, const BacktestSettings& settings) {
    std::vector<int> targets;
    for (int t = drawings - 1; t >= settings.window; t -= settings.step) {
        if (settings.targets > 0 && static_cast<int>(targets.size()) == settings.targets) break;
        targets.push_back(t);
    }
    std::reverse(targets.begin(), targets.end());
    return targets;
}

void SummariseBacktest(BacktestReport& r) {
    const int h = r.settings.minimumHits, b = r.settings.bestCount;
    std::vector<Gathered> ranks(static_cast<std::size_t>(b));
    Gathered each, combined, random;
    bool anyRated = false;
    for (const auto& t : r.targets) {
        // A target without rated methods has no prediction to score; counting its empty vote would
        // add a trial that no method made.
        if (t.ratedMethods == 0) continue;
        anyRated = true;
        // A target may have fewer methods than ranks, so lower ranks can end up with fewer
        // predictions than the first.
        for (std::size_t i = 0; i < t.best.size() && i < ranks.size(); ++i) {
            ranks[i].Add(t.best[i], h);
            each.Add(t.best[i], h);
        }
        combined.Add(t.combined, h);
        if (t.random) random.Add(*t.random, h);
    }
    r.strategies.clear();
    if (anyRated) {
        const std::string best = std::to_string(b);
        for (int i = 0; i < b; ++i) {
            const bool top = i == 0;
            r.strategies.push_back(
                Summarise(top ? StrategyKind::TopRated : StrategyKind::Rank, i + 1,
                          top ? "the top-rated method" : "the method rated " + Ordinal(i + 1),
                          ranks[static_cast<std::size_t>(i)], true));
        }
        // With a single best method this would only repeat the top-rated line. It is not tested:
        // the methods of one target are scored on the same drawing, so their hits are not the
        // independent trials the p-value calculation assumes.
        if (b > 1)
            r.strategies.push_back(
                Summarise(StrategyKind::EachOfBest, 0, "each of the best " + best, each, false));
        if (b > 0)
            r.strategies.push_back(Summarise(StrategyKind::Combined, 0,
                                             "the combined vote of the best " + best, combined, true));
        r.strategies.push_back(
            Summarise(StrategyKind::Random, 0, "a rated method drawn at random", random, true));
    }
    std::vector<double> pValues;
    for (const auto& s : r.strategies)
        if (s.pValue) pValues.push_back(*s.pValue);
    const std::vector<double> adjusted = HolmAdjusted(pValues);
    // Walks the strategies with the same condition as the loop that collected the p-values, so
    // each gets back its own; the two conditions must stay alike.
    std::size_t k = 0;
    for (auto& s : r.strategies)
        if (s.pValue) s.adjustedP = adjusted[k++];
    r.strategiesTested = static_cast<int>(pValues.size());
    WriteVerdict(r);
}

BacktestReport RunBacktest(std::span<const HistoryDrawing> history, const BacktestSettings& settings,
                           const BacktestProgress& progress, const std::atomic<bool>* stop) {
    CheckSettings(settings, history.size());
    CheckHistory(history);
    BacktestReport report;
    report.settings = settings;
    report.historyDrawings = static_cast<int>(history.size());
    const std::vector<int> positions = BacktestTargets(static_cast<int>(history.size()), settings);
    const int total = static_cast<int>(positions.size());
    std::vector<TargetResult> results(positions.size());
    // Bytes rather than vector<bool>, which packs its flags into shared words: threads setting
    // neighbouring flags would then race. As it is, each task writes only its own element and
    // needs no lock.
    std::vector<char> done(positions.size(), 0);
    std::vector<char> positional(positions.size(), 0);

    const Backtest backtest(history, settings);
    WorkerPool workers;
    std::atomic<int> finished{0};
    std::mutex progressLock;
    ParallelFor(total, settings.threads, stop, [&](int i) {
        const std::size_t at = static_cast<std::size_t>(i);
        std::unique_ptr<Worker> w = workers.Take();
        const bool ran = backtest.Run(*w, positions[at], stop, results[at]);
        // Read before the worker goes back, because another thread may take it at once and load a
        // different window.
        const bool repeats = w->table.hasRepeats;
        workers.Give(std::move(w));
        if (!ran) return;
        done[at] = 1;
        positional[at] = repeats ? 1 : 0;
        // The count is taken before the lock, so calls to `progress` never overlap but may come
        // out of order, 5 before 4 for instance.
        const int count = ++finished;
        if (progress) {
            const std::lock_guard lock(progressLock);
            progress(count, total);
        }
    });
    // Goes by index, so the report lists the targets from oldest to newest whichever thread
    // finished first. A slot not marked done means the run was stopped; the finished targets are
    // still summarised.
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!done[i]) {
            report.stopped = true;
            continue;
        }
        report.positional = report.positional || positional[i];
        report.targets.push_back(std::move(results[i]));
    }
    SummariseBacktest(report);
    return report;
}

} // namespace qv
