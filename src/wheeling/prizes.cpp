/*
 * Turns a player's list of prize tiers into records and prices a ticket's hits against them.
 * Reading runs from the comma-separated list to single tiers, and from there to their hits and
 * amounts; an error comes back as text, with empty text meaning success. Looking up a prize then
 * searches the tiers read, where a missing pool count matches whatever the pool and a missing
 * amount counts as one unknown share. Nothing is kept between calls: the caller owns the tier
 * list.
 */
#include "wheeling/prizes.h"

#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

constexpr std::string_view kShareWord = "jackpot";

// "5+1": the main hits and the pool hits of a tier.
bool ReadTierHits(std::string_view text, PrizeTier& tier) {
    const std::size_t plus = text.find('+');
    // Without a plus the pool count stays unset, which is not the same as zero: "5" pays whatever
    // the pool, "5+0" only when no pool number is hit.
    if (plus == std::string_view::npos) return ParseWhole(Trim(text), tier.hits) && tier.hits >= 0;
    int pool = 0;
    if (!ParseWhole(Trim(text.substr(0, plus)), tier.hits) ||
        !ParseWhole(Trim(text.substr(plus + 1)), pool) || tier.hits < 0 || pool < 0)
        return false;
    tier.poolHits = pool;
    return true;
}

bool SameHits(const PrizeTier& a, const PrizeTier& b) { return a.hits == b.hits && a.poolHits == b.poolHits; }

std::string TierName(const PrizeTier& t) {
    std::string name = std::to_string(t.hits);
    if (t.poolHits) name.append(1, '+').append(std::to_string(*t.poolHits));
    return name;
}

std::string ReadOneTier(std::string_view text, std::vector<PrizeTier>& tiers) {
    const std::string quoted = std::string(1, '"').append(text).append(1, '"');
    const std::size_t equals = text.find('=');
    PrizeTier tier;
    if (equals == std::string_view::npos || !ReadTierHits(text.substr(0, equals), tier))
        return quoted + ": give a tier as hits=amount, such as 3=10 or 5+1=50000";
    const std::string_view value = Trim(text.substr(equals + 1));
    if (Lower(value) != kShareWord) {
        tier.amount = ReadAmount(value);
        if (!tier.amount)
            return quoted + ": the amount is no sum of money (such as 10 or 2.50) nor \"jackpot\"";
    }
    // The check also covers tiers that were in the list before this call. "5" and "5+1" differ, so
    // both may stand.
    if (std::any_of(tiers.begin(), tiers.end(), [&](const PrizeTier& t) { return SameHits(t, tier); }))
        return std::string("the tier ").append(TierName(tier)).append(" is given twice");
    tiers.push_back(tier);
    return {};
}

} // namespace

std::optional<Cents> ReadAmount(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    Cents units = 0;
    // Ten digits at most keep the multiplication by 100 below far inside 64 bits, so the limit can
    // be checked afterwards.
    if (whole.empty() || whole.size() > 10 || !ParseWhole(whole, units) || units < 0) return std::nullopt;
    Cents cents = 0;
    if (dot != std::string_view::npos) {
        const std::string_view part = text.substr(dot + 1);
        int value = 0;
        if (part.empty() || part.size() > 2 || !ParseWhole(part, value) || value < 0) return std::nullopt;
        // A single decimal means tenths: "2.5" gives 50 cents, while "2.05" gives 5.
        cents = part.size() == 1 ? value * 10 : value;
    }
    const Cents amount = units * 100 + cents;
    if (amount > kMostAmount) return std::nullopt;
    return amount;
}

std::string AmountText(Cents cents) {
    // The sign is written apart, because -50 / 100 is 0 and would lose it; -50 comes out as
    // "-0.50".
    const Cents whole = std::llabs(cents);
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  static_cast<long long>(whole / 100), static_cast<long long>(whole % 100));
    return text;
}

std::string WinningsText(const Winnings& w) {
    if (w.shares == 0) return AmountText(w.known);
    return AmountText(w.known) + " plus " + std::to_string(w.shares) +
           (w.shares == 1 ? " jackpot share" : " jackpot shares");
}

std::string ReadPrizeTiers(std::string_view text, std::vector<PrizeTier>& tiers) {
    if (Trim(text).empty()) return "no tiers: give them as hits=amount, such as 3=10,4=100";
    while (true) {
        const std::size_t comma = text.find(',');
        // Tiers read before a faulty one stay in the list. A trailing comma leaves an empty last
        // tier, which is refused.
        if (std::string error = ReadOneTier(Trim(text.substr(0, comma)), tiers); !error.empty()) return error;
        if (comma == std::string_view::npos) return {};
        text.remove_prefix(comma + 1);
    }
}

const PrizeTier* TierFor(std::span<const PrizeTier> tiers, int hits, int poolHits) {
    const PrizeTier* any = nullptr;
    for (const PrizeTier& t : tiers) {
        if (t.hits != hits) continue;
        if (t.poolHits == poolHits) return &t;
        // The search goes on, since a tier naming this exact pool count may still follow and takes
        // precedence.
        if (!t.poolHits) any = &t;
    }
    return any;
}

Winnings PrizeOf(std::span<const PrizeTier> tiers, int hits, int poolHits) {
    const PrizeTier* tier = TierFor(tiers, hits, poolHits);
    if (!tier) return {};
    // An amount of 0 is still a known amount, not a share.
    return tier->amount ? Winnings{*tier->amount, 0} : Winnings{0, 1};
}

bool TiersUsePool(std::span<const PrizeTier> tiers) {
    return std::any_of(tiers.begin(), tiers.end(), [](const PrizeTier& t) { return t.poolHits.has_value(); });
}

bool TiersHaveShares(std::span<const PrizeTier> tiers) {
    return std::any_of(tiers.begin(), tiers.end(), [](const PrizeTier& t) { return !t.amount.has_value(); });
}

} // namespace qv
