#pragma once
// The money side of a back-test: what each strategy's predicted numbers would have cost and won
// had they been played on every target (one ticket for a prediction of as many numbers as a
// drawing, the full system of its numbers for a longer one), beside the exact expected winnings
// of random tickets as many, which is the same whatever numbers they hold.
#include "prediction/backtest.h"
#include "wheeling/prizes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

struct StrategyMoney {
    std::string name;            // as the strategy's summary names it
    int predictions = 0;         // the predictions of the strategy on the targets
    int unplayed = 0;            // of them, those naming fewer numbers than a ticket holds
    std::uint64_t tickets = 0;   // played on all the targets
    Cents cost = 0;              // tickets times the price of one
    Winnings won;                // on the targets, by the tiers
    double chanceKnownCents = 0; // the expected winnings of as many random tickets
    double chanceShares = 0;     // and the jackpot shares they would expect
};

// The game the back-test played: `drawn` numbers from 1 to `range`.
struct BacktestMoneyGame {
    int range = 0;
    int drawn = 0;
};

// For each strategy of `report` (in its order), the money of its predictions on the targets.
std::vector<StrategyMoney> BacktestMoney(const BacktestReport& report, const BacktestMoneyGame& game,
                                         std::span<const PrizeTier> tiers, Cents ticketCost);

// The exact expected winnings of one ticket on one drawing, in cents, and its expected shares.
struct OneTicketReturn {
    double knownCents = 0;
    double shares = 0;
};
OneTicketReturn OneTicketExpected(const BacktestMoneyGame& game, std::span<const PrizeTier> tiers);

} // namespace qv
