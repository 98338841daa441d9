#pragma once
// The wheel search: from n numbers it finds tickets of p numbers such that every choice of p of
// the n numbers shares at least g numbers with some ticket. A greedy pass over all
// combinations of positions (the left-out positions in ascending lexicographic order), each
// uncovered candidate becoming a ticket, with its mirror image tried at once (but for a few sets),
// and for nine parameter sets a built-in wheel to start from. When g equals p every combination
// is a ticket (a full wheel). The tickets come back as position sets of the number list, and the
// lines of wheel.lot are written from them; the screen gets each line as it is found.
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_settings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

constexpr int kMaxWheelNumbers = 18;
constexpr int kMaxPicksPerTicket = 9;
// Tickets the store keeps for the cover test: 6001 tickets of 9 numbers.
constexpr int kTicketStoreCapacity = 6001;
// Cover look-ups between two stop polls: a few tens of microseconds of work, so a key stops the
// search at once while the polls cost nothing. Every candidate counts at least one.
constexpr long kWheelPollWork = 8192;

// How a candidate is tested against the tickets kept so far. Every way gives the same tickets;
// the position-set ways hold only for lists without a repeated number.
enum class CoverCheck {
    Fastest,      // the cheaper of the two position-set ways per candidate; pair counts for repeats
    PairCount,    // equal (ticket number, candidate number) pairs counted over all p x p pairs
    TicketMasks,  // overlap of position sets, one popcount per kept ticket
    SubsetBitmap, // is one of the candidate's g-position subsets inside a kept ticket?
};

struct WheelSearchOptions {
    CoverCheck check = CoverCheck::Fastest;
    int storeCapacity = kTicketStoreCapacity; // at most kTicketStoreCapacity
};

struct WheelSearchResult {
    std::vector<int> numbers;       // the wheeled numbers: position k + 1 holds numbers[k]
    std::vector<WheelMask> tickets; // each ticket as positions of `numbers`, built-in ones first
    bool fullWheel = false;         // every combination is a ticket (the guarantee is the picks)
    int stored = 0;                 // tickets kept for the cover test (none for a full wheel)
    long candidates = 0;            // combinations checked
    bool interrupted = false;
    bool storeFull = false; // the search ended because a ticket no longer fitted the store
    bool completed = false; // every combination was checked
};

// Gets each line as the search finds it, for the screen: the ticket lines and the store's
// refusal, no line end.
using WheelLineSink = std::function<void(std::string_view line)>;
// Asked between candidates, every kWheelPollWork cover look-ups: true stops the search.
using WheelStopPoll = std::function<bool()>;

// Moves the non-empty number slots to the front in their order and empties the rest; returns
// how many there are.
int CompactWheelNumbers(WheelSettings& wheel);

// The 18 slots as 36 digits, two a slot ("07"), an empty slot as "00".
std::string WheelDigits(const WheelSettings& wheel);

// "   Wheel " n " numbers to pick " p ", guarantee " g.
std::string WheelHeading(int n, int p, int g);

// Why the generator refuses a wheel of n numbers, p picks and guarantee g: too few numbers for
// the picks, or a guarantee above the picks (looked at in that order).
enum class WheelRefusal { None, MoreNumbersOrFewerPicks, LowerGuarantee };
WheelRefusal RefuseWheel(int n, int p, int g);
// The message of a refusal; empty for None.
std::string_view RefusalText(WheelRefusal refusal);

// The wheel.lot lines after the heading, CR LF ends: the ticket lines; then the store's refusal
// if it filled; or, once every combination was checked, an empty line and (unless the wheel is
// full) the total. Nothing for a result of parameters the search refuses.
std::string WheelSearchText(const WheelSearchResult& result);

// The whole wheel.lot of a search: the heading, an empty line, then WheelSearchText.
std::string WheelReportText(int n, int p, int g, const WheelSearchResult& result);

// Whether the mirror image of each accepted candidate is tried as well.
bool UsesMirror(int n, int p, int g);

// The search over the first n numbers of `digits` (36 digits as WheelDigits gives). Parameters
// outside n <= 18, 0 <= p <= min(n, 9), 0 <= g <= p give an empty result.
WheelSearchResult WheelSearch(int n, int p, int g, std::string_view digits, const WheelLineSink& onLine,
                              const WheelStopPoll& stopRequested, const WheelSearchOptions& options = {});

} // namespace qv
