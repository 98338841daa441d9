#include "wheeling/wheel_check.h"

#include "platform/bits.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qv {

namespace {

// Calls f on each k-subset of `mask`; stops when f returns false. Where k is more than half of
// the mask, the complements of the smaller subsets are walked instead.
template <typename F> bool ForEachSubsetOfSize(WheelMask mask, int k, F&& f) {
    const int m = CountOnes(mask);
    if (k < 0 || k > m) return true;
    const bool complement = k > m - k;
    const int size = complement ? m - k : k;
    std::array<WheelMask, 32> bits; // the first m are set below
    int c = 0;
    for (WheelMask rest = mask; rest != 0; rest &= rest - 1)
        bits[static_cast<std::size_t>(c++)] = rest & (~rest + 1);
    if (size == 0) return f(complement ? mask : WheelMask{0});
    const std::uint64_t end = std::uint64_t{1} << m;
    for (std::uint64_t pattern = (std::uint64_t{1} << size) - 1; pattern < end;) {
        WheelMask chosen = 0;
        for (std::uint64_t pick = pattern; pick != 0; pick &= pick - 1)
            chosen |= bits[static_cast<std::size_t>(std::countr_zero(pick))];
        if (!f(complement ? mask & ~chosen : chosen)) return false;
        const std::uint64_t low = pattern & (~pattern + 1);
        const std::uint64_t ripple = pattern + low;
        pattern = (((ripple ^ pattern) >> 2) >> std::countr_zero(low)) | ripple; // low is a power of 2
    }
    return true;
}

// The table passes below work on bytes below 128 (set sizes), eight of them to a 64-bit word
// for the three lowest positions, whose pairs lie inside one word.
constexpr std::uint64_t kByteLow = 0x0101010101010101u;
constexpr std::uint64_t kByteHigh = 0x8080808080808080u;
// The bytes whose index has position b clear, for b = 0, 1, 2.
constexpr std::array<std::uint64_t, 3> kClearAt{0x00ff00ff00ff00ffu, 0x0000ffff0000ffffu,
                                                0x00000000ffffffffu};
constexpr bool kWordPasses = std::endian::native == std::endian::little;

// The larger of each pair of bytes.
std::uint64_t ByteMax(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t pickB = ((((b | kByteHigh) - a) & kByteHigh) >> 7) * 0xff;
    return (b & pickB) | (a & ~pickB);
}
// Each byte less one, 0 staying 0.
std::uint64_t ByteLessOne(std::uint64_t x) { return x - ((((x | kByteHigh) - kByteLow) & kByteHigh) >> 7); }

std::uint8_t LessOne(std::uint8_t x) { return static_cast<std::uint8_t>(x - (x != 0)); }

template <typename F> void ForEachWord(std::vector<std::uint8_t>& table, F&& f) {
    for (std::size_t at = 0; at < table.size(); at += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, table.data() + at, 8);
        w = f(w);
        std::memcpy(table.data() + at, &w, 8);
    }
}

// Where table holds the sizes of some sets (0 elsewhere), gives every subset of them its size.
void GiveSubsetsTheirSize(std::vector<std::uint8_t>& table, int n) {
    int b = 0;
    if (kWordPasses && n >= 3) {
        ForEachWord(table, [](std::uint64_t w) {
            for (std::size_t k = 0; k < 3; ++k) w = ByteMax(w, ByteLessOne((w >> (8u << k)) & kClearAt[k]));
            return w;
        });
        b = 3;
    }
    for (; b < n; ++b) {
        const std::size_t bit = std::size_t{1} << b;
        for (std::size_t base = 0; base < table.size(); base += 2 * bit)
            for (std::size_t s = base; s < base + bit; ++s)
                table[s] = std::max(table[s], LessOne(table[s + bit]));
    }
}

// Gives each set the largest value of its subsets.
void GiveSetsTheirLargestSubset(std::vector<std::uint8_t>& table, int n) {
    int b = 0;
    if (kWordPasses && n >= 3) {
        ForEachWord(table, [](std::uint64_t w) {
            for (std::size_t k = 0; k < 3; ++k) w = ByteMax(w, (w << (8u << k)) & ~kClearAt[k]);
            return w;
        });
        b = 3;
    }
    for (; b < n; ++b) {
        const std::size_t bit = std::size_t{1} << b;
        for (std::size_t base = 0; base < table.size(); base += 2 * bit)
            for (std::size_t s = base; s < base + bit; ++s)
                table[s + bit] = std::max(table[s + bit], table[s]);
    }
}

WheelMask AllPositions(int n) { return n >= 32 ? ~WheelMask{0} : (WheelMask{1} << n) - 1; }

// One bit per subset of the positions 1..n: set for every g-subset inside some ticket. A set of
// positions is hit g times exactly when one of its own g-subsets is marked.
class SubsetsInTickets {
public:
    SubsetsInTickets(int n, int g, std::span<const WheelMask> tickets)
        : g_(g), marked_((std::size_t{1} << n) / 64 + 1, 0) {
        const WheelMask all = AllPositions(n);
        for (WheelMask ticket : tickets)
            ForEachSubsetOfSize(ticket & all, g, [&](WheelMask subset) {
                marked_[subset >> 6] |= std::uint64_t{1} << (subset & 63);
                return true;
            });
    }
    bool Hits(WheelMask drawing) const {
        return !ForEachSubsetOfSize(drawing, g_, [&](WheelMask subset) {
            return ((marked_[subset >> 6] >> (subset & 63)) & 1) == 0;
        });
    }

private:
    int g_;
    std::vector<std::uint64_t> marked_;
};

} // namespace

std::uint64_t Binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    k = std::min(k, n - k);
    std::uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return r;
}

bool CheckableWheel(int n, int p, int g) { return g >= 0 && g <= p && p <= n && n <= kMaxCheckedNumbers; }

GuaranteeCheck CheckGuarantee(int n, int p, int g, std::span<const WheelMask> tickets) {
    GuaranteeCheck result;
    if (!CheckableWheel(n, p, g)) return result;
    result.drawings = Binomial(n, p);
    const SubsetsInTickets inTicket(n, g, tickets);
    ForEachDrawing(n, p, [&](WheelMask drawing) {
        const bool hit = inTicket.Hits(drawing);
        if (!hit) result.firstUncovered = drawing;
        return hit;
    });
    result.holds = !result.firstUncovered;
    return result;
}

int WheelKind::KeyCount() const { return CountOnes(keys); }

bool CheckableKind(const WheelKind& k) {
    const int m = k.Condition();
    return CheckableWheel(k.numbers, k.picks, k.guarantee) && k.guarantee <= m && m <= k.picks &&
           (k.keys & ~AllPositions(k.numbers)) == 0 && k.KeyCount() < std::max(k.guarantee, 1);
}

WheelCover CheckKind(const WheelKind& kind, std::span<const WheelMask> tickets, bool stopAtFirst) {
    WheelCover result;
    if (!CheckableKind(kind)) return result;
    const int n = kind.numbers, m = kind.Condition();
    result.keysOnEveryTicket = std::all_of(tickets.begin(), tickets.end(),
                                           [&](WheelMask t) { return (t & kind.keys) == kind.keys; });
    result.sets = Binomial(n - kind.KeyCount(), m - kind.KeyCount());
    const SubsetsInTickets inTicket(n, kind.guarantee, tickets);
    ForEachDrawingWith(n, m, kind.keys, [&](WheelMask drawing) {
        if (inTicket.Hits(drawing)) {
            ++result.covered;
        } else if (!result.firstUncovered) {
            result.firstUncovered = drawing;
            return !stopAtFirst;
        }
        return true;
    });
    result.holds = result.keysOnEveryTicket && result.covered == result.sets;
    return result;
}

double HitDistribution::Percent(int hits) const {
    if (total == 0 || hits < 0 || hits > picks) return 0;
    return 100.0 * static_cast<double>(drawings[static_cast<std::size_t>(hits)]) / static_cast<double>(total);
}

std::vector<std::uint8_t> BestHitTable(int n, std::span<const WheelMask> tickets) {
    if (n < 0 || n > kMaxCheckedNumbers) return {};
    // best[S] ends as the most positions of S that one ticket holds: each ticket starts with its
    // size, every subset of a ticket is given its own size (a superset's less one), then each set
    // the largest such subset, one position at a time.
    std::vector<std::uint8_t> best(std::size_t{1} << n, 0);
    const WheelMask all = AllPositions(n);
    for (WheelMask ticket : tickets) best[ticket & all] = static_cast<std::uint8_t>(CountOnes(ticket & all));
    GiveSubsetsTheirSize(best, n);
    GiveSetsTheirLargestSubset(best, n);
    return best;
}

HitDistribution BestHitDistribution(int n, int p, std::span<const WheelMask> tickets) {
    HitDistribution result;
    if (!CheckableWheel(n, p, 0) || p > kMaxCheckedPicks) return result;
    result.picks = p;
    result.total = Binomial(n, p);
    const std::vector<std::uint8_t> best = BestHitTable(n, tickets);
    ForEachDrawing(n, p, [&](WheelMask drawing) {
        ++result.drawings[best[drawing]];
        return true;
    });
    return result;
}

WheelPositions TicketsAsPositions(std::span<const int> numbers, std::span<const std::vector<int>> tickets) {
    WheelPositions result;
    if (numbers.size() > static_cast<std::size_t>(kMaxCheckedNumbers)) {
        result.error = "more than " + std::to_string(kMaxCheckedNumbers) + " wheeled numbers";
        return result;
    }
    for (std::size_t i = 0; i < numbers.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (numbers[i] == numbers[j]) {
                result.error = "number " + std::to_string(numbers[i]) + " is wheeled twice";
                return result;
            }
    for (const std::vector<int>& ticket : tickets) {
        WheelMask mask = 0;
        for (int v : ticket) {
            const auto at = std::find(numbers.begin(), numbers.end(), v);
            if (at != numbers.end()) mask |= WheelMask{1} << (at - numbers.begin());
        }
        result.tickets.push_back(mask);
    }
    return result;
}

std::vector<int> NumbersAt(std::span<const int> numbers, WheelMask mask) {
    std::vector<int> out;
    for (std::size_t k = 0; k < numbers.size() && k < 32; ++k)
        if ((mask >> k) & 1) out.push_back(numbers[k]);
    return out;
}

} // namespace qv
