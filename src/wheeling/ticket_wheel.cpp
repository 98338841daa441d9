/*
 * Rebuilds a wheel from the tickets of a file and checks what it guarantees. WheelOfTickets fills
 * a TicketWheel step by step and stops at the first fault; the steps lean on each other, so their
 * order matters. A result carries a wheel, an error, or neither when there is no guarantee or no
 * ticket to work with. ChanceOfWheel then sets the finished wheel's counts against the range of a
 * game.
 */
#include "wheeling/ticket_wheel.h"

#include "analysis/odds.h"
#include "analysis/ticket_hits.h"

#include <algorithm>

namespace qv {

namespace {

TicketWheelResult Fault(std::string error, int line = 0) {
    TicketWheelResult r;
    r.errorLine = line;
    r.error = std::move(error);
    return r;
}

// The first ticket of a size other than `picks` or holding a number twice, if any.
std::optional<TicketWheelResult> TicketFault(const TicketFile& file, int picks) {
    for (std::size_t t = 0; t < file.tickets.size(); ++t) {
        const std::vector<int>& ticket = file.tickets[t];
        // `lines` runs parallel to `tickets`, so the two must be equally long.
        const int line = file.lines[t];
        if (static_cast<int>(ticket.size()) != picks)
            return Fault("a ticket of " + std::to_string(ticket.size()) + " numbers in a wheel of " +
                             std::to_string(picks) + " picks",
                         line);
        if (const std::optional<int> twice = RepeatedNumber(ticket))
            return Fault(TwiceOnTicket(*twice), line);
    }
    return std::nullopt;
}

// A number's index in this ascending list is its bit in the ticket and key masks, so the list must
// not be reordered once masks are made.
std::vector<int> NumbersOnTickets(const TicketFile& file) {
    std::vector<int> numbers;
    for (const std::vector<int>& ticket : file.tickets)
        numbers.insert(numbers.end(), ticket.begin(), ticket.end());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Why the wheel cannot be checked: its values make no wheel, or too many numbers for the check.
std::string UncheckableWheel(const TicketWheel& w) {
    // The shape is tested first, so a wheel that is both misshapen and too large is reported as
    // misshapen.
    if (w.guarantee > w.picks || w.picks > w.wheeled)
        return "no wheel of " + std::to_string(w.wheeled) + " numbers, " + std::to_string(w.picks) +
               " picks and guarantee " + std::to_string(w.guarantee);
    return std::to_string(w.wheeled) + " wheeled numbers: the guarantee is checked for at most " +
           std::to_string(kMaxCheckedNumbers);
}

// The kind the heading names: its condition between the guarantee and the picks, its keys on
// the tickets and fewer than the guarantee.
WheelKind KindOf(const TicketWheel& w) {
    WheelKind kind{w.wheeled, w.picks, w.guarantee, w.condition, 0};
    for (int key : w.keys) {
        const auto at = std::find(w.numbers.begin(), w.numbers.end(), key);
        // With numbers 3, 7, 11, 20 the keys 7 and 11 set bits 1 and 2. A key on no ticket is
        // passed over here, so KindFault looks for such keys before it relies on this mask.
        if (at != w.numbers.end()) kind.keys |= WheelMask{1} << (at - w.numbers.begin());
    }
    return kind;
}

std::optional<TicketWheelResult> KindFault(const TicketWheel& w) {
    if (w.condition < w.guarantee || w.condition > w.picks)
        return Fault("the guarantee " + std::to_string(w.guarantee) + " if " + std::to_string(w.condition) +
                     " needs the condition from the guarantee up to the picks");
    for (int key : w.keys)
        if (std::find(w.numbers.begin(), w.numbers.end(), key) == w.numbers.end())
            return Fault("the key " + std::to_string(key) + " is on no ticket");
    if (!CheckableKind(KindOf(w)))
        return Fault(std::to_string(w.keys.size()) + " keys in a wheel of guarantee " +
                     std::to_string(w.guarantee) + ": the keys are fewer than the guarantee");
    return std::nullopt;
}

GuaranteeCheck CheckOfKind(const TicketWheel& w) {
    // Stops at the first set not covered, so the count of covered sets may be partial and is not
    // passed on. `holds` can also be false with no uncovered set to show, when a ticket lacks a
    // key.
    const WheelCover cover = CheckKind(KindOf(w), w.tickets, true);
    GuaranteeCheck check;
    check.holds = cover.holds;
    check.drawings = cover.sets;
    check.firstUncovered = cover.firstUncovered;
    return check;
}

} // namespace

TicketWheelResult WheelOfTickets(const TicketFile& file, int guarantee) {
    // A guarantee given by the caller wins over the heading's.
    if (guarantee == 0 && file.heading) guarantee = file.heading->guarantee;
    if (guarantee == 0 || file.tickets.empty()) return {};
    TicketWheel w;
    w.guarantee = guarantee;
    w.picks = file.heading ? file.heading->picks : static_cast<int>(file.tickets.front().size());
    if (auto fault = TicketFault(file, w.picks)) return std::move(*fault);
    w.numbers = NumbersOnTickets(file);
    const int onTickets = static_cast<int>(w.numbers.size());
    // A heading may wheel more numbers than the tickets hold: with 12 wheeled and 11 found, the
    // last position is on no ticket but still counts in the drawings checked.
    w.wheeled = file.heading ? file.heading->numbers : onTickets;
    if (onTickets > w.wheeled)
        return Fault("the tickets hold " + std::to_string(onTickets) +
                     " different numbers, the heading wheels " + std::to_string(w.wheeled));
    // Comes before the masks and the checks, whose tables grow as 2 to the power of the wheeled
    // numbers.
    if (!CheckableWheel(w.wheeled, w.picks, w.guarantee)) return Fault(UncheckableWheel(w));
    WheelPositions positions = TicketsAsPositions(w.numbers, file.tickets);
    if (!positions.error.empty()) return Fault(std::move(positions.error));
    w.tickets = std::move(positions.tickets);
    // The picks stand in when the heading names no condition; KindFault and the choice of check
    // below read this value.
    w.condition = w.picks;
    if (file.heading && file.heading->condition > 0) w.condition = file.heading->condition;
    if (file.heading) w.keys = file.heading->keys;
    if (auto fault = KindFault(w)) return std::move(*fault);
    w.check = w.condition == w.picks && w.keys.empty()
                  ? CheckGuarantee(w.wheeled, w.picks, w.guarantee, w.tickets)
                  : CheckOfKind(w);
    // Gets neither the condition nor the keys: it counts over every set of `picks` of the wheeled
    // numbers.
    w.best = BestHitDistribution(w.wheeled, w.picks, w.tickets);
    TicketWheelResult r;
    r.wheel = std::move(w);
    return r;
}

std::optional<WheelChance> ChanceOfWheel(const TicketWheel& wheel, int range, int drawn) {
    // Settled before the fit is tested, so the assumed size is held against the range too.
    if (drawn == 0) drawn = wheel.picks;
    if (range <= 0 || drawn > range || wheel.wheeled > range) return std::nullopt;
    // The second chance asks for at least `drawn` hits out of `drawn`, which means all of them.
    return WheelChance{range, drawn, ChanceOfAtLeast(range, drawn, wheel.wheeled, wheel.guarantee),
                       ChanceOfAtLeast(range, drawn, wheel.wheeled, drawn)};
}

} // namespace qv
