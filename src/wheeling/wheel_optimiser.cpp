#include "wheeling/wheel_optimiser.h"

#include "wheeling/wheel_search.h"

#include <algorithm>
#include <barrier>
#include <bit>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace qv {

namespace {

constexpr std::string_view kSphereBound = "sphere bound";
constexpr std::string_view kExhaustedBound = "sphere bound raised: no smaller wheel exists";
constexpr std::string_view kFullWheelBound = "full wheel";

// Lookups one thread does between two meetings of the threads: a few milliseconds of work.
constexpr long kRoundWork = 1L << 19;

// ---- Lower bound ----------------------------------------------------------------------------

// The most numbers a drawing can take from tickets laid out as `regions` without hitting any
// ticket g times. regions[s] is the count of numbers in exactly the tickets of bit set s
// (s = 0: in none); k tickets. Numbers in one ticket only are taken greedily after the shared ones.
int MostAvoiding(const std::array<int, 16>& regions, int k, int g) {
    if (k < 1 || k > 3) return 0;
    int best = 0;
    std::array<int, 16> take{};
    // The regions shared by two or more tickets, enumerated; then each ticket's own region greedily.
    std::array<int, 16> shared{};
    int sharedCount = 0;
    for (int s = 1; s < (1 << k); ++s)
        if (std::popcount(static_cast<unsigned>(s)) >= 2) shared[static_cast<std::size_t>(sharedCount++)] = s;
    auto recurse = [&](auto&& self, int at) -> void {
        if (at == sharedCount) {
            int total = regions[0];
            for (int i = 0; i < k; ++i) {
                int used = 0;
                for (int j = 0; j < sharedCount; ++j) {
                    const int s = shared[static_cast<std::size_t>(j)];
                    if ((s >> i) & 1) used += take[static_cast<std::size_t>(s)];
                }
                if (used > g - 1) return;
                total += std::min(regions[static_cast<std::size_t>(1 << i)], g - 1 - used);
            }
            for (int j = 0; j < sharedCount; ++j)
                total += take[static_cast<std::size_t>(shared[static_cast<std::size_t>(j)])];
            best = std::max(best, total);
            return;
        }
        const int s = shared[static_cast<std::size_t>(at)];
        for (int c = 0; c <= std::min(regions[static_cast<std::size_t>(s)], g - 1); ++c) {
            take[static_cast<std::size_t>(s)] = c;
            self(self, at + 1);
        }
        take[static_cast<std::size_t>(s)] = 0;
    };
    recurse(recurse, 0);
    return best;
}

// Whether some wheel of k tickets (k <= 3) holds the guarantee: every layout of k tickets is a
// vector of region sizes, and a layout works when no drawing can avoid all tickets.
bool SomeWheelOfSize(int n, int p, int g, int k) {
    if (k < 1 || k > 3) return true;
    std::array<int, 16> regions{};
    bool found = false;
    const int cells = (1 << k) - 1;
    // Region sizes of the cells 1..cells, each ticket's cells summing to p, all of them at most n.
    auto recurse = [&](auto&& self, int cell) -> void {
        if (found) return;
        if (cell > cells) {
            int used = 0;
            for (int s = 1; s <= cells; ++s) used += regions[static_cast<std::size_t>(s)];
            for (int i = 0; i < k; ++i) {
                int size = 0;
                for (int s = 1; s <= cells; ++s)
                    if ((s >> i) & 1) size += regions[static_cast<std::size_t>(s)];
                if (size != p) return;
            }
            if (used > n) return;
            regions[0] = n - used;
            if (MostAvoiding(regions, k, g) < p) found = true;
            return;
        }
        for (int c = 0; c <= p; ++c) {
            regions[static_cast<std::size_t>(cell)] = c;
            bool over = false;
            for (int i = 0; i < k; ++i) {
                int size = 0;
                for (int s = 1; s <= cell; ++s)
                    if ((s >> i) & 1) size += regions[static_cast<std::size_t>(s)];
                over = over || size > p;
            }
            if (over) break;
            self(self, cell + 1);
        }
        regions[static_cast<std::size_t>(cell)] = 0;
    };
    recurse(recurse, 1);
    return found;
}

// The set bits of a mask, without a library call where the target has no instruction for it.
int Ones(WheelMask x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24);
}

// ---- Random numbers: the same sequence on every platform --------------------------------------

class Random {
public:
    explicit Random(std::uint64_t seed) {
        for (auto& s : state_) s = SplitMix(seed);
    }
    std::uint64_t Next() {
        const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = std::rotl(state_[3], 45);
        return result;
    }
    // Uniform in 0..bound-1.
    std::uint32_t Below(std::uint32_t bound) {
        return static_cast<std::uint32_t>(((Next() >> 32) * bound) >> 32);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::array<std::uint64_t, 4> state_{};
};

// ---- The problem tables, shared read-only by the threads ---------------------------------------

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

struct CoverPattern {
    std::uint32_t inside;  // numbers kept from the ticket, as a pattern over its p positions
    std::uint32_t outside; // numbers taken from the rest, over its n - p positions
};

struct Problem {
    Problem(int n_, int p_, int g_) : n(n_), p(p_), g(g_), all((WheelMask{1} << n_) - 1) {
        rank.assign(std::size_t{1} << n, -1);
        ForEachDrawing(n, p, [&](WheelMask d) {
            rank[d] = static_cast<std::int32_t>(drawings.size());
            drawings.push_back(d);
            return true;
        });
        for (int j = g; j <= p; ++j) {
            ForEachDrawing(p, j, [&](WheelMask inside) {
                ForEachDrawing(n - p, p - j, [&](WheelMask outside) {
                    patterns.push_back({inside, outside});
                    return true;
                });
                return true;
            });
            if (j == g) justHit = patterns.size();
        }
    }
    std::size_t Bytes() const {
        return rank.capacity() * sizeof(std::int32_t) + drawings.capacity() * sizeof(WheelMask) +
               patterns.capacity() * sizeof(CoverPattern);
    }

    int n, p, g;
    WheelMask all;
    std::vector<std::int32_t> rank; // drawing index of each p-subset, -1 for other sets
    std::vector<WheelMask> drawings;
    std::vector<CoverPattern> patterns; // one per drawing a ticket hits g times
    std::size_t justHit = 0;            // the first patterns, those of drawings hit exactly g times
};

// ---- One thread's search ------------------------------------------------------------------------

class Walker {
public:
    Walker(const Problem& problem, WheelSearchStrategy strategy, std::uint64_t seed, int lowerBound)
        : pr_(problem), strategy_(strategy), random_(seed), lowerBound_(lowerBound),
          count_(problem.drawings.size(), 0), where_(problem.drawings.size(), -1),
          weight_(problem.drawings.size(), 1) {
        uncovered_.reserve(problem.drawings.size());
    }

    void Load(std::span<const WheelMask> tickets) {
        std::fill(count_.begin(), count_.end(), std::uint16_t{0});
        std::fill(where_.begin(), where_.end(), -1);
        uncovered_.clear();
        for (std::size_t d = 0; d < count_.size(); ++d) AddUncovered(static_cast<std::int32_t>(d));
        tickets_.assign(tickets.begin(), tickets.end());
        covers_.resize(tickets_.size() * pr_.patterns.size());
        for (std::size_t i = 0; i < tickets_.size(); ++i) Cover(i);
        tabu_.assign(tickets_.size() * static_cast<std::size_t>(pr_.n), 0);
        temperature_ = kStartTemperature;
    }

    // Works until `work` lookups are done or the lower bound is reached.
    void Run(long work) {
        long done = 0;
        while (done < work && !uncovered_.empty()) {
            done += (strategy_ == WheelSearchStrategy::Annealing ? AnnealingStep() : WeightedStep()) +
                    removalWork_;
            removalWork_ = 0;
        }
    }

    int Size() const { return static_cast<int>(tickets_.size()); }
    int Uncovered() const { return static_cast<int>(uncovered_.size()); }
    const std::vector<WheelMask>& Found() const { return found_; }
    int FoundSize() const { return found_.empty() ? 1 << 30 : static_cast<int>(found_.size()); }
    std::size_t Bytes() const {
        return count_.capacity() * sizeof(std::uint16_t) + where_.capacity() * sizeof(std::int32_t) +
               uncovered_.capacity() * sizeof(std::int32_t) + weight_.capacity() * sizeof(std::uint32_t) +
               tabu_.capacity() * sizeof(long) + covers_.capacity() * sizeof(std::int32_t) +
               (tickets_.capacity() + found_.capacity()) * sizeof(WheelMask) + sizeof(*this);
    }

    // Takes up the smallest wheel known when this thread is not already below it.
    void Adopt(std::span<const WheelMask> best) {
        if (!tickets_.empty() && Size() < static_cast<int>(best.size())) return;
        Load(best);
        if (Size() > lowerBound_) RemoveLeastUseful();
    }

private:
    // Each new size starts warm (one more drawing uncovered is kept with chance 1/e) and cools to
    // a floor over about a hundred thousand moves, where the search keeps wandering on plateaus.
    static constexpr double kStartTemperature = 1.0;
    static constexpr double kEndTemperature = 0.3;
    static constexpr double kCooling = 0.99999;
    // A number taken into or out of a ticket stays there for a few moves.
    static constexpr std::uint32_t kTabuBase = 1;
    static constexpr std::uint32_t kTabuSpread = 4;
    // Weights are halved all together before they could overflow a move's score.
    static constexpr std::uint32_t kWeightCap = 1u << 24;

    struct Move {
        std::size_t ticket = 0;
        WheelMask out = 0, in = 0;
        std::int64_t score = 0;
    };

    template <typename F> void ForEachCovered(WheelMask ticket, F&& f, std::size_t patterns) const {
        Deposit inside, outside;
        inside.Build(ticket);
        outside.Build(pr_.all & ~ticket);
        for (std::size_t k = 0; k < patterns; ++k) {
            const CoverPattern& c = pr_.patterns[k];
            const WheelMask d = inside(c.inside) | outside(c.outside);
            f(d, pr_.rank[d]);
        }
    }
    template <typename F> void ForEachCovered(WheelMask ticket, F&& f) const {
        ForEachCovered(ticket, std::forward<F>(f), pr_.patterns.size());
    }

    void AddUncovered(std::int32_t d) {
        where_[static_cast<std::size_t>(d)] = static_cast<std::int32_t>(uncovered_.size());
        uncovered_.push_back(d);
    }
    void Increment(std::int32_t d) {
        if (count_[static_cast<std::size_t>(d)]++ != 0) return;
        const std::int32_t at = where_[static_cast<std::size_t>(d)];
        const std::int32_t last = uncovered_.back();
        uncovered_[static_cast<std::size_t>(at)] = last;
        where_[static_cast<std::size_t>(last)] = at;
        uncovered_.pop_back();
        where_[static_cast<std::size_t>(d)] = -1;
    }
    void Decrement(std::int32_t d) {
        if (--count_[static_cast<std::size_t>(d)] == 0) AddUncovered(d);
    }

    // The drawings ticket i hits g times, those hit exactly g times first, as kept in covers_.
    std::span<const std::int32_t> Covers(std::size_t i, std::size_t patterns) const {
        return {covers_.data() + i * pr_.patterns.size(), patterns};
    }
    std::span<const std::int32_t> Covers(std::size_t i) const { return Covers(i, pr_.patterns.size()); }

    void Cover(std::size_t i) {
        std::int32_t* row = covers_.data() + i * pr_.patterns.size();
        ForEachCovered(tickets_[i], [&](WheelMask, std::int32_t d) {
            *row++ = d;
            Increment(d);
        });
    }
    void Uncover(std::size_t i) {
        for (std::int32_t d : Covers(i)) Decrement(d);
    }

    void Replace(std::size_t i, WheelMask ticket) {
        Uncover(i);
        tickets_[i] = ticket;
        Cover(i);
    }

    void Solved() {
        found_ = tickets_;
        if (Size() > lowerBound_) RemoveLeastUseful();
    }

    // Drops the ticket whose drawings, those only it hits, weigh least (ties: a random one of
    // them). The weights are what the weighted search has learnt about hard drawings; for the
    // annealing they stay 1, so it drops the ticket that alone hits the fewest drawings.
    void RemoveLeastUseful() {
        std::uint64_t lightest = ~std::uint64_t{0};
        std::size_t chosen = 0;
        std::uint32_t ties = 0;
        removalWork_ += static_cast<long>(tickets_.size() * pr_.patterns.size());
        for (std::size_t i = 0; i < tickets_.size(); ++i) {
            std::uint64_t alone = 0;
            for (std::int32_t d : Covers(i))
                if (count_[static_cast<std::size_t>(d)] == 1) alone += weight_[static_cast<std::size_t>(d)];
            if (alone < lightest) {
                lightest = alone;
                chosen = i;
                ties = 1;
            } else if (alone == lightest && random_.Below(++ties) == 0) {
                chosen = i;
            }
        }
        Uncover(chosen);
        const std::size_t row = pr_.patterns.size();
        std::copy_n(covers_.begin() + static_cast<std::ptrdiff_t>((tickets_.size() - 1) * row), row,
                    covers_.begin() + static_cast<std::ptrdiff_t>(chosen * row));
        covers_.resize((tickets_.size() - 1) * row);
        const auto n = static_cast<std::size_t>(pr_.n);
        std::copy_n(tabu_.begin() + static_cast<std::ptrdiff_t>((tickets_.size() - 1) * n), n,
                    tabu_.begin() + static_cast<std::ptrdiff_t>(chosen * n));
        tickets_[chosen] = tickets_.back();
        tickets_.pop_back();
        tabu_.resize(tickets_.size() * n);
        temperature_ = kStartTemperature;
        // A ticket nobody needed leaves a smaller wheel at once.
        if (uncovered_.empty()) Solved();
    }

    // One move of the weighted search: a drawing nobody hits is picked, and of all single-number
    // swaps that bring one of the tickets closest to it toward it, the one with the best change in
    // weighted coverage is made, unless it would undo a recent change of that ticket. Then every
    // drawing still uncovered weighs one more, so drawings that stay uncovered pull ever harder.
    long WeightedStep() {
        ++step_;
        const WheelMask drawing = pr_.drawings[static_cast<std::size_t>(
            uncovered_[random_.Below(static_cast<std::uint32_t>(uncovered_.size()))])];
        int closest = 0;
        for (WheelMask t : tickets_) closest = std::max(closest, Ones(t & drawing));
        Move best, bestTabu;
        bool found = false, foundTabu = false;
        std::uint32_t ties = 0, tiesTabu = 0;
        long work = static_cast<long>(tickets_.size() / 8);
        for (std::size_t i = 0; i < tickets_.size(); ++i) {
            if (Ones(tickets_[i] & drawing) != closest) continue;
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

    void RaiseWeights() {
        bool heavy = false;
        for (std::int32_t d : uncovered_)
            heavy = ++weight_[static_cast<std::size_t>(d)] >= kWeightCap || heavy;
        if (heavy)
            for (auto& w : weight_) w = (w + 1) / 2;
    }

    void Consider(const Move& m, Move& best, bool& found, std::uint32_t& ties) {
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
    template <typename F> long Evaluate(std::size_t i, WheelMask drawing, F&& consider) const {
        const WheelMask ticket = tickets_[i];
        std::array<WheelMask, kMaxPicksPerTicket> outs{}, ins{};
        std::size_t outCount = 0, inCount = 0;
        for (WheelMask rest = ticket & ~drawing; rest != 0; rest &= rest - 1)
            outs[outCount++] = rest & (~rest + 1);
        for (WheelMask rest = drawing & ~ticket; rest != 0; rest &= rest - 1)
            ins[inCount++] = rest & (~rest + 1);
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
    long AnnealingStep() {
        const WheelMask drawing = pr_.drawings[static_cast<std::size_t>(
            uncovered_[random_.Below(static_cast<std::uint32_t>(uncovered_.size()))])];
        std::size_t chosen = 0;
        int closest = -1;
        std::uint32_t ties = 0;
        for (std::size_t i = 0; i < tickets_.size(); ++i) {
            const int overlap = Ones(tickets_[i] & drawing);
            if (overlap > closest) {
                closest = overlap;
                chosen = i;
                ties = 1;
            } else if (overlap == closest && random_.Below(++ties) == 0) {
                chosen = i;
            }
        }
        const WheelMask old = tickets_[chosen];
        const WheelMask out =
            NthBit(old & ~drawing, random_.Below(static_cast<std::uint32_t>(std::popcount(old & ~drawing))));
        const WheelMask in =
            NthBit(drawing & ~old, random_.Below(static_cast<std::uint32_t>(std::popcount(drawing & ~old))));
        const WheelMask moved = (old & ~out) | in;
        const int delta = Lost(old, moved) - Gained(moved);
        long work = static_cast<long>(tickets_.size() / 8 + 2 * pr_.patterns.size());
        temperature_ = std::max(kEndTemperature, temperature_ * kCooling);
        if (delta <= 0 || random_.Unit() < std::exp(-delta / temperature_)) {
            Replace(chosen, moved);
            work += static_cast<long>(2 * pr_.patterns.size());
            if (uncovered_.empty()) Solved();
        }
        return work;
    }

    static WheelMask NthBit(WheelMask mask, std::uint32_t k) {
        for (; k > 0; --k) mask &= mask - 1;
        return mask & (~mask + 1);
    }

    // Drawings only `old` hits that `moved` would not.
    int Lost(WheelMask old, WheelMask moved) const {
        int lost = 0;
        ForEachCovered(old, [&](WheelMask d, std::int32_t r) {
            lost += count_[static_cast<std::size_t>(r)] == 1 && Ones(d & moved) < pr_.g;
        });
        return lost;
    }
    // Drawings nobody hits that `moved` would.
    int Gained(WheelMask moved) const {
        int gained = 0;
        ForEachCovered(
            moved, [&](WheelMask, std::int32_t r) { gained += count_[static_cast<std::size_t>(r)] == 0; });
        return gained;
    }

    const Problem& pr_;
    const WheelSearchStrategy strategy_;
    Random random_;
    const int lowerBound_;
    double temperature_ = kStartTemperature;
    long removalWork_ = 0; // lookups spent choosing tickets to drop, counted into the round
    long step_ = 0;        // moves of the weighted search so far
    std::vector<WheelMask> tickets_;
    std::vector<WheelMask> found_;     // the smallest wheel this thread has completed
    std::vector<std::uint16_t> count_; // tickets hitting each drawing g times
    std::vector<std::int32_t> where_;  // index in uncovered_, -1 when hit
    std::vector<std::int32_t> uncovered_;
    std::vector<std::uint32_t> weight_; // raised while a drawing stays uncovered
    std::vector<std::int32_t> covers_;  // per ticket: the drawings it hits g times
    std::vector<long> tabu_;            // per ticket and number: the move until which it stays put
};

// ---- The threads and their meetings --------------------------------------------------------------

// In the mixed portfolio every fourth thread anneals, the others run the weighted search.
WheelSearchStrategy StrategyOf(WheelSearchStrategy chosen, int thread) {
    if (chosen != WheelSearchStrategy::Portfolio) return chosen;
    return thread % 4 == 3 ? WheelSearchStrategy::Annealing : WheelSearchStrategy::WeightedTabu;
}

class Portfolio {
public:
    Portfolio(int n, int p, int g, std::span<const WheelMask> start, const WheelLowerBound& bound,
              const WheelOptimiseSettings& settings)
        : problem_(n, p, g), bound_(bound), settings_(settings), best_(start.begin(), start.end()) {
        const int threads = settings.threads > 0
                                ? settings.threads
                                : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int i = 0; i < threads; ++i)
            walkers_.push_back(std::make_unique<Walker>(problem_, StrategyOf(settings.strategy, i),
                                                        settings.seed + static_cast<std::uint64_t>(i),
                                                        bound.tickets));
    }

    WheelOptimiseResult Run() {
        start_ = std::chrono::steady_clock::now();
        const auto meet = [this]() noexcept { Meet(); };
        std::barrier meeting(static_cast<std::ptrdiff_t>(walkers_.size()), meet);
        {
            std::vector<std::jthread> threads;
            for (auto& walker : walkers_)
                threads.emplace_back([this, &meeting, w = walker.get()] { Work(*w, meeting); });
        }
        WheelOptimiseResult result;
        result.tickets = best_;
        std::sort(result.tickets.begin(), result.tickets.end());
        result.lowerBound = bound_;
        result.provenOptimal = static_cast<int>(best_.size()) <= bound_.tickets;
        result.interrupted = interrupted_;
        result.elapsedSeconds = Elapsed();
        result.rounds = rounds_;
        result.threads = static_cast<int>(walkers_.size());
        result.memoryBytes = Bytes();
        return result;
    }

private:
    template <typename Barrier> void Work(Walker& walker, Barrier& meeting) {
        walker.Adopt(best_);
        while (!finished_) {
            walker.Run(kRoundWork);
            meeting.arrive_and_wait();
            if (!finished_) walker.Adopt(best_);
        }
    }

    // Between rounds, on one thread while the others wait: the smallest wheel in thread order is
    // checked exactly and taken; then the stop conditions.
    void Meet() {
        ++rounds_;
        for (const auto& walker : walkers_) {
            if (walker->FoundSize() >= static_cast<int>(best_.size())) continue;
            if (CheckGuarantee(problem_.n, problem_.p, problem_.g, walker->Found()).holds)
                best_ = walker->Found();
        }
        const double elapsed = Elapsed();
        interrupted_ = settings_.stop && settings_.stop->load();
        const int size = static_cast<int>(best_.size());
        finished_ = interrupted_ || size <= bound_.tickets || size <= settings_.goalTickets ||
                    (settings_.maxRounds > 0 && rounds_ >= settings_.maxRounds) ||
                    (settings_.seconds > 0 && elapsed >= settings_.seconds);
        if (settings_.progress && (finished_ || elapsed - lastProgress_ >= settings_.progressEverySeconds)) {
            lastProgress_ = elapsed;
            int searching = static_cast<int>(best_.size());
            for (const auto& walker : walkers_) searching = std::min(searching, walker->Size());
            settings_.progress({elapsed, searching, static_cast<int>(best_.size()), rounds_});
        }
    }

    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    std::size_t Bytes() const {
        std::size_t bytes = problem_.Bytes() + (std::size_t{1} << problem_.n) / 8;
        for (const auto& walker : walkers_) bytes += walker->Bytes();
        return bytes;
    }

    const Problem problem_;
    const WheelLowerBound bound_;
    const WheelOptimiseSettings& settings_;
    std::vector<std::unique_ptr<Walker>> walkers_;
    std::vector<WheelMask> best_;
    std::chrono::steady_clock::time_point start_;
    long rounds_ = 0;
    double lastProgress_ = 0;
    bool finished_ = false;
    bool interrupted_ = false;
};

WheelOptimiseResult Refused(std::string error) {
    WheelOptimiseResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

std::uint64_t DrawingsOneTicketCovers(int n, int p, int g) {
    std::uint64_t covered = 0;
    for (int j = std::max(g, 0); j <= p; ++j) covered += Binomial(p, j) * Binomial(n - p, p - j);
    return covered;
}

WheelLowerBound WheelTicketLowerBound(int n, int p, int g) {
    if (g == p) return {static_cast<int>(Binomial(n, p)), kFullWheelBound};
    const std::uint64_t drawings = Binomial(n, p), each = DrawingsOneTicketCovers(n, p, g);
    WheelLowerBound bound{static_cast<int>((drawings + each - 1) / each), kSphereBound};
    while (bound.tickets <= 3 && !SomeWheelOfSize(n, p, g, bound.tickets))
        bound = {bound.tickets + 1, kExhaustedBound};
    return bound;
}

std::vector<WheelMask> GeneratorWheel(int n, int p, int g) {
    WheelSettings settings;
    for (int k = 1; k <= n && k <= kMaxWheelNumbers; ++k)
        settings.wheelNumbers[k] = static_cast<std::uint8_t>(k);
    const WheelSearchResult search = WheelSearch(n, p, g, WheelDigits(settings), nullptr, nullptr);
    std::vector<WheelMask> tickets;
    std::size_t at = 0;
    while (at < search.text.size()) {
        const std::size_t end = std::min(search.text.find("\r\n", at), search.text.size());
        const std::string_view line(search.text.data() + at, end - at);
        at = end + 2;
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos) continue;
        WheelMask mask = 0;
        for (std::size_t i = colon + 2; i + 3 <= line.size(); i += 3) {
            int v = 0;
            for (std::size_t c = i; c < i + 3; ++c)
                if (line[c] >= '0' && line[c] <= '9') v = v * 10 + (line[c] - '0');
            if (v >= 1 && v <= n) mask |= WheelMask{1} << (v - 1);
        }
        tickets.push_back(mask);
    }
    return tickets;
}

std::string TicketLines(std::span<const int> numbers, std::span<const WheelMask> tickets) {
    std::string text;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        text += std::to_string(t + 1);
        text += ": ";
        std::vector<int> picked = NumbersAt(numbers, tickets[t]);
        std::sort(picked.begin(), picked.end());
        for (int v : picked) {
            const std::string s = std::to_string(v);
            text.append(s.size() < 3 ? 3 - s.size() : 0, ' ');
            text += s;
        }
        text += "\r\n";
    }
    return text;
}

bool OptimisableWheel(int n, int p, int g) {
    return p >= 1 && p < n && n <= kMaxWheelNumbers && p <= kMaxPicksPerTicket && g >= 0 && g <= p;
}

WheelOptimiseResult OptimiseWheel(int n, int p, int g, const WheelOptimiseSettings& settings) {
    if (!OptimisableWheel(n, p, g)) return Refused("no wheel of these parameters can be optimised");
    const std::vector<WheelMask> plain = GeneratorWheel(n, p, g);
    return OptimiseWheel(n, p, g, plain, settings);
}

WheelOptimiseResult OptimiseWheel(int n, int p, int g, std::span<const WheelMask> start,
                                  const WheelOptimiseSettings& settings) {
    if (!OptimisableWheel(n, p, g)) return Refused("no wheel of these parameters can be optimised");
    if (!CheckGuarantee(n, p, g, start).holds)
        return Refused("the starting wheel does not hold the guarantee");
    const WheelLowerBound bound = WheelTicketLowerBound(n, p, g);
    WheelOptimiseResult result;
    if (static_cast<int>(start.size()) <= bound.tickets || g == p) {
        result.tickets.assign(start.begin(), start.end());
        std::sort(result.tickets.begin(), result.tickets.end());
        result.lowerBound = bound;
        result.provenOptimal = static_cast<int>(start.size()) <= bound.tickets;
    } else {
        auto portfolio = std::make_unique<Portfolio>(n, p, g, start, bound, settings);
        result = portfolio->Run();
    }
    result.plainTickets = static_cast<int>(start.size());
    return result;
}

} // namespace qv
