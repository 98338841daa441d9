/*
 * Builds the text of two printouts as strings and leaves the printing to the caller. The ratings
 * list adds one line per entry, its figure formatted from whole tenths without floating point. The
 * dates list walks the drawings before predictFor and reads each one's hits from slot 1 up to the
 * first free slot.
 */
#include "analysis/printed_lists.h"

#include "analysis/texts.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kPrintedSlots = 100;
constexpr int kPrintedFirstLine = 15; // methods on the first printed line

// Slot i of drawing d, or nothing when it is free or outside the table.
const HitEntry* Slot(const HitTable& table, int d, int i) {
    if (d < 1 || d > HitTable::kDrawings || i < 1 || i > HitTable::kEntries) return nullptr;
    const HitEntry& e = table.drawings[d][i];
    return e.letter != 0 ? &e : nullptr;
}

std::string PrintedDrawing(const DrawTable& draws, const HitTable& table, int d) {
    std::string out = " " + draws.date(d) + kCrLf + text::kHitBy;
    int k = 1, i = 1;
    // The limit is tested before the slot is read; a free slot ends the list, so entries after a
    // gap would not print.
    for (const HitEntry* e; i <= kPrintedSlots && (e = Slot(table, d, i)); ++i) {
        if (k != 1) out += text::kItemSeparator;
        ++k;
        out += e->letter + std::to_string(e->depth) + "(" + std::to_string(e->hits) + ")";
        if (k > kPrintedFirstLine) {
            out += kCrLf;
            out += text::kPrintContinuation;
            k = 2;
        }
    }
    if (i == 1) out += text::kNone;
    out += kCrLf;
    return out;
}

} // namespace

// For example, 125 gives "12.5", 40 gives " 4.0" and 5 gives "  .5"; 1000 gives "100.0", one
// column wider than the rest.
std::string RatingText(int rating) {
    const std::string whole = std::to_string(rating);
    // The last digit goes after the point, with at least one digit before it.
    std::string digits = whole.size() == 1 ? std::string(1, '0') : whole.substr(0, whole.size() - 1);
    digits.append(1, '.').append(1, whole.back());
    if (digits[0] == '0') digits.erase(0, 1); // no digit before the point below 1.0
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
    return digits;
}

std::string RatingLine(char letter, int depth, int rating) {
    std::string line = text::kMethodMark;
    line += letter;
    line += std::to_string(depth);
    if (depth < 10) line += ' ';
    line += text::kRated;
    line += RatingText(rating);
    line += text::kPercent;
    return line;
}

std::string RatingsListText(const RatingList& ratings) {
    std::string body;
    // Entries count from 1, and the capacity check keeps a larger ratingCount from reading past
    // the list.
    for (int i = 1; i <= ratings.ratingCount && i <= RatingList::kCapacity; ++i) {
        const RatingEntry& e = ratings.entries[i];
        body += RatingLine(e.letter, e.depth, e.rating);
        body += kCrLf;
    }
    return body;
}

std::string DatesHitText(const DrawTable& draws, const HitTable& hits, int predictFor) {
    std::string body;
    // A predictFor of 1 or less gives an empty text.
    for (int d = 1; d <= predictFor - 1; ++d) body += PrintedDrawing(draws, hits, d);
    return body;
}

} // namespace qv
