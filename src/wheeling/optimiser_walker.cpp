#include "wheeling/optimiser_walker.h"

#include "platform/bits.h"
#include "wheeling/wheel_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

namespace qv::optimiser {

namespace {

// Spreads the bits of a small pattern over the set bits of a mask, six bits a table.
class Deposit {
public:
    void Build(WheelMask mask) {
        std::array<WheelMask, 24> bits{};
        int c = 0;
        for (WheelMask rest = mask; rest != 0; rest &= rest - 1)
            bits[static_cast<std::size_t>(c++)] = rest & (~rest + 1);
        for (int chunk = 0; chunk * 6 < c; ++chunk) {
            auto& table = tables_[static_cast<std::size_t>(chunk)];
            for (unsigned x = 1; x < 64; ++x) {
                const unsigned low = static_cast<unsigned>(std::countr_zero(x));
                table[x] = table[x & (x - 1)] | bits[chunk * 6 + low];
            }
        }
    }
    WheelMask operator()(std::uint32_t v) const {
        return tables_[0][v & 63] | tables_[1][(v >> 6) & 63] | tables_[2][(v >> 12) & 63];
    }

private:
    std::array<std::array<WheelMask, 64>, 3> tables_{};
};

// Set bits of a position set of at most 18 positions, by two lookups in a table of 512 counts:
// the walkers count overlaps in their innermost loops.
constexpr std::array<std::uint8_t, 512> kOnes = [] {
    std::array<std::uint8_t, 512> ones{};
    for (unsigned x = 0; x < 512; ++x) ones[x] = static_cast<std::uint8_t>(CountOnes(x));
    return ones;
}();
static_assert(kMaxWheelNumbers <= 18);

int Ones(WheelMask x) { return kOnes[x & 511] + kOnes[x >> 9]; }

} // namespace

Problem::Problem(int n_, int p_, int g_, int m_) : n(n_), p(p_), g(g_), m(m_), all((WheelMask{1} << n_) - 1) {
    rank.assign(std::size_t{1} << n, -1);
    ForEachDrawing(n, m, [&](WheelMask d) {
        rank[d] = static_cast<std::int32_t>(drawings.size());
        drawings.push_back(d);
        return true;
    });
    for (int j = g; j <= std::min(p, m); ++j) {
        ForEachDrawing(p, j, [&](WheelMask inside) {
            ForEachDrawing(n - p, m - j, [&](WheelMask outside) {
                patterns.push_back({inside, outside});
                return true;
            });
            return true;
        });
        if (j == g) justHit = patterns.size();
    }
    for (int out = 0; out < p; ++out)
        for (int in = 0; in < n - p; ++in) {
            const std::size_t before = lostBySwap.size();
            for (std::size_t k = 0; k < justHit; ++k)
                if (((patterns[k].inside >> out) & 1) != 0 && ((patterns[k].outside >> in) & 1) == 0)
                    lostBySwap.push_back(static_cast<std::uint16_t>(k));
            lostPerSwap = lostBySwap.size() - before;
        }
}

std::size_t Problem::Bytes() const {
    return rank.capacity() * sizeof(std::int32_t) + drawings.capacity() * sizeof(WheelMask) +
           patterns.capacity() * sizeof(CoverPattern) + lostBySwap.capacity() * sizeof(std::uint16_t);
}

Walker::Walker(const Problem& problem, WheelSearchStrategy strategy, std::uint64_t seed, int lowerBound,
               bool budget, bool coolStart)
    : pr_(problem), strategy_(strategy), random_(seed), lowerBound_(lowerBound), budget_(budget),
      start_(coolStart ? kCoolStartTemperature : kStartTemperature), count_(problem.drawings.size(), 0),
      where_(problem.drawings.size(), -1), weight_(problem.drawings.size(), 1) {
    uncovered_.reserve(problem.drawings.size());
}

void Walker::Load(std::span<const WheelMask> tickets) {
    std::fill(count_.begin(), count_.end(), std::uint16_t{0});
    std::fill(where_.begin(), where_.end(), -1);
    uncovered_.clear();
    for (std::size_t d = 0; d < count_.size(); ++d) AddUncovered(static_cast<std::int32_t>(d));
    tickets_.assign(tickets.begin(), tickets.end());
    covers_.resize(tickets_.size() * pr_.patterns.size());
    for (std::size_t i = 0; i < tickets_.size(); ++i) Cover(i);
    tabu_.assign(tickets_.size() * static_cast<std::size_t>(pr_.n), 0);
    words_ = (tickets_.size() + 63) / 64;
    holders_.assign(words_ * static_cast<std::size_t>(pr_.n), 0);
    nearest_.resize(words_ * 5);
    for (std::size_t i = 0; i < tickets_.size(); ++i) Hold(i, tickets_[i]);
    temperature_ = start_;
    if (budget_) Remember();
}

void Walker::Run(long work) {
    long done = 0;
    while (done < work && !uncovered_.empty()) {
        done +=
            (strategy_ == WheelSearchStrategy::Annealing ? AnnealingStep() : WeightedStep()) + removalWork_;
        removalWork_ = 0;
        if (budget_ && uncovered_.size() < foundUncovered_) Remember();
    }
}

void Walker::Remember() {
    found_ = tickets_;
    foundUncovered_ = uncovered_.size();
}

std::size_t Walker::Bytes() const {
    return count_.capacity() * sizeof(std::uint16_t) + where_.capacity() * sizeof(std::int32_t) +
           uncovered_.capacity() * sizeof(std::int32_t) + weight_.capacity() * sizeof(std::uint32_t) +
           tabu_.capacity() * sizeof(long) + covers_.capacity() * sizeof(std::int32_t) +
           (holders_.capacity() + nearest_.capacity()) * sizeof(std::uint64_t) +
           (tickets_.capacity() + found_.capacity()) * sizeof(WheelMask) + sizeof(*this);
}

void Walker::Adopt(std::span<const WheelMask> best) {
    // With a budget each walker keeps to its own path once started.
    if (!tickets_.empty() && (budget_ || Size() < static_cast<int>(best.size()))) return;
    Load(best);
    if (Size() > lowerBound_) RemoveLeastUseful();
}

template <typename F> void Walker::ForEachCovered(WheelMask ticket, F&& f, std::size_t patterns) const {
    Deposit inside, outside;
    inside.Build(ticket);
    outside.Build(pr_.all & ~ticket);
    for (std::size_t k = 0; k < patterns; ++k) {
        const CoverPattern& c = pr_.patterns[k];
        const WheelMask d = inside(c.inside) | outside(c.outside);
        f(d, pr_.rank[d]);
    }
}

template <typename F> void Walker::ForEachCovered(WheelMask ticket, F&& f) const {
    ForEachCovered(ticket, std::forward<F>(f), pr_.patterns.size());
}

void Walker::AddUncovered(std::int32_t d) {
    where_[static_cast<std::size_t>(d)] = static_cast<std::int32_t>(uncovered_.size());
    uncovered_.push_back(d);
}

void Walker::Increment(std::int32_t d) {
    if (count_[static_cast<std::size_t>(d)]++ != 0) return;
    const std::int32_t at = where_[static_cast<std::size_t>(d)];
    const std::int32_t last = uncovered_.back();
    uncovered_[static_cast<std::size_t>(at)] = last;
    where_[static_cast<std::size_t>(last)] = at;
    uncovered_.pop_back();
    where_[static_cast<std::size_t>(d)] = -1;
}

void Walker::Decrement(std::int32_t d) {
    if (--count_[static_cast<std::size_t>(d)] == 0) AddUncovered(d);
}

// The drawings ticket i hits g times, those hit exactly g times first, as kept in covers_.
std::span<const std::int32_t> Walker::Covers(std::size_t i, std::size_t patterns) const {
    return {covers_.data() + i * pr_.patterns.size(), patterns};
}

std::span<const std::int32_t> Walker::Covers(std::size_t i) const { return Covers(i, pr_.patterns.size()); }

void Walker::Cover(std::size_t i) {
    std::int32_t* row = covers_.data() + i * pr_.patterns.size();
    ForEachCovered(tickets_[i], [&](WheelMask, std::int32_t d) {
        *row++ = d;
        Increment(d);
    });
}

void Walker::Uncover(std::size_t i) {
    for (std::int32_t d : Covers(i)) Decrement(d);
}

void Walker::Replace(std::size_t i, WheelMask ticket) {
    Uncover(i);
    Release(i, tickets_[i] & ~ticket);
    Hold(i, ticket & ~tickets_[i]);
    tickets_[i] = ticket;
    Cover(i);
}

void Walker::Solved() {
    Remember();
    if (Size() > lowerBound_) RemoveLeastUseful();
}

// Drops the ticket whose drawings, those only it hits, weigh least (ties: a random one of
// them). The weights are what the weighted search has learnt about hard drawings; for the
// annealing they stay 1, so it drops the ticket that alone hits the fewest drawings.
void Walker::RemoveLeastUseful() {
    LeastOf<std::uint64_t> lightest(random_);
    std::size_t chosen = 0;
    removalWork_ += static_cast<long>(tickets_.size() * pr_.patterns.size());
    for (std::size_t i = 0; i < tickets_.size(); ++i) {
        std::uint64_t alone = 0;
        for (std::int32_t d : Covers(i))
            if (count_[static_cast<std::size_t>(d)] == 1) alone += weight_[static_cast<std::size_t>(d)];
        if (lightest.Offer(alone)) chosen = i;
    }
    Uncover(chosen);
    const std::size_t row = pr_.patterns.size();
    std::copy_n(covers_.begin() + static_cast<std::ptrdiff_t>((tickets_.size() - 1) * row), row,
                covers_.begin() + static_cast<std::ptrdiff_t>(chosen * row));
    covers_.resize((tickets_.size() - 1) * row);
    const auto n = static_cast<std::size_t>(pr_.n);
    std::copy_n(tabu_.begin() + static_cast<std::ptrdiff_t>((tickets_.size() - 1) * n), n,
                tabu_.begin() + static_cast<std::ptrdiff_t>(chosen * n));
    Release(chosen, tickets_[chosen]);
    if (chosen + 1 != tickets_.size()) {
        Release(tickets_.size() - 1, tickets_.back());
        Hold(chosen, tickets_.back());
    }
    tickets_[chosen] = tickets_.back();
    tickets_.pop_back();
    tabu_.resize(tickets_.size() * n);
    temperature_ = start_;
    // A ticket nobody needed leaves a smaller wheel at once.
    if (uncovered_.empty()) Solved();
}

// One move of the weighted search: a drawing nobody hits is picked, and of all single-number
// swaps that bring one of the tickets closest to it toward it, the one with the best change in
// weighted coverage is made, unless it would undo a recent change of that ticket. Then every
// drawing still uncovered weighs one more, so drawings that stay uncovered pull ever harder.
long Walker::WeightedStep() {
    ++step_;
    const WheelMask drawing = pr_.drawings[static_cast<std::size_t>(
        uncovered_[random_.Below(static_cast<std::uint32_t>(uncovered_.size()))])];
    Move best, bestTabu;
    bool found = false, foundTabu = false;
    std::uint32_t ties = 0, tiesTabu = 0;
    long work = static_cast<long>(tickets_.size() / 8);
    Nearest(drawing);
    for (std::size_t w = 0; w < words_; ++w)
        for (std::uint64_t bits = nearest_[w]; bits != 0; bits &= bits - 1) {
            const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            work += Evaluate(i, drawing, [&](const Move& m, bool tabu) {
                if (tabu)
                    Consider(m, bestTabu, foundTabu, tiesTabu);
                else
                    Consider(m, best, found, ties);
            });
        }
    const Move& chosen = found ? best : bestTabu;
    // No swap gains: the uncovered drawings weigh more until one does.
    if (chosen.score < 0) {
        RaiseWeights();
        return work + static_cast<long>(uncovered_.size());
    }
    if (chosen.score == 0) RaiseWeights();
    const auto row = chosen.ticket * static_cast<std::size_t>(pr_.n);
    const long until = step_ + kTabuBase + random_.Below(kTabuSpread);
    tabu_[row + static_cast<std::size_t>(std::countr_zero(chosen.out))] = until;
    tabu_[row + static_cast<std::size_t>(std::countr_zero(chosen.in))] = until;
    Replace(chosen.ticket, (tickets_[chosen.ticket] & ~chosen.out) | chosen.in);
    work += static_cast<long>(4 * pr_.patterns.size() + uncovered_.size());
    if (uncovered_.empty()) {
        Solved();
        return work;
    }
    return work;
}

void Walker::RaiseWeights() {
    bool heavy = false;
    for (std::int32_t d : uncovered_) heavy = ++weight_[static_cast<std::size_t>(d)] >= kWeightCap || heavy;
    if (heavy)
        for (auto& w : weight_) w = (w + 1) / 2;
}

void Walker::Consider(const Move& m, Move& best, bool& found, std::uint32_t& ties) {
    if (!found || m.score > best.score) {
        best = m;
        found = true;
        ties = 1;
    } else if (m.score == best.score && random_.Below(++ties) == 0) {
        best = m;
    }
}

// Scores every swap of a number of ticket i outside `drawing` for one of the drawing's: the
// weight of the uncovered drawings it would hit less the weight of those only ticket i hits
// that it would lose. Returns the work done.
template <typename F> long Walker::Evaluate(std::size_t i, WheelMask drawing, F&& consider) const {
    const WheelMask ticket = tickets_[i];
    std::array<WheelMask, kMaxPicksPerTicket> outs{}, ins{};
    std::size_t outCount = 0, inCount = 0;
    for (WheelMask rest = ticket & ~drawing; rest != 0; rest &= rest - 1)
        outs[outCount++] = rest & (~rest + 1);
    for (WheelMask rest = drawing & ~ticket; rest != 0; rest &= rest - 1) ins[inCount++] = rest & (~rest + 1);
    std::array<std::array<std::int64_t, kMaxPicksPerTicket>, kMaxPicksPerTicket> score{};
    // A drawing hit more than g times stays hit after one swap, so only those hit exactly g
    // times can be lost.
    for (std::int32_t r : Covers(i, pr_.justHit)) {
        if (count_[static_cast<std::size_t>(r)] != 1) continue;
        const WheelMask d = pr_.drawings[static_cast<std::size_t>(r)];
        const std::int64_t w = weight_[static_cast<std::size_t>(r)];
        for (std::size_t a = 0; a < outCount; ++a) {
            if ((outs[a] & d) == 0) continue;
            for (std::size_t b = 0; b < inCount; ++b)
                if ((ins[b] & d) == 0) score[a][b] -= w;
        }
    }
    for (std::int32_t r : uncovered_) {
        const WheelMask d = pr_.drawings[static_cast<std::size_t>(r)];
        if (Ones(ticket & d) != pr_.g - 1) continue;
        const std::int64_t w = weight_[static_cast<std::size_t>(r)];
        for (std::size_t a = 0; a < outCount; ++a) {
            if ((outs[a] & d) != 0) continue;
            for (std::size_t b = 0; b < inCount; ++b)
                if ((ins[b] & d) != 0) score[a][b] += w;
        }
    }
    const auto row = i * static_cast<std::size_t>(pr_.n);
    for (std::size_t a = 0; a < outCount; ++a) {
        const bool outTabu = tabu_[row + static_cast<std::size_t>(std::countr_zero(outs[a]))] > step_;
        for (std::size_t b = 0; b < inCount; ++b) {
            const bool tabu =
                outTabu || tabu_[row + static_cast<std::size_t>(std::countr_zero(ins[b]))] > step_;
            consider(Move{i, outs[a], ins[b], score[a][b]}, tabu);
        }
    }
    return static_cast<long>(2 * pr_.justHit + uncovered_.size() / 2);
}

// One move of the annealing: a drawing nobody hits is picked, one of the tickets closest to it
// swaps a number for one of the drawing's. The move is kept when it leaves no more drawings
// uncovered, or by the annealing chance. Returns the work done.
long Walker::AnnealingStep() {
    const WheelMask drawing = pr_.drawings[static_cast<std::size_t>(
        uncovered_[random_.Below(static_cast<std::uint32_t>(uncovered_.size()))])];
    const std::size_t chosen = NthNearest(random_.Below(Nearest(drawing)));
    const WheelMask old = tickets_[chosen];
    const WheelMask out =
        NthBit(old & ~drawing, random_.Below(static_cast<std::uint32_t>(CountOnes(old & ~drawing))));
    const WheelMask in =
        NthBit(drawing & ~old, random_.Below(static_cast<std::uint32_t>(CountOnes(drawing & ~old))));
    const WheelMask moved = (old & ~out) | in;
    const int delta = Lost(chosen, out, in) - Gained(moved);
    // Work is counted so that a round of the annealing takes about as long as one of the weighted
    // search: the threads of both wait for each other at every meeting.
    long work = static_cast<long>((tickets_.size() + pr_.justHit + GainWork()) / 2);
    temperature_ = std::max(kEndTemperature, temperature_ * kCooling);
    if (delta <= 0 || random_.Unit() < Acceptance(delta)) {
        Replace(chosen, moved);
        work += static_cast<long>(2 * pr_.patterns.size());
        if (uncovered_.empty()) Solved();
    }
    return work;
}

// exp(-delta / temperature), from the chance of keeping a move one drawing worse, which is only
// worked out again when the temperature has changed: on the floor, where most moves are made, it
// stays put.
double Walker::Acceptance(int delta) {
    if (temperature_ != acceptedAt_) {
        acceptedAt_ = temperature_;
        acceptOne_ = std::exp(-1 / temperature_);
    }
    double chance = acceptOne_;
    for (int d = 1; d < delta && chance > 1e-9; ++d) chance *= acceptOne_;
    return chance;
}

void Walker::Hold(std::size_t i, WheelMask numbers) {
    std::uint64_t* word = holders_.data() + i / 64;
    for (; numbers != 0; numbers &= numbers - 1)
        word[static_cast<std::size_t>(std::countr_zero(numbers)) * words_] |= std::uint64_t{1} << (i % 64);
}

void Walker::Release(std::size_t i, WheelMask numbers) {
    std::uint64_t* word = holders_.data() + i / 64;
    for (; numbers != 0; numbers &= numbers - 1)
        word[static_cast<std::size_t>(std::countr_zero(numbers)) * words_] &= ~(std::uint64_t{1} << (i % 64));
}

// Marks in nearest_ the tickets that share the most numbers with `drawing` and returns how many.
// The overlaps are added as binary counters a bit per ticket (four planes hold up to 15), then
// the planes are taken from the highest: wherever a higher bit is set somewhere, only the tickets
// with it stay.
std::uint32_t Walker::Nearest(WheelMask drawing) {
    std::uint64_t* mask = nearest_.data();
    std::uint64_t* planes = mask + words_;
    for (std::size_t w = 0; w < words_; ++w) {
        std::uint64_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
        for (WheelMask rest = drawing; rest != 0; rest &= rest - 1) {
            const std::uint64_t b = holders_[static_cast<std::size_t>(std::countr_zero(rest)) * words_ + w];
            const std::uint64_t k0 = c0 & b;
            c0 ^= b;
            const std::uint64_t k1 = c1 & k0;
            c1 ^= k0;
            c3 |= c2 & k1;
            c2 ^= k1;
        }
        planes[w] = c0;
        planes[words_ + w] = c1;
        planes[2 * words_ + w] = c2;
        planes[3 * words_ + w] = c3;
        // The tickets of this word, all of them but in the last word.
        const std::size_t from = w * 64, size = tickets_.size();
        mask[w] = size >= from + 64 ? ~std::uint64_t{0}
                  : size > from     ? (std::uint64_t{1} << (size - from)) - 1
                                    : 0;
    }
    for (std::size_t b = 4; b-- > 0;) {
        const std::uint64_t* plane = planes + b * words_;
        bool any = false;
        for (std::size_t w = 0; w < words_; ++w) any = any || (mask[w] & plane[w]) != 0;
        if (any)
            for (std::size_t w = 0; w < words_; ++w) mask[w] &= plane[w];
    }
    std::uint32_t count = 0;
    for (std::size_t w = 0; w < words_; ++w) count += static_cast<std::uint32_t>(CountOnes64(mask[w]));
    return count;
}

// The index of the k-th ticket (from 0, in ticket order) Nearest marked.
std::size_t Walker::NthNearest(std::uint32_t k) const {
    std::size_t w = 0;
    for (;; ++w) {
        const auto here = static_cast<std::uint32_t>(CountOnes64(nearest_[w]));
        if (k < here) break;
        k -= here;
    }
    std::uint64_t bits = nearest_[w];
    for (; k > 0; --k) bits &= bits - 1;
    return w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

// Drawings only ticket i hits that it would not after swapping `out` for `in`: those it hits
// exactly g times, with `out` among them and not `in`.
// The k-th drawing of a ticket's list comes from the k-th pattern, so which of them hold `out`
// and not `in` depends only on the places of the two numbers: the problem lists them.
int Walker::Lost(std::size_t i, WheelMask out, WheelMask in) const {
    const WheelMask ticket = tickets_[i];
    const auto outAt = static_cast<std::size_t>(Ones(ticket & (out - 1)));
    const auto inAt = static_cast<std::size_t>(Ones(pr_.all & ~ticket & (in - 1)));
    const std::int32_t* covers = covers_.data() + i * pr_.patterns.size();
    const std::size_t per = pr_.lostPerSwap;
    const std::uint16_t* k =
        pr_.lostBySwap.data() + (outAt * static_cast<std::size_t>(pr_.n - pr_.p) + inAt) * per;
    int lost = 0;
    for (std::size_t j = 0; j < per; ++j) lost += count_[static_cast<std::size_t>(covers[k[j]])] == 1;
    return lost;
}

// Drawings nobody hits that `moved` would. While few are uncovered it is quicker to test each of
// them than to spread the ticket over every drawing it hits.
int Walker::Gained(WheelMask moved) const {
    int gained = 0;
    if (UncoveredIsShort()) {
        for (std::int32_t r : uncovered_)
            gained += Ones(pr_.drawings[static_cast<std::size_t>(r)] & moved) >= pr_.g;
        return gained;
    }
    ForEachCovered(moved,
                   [&](WheelMask, std::int32_t r) { gained += count_[static_cast<std::size_t>(r)] == 0; });
    return gained;
}

bool Walker::UncoveredIsShort() const { return uncovered_.size() < 4 * pr_.patterns.size(); }

long Walker::GainWork() const {
    return static_cast<long>(UncoveredIsShort() ? uncovered_.size() / 4 : 2 * pr_.patterns.size());
}

} // namespace qv::optimiser
