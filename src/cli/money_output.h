#pragma once
// The money lines of quorvane check: what the tickets cost and won on a drawing and in total, and
// over every drawing of the game their exact expected return, the chances of winning anything
// and of winning back their cost, and the spread of one drawing's winnings; the JSON of the same.
#include "wheeling/prizes.h"
#include "wheeling/ticket_returns.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qv {

// The money side of a check, with --prize: what the tickets cost and won.
struct CheckMoney {
    Cents cost = 0; // per ticket; 0 when not given
    std::vector<PrizeTier> tiers;
    std::vector<PlayedTicket> tickets;
    std::vector<Winnings> won; // on each drawing of the report, in order
    // With --cover: over every drawing of the game (its pool too when a tier names it).
    bool overGame = false;
    MoneyGame game;
    ExpectedReturn expected;
    ReturnSpread spread;

    Cents SetCost() const { return cost * static_cast<Cents>(tickets.size()); }
};

// "Cost 20.00, won 5.00, net -15.00" for one drawing, with a line end.
std::string DrawingMoneyLine(const CheckMoney& money, const Winnings& won);

// The sums over the drawings of the report.
std::string MoneyTotalLine(const CheckMoney& money);

// The expected return, the chances and the spread over every drawing of the game.
std::string MoneyOverGameText(const CheckMoney& money);

// The tiers, the cost, each drawing's winnings (with the dates and pool numbers of `dates` and
// `pools`, in the order of the report's drawings) and the figures over the game.
nlohmann::ordered_json MoneyJson(const CheckMoney& money, const std::vector<std::string>& dates,
                                 const std::vector<std::vector<int>>& pools);

} // namespace qv
