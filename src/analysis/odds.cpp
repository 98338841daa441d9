#include "analysis/odds.h"

#include "analysis/method_runner.h"
#include "analysis/method_text.h"
#include "analysis/ratings.h"
#include "platform/bits.h"
#include "platform/round.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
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

// One row of success counts a try further on: `next` gets the distribution of `tries` + 1 tries
// from `counts`, the one of the first `tries` (tries + 1 entries), the new try succeeding with
// `p`. Two rows apart let the compiler take several counts at once.
void OneTryMore(const double* counts, double* next, std::size_t tries, double p) {
    const double miss = 1 - p;
    next[0] = counts[0] * miss;
    for (std::size_t x = 1; x <= tries; ++x) next[x] = counts[x] * miss + counts[x - 1] * p;
    next[tries + 1] = counts[tries] * p;
}

// The distributions of the success counts after each number of tries of the list last asked
// for, kept so that the next list, which begins as it does, goes on from where they part.
class SuccessRows {
public:
    SuccessRows() : rows_{1.0} {}
    // P(h or more successes), h = 0..n, of the tries of `kinds` (try i succeeding with
    // chanceOf[kinds[i]]), of which the first `shared` are those of the list asked for before.
    std::vector<double> AtLeast(std::span<const std::uint8_t> kinds, std::span<const double> chanceOf,
                                std::size_t shared) {
        const std::size_t n = kinds.size();
        if (rows_.size() < Offset(n + 1)) rows_.resize(Offset(n + 1));
        for (std::size_t i = std::min(shared, known_); i < n; ++i)
            OneTryMore(&rows_[Offset(i)], &rows_[Offset(i + 1)], i, chanceOf[kinds[i]]);
        known_ = n;
        const double* exactly = &rows_[Offset(n)];
        std::vector<double> atLeast(n + 1, 0.0);
        double sum = 0;
        for (std::size_t x = n + 1; x-- > 0;) {
            sum += exactly[x];
            atLeast[x] = std::min(1.0, sum);
        }
        return atLeast;
    }

private:
    // Row i (i tries, i + 1 counts) begins after the rows 0..i-1.
    static std::size_t Offset(std::size_t tries) { return tries * (tries + 1) / 2; }
    std::vector<double> rows_;
    std::size_t known_ = 0; // the rows past 0 that belong to the list asked for last
};

// The methods of one analysis, each with the sequence of chances of its starts: most methods
// name as many numbers at every start, so many depths share one sequence, and with it the whole
// distribution of their hits.
struct TriedMethod {
    MethodId method;
    std::size_t sequence = 0;
};

struct TriedRun {
    std::vector<TriedMethod> methods;      // every depth of the analysis that could hit, in its order
    std::vector<double> chanceHits;        // a sequence's sum of chances: the hits chance expects
    std::vector<std::vector<double>> tail; // tail[q][h]: P(h or more of sequence q's starts hit)
};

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
TriedRun TryAll(const PredictionSizes& sizes, const GameShape& shape, int minimumHits) {
    TriedRun run;
    // The chance depends on the size alone; the positional one takes a while to work out.
    std::vector<double> bySize(MethodOutput::kEntries + 1, -1.0);
    std::vector<std::span<const std::uint8_t>> sequences;
    std::unordered_map<std::string_view, std::size_t> sameSizes;
    for (const PredictionSizes::Depth& depth : sizes.depths()) {
        const std::span<const std::uint8_t> sequence(depth.sizes);
        const std::string_view key(reinterpret_cast<const char*>(sequence.data()), sequence.size());
        const auto [known, fresh] = sameSizes.try_emplace(key, sequences.size());
        if (fresh) {
            double hits = 0;
            for (const std::uint8_t size : sequence) {
                double& chance = bySize[size];
                if (chance < 0) chance = ChanceOfHit(shape, size, minimumHits);
                hits += chance;
            }
            // A depth that names no number at any start (B2, A38) is no method chance could rate.
            if (std::all_of(sequence.begin(), sequence.end(),
                            [&](std::uint8_t size) { return bySize[size] <= 0; })) {
                known->second = kNoMethod;
            } else {
                sequences.push_back(sequence);
                run.chanceHits.push_back(hits);
            }
        }
        if (known->second != kNoMethod) run.methods.push_back({depth.method, known->second});
    }
    run.tail = AtLeastSuccesses(sequences, bySize);
    return run;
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

std::vector<std::vector<double>> AtLeastSuccesses(const std::vector<std::span<const std::uint8_t>>& lists,
                                                  std::span<const double> chanceOf) {
    // In sorted order each list begins as much like the one before as any list does, so every
    // beginning the lists share is worked out once.
    std::vector<std::size_t> order(lists.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&lists](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(lists[a].begin(), lists[a].end(), lists[b].begin(),
                                            lists[b].end());
    });
    std::vector<std::vector<double>> tails(lists.size());
    SuccessRows rows;
    std::span<const std::uint8_t> before;
    for (const std::size_t at : order) {
        const std::span<const std::uint8_t> kinds = lists[at];
        const auto parting = std::mismatch(before.begin(), before.end(), kinds.begin(), kinds.end()).first;
        tails[at] = rows.AtLeast(kinds, chanceOf, static_cast<std::size_t>(parting - before.begin()));
        before = kinds;
    }
    return tails;
}

namespace {

// The values 0..127 as bits of two words, 0..63 in the first.
using DrawableSet = std::array<std::uint64_t, 2>;

// The values a prediction may name that a drawing of the game can hold, as bits of 0..127 (no
// number of a working file goes beyond 99). A number past the range (a neighbour of an average
// near the top) cannot be drawn; a 0 of the file is held as 99, which a method may name.
DrawableSet DrawableValues(const GameShape& shape) {
    DrawableSet drawable{};
    const int top = shape.range - (shape.holdsZero ? 1 : 0);
    for (int v = 1; v < 128; ++v)
        if (v <= top || (v == 99 && shape.holdsZero))
            drawable[static_cast<std::size_t>(v >> 6)] |= std::uint64_t{1} << (v & 63);
    return drawable;
}

// PredictionSize over the entries as they are held (ints, or a method output's 16-bit entries).
// This runs after every method run of an analysis that rates beside chance, so it takes no branch
// and no store an entry: the values seen are bits of two words held in registers.
template <typename Entry>
int DistinctDrawable(const GameShape& shape, const DrawableSet& drawable, const Entry* numbers, int count) {
    Entry largest = 0;
    for (int i = 0; i < count; ++i) largest = std::max(largest, numbers[i]);
    // A list that names nothing cannot hit, whatever its length.
    if (largest <= 0) return 0;
    if (shape.positional) return count;
    std::uint64_t low = 0, high = 0; // 0..63 and 64..127; a value below 0 or past 127 is in neither
    for (int i = 0; i < count; ++i) {
        const auto u = static_cast<unsigned>(static_cast<int>(numbers[i]));
        const std::uint64_t bit = std::uint64_t{1} << (u & 63u);
        low |= u < 64u ? bit : 0;
        high |= u - 64u < 64u ? bit : 0;
    }
    low &= drawable[0];
    high &= drawable[1];
    const int distinct =
        CountOnes(static_cast<std::uint32_t>(low)) + CountOnes(static_cast<std::uint32_t>(low >> 32)) +
        CountOnes(static_cast<std::uint32_t>(high)) + CountOnes(static_cast<std::uint32_t>(high >> 32));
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

namespace {

// The same for the first `wanted` entries of a method output, read as a block of kBlock entries
// (0 past them): loops of a fixed length, which the compiler unrolls.
template <int kBlock> int DistinctDrawableInBlock(const GameShape& shape, const DrawableSet& drawable,
                                                  const MethodOutput& output, int wanted) {
    static_assert(kBlock <= MethodOutput::kEntries);
    std::int16_t block[kBlock];
    std::memcpy(block, output.entries.data(), sizeof block);
    for (int j = wanted; j < kBlock; ++j) block[j] = 0;
    const int size = DistinctDrawable(shape, drawable, block, kBlock);
    return shape.positional && size > 0 ? wanted : size;
}

} // namespace

void PredictionSizes::Add(const MethodOutput& output) {
    int size;
    if (wanted_ <= 8)
        size = DistinctDrawableInBlock<8>(shape_, drawable_, output, wanted_);
    else if (wanted_ <= 16)
        size = DistinctDrawableInBlock<16>(shape_, drawable_, output, wanted_);
    else if (wanted_ <= 24)
        size = DistinctDrawableInBlock<24>(shape_, drawable_, output, wanted_);
    else if (wanted_ <= 32)
        size = DistinctDrawableInBlock<32>(shape_, drawable_, output, wanted_);
    else
        size = DistinctDrawableInBlock<MethodOutput::kEntries>(shape_, drawable_, output, wanted_);
    depths_.back().sizes.push_back(static_cast<std::uint8_t>(size));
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

std::vector<DepthTails> TailsByDepth(const TriedRun& run) {
    std::vector<DepthTails> tails;
    std::map<std::pair<int, int>, std::size_t> at;
    for (const TriedMethod& m : run.methods) {
        const std::vector<double>& tail = run.tail[m.sequence];
        const int starts = static_cast<int>(tail.size()) - 1;
        const auto [found, fresh] = at.try_emplace({m.method.depth, starts}, tails.size());
        if (fresh) {
            tails.push_back({m.method.depth, starts, tail});
            continue;
        }
        std::vector<double>& sum = tails[found->second].atLeast;
        for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += tail[k];
    }
    return tails;
}

} // namespace

RunOdds OddsOfRun(const DrawTable& draws, const AnalysisSettings& settings, const RatingList& ratings,
                  const PredictionSizes& sizes) {
    RunOdds odds;
    const int predictFor = std::min(settings.predictFor, DrawTable::kSlots);
    const TriedRun tried = TryAll(sizes, ShapeOf(draws), settings.minimumHits);
    RatingRows rows(predictFor);
    odds.methodsTried = static_cast<int>(tried.methods.size());
    std::map<std::pair<char, int>, std::size_t> byMethod;
    for (const auto& m : tried.methods) byMethod[{m.method.letter, m.method.depth}] = m.sequence;
    const std::vector<DepthTails> tails = TailsByDepth(tried);
    std::unordered_map<int, double> expectedByRating;
    for (int i = 1; i <= ratings.ratingCount && i <= RatingList::kCapacity; ++i) {
        const RatingEntry& e = ratings.entries[i];
        MethodOdds o;
        o.method = MethodId{e.letter, e.depth};
        o.rating = e.rating;
        o.starts = StartsOf(e.depth, predictFor);
        o.hits = std::min(o.starts, HitsOfRating(e.rating, e.depth, predictFor));
        if (const auto found = byMethod.find({e.letter, e.depth}); found != byMethod.end()) {
            const std::vector<double>& tail = tried.tail[found->second];
            o.chanceHits = tried.chanceHits[found->second];
            o.chanceRating =
                static_cast<int>(RoundHalfEven(1000 * o.chanceHits / (predictFor - e.depth / 3.0)));
            o.pValue =
                tail[static_cast<std::size_t>(std::clamp(o.hits, 0, static_cast<int>(tail.size()) - 1))];
        }
        // Many methods share a rating, and the methods expected as high depend on the rating alone.
        const auto [expected, fresh] = expectedByRating.try_emplace(e.rating, 0.0);
        if (fresh)
            for (const DepthTails& d : tails) {
                const int need = rows.HitsNeeded(e.rating, d.depth, d.starts);
                if (need >= 0) expected->second += d.atLeast[static_cast<std::size_t>(need)];
            }
        o.expectedMethods = expected->second;
        odds.methods.push_back(o);
    }
    return odds;
}

} // namespace qv
