#pragma once
// What a ticket costs and what its hits pay: the prize tiers a player gives ("3=10,4=100,
// 5+1=50000,6=jackpot"), amounts kept in cents, and the prize of one ticket's main and pool hits.
// A tier that is a share of a pool nobody can know beforehand is carried as an unknown share,
// never as 0.
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

using Cents = std::int64_t;

// The largest amount a tier or a cost may name, in cents: far beyond any prize, and small enough
// that the sums over every drawing of a game never overflow.
constexpr Cents kMostAmount = 100'000'000'000; // one billion

struct PrizeTier {
    int hits = 0;                // main numbers hit
    std::optional<int> poolHits; // pool numbers hit; none: whatever the pool
    std::optional<Cents> amount; // none: a share of a pool ("jackpot"), unknown
};

// What one ticket, or a set of them, wins: the known amount and the unknown shares beside it.
struct Winnings {
    Cents known = 0;
    int shares = 0;

    Winnings& operator+=(const Winnings& other) {
        known += other.known;
        shares += other.shares;
        return *this;
    }
    bool Any() const { return known > 0 || shares > 0; }
    auto operator<=>(const Winnings&) const = default;
};

// "12", "2.5", "2.50": an amount in cents; none for anything else (signs, three decimals, huge).
std::optional<Cents> ReadAmount(std::string_view text);

// Cents as "12.50", "-7.00".
std::string AmountText(Cents cents);

// The winnings as "12.50", "12.50 plus 1 jackpot share", "0.00 plus 2 jackpot shares".
std::string WinningsText(const Winnings& w);

// Reads the tiers of `text` ("3=10,4=100,5+1=50000,0+1=4,6=jackpot") onto `tiers`; the fault in
// plain words, empty when all could be read. A tier given twice is a fault.
std::string ReadPrizeTiers(std::string_view text, std::vector<PrizeTier>& tiers);

// The tier that pays `hits` main and `poolHits` pool numbers: the one naming both when there is
// one, else the one of the main hits alone; null when none pays.
const PrizeTier* TierFor(std::span<const PrizeTier> tiers, int hits, int poolHits);

Winnings PrizeOf(std::span<const PrizeTier> tiers, int hits, int poolHits);

// Whether a tier names pool hits, so the pool numbers matter.
bool TiersUsePool(std::span<const PrizeTier> tiers);

// Whether a tier is an unknown share.
bool TiersHaveShares(std::span<const PrizeTier> tiers);

} // namespace qv
