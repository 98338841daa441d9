#pragma once
// The walk-forward test of the analysis: for each target drawing of a long history, the working
// file of the drawings just before it is analysed exactly as the program analyses a working file,
// the predictions it would make for the next drawing are taken, and their hits on the target are
// counted. Nothing at or after a target is seen by its analysis. The summary sets each strategy
// beside chance for predictions of the same sizes, and beside the share the same methods
// showed inside their own analysis.
#include "analysis/method.h"
#include "analysis/statistics.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

// One drawing of the history as its file holds it: the date (as a working file writes it) and
// the numbers in drawn order, a 0 as 0.
struct HistoryDrawing {
    std::string date;
    std::vector<int> numbers;
};

struct BacktestSettings {
    int window = 200;         // drawings before each target that make its working file (5..200)
    int targets = 0;          // how many targets; 0: every one with a full window before it
    int step = 1;             // the last drawing is a target, then every step-th one before it
    int numbersPerMethod = 6; // kept within the working file's limits, as the loader keeps it
    int minimumHits = 3;      // hits that make a hit, in the analysis and on the targets
    int bestCount = 10;       // the best-rated methods taken, as the prediction's "Best" count
    char startMethod = 'A';
    std::uint64_t seed = 1; // for the method drawn at random
    int threads = 0;        // 0: one per core
};

// Thrown for settings or a history the back-test cannot use; the message names the fault.
class BacktestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prediction made for a target and how it fared.
struct TargetPrediction {
    MethodId method;          // letter 0 for the combined prediction
    int rating = 0;           // tenths of a percent in the target's analysis (0 for the combined)
    std::vector<int> numbers; // as the prediction report lists them
    int hits = 0;             // counted on the target as the analysis counts hits
    int size = 0;             // what its chance depends on (distinct numbers of the range, or list length)
    double chance = 0;        // of at least minimumHits for a random prediction of that size
    std::optional<double> inSampleShare; // of the method's starts that hit in the target's analysis
};

struct TargetResult {
    int drawing = 0; // position in the history, from 0
    std::string date;
    std::vector<int> numbers;
    int ratedMethods = 0;
    std::vector<TargetPrediction> best; // rating order, up to bestCount
    TargetPrediction combined;          // "By all above methods" of the best
    std::optional<TargetPrediction> random;
};

enum class StrategyKind {
    TopRated,   // the first line of the ratings list
    Rank,       // the method rated at `rank`
    EachOfBest, // every one of the best, pooled: several predictions per drawing, so only described
    Combined,   // the vote of the best
    Random,     // one rated method drawn at random
};

struct StrategySummary {
    StrategyKind kind = StrategyKind::TopRated;
    int rank = 0;
    std::string name;
    int predictions = 0;
    double meanHits = 0;
    double meanSize = 0;
    int atLeast = 0; // predictions with at least minimumHits hits
    double share = 0;
    Interval interval;      // 95 % Clopper-Pearson
    double chanceShare = 0; // expected share for random predictions of the same sizes
    // Exact one-sided p-value of a share this high by chance, and Holm-adjusted over the strategies
    // tested; none for the pooled line, whose predictions share their drawings.
    std::optional<double> pValue, adjustedP;
    std::optional<double> inSampleShare;
};

struct BacktestReport {
    BacktestSettings settings;
    int historyDrawings = 0;
    bool positional = false;           // a digit game: hits counted by position
    bool stopped = false;              // the stop flag ended the run: only the targets done are reported
    std::vector<TargetResult> targets; // in date order
    std::vector<StrategySummary> strategies;
    int strategiesTested = 0;
    double level = 0.05; // of the adjusted p-value below which a strategy beats chance
    bool beatChance = false;
    std::string verdict;
};

// Called as targets are done (done of total), from the working threads, one call at a time.
using BacktestProgress = std::function<void(int done, int total)>;

// The whole back-test. The result does not depend on the number of threads.
BacktestReport RunBacktest(std::span<const HistoryDrawing> history, const BacktestSettings& settings,
                           const BacktestProgress& progress = {}, const std::atomic<bool>* stop = nullptr);

// The targets the settings pick out of a history of `drawings`, as positions, in date order.
std::vector<int> BacktestTargets(int drawings, const BacktestSettings& settings);

// The summary and the verdict of the targets of a report (used by RunBacktest; exposed for
// reports put together from stored targets).
void SummariseBacktest(BacktestReport& report);

} // namespace qv
