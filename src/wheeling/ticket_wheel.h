#pragma once
// A wheel read back from a ticket file: a wheel report, or a plain list given a guarantee, as the
// numbers on its tickets and the tickets as position sets of them, with its guarantee checked
// exactly; and the chance that a drawing of the game falls inside it.
#include "wheeling/ticket_file.h"
#include "wheeling/wheel_check.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct TicketWheel {
    std::vector<int> numbers; // the numbers on the tickets, ascending
    int wheeled = 0;          // n: the heading's count, or the numbers on the tickets
    int picks = 0;
    int guarantee = 0;
    int condition = 0;              // m: the guarantee holds when m of the drawn are wheeled
    std::vector<int> keys;          // numbers every ticket holds; the guarantee is for drawings with them
    std::vector<WheelMask> tickets; // position sets of `numbers`
    GuaranteeCheck check;           // of `guarantee` over every set of `condition` of the n with the keys
    HitDistribution best;           // the best ticket's hits over the same drawings
};

struct TicketWheelResult {
    std::optional<TicketWheel> wheel; // none for a plain list without a guarantee
    int errorLine = 0;                // the line of the ticket at fault (0 when none)
    std::string error;                // why the tickets make no wheel; empty when they do
};

// The wheel of `file`'s tickets: its heading's, or a plain list's with `guarantee` (0: none
// given; a given one overrides the heading's). Every ticket must hold `picks` different numbers
// (the heading's picks, else the first ticket's size), and the heading must wheel all the
// numbers on them. A heading's condition and keys are checked as the wheel's kind.
TicketWheelResult WheelOfTickets(const TicketFile& file, int guarantee);

// The chance that one drawing of `drawn` numbers from 1 to `range` puts at least the guarantee
// (and all `drawn`) of its numbers among the wheeled ones.
struct WheelChance {
    int range = 0;
    int drawn = 0;
    double atLeastGuarantee = 0;
    double allDrawn = 0;
};

// None when the drawing or the wheel does not fit in 1..range (or the range is unknown, 0). A
// drawing of unknown size (0) is taken to hold as many numbers as a ticket.
std::optional<WheelChance> ChanceOfWheel(const TicketWheel& wheel, int range, int drawn);

} // namespace qv
