#include "wheeling/wheel_lower_bound.h"

#include "platform/bits.h"
#include "wheeling/wheel_check.h"

#include <algorithm>
#include <array>
#include <bit>

namespace qv {

namespace {

constexpr std::string_view kSphereBound = "sphere bound";
constexpr std::string_view kExhaustedBound = "sphere bound raised: no smaller wheel exists";
constexpr std::string_view kFullWheelBound = "full wheel";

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
        if (CountOnes(static_cast<std::uint32_t>(s)) >= 2)
            shared[static_cast<std::size_t>(sharedCount++)] = s;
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

} // namespace qv
