#include "analysis/odds.h"

#include "analysis/method_runner.h"
#include "analysis/method_text.h"
#include "analysis/ratings.h"
#include "platform/bits.h"
#include "platform/round.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

namespace qv {
namespace {

double Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    k = std::min(k, n - k);
    double c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Calls `visit(pattern, blocks)` for every way `picks` positions can fall into groups of equal
// digits: pattern[i] is the group of position i, groups numbered in order of first appearance.
void ForEachPattern(int picks, std::vector<int>& pattern, int blocks,
                    const std::function<void(const std::vector<int>&, int)>& visit) {
    const int at = static_cast<int>(pattern.size());
    if (at == picks) {
        visit(pattern, blocks);
        return;
    }
    for (int g = 0; g <= blocks; ++g) {
        pattern.push_back(g);
        ForEachPattern(picks, pattern, std::max(blocks, g + 1), visit);
        pattern.pop_back();
    }
}

// For one drawing (given by its pattern of equal digits) the chance that a random list reaches
// `atLeast` matches at some offset. The list is read entry by entry; at most `picks` offsets are
// under way at once (offset k compares entries k+1..k+picks), so the state is their match counts,
// four bits each, kept in the slot k mod picks. A count reaching `atLeast` ends in success.
double ChanceForPattern(const std::vector<int>& pattern, int blocks, int values, int length, int atLeast) {
    const int picks = static_cast<int>(pattern.size());
    const int lastOffset = length - picks;
    std::unordered_map<std::uint64_t, double> states{{0, 1.0}}, next;
    double success = 0;
    for (int j = 1; j <= length; ++j) {
        next.clear();
        const int firstActive = std::max(0, j - picks), lastActive = std::min(lastOffset, j - 1);
        for (const auto& [state, chance] : states) {
            // Entry j takes the digit of group v (v < blocks) or one the drawing does not hold.
            for (int v = 0; v <= blocks; ++v) {
                const double w = (v < blocks ? 1.0 : values - blocks) / values;
                if (w <= 0) continue;
                std::uint64_t s = state;
                bool reached = false;
                for (int k = firstActive; k <= lastActive; ++k) {
                    const int shift = 4 * (k % picks);
                    std::uint64_t count = (s >> shift) & 15;
                    if (v < blocks && pattern[static_cast<std::size_t>(j - k - 1)] == v) ++count;
                    if (static_cast<int>(count) >= atLeast) reached = true;
                    // The offset whose last position this was is done: its slot is free again.
                    if (k + picks == j) count = 0;
                    s = (s & ~(std::uint64_t{15} << shift)) | (count << shift);
                }
                if (reached)
                    success += chance * w;
                else
                    next[s] += chance * w;
            }
        }
        states.swap(next);
    }
    return success;
}

// The methods of one analysis with the distribution of the starts chance alone would let hit.
struct TriedMethod {
    MethodId method;
    double chanceHits = 0;
    std::vector<double> atLeast; // atLeast[h]: P(h or more starts hit by chance), h = 0..starts
};

// The distribution of the number of successes of independent tries: exactly, all counts.
std::vector<double> SurvivalOf(const std::vector<double>& chances) {
    std::vector<double> exactly(chances.size() + 1, 0.0);
    exactly[0] = 1;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        const double p = chances[i];
        for (std::size_t x = i + 1; x >= 1; --x) exactly[x] = exactly[x] * (1 - p) + exactly[x - 1] * p;
        exactly[0] *= 1 - p;
    }
    std::vector<double> atLeast(exactly.size(), 0.0);
    double sum = 0;
    for (std::size_t x = exactly.size(); x-- > 0;) {
        sum += exactly[x];
        atLeast[x] = std::min(1.0, sum);
    }
    return atLeast;
}

// The sizes of every depth of every family the analysis tries, each method run at each start.
PredictionSizes SizesByRunning(const DrawTable& draws, const AnalysisSettings& settings) {
    const int predictFor = std::min(settings.predictFor, DrawTable::kSlots);
    MethodRunner runner(draws, settings.numbersPerMethod);
    MethodOutput output;
    PredictionSizes sizes(draws, settings.numbersPerMethod);
    for (char letter = settings.startMethod; letter <= kLastFamily; ++letter) {
        bool stopFamily = false;
        for (int d = 2; d <= predictFor - 2 && !stopFamily; ++d) {
            if (d > 98) stopFamily = true;
            sizes.BeginDepth(MethodId{letter, d});
            for (int s = 1; s <= predictFor - 1 - d; ++s) {
                if (runner.Run(MethodId{letter, d}, s, output)) stopFamily = true;
                sizes.Add(output);
            }
        }
    }
    return sizes;
}

constexpr std::size_t kNoMethod = static_cast<std::size_t>(-1);

// Every depth the analysis tried, in its order, with the chances of its starts.
std::vector<TriedMethod> TryAll(const PredictionSizes& sizes, const GameShape& shape, int minimumHits) {
    std::vector<TriedMethod> tried;
    std::vector<double> chances;
    // The chance depends on the size alone; the positional one takes a while to work out.
    std::vector<double> bySize(MethodOutput::kEntries + 1, -1.0);
    // Most methods name as many numbers at every start, so many depths share one sequence of
    // sizes, and with it the whole distribution of their hits: worked out once a sequence.
    std::unordered_map<std::string, std::size_t> sameSizes;
    for (const PredictionSizes::Depth& depth : sizes.depths()) {
        const std::string key(depth.sizes.begin(), depth.sizes.end());
        if (const auto known = sameSizes.find(key); known != sameSizes.end()) {
            if (known->second == kNoMethod) continue;
            TriedMethod m = tried[known->second];
            m.method = depth.method;
            tried.push_back(std::move(m));
            continue;
        }
        chances.clear();
        for (const std::uint8_t size : depth.sizes) {
            double& chance = bySize[size];
            if (chance < 0) chance = ChanceOfHit(shape, size, minimumHits);
            chances.push_back(chance);
        }
        // A depth that names no number at any start (B2, A38) is no method chance could rate.
        if (std::all_of(chances.begin(), chances.end(), [](double c) { return c <= 0; })) {
            sameSizes.emplace(key, kNoMethod);
            continue;
        }
        TriedMethod m{depth.method, 0, SurvivalOf(chances)};
        for (const double c : chances) m.chanceHits += c;
        sameSizes.emplace(key, tried.size());
        tried.push_back(std::move(m));
    }
    return tried;
}

// The rating of each count of hitting starts, 0 to all of them, of each depth: every rated method
// is set beside every method tried, and the ratings rise with the hits, so the fewest hits that
// rate as high are found by a search in these rows rather than by working ratings out again.
class RatingRows {
public:
    explicit RatingRows(int predictFor) : predictFor_(predictFor), rows_(100) {}
    // The fewest hitting starts with which a method of this depth rates at least `rating`, or -1.
    int HitsNeeded(int rating, int depth, int starts) {
        std::vector<int>& row = rows_[static_cast<std::size_t>(std::clamp(depth, 0, 99))];
        if (static_cast<int>(row.size()) != starts + 1) {
            row.resize(static_cast<std::size_t>(starts) + 1);
            for (int h = 0; h <= starts; ++h)
                row[static_cast<std::size_t>(h)] = RatingOf(100 * h, depth, predictFor_);
        }
        const auto at = std::lower_bound(row.begin(), row.end(), rating);
        return at == row.end() ? -1 : static_cast<int>(at - row.begin());
    }

private:
    int predictFor_;
    std::vector<std::vector<int>> rows_;
};

} // namespace

double ChanceOfAtLeast(int range, int drawn, int chosen, int atLeast) {
    if (atLeast <= 0) return 1;
    if (range <= 0 || drawn <= 0 || drawn > range) return 0;
    chosen = std::clamp(chosen, 0, range);
    const double all = Choose(range, drawn);
    double sum = 0;
    for (int x = std::min(drawn, chosen); x >= atLeast; --x)
        sum += Choose(chosen, x) * Choose(range - chosen, drawn - x);
    return std::min(1.0, sum / all);
}

double ChanceOfExactly(int range, int drawn, int chosen, int exactly) {
    if (range <= 0 || drawn < 0 || drawn > range) return 0;
    chosen = std::clamp(chosen, 0, range);
    return Choose(chosen, exactly) * Choose(range - chosen, drawn - exactly) / Choose(range, drawn);
}

double PositionalChanceOfAtLeast(int values, int picks, int length, int atLeast) {
    if (atLeast <= 0) return 1;
    if (values <= 0 || picks <= 0 || atLeast > picks || length < picks) return 0;
    double chance = 0;
    std::vector<int> pattern;
    ForEachPattern(picks, pattern, 0, [&](const std::vector<int>& p, int blocks) {
        if (blocks > values) return;
        // The drawings with this pattern: values x (values - 1) x ... choices of the groups' digits.
        double weight = 1;
        for (int b = 0; b < blocks; ++b) weight *= static_cast<double>(values - b) / values;
        for (int i = blocks; i < picks; ++i) weight /= values;
        chance += weight * ChanceForPattern(p, blocks, values, length, atLeast);
    });
    return std::min(1.0, chance);
}

GameShape ShapeOf(const DrawTable& draws) {
    GameShape shape;
    shape.picks = draws.picksPerDraw;
    shape.positional = draws.hasRepeats;
    shape.range = draws.largestNumber;
    bool zero = false;
    for (int s = 1; s <= draws.drawCount && !zero; ++s)
        for (int p = 1; p <= draws.picksPerDraw; ++p) zero = zero || draws.readAsZero(p, s);
    if (zero) ++shape.range;
    shape.holdsZero = zero;
    return shape;
}

double ChanceOfHit(const GameShape& shape, int size, int atLeast) {
    if (shape.positional) return PositionalChanceOfAtLeast(shape.range, shape.picks, size, atLeast);
    return ChanceOfAtLeast(shape.range, shape.picks, size, atLeast);
}

namespace {

// The values a prediction may name that a drawing of the game can hold, 0..127 (no number of a
// working file goes beyond 99). A number past the range (a neighbour of an average near the top)
// cannot be drawn; a 0 of the file is held as 99, which a method may name.
std::array<std::uint64_t, 128> DrawableValues(const GameShape& shape) {
    std::array<std::uint64_t, 128> drawable{};
    const int top = shape.range - (shape.holdsZero ? 1 : 0);
    for (int v = 1; v < 128; ++v)
        drawable[static_cast<std::size_t>(v)] = v <= top || (v == 99 && shape.holdsZero);
    return drawable;
}

// PredictionSize over the entries as they are held (ints, or a method output's 16-bit entries),
// in one pass without a branch an entry.
template <typename Entry> int DistinctDrawable(const GameShape& shape,
                                               const std::array<std::uint64_t, 128>& drawable,
                                               const Entry* numbers, int count) {
    bool any = false;
    std::uint64_t seen[2] = {};
    for (int i = 0; i < count; ++i) {
        const int v = numbers[i];
        any = any || v > 0;
        const auto u = static_cast<unsigned>(v);
        const std::uint64_t ok = u < 128u ? drawable[u] : 0;
        seen[(u >> 6) & 1u] |= ok << (u & 63u);
    }
    // A list that names nothing cannot hit, whatever its length.
    if (!any) return 0;
    if (shape.positional) return count;
    int distinct = 0;
    for (const std::uint64_t word : seen)
        distinct +=
            CountOnes(static_cast<std::uint32_t>(word)) + CountOnes(static_cast<std::uint32_t>(word >> 32));
    return std::min(distinct, shape.range);
}

} // namespace

int PredictionSize(const GameShape& shape, const int* numbers, int count) {
    return DistinctDrawable(shape, DrawableValues(shape), numbers, count);
}

int HitsOfRating(int rating, int depth, int predictFor) {
    return static_cast<int>(RoundHalfEven(rating * (predictFor - depth / 3.0) / 1000.0));
}

int StartsOf(int depth, int predictFor) { return std::max(0, predictFor - 1 - depth); }

PredictionSizes::PredictionSizes(const DrawTable& draws, int numbersPerMethod)
    : shape_(ShapeOf(draws)), wanted_(std::clamp(numbersPerMethod, 0, MethodOutput::kEntries)),
      drawable_(DrawableValues(shape_)) {}

void PredictionSizes::BeginDepth(const MethodId& method) {
    depths_.push_back(Depth{method, {}});
    depths_.back().sizes.reserve(DrawTable::kSlots);
}

void PredictionSizes::Add(const MethodOutput& output) {
    depths_.back().sizes.push_back(
        static_cast<std::uint8_t>(DistinctDrawable(shape_, drawable_, output.entries.data(), wanted_)));
}

RunOdds OddsOfRun(const DrawTable& draws, const AnalysisSettings& settings, const RatingList& ratings) {
    return OddsOfRun(draws, settings, ratings, SizesByRunning(draws, settings));
}

namespace {

// The chance tails of the tried methods of one depth, summed: the methods of one depth need the
// same hits to reach a rating, so the expected number of methods rated that high takes one
// look-up a depth instead of one a method.
struct DepthTails {
    int depth = 0;
    int starts = 0;
    std::vector<double> atLeast;
};

std::vector<DepthTails> TailsByDepth(const std::vector<TriedMethod>& tried) {
    std::vector<DepthTails> tails;
    std::map<std::pair<int, int>, std::size_t> at;
    for (const TriedMethod& m : tried) {
        const int starts = static_cast<int>(m.atLeast.size()) - 1;
        const auto [found, fresh] = at.try_emplace({m.method.depth, starts}, tails.size());
        if (fresh) {
            tails.push_back({m.method.depth, starts, m.atLeast});
            continue;
        }
        std::vector<double>& sum = tails[found->second].atLeast;
        for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += m.atLeast[k];
    }
    return tails;
}

} // namespace

RunOdds OddsOfRun(const DrawTable& draws, const AnalysisSettings& settings, const RatingList& ratings,
                  const PredictionSizes& sizes) {
    RunOdds odds;
    const int predictFor = std::min(settings.predictFor, DrawTable::kSlots);
    const std::vector<TriedMethod> tried = TryAll(sizes, ShapeOf(draws), settings.minimumHits);
    RatingRows rows(predictFor);
    odds.methodsTried = static_cast<int>(tried.size());
    std::map<std::pair<char, int>, const TriedMethod*> byMethod;
    for (const auto& m : tried) byMethod[{m.method.letter, m.method.depth}] = &m;
    const std::vector<DepthTails> tails = TailsByDepth(tried);
    for (int i = 1; i <= ratings.ratingCount && i <= RatingList::kCapacity; ++i) {
        const RatingEntry& e = ratings.entries[i];
        MethodOdds o;
        o.method = MethodId{e.letter, e.depth};
        o.rating = e.rating;
        o.starts = StartsOf(e.depth, predictFor);
        o.hits = std::min(o.starts, HitsOfRating(e.rating, e.depth, predictFor));
        if (const auto found = byMethod.find({e.letter, e.depth}); found != byMethod.end()) {
            const TriedMethod& m = *found->second;
            o.chanceHits = m.chanceHits;
            o.chanceRating =
                static_cast<int>(RoundHalfEven(1000 * m.chanceHits / (predictFor - e.depth / 3.0)));
            o.pValue = m.atLeast[static_cast<std::size_t>(
                std::clamp(o.hits, 0, static_cast<int>(m.atLeast.size()) - 1))];
        }
        for (const DepthTails& d : tails) {
            const int need = rows.HitsNeeded(e.rating, d.depth, d.starts);
            if (need >= 0) o.expectedMethods += d.atLeast[static_cast<std::size_t>(need)];
        }
        odds.methods.push_back(o);
    }
    return odds;
}

} // namespace qv
