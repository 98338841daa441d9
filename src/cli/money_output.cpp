/*
 * Turns the figures of a CheckMoney into lines of text and into JSON, adding little arithmetic of
 * its own: sums, differences and percentages. Both forms follow the same two switches. A cost of 0
 * means none was given and leaves out costs, nets and the return as a percentage; a spread error
 * puts a note in place of the chances and the spread. Amounts stay in cents until they are
 * formatted.
 */
#include "cli/money_output.h"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

// `cost` is passed in because it covers one drawing or the whole report; m.cost only decides
// whether it is shown. With a cost of 2000 cents and 500 won, the net is 500 - 2000 = -1500.
// Jackpot shares go into the net unchanged, as they have no amount to subtract from.
std::string CostLine(const CheckMoney& m, const Winnings& won, Cents cost) {
    std::string text = "won " + WinningsText(won);
    if (m.cost > 0)
        text = "cost " + AmountText(cost) + ", " + text + ", net " +
               WinningsText({won.known - cost, won.shares});
    return text;
}

// A share of the drawings of the game, where small values matter: three significant digits.
std::string Share(std::uint64_t part, std::uint64_t whole) {
    char buffer[32];
    // Three significant digits keep a tiny chance from rounding to zero: 1 of 13983816 gives
    // "7.15e-06 %", and 3 of 8 gives "37.5 %".
    std::snprintf(buffer, sizeof buffer, "%.3g %%",
                  100 * static_cast<double>(part) / static_cast<double>(whole));
    return std::to_string(part) + " / " + std::to_string(whole) + " = " + buffer;
}

std::string CentsText(double cents) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", cents / 100);
    return buffer;
}

std::string GameText(const MoneyGame& g) {
    std::string text = std::to_string(g.drawn) + " from 1 to " + std::to_string(g.range);
    if (g.HasPool())
        text += " with " + std::to_string(g.poolDrawn) + " from 1 to " + std::to_string(g.poolRange);
    return text;
}

std::string ExpectedLines(const CheckMoney& m) {
    const std::size_t count = m.tickets.size();
    std::string text = "  Expected return per drawing: " + CentsText(m.expected.knownCents);
    // The percentage sets the known amounts against the cost of all tickets: 50 cents expected on
    // a cost of 200 is "25.00 %". Without a cost there is nothing to divide by. Jackpot shares are
    // left out of it and named separately below.
    if (m.cost > 0) {
        char share[32];
        std::snprintf(share, sizeof share, "%.2f %%",
                      100 * m.expected.knownCents / static_cast<double>(m.SetCost()));
        text += std::string(" (") + share + " of the cost)";
    }
    if (TiersHaveShares(m.tiers)) {
        char shares[32];
        std::snprintf(shares, sizeof shares, "%.3g", m.expected.shares);
        text += std::string(" plus jackpot shares (") + shares + " expected)";
    }
    text += "\n";
    // Expected returns add up ticket by ticket, and with fixed prizes a ticket's own depends on
    // its size, not its numbers. Overlap between tickets changes the spread, not this average.
    if (SameSizedTickets(m.tickets))
        text += "  With fixed prizes every set of " + std::to_string(count) +
                (count == 1 ? " ticket" : " tickets") +
                " of this size has this same expected return, whatever numbers " +
                (count == 1 ? "it holds" : "they hold") + ".\n";
    return text;
}

std::string ChanceLines(const CheckMoney& m) {
    const ReturnSpread& s = m.spread;
    std::string text = "  Winning anything: " + Share(s.winAnything, s.drawings) + "\n";
    if (m.cost > 0) {
        text += "  Winning back the cost (" + AmountText(m.SetCost()) +
                " or more): " + Share(s.winBackCost, s.drawings) + "\n";
        // These drawings are not in the count above: their known winnings are under the cost, and
        // what the share would add cannot be told.
        if (s.shareBelowCost > 0)
            text += "    plus " + std::to_string(s.shareBelowCost) +
                    (s.shareBelowCost == 1 ? " drawing" : " drawings") +
                    " below the cost with a jackpot share of unknown worth\n";
    }
    return text;
}

std::string SpreadLines(const ReturnSpread& s) {
    std::string text = "  Spread of one drawing's winnings:\n";
    std::size_t width = 0;
    // A first pass finds the longest amount, so the second can pad the others to it and the
    // chances line up. As `width` is the maximum, resize never cuts a text.
    for (const WinningsCount& w : s.spread) width = std::max(width, WinningsText(w.winnings).size());
    for (const WinningsCount& w : s.spread) {
        std::string amount = WinningsText(w.winnings);
        amount.resize(width, ' ');
        text += "    " + amount + "  " + Share(w.drawings, s.drawings) + "\n";
    }
    return text;
}

// JSON amounts are numbers in whole currency units: 1250 cents become 12.5.
nlohmann::ordered_json Money(Cents cents) { return static_cast<double>(cents) / 100; }

nlohmann::ordered_json WinningsJson(const CheckMoney& m, const Winnings& won, Cents cost) {
    nlohmann::ordered_json j;
    if (m.cost > 0) j["cost"] = Money(cost);
    j["won"] = Money(won.known);
    j["jackpotShares"] = won.shares;
    if (m.cost > 0) j["net"] = Money(won.known - cost);
    return j;
}

nlohmann::ordered_json TiersJson(const std::vector<PrizeTier>& tiers) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PrizeTier& t : tiers) {
        nlohmann::ordered_json tier;
        tier["hits"] = t.hits;
        if (t.poolHits) tier["poolHits"] = *t.poolHits;
        // The member is a number for a fixed prize and the text "jackpot" for a tier without an
        // amount, so a reader of the JSON has to accept both types.
        tier["amount"] = t.amount ? Money(*t.amount) : nlohmann::ordered_json("jackpot");
        list.push_back(std::move(tier));
    }
    return list;
}

nlohmann::ordered_json OverGameJson(const CheckMoney& m) {
    nlohmann::ordered_json j;
    j["range"] = m.game.range;
    j["drawn"] = m.game.drawn;
    if (m.game.HasPool()) j["pool"] = {{"range", m.game.poolRange}, {"drawn", m.game.poolDrawn}};
    j["expectedReturn"] = m.expected.knownCents / 100;
    j["expectedJackpotShares"] = m.expected.shares;
    if (m.cost > 0)
        j["expectedReturnPercent"] = 100 * m.expected.knownCents / static_cast<double>(m.SetCost());
    j["sameForEverySetOfThisSize"] = SameSizedTickets(m.tickets);
    // The expected return does not need the spread, so it is already written when an error ends
    // the object here with a note.
    if (!m.spread.error.empty()) {
        j["spreadNote"] = m.spread.error;
        return j;
    }
    j["drawings"] = m.spread.drawings;
    j["winAnythingDrawings"] = m.spread.winAnything;
    if (m.cost > 0) j["winBackCostDrawings"] = m.spread.winBackCost;
    nlohmann::ordered_json spread = nlohmann::ordered_json::array();
    for (const WinningsCount& w : m.spread.spread)
        spread.push_back({{"won", Money(w.winnings.known)},
                          {"jackpotShares", w.winnings.shares},
                          {"drawings", w.drawings}});
    j["spread"] = spread;
    return j;
}

Winnings Total(const CheckMoney& m) {
    Winnings total;
    for (const Winnings& w : m.won) total += w;
    return total;
}

} // namespace

std::string DrawingMoneyLine(const CheckMoney& m, const Winnings& won) {
    std::string text = CostLine(m, won, m.SetCost());
    // CostLine starts with "cost" or "won", so the first character is a lower-case letter and this
    // shift makes it a capital.
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + "\n";
}

std::string MoneyTotalLine(const CheckMoney& m) {
    const std::size_t count = m.won.size();
    // The cost grows with the drawings: 2 tickets at 200 cents over 3 drawings cost 400 * 3 =
    // 1200.
    return "Over " + std::to_string(count) + (count == 1 ? " drawing: " : " drawings: ") +
           CostLine(m, Total(m), m.SetCost() * static_cast<Cents>(count)) + "\n";
}

std::string MoneyOverGameText(const CheckMoney& m) {
    std::string text = "Money on one drawing of " + GameText(m.game) + ": " +
                       std::to_string(m.tickets.size()) + (m.tickets.size() == 1 ? " ticket" : " tickets");
    if (m.cost > 0) text += " at " + AmountText(m.cost) + " cost " + AmountText(m.SetCost());
    text += '\n';
    text += ExpectedLines(m);
    if (!m.spread.error.empty()) return text + "  (no spread: " + m.spread.error + ")\n";
    return text + ChanceLines(m) + SpreadLines(m.spread);
}

nlohmann::ordered_json MoneyJson(const CheckMoney& m, const std::vector<std::string>& dates,
                                 const std::vector<std::vector<int>>& pools) {
    nlohmann::ordered_json j;
    if (m.cost > 0) j["costPerTicket"] = Money(m.cost);
    j["tiers"] = TiersJson(m.tiers);
    if (!m.won.empty()) {
        nlohmann::ordered_json drawings = nlohmann::ordered_json::array();
        // `dates` and `pools` are read at the index of m.won and are not checked, so both need at
        // least as many entries.
        for (std::size_t d = 0; d < m.won.size(); ++d) {
            nlohmann::ordered_json one;
            // An unknown date is written as null, so the member is there for every drawing;
            // poolNumbers is left out when empty.
            one["date"] = dates[d].empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(dates[d]);
            if (!pools[d].empty()) one["poolNumbers"] = pools[d];
            // update merges the winnings into the drawing's own object, after its date and pool
            // numbers, instead of nesting them.
            one.update(WinningsJson(m, m.won[d], m.SetCost()));
            drawings.push_back(std::move(one));
        }
        j["drawings"] = drawings;
        j["total"] = WinningsJson(m, Total(m), m.SetCost() * static_cast<Cents>(m.won.size()));
    }
    if (m.overGame) j["overGame"] = OverGameJson(m);
    return j;
}

} // namespace qv
