/*
 * Turns a back-test report into money: each strategy's predictions are picked out of every target,
 * played as tickets and added up into one StrategyMoney. The expected return of a single ticket is
 * worked out once beforehand and scaled by the tickets played, so actual and chance winnings rest
 * on the same number of tickets.
 */
#include "wheeling/backtest_money.h"

#include "wheeling/ticket_returns.h"

#include <numeric>

namespace qv {

namespace {

// The predictions a strategy made on a target, as the summary gathers them.
std::vector<const TargetPrediction*> PredictionsOf(const StrategySummary& s, const TargetResult& t) {
    std::vector<const TargetPrediction*> out;
    // A target without rated methods adds nothing, not even to the prediction count, whatever the
    // strategy.
    if (t.ratedMethods == 0) return out;
    switch (s.kind) {
    case StrategyKind::TopRated:
    case StrategyKind::Rank:
        // Ranks count from 1, so rank 3 reads best[2]; a target with fewer predictions than that
        // is passed over.
        if (s.rank >= 1 && static_cast<std::size_t>(s.rank) <= t.best.size())
            out.push_back(&t.best[static_cast<std::size_t>(s.rank - 1)]);
        break;
    case StrategyKind::EachOfBest:
        for (const TargetPrediction& p : t.best) out.push_back(&p);
        break;
    case StrategyKind::Combined: out.push_back(&t.combined); break;
    case StrategyKind::Random:
        if (t.random) out.push_back(&*t.random);
        break;
    }
    return out;
}

void Play(const TargetPrediction& p, const BacktestMoneyGame& game, std::span<const PrizeTier> tiers,
          const OneTicketReturn& one, StrategyMoney& m) {
    ++m.predictions;
    // Eight numbers where six are drawn make 28 tickets; a prediction too short for one ticket is
    // counted but costs and wins nothing.
    const std::uint64_t tickets = SystemTickets(p.size, game.drawn);
    if (tickets == 0) {
        ++m.unplayed;
        return;
    }
    m.tickets += tickets;
    m.won += SystemWinnings(p.size, p.hits, game.drawn, tiers);
    m.chanceKnownCents += static_cast<double>(tickets) * one.knownCents;
    m.chanceShares += static_cast<double>(tickets) * one.shares;
}

} // namespace

OneTicketReturn OneTicketExpected(const BacktestMoneyGame& game, std::span<const PrizeTier> tiers) {
    // Each ticket has the same expectation, so the numbers 1..drawn can stand for any.
    PlayedTicket ticket;
    ticket.numbers.resize(static_cast<std::size_t>(game.drawn));
    std::iota(ticket.numbers.begin(), ticket.numbers.end(), 1);
    const ExpectedReturn e = ExpectedReturnOf(std::span(&ticket, 1), {game.range, game.drawn, 0, 0}, tiers);
    return {e.knownCents, e.shares};
}

std::vector<StrategyMoney> BacktestMoney(const BacktestReport& report, const BacktestMoneyGame& game,
                                         std::span<const PrizeTier> tiers, Cents ticketCost) {
    const OneTicketReturn one = OneTicketExpected(game, tiers);
    std::vector<StrategyMoney> out;
    for (const StrategySummary& s : report.strategies) {
        StrategyMoney m;
        m.name = s.name;
        for (const TargetResult& t : report.targets)
            for (const TargetPrediction* p : PredictionsOf(s, t)) Play(*p, game, tiers, one, m);
        m.cost = static_cast<Cents>(m.tickets) * ticketCost;
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace qv
