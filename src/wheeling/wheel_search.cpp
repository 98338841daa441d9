#include "wheeling/wheel_search.h"

#include "platform/bits.h"
#include "wheeling/seed_wheels.h"
#include "wheeling/ticket_lines.h"
#include "wheeling/wheeling_texts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>

namespace qv {

// Works in place: n never passes k, so each write lands on a slot already read. Slots holding 0,
// 7, 0, 9 become 7, 9, 0, 0 and the result is 2. Index 0 is left alone.
int CompactWheelNumbers(WheelSettings& wheel) {
    int n = 0;
    for (int k = 1; k <= kMaxWheelNumbers; ++k) {
        const std::uint8_t v = wheel.wheelNumbers[k];
        if (v != 0) wheel.wheelNumbers[++n] = v;
    }
    for (int k = n + 1; k <= kMaxWheelNumbers; ++k) wheel.wheelNumbers[k] = 0;
    return n;
}

std::string WheelDigits(const WheelSettings& wheel) {
    std::string digits;
    for (int k = 1; k <= kMaxWheelNumbers; ++k) {
        // The remainder keeps every slot exactly two characters wide, which ReadNumbers relies on
        // when it looks for slot k at offset 2k.
        const int v = wheel.wheelNumbers[k] % 100;
        digits += static_cast<char>('0' + v / 10);
        digits += static_cast<char>('0' + v % 10);
    }
    return digits;
}

// n equal to p is refused here, although WheelSearch itself accepts it.
WheelRefusal RefuseWheel(int n, int p, int g) {
    if (n <= p) return WheelRefusal::MoreNumbersOrFewerPicks;
    if (p < g) return WheelRefusal::LowerGuarantee;
    return WheelRefusal::None;
}

std::string_view RefusalText(WheelRefusal refusal) {
    switch (refusal) {
    case WheelRefusal::MoreNumbersOrFewerPicks: return text::kMoreNumbersOrFewerPicks;
    case WheelRefusal::LowerGuarantee: return text::kLowerGuarantee;
    case WheelRefusal::None: break;
    }
    return {};
}

std::string WheelSearchText(const WheelSearchResult& result) {
    std::string text = TicketLines(result.numbers, result.tickets);
    if (result.storeFull) {
        text.append(text::kTicketStoreFull);
        text.append("\r\n");
    }
    if (!result.completed) return text;
    text.append("\r\n");
    if (result.fullWheel) return text;
    text.append(text::kTotal);
    text.append(std::to_string(result.candidates));
    text.append(text::kCombinationsChecked);
    text.append("\r\n");
    return text;
}

std::string WheelReportText(int n, int p, int g, const WheelSearchResult& result) {
    return WheelHeading(n, p, g) + "\r\n\r\n" + WheelSearchText(result);
}

std::string WheelHeading(int n, int p, int g) {
    std::string line(text::kWheelHeading);
    line += std::to_string(n);
    line += text::kNumbersToPick;
    line += std::to_string(p);
    line += text::kGuaranteeIs;
    line += std::to_string(g);
    return line;
}

namespace {

// Parameter sets whose search leaves the mirror out. The table decides the tickets of wheel.lot
// for these sets, so it stays as the generator has always had it; beside each entry, what leaving
// the mirror out does to the wheel of the numbers 1..n (tickets without the mirror, with it).
struct MirrorException {
    int picks;
    int guarantee; // kAnyGuarantee: every guarantee
    int fewestNumbers, mostNumbers;
    std::string_view reason;
};

constexpr int kAnyGuarantee = -1;
constexpr int kNoFewest = std::numeric_limits<int>::min();
constexpr int kNoMost = std::numeric_limits<int>::max();

constexpr MirrorException kMirrorExceptions[] = {
    {6, kAnyGuarantee, kNoFewest, 9,
     "up to 9 numbers the mirror gains nothing: the same tickets, as many in another order (8 "
     "numbers guarantee 5, 9 numbers guarantee 4), or one ticket more (9 numbers guarantee 5: 8 "
     "without, 9 with)"},
    {6, 5, 15, kNoMost,
     "smaller for 18 numbers (756 without, 889 with) and 17 (588, 623), as large for 16 (504); "
     "larger for 15 (315, 291), but that is the wheel the generator has always written"},
    {5, 4, 12, 12, "one ticket fewer: 54 without, 55 with"},
    {5, 4, 17, kNoMost,
     "larger (308 without, 306 with for 17 numbers; 364, 359 for 18), but these are the wheels "
     "the generator has always written"},
    {5, 3, 16, 16, "four tickets fewer: 34 without, 38 with"},
    {4, 4, 16, 16,
     "no effect: with the guarantee equal to the picks every combination is a ticket and the "
     "mirror is never tried"},
};

} // namespace

bool UsesMirror(int n, int p, int g) {
    return std::none_of(std::begin(kMirrorExceptions), std::end(kMirrorExceptions),
                        [&](const MirrorException& e) {
                            return e.picks == p && (e.guarantee == kAnyGuarantee || e.guarantee == g) &&
                                   n >= e.fewestNumbers && n <= e.mostNumbers;
                        });
}

namespace {

// A set of positions of the number list: bit b stands for position b + 1.
using Positions = std::uint32_t;
using Ticket = std::array<std::uint8_t, kMaxPicksPerTicket>;

// An accepted ticket: its line formatted and handed to the screen.
constexpr long kAcceptWork = 64;

// The k-subsets of the indices 0..p-1 of a candidate's positions, k the smaller of g and p - g:
// a g-subset is either such a subset or what such a subset leaves of the candidate.
class SubsetPatterns {
public:
    SubsetPatterns(int p, int g) : direct_(g <= p - g) {
        const int k = std::min(g, p - g);
        for (unsigned pattern = 0; pattern < (1u << p); ++pattern)
            if (CountOnes(pattern) == k)
                patterns_[static_cast<std::size_t>(count_++)] = static_cast<std::uint16_t>(pattern);
    }
    int count() const { return count_; }

    // Calls f on each g-subset of `positions` (p positions); stops when f returns true.
    template <typename F> bool Any(Positions positions, F&& f) const {
        // Lists the set positions from lowest to highest, so bit i of a pattern picks the i-th
        // lowest position whatever the positions are.
        std::array<Positions, kMaxPicksPerTicket> bits{};
        int c = 0;
        for (Positions rest = positions; rest != 0; rest &= rest - 1)
            bits[static_cast<std::size_t>(c++)] = rest & (~rest + 1);
        for (int j = 0; j < count_; ++j) {
            Positions chosen = 0;
            for (unsigned pick = patterns_[static_cast<std::size_t>(j)]; pick != 0; pick &= pick - 1)
                chosen |= bits[static_cast<std::size_t>(std::countr_zero(pick))];
            // With p 3, g 2 and positions {1, 3, 4}, the pattern for index 0 chooses position 1,
            // and the complement within the candidate is the pair {3, 4}.
            if (f(direct_ ? chosen : positions & ~chosen)) return true;
        }
        return false;
    }

private:
    bool direct_;
    int count_ = 0;
    std::array<std::uint16_t, 126> patterns_{}; // C(9, 4) at most
};

class Searcher {
public:
    Searcher(int n, int p, int g, std::string_view digits, const WheelLineSink& onLine,
             const WheelStopPoll& stopRequested, const WheelSearchOptions& options)
        : n_(n), p_(p), g_(g), fullWheel_(g == p), useMirror_(UsesMirror(n, p, g)), patterns_(p, g),
          capacity_(std::clamp(options.storeCapacity, 0, kTicketStoreCapacity)), onLine_(onLine),
          stopRequested_(stopRequested) {
        ReadNumbers(digits);
        result_.numbers.assign(nums_.begin(), nums_.begin() + n);
        result_.fullWheel = fullWheel_;
        way_ = HasRepeat() ? CoverCheck::PairCount : options.check;
        keepBitmap_ = way_ == CoverCheck::Fastest || way_ == CoverCheck::SubsetBitmap;
    }

    WheelSearchResult Run() {
        // Seeding fails only on a full store, and then there is no room left to enumerate for.
        if (SeedFromTable()) Enumerate();
        Finish();
        result_.stored = stored_;
        return std::move(result_);
    }

private:
    // Each value ends up in 0..99, which keeps it a valid index for the 100-entry tables. A
    // non-digit counts as 0, and slots beyond the end of a short string stay 0.
    void ReadNumbers(std::string_view digits) {
        for (int k = 0; k < kMaxWheelNumbers; ++k) {
            const std::size_t at = static_cast<std::size_t>(2 * k);
            int v = 0;
            for (std::size_t d = at; d < at + 2 && d < digits.size(); ++d)
                v = v * 10 + (digits[d] >= '0' && digits[d] <= '9' ? digits[d] - '0' : 0);
            nums_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v);
        }
    }

    // Zeros are compared like other values, so two empty slots among the first n count as a
    // repeat.
    bool HasRepeat() const {
        std::array<bool, 100> seen{};
        for (int k = 0; k < n_; ++k) {
            const std::size_t v = nums_[static_cast<std::size_t>(k)];
            if (seen[v]) return true;
            seen[v] = true;
        }
        return false;
    }

    // The built-in wheel, if the parameters have one; false when the store could not take it.
    bool SeedFromTable() {
        // Rows hold 1-based positions. They are accepted without a cover test and do not add to
        // the candidate count.
        for (const SeedRow& row : SeedWheel(n_, p_, g_)) {
            Positions positions = 0;
            for (std::uint8_t x : row) positions |= Positions{1} << (x - 1);
            if (!Accept(positions)) return false;
        }
        return true;
    }

    // Every combination of p positions, the left-out positions e[1..m] in ascending
    // lexicographic order; e[0] = 0 is the guard.
    void Enumerate() {
        const int m = n_ - p_;
        std::array<int, kMaxWheelNumbers + 1> e{};
        // The first candidate leaves out the lowest m positions: for n 5 and p 3 that is {1, 2},
        // giving the ticket {3, 4, 5}.
        for (int j = 0; j <= m; ++j) e[static_cast<std::size_t>(j)] = j;
        const Positions all = (Positions{1} << n_) - 1;
        for (;;) {
            ++result_.candidates;
            Positions leftOut = 0;
            for (int j = 1; j <= m; ++j) leftOut |= Positions{1} << (e[static_cast<std::size_t>(j)] - 1);
            if (!TryCandidate(all & ~leftOut)) return;
            // The increment makes sure polls still come round when the cover tests charge nothing,
            // as for a mask scan of fewer than four tickets.
            if (++work_ >= kWheelPollWork) {
                work_ = 0;
                if (stopRequested_ && stopRequested_()) {
                    result_.interrupted = true;
                    return;
                }
            }
            // Entry i can rise no higher than i + p. With n 5 and p 3, after {1, 5} the second
            // entry is at its limit, so the first becomes 2 and the second restarts at 3. Reaching
            // the guard means every combination has been seen.
            int i = m;
            while (i > 0 && e[static_cast<std::size_t>(i)] == i + p_) --i;
            if (i == 0) return;
            ++e[static_cast<std::size_t>(i)];
            for (int j = i + 1; j <= m; ++j)
                e[static_cast<std::size_t>(j)] = e[static_cast<std::size_t>(j - 1)] + 1;
        }
    }

    // False when the search has to end (the store is full).
    bool TryCandidate(Positions candidate) {
        if (!fullWheel_ && Covered(candidate)) return true;
        if (!Accept(candidate)) return false;
        // In a full wheel the mirror turns up in the enumeration anyway and would be written
        // twice.
        if (fullWheel_ || !useMirror_) return true;
        const Positions mirror = Mirror(candidate);
        // Tested after the candidate is stored, so a candidate that is its own mirror, or shares g
        // positions with it, is not written again.
        if (Covered(mirror)) return true;
        return Accept(mirror);
    }

    // The candidate at the mirror positions n + 1 - x: the numbers of the reversed list.
    Positions Mirror(Positions positions) const {
        Positions mirrored = 0;
        // With n 10, position 2 is bit 1 and moves to bit 8, which is position 9.
        for (Positions rest = positions; rest != 0; rest &= rest - 1)
            mirrored |= Positions{1} << (n_ - 1 - std::countr_zero(rest));
        return mirrored;
    }

    int Gather(Positions positions, Ticket& out) const {
        int c = 0;
        for (Positions rest = positions; rest != 0; rest &= rest - 1)
            out[static_cast<std::size_t>(c++)] = nums_[static_cast<std::size_t>(std::countr_zero(rest))];
        return c;
    }

    bool Covered(Positions candidate) {
        switch (way_) {
        case CoverCheck::PairCount: return CoveredByPairCount(candidate);
        case CoverCheck::TicketMasks: return CoveredByMasks(candidate);
        case CoverCheck::SubsetBitmap: return CoveredBySubsets(candidate);
        case CoverCheck::Fastest: break;
        }
        // A mask scan costs up to one step per stored ticket, a bitmap test up to one probe per
        // pattern. For p 6 and g 3 there are 20 patterns, so the bitmap takes over from the 21st
        // stored ticket.
        return stored_ <= patterns_.count() ? CoveredByMasks(candidate) : CoveredBySubsets(candidate);
    }

    // Equal (ticket number, candidate number) pairs: for each ticket number, how many candidate
    // numbers equal it. Exact whether or not the list repeats a number.
    bool CoveredByPairCount(Positions candidate) {
        Ticket numbers{};
        const int c = Gather(candidate, numbers);
        for (int i = 0; i < c; ++i) ++numberCount_[numbers[static_cast<std::size_t>(i)]];
        bool covered = false;
        int s = 0;
        for (; s < stored_ && !covered; ++s) {
            const Ticket& t = store_[static_cast<std::size_t>(s)];
            int pairs = 0;
            // A number held twice by both ticket and candidate adds four pairs.
            for (int i = 0; i < p_; ++i) pairs += numberCount_[t[static_cast<std::size_t>(i)]];
            covered = pairs >= g_;
        }
        // Resets only the counters touched above; the next call depends on finding all of them at
        // zero.
        for (int i = 0; i < c; ++i) numberCount_[numbers[static_cast<std::size_t>(i)]] = 0;
        work_ += s;
        return covered;
    }

    bool CoveredByMasks(Positions candidate) {
        int s = 0;
        bool covered = false;
        for (; s < stored_ && !covered; ++s)
            covered = CountOnes(storedPositions_[static_cast<std::size_t>(s)] & candidate) >= g_;
        work_ += s / 4;
        return covered;
    }

    // Two position sets overlap in at least g places exactly when they share a g-subset, so this
    // agrees with the mask scan as long as every stored ticket has been marked.
    bool CoveredBySubsets(Positions candidate) {
        long probes = 0;
        const bool covered = patterns_.Any(candidate, [&](Positions subset) {
            ++probes;
            // The subset mask is itself the bit index: positions 1 and 8 give 129, which is word
            // 2, bit 1.
            return (subsetBitmap_[subset >> 6] >> (subset & 63)) & 1;
        });
        work_ += probes;
        return covered;
    }

    void MarkSubsets(Positions ticket) {
        // Returning false makes Any visit every subset instead of stopping at the first.
        patterns_.Any(ticket, [&](Positions subset) {
            subsetBitmap_[subset >> 6] |= std::uint64_t{1} << (subset & 63);
            return false;
        });
        work_ += patterns_.count();
    }

    // Takes the candidate as the next ticket and keeps it for the cover test; false when the
    // store is full.
    bool Accept(Positions candidate) {
        Ticket numbers{};
        const int c = Gather(candidate, numbers);
        std::sort(numbers.begin(), numbers.begin() + c);
        if (!fullWheel_) {
            if (stored_ >= capacity_) {
                result_.storeFull = true;
                if (onLine_) onLine_(text::kTicketStoreFull);
                return false;
            }
            store_[static_cast<std::size_t>(stored_)] = numbers;
            storedPositions_[static_cast<std::size_t>(stored_)] = candidate;
            ++stored_;
            if (keepBitmap_) MarkSubsets(candidate);
        }
        result_.tickets.push_back(candidate);
        if (onLine_) ShowTicket(numbers, c);
        work_ += kAcceptWork;
        return true;
    }

    // The line of the ticket just taken, for the screen as the search goes.
    void ShowTicket(const Ticket& numbers, int c) {
        std::array<int, kMaxPicksPerTicket> values{};
        std::copy_n(numbers.begin(), c, values.begin());
        line_.clear();
        AppendTicketLine(line_, static_cast<long>(result_.tickets.size()),
                         std::span<const int>(values.data(), static_cast<std::size_t>(c)));
        onLine_(line_);
    }

    void Finish() { result_.completed = !result_.interrupted && !result_.storeFull; }

    const int n_, p_, g_;
    const bool fullWheel_, useMirror_;
    const SubsetPatterns patterns_;
    const int capacity_;
    const WheelLineSink& onLine_;
    const WheelStopPoll& stopRequested_;
    CoverCheck way_ = CoverCheck::Fastest;
    bool keepBitmap_ = false;

    std::array<std::uint8_t, kMaxWheelNumbers> nums_{}; // index 0 is position 1
    std::array<Ticket, kTicketStoreCapacity> store_{};
    std::array<Positions, kTicketStoreCapacity> storedPositions_{};
    int stored_ = 0;
    // Every g-subset of the kept tickets' positions, one bit per subset of the 18 positions.
    std::array<std::uint64_t, (1u << kMaxWheelNumbers) / 64> subsetBitmap_{};
    std::array<std::uint8_t, 100> numberCount_{};
    long work_ = 0;    // cover look-ups since the last stop poll
    std::string line_; // the ticket line handed to the screen
    WheelSearchResult result_;
};

// These limits keep every index within the fixed arrays, the pattern table and the 18-bit subset
// bitmap.
bool ValidParameters(int n, int p, int g) {
    return n >= 0 && n <= kMaxWheelNumbers && p >= 0 && p <= std::min(n, kMaxPicksPerTicket) && g >= 0 &&
           g <= p;
}

} // namespace

WheelSearchResult WheelSearch(int n, int p, int g, std::string_view digits, const WheelLineSink& onLine,
                              const WheelStopPoll& stopRequested, const WheelSearchOptions& options) {
    if (!ValidParameters(n, p, g)) return {};
    // On the heap because the store, masks and bitmap together take over 100 KB.
    auto searcher = std::make_unique<Searcher>(n, p, g, digits, onLine, stopRequested, options);
    return searcher->Run();
}

} // namespace qv
