/*
 * Writes a finished CheckReport to the standard output as text or as one JSON document, and reads
 * games typed as P/L. In both forms a single HitCounter is built from the tickets and asked again
 * for each drawing, and the drawings go out as they are reckoned, so a stop leaves the ones done
 * so far. For the text, the fixed parts of the ticket lines are prepared once and copied into a
 * large buffer, in which room must be reserved before anything is written. Small builders make the
 * wheel, cover and summary passages around those lines. Both writers return false when the output
 * could not be written.
 */
#include "cli/check_output.h"

#include "analysis/ticket_hits.h"
#include "cli/analysis_output.h"
#include "cli/command_input.h"
#include "cli/json_dates.h"
#include "cli/json_stream.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

namespace qv {

namespace {

// 262,144 bytes. WriteCheckText takes a larger buffer when twice the ticket lines of one drawing
// need more.
constexpr std::size_t kOutputPiece = 1u << 18; // the text is written in pieces of at least this size

// Pads each number to three places so that the columns line up: 5 and 12 become "  5 12".
std::string NumbersText(const std::vector<int>& numbers) {
    std::string s;
    for (int v : numbers) {
        const std::string t = std::to_string(v);
        s.append(t.size() < 3 ? 3 - t.size() : 0, ' ');
        s += t;
    }
    return s;
}

// Short texts end to end in one buffer, copied out in blocks of kBlock bytes: the buffer has a
// block to spare after the last, and whoever copies one leaves a block's room after it.
class BlockTexts {
public:
    // A copy of this fixed size can be done without a call for each odd length, which is the point
    // of the class. CopyTo, Close and the spare room in TicketLineParts::Bytes all rest on it.
    static constexpr std::size_t kBlock = 16;

    // Stores the end of the text, which is also the start of the next: after "ab" and "cde"
    // starts_ holds 0, 2, 5.
    void Add(std::string_view text) {
        texts_.append(text);
        starts_.push_back(texts_.size());
    }
    // Makes the spare block after the last text; call once all are added.
    void Close() { texts_.append(kBlock, ' '); }
    // One less than the entries, because starts_ begins with a 0 before any text is added.
    std::size_t Count() const { return starts_.size() - 1; }
    // Leaves out the spare block, so it is right only after Close.
    std::size_t Bytes() const { return texts_.size() - kBlock; }
    std::size_t Longest() const {
        std::size_t most = 0;
        for (std::size_t i = 0; i < Count(); ++i) most = std::max(most, Size(i));
        return most;
    }
    // Copies text i to `out`, with up to a block of bytes after it that the next copy overwrites;
    // the end of the text.
    char* CopyTo(std::size_t i, char* out) const {
        // Whole blocks are copied even when the text ends inside one. A text of 20 bytes takes two
        // copies, 32 bytes, and returns out + 20; the 12 bytes behind it are leftovers. The last
        // text reads past its own end in the same way, which is why Close has to add a block.
        const char* from = texts_.data() + Begin(i);
        const std::size_t size = Size(i);
        for (std::size_t done = 0; done < size; done += kBlock) std::memcpy(out + done, from + done, kBlock);
        return out + size;
    }

private:
    std::size_t Begin(std::size_t i) const { return starts_[i]; }
    std::size_t Size(std::size_t i) const { return starts_[i + 1] - starts_[i]; }

    std::string texts_;
    std::vector<std::size_t> starts_{0}; // where each text starts, then the end of the last
};

// The parts of the ticket lines, made once for all the drawings: each ticket's line up to its
// hits ("12:   1  5 ...   "), and the ends for 0..most hits ("0 hits\n", "1 hit\n", ...).
class TicketLineParts {
public:
    // `most` has to be at least the highest hit count that will be asked for, because CopyTo uses
    // the count as an index into the tails. The callers' value is the size of the longest ticket.
    TicketLineParts(const std::vector<std::vector<int>>& tickets, int most) {
        for (std::size_t t = 0; t < tickets.size(); ++t)
            heads_.Add(std::to_string(t + 1) + ": " + NumbersText(tickets[t]) + "   ");
        for (int h = 0; h <= most; ++h) tails_.Add(std::to_string(h) + (h == 1 ? " hit\n" : " hits\n"));
        heads_.Close();
        tails_.Close();
    }
    // The room the lines of all the tickets need, with the block the last copy leaves after it.
    std::size_t Bytes() const {
        // An upper bound, since each line is reckoned with the longest tail. Heads of 1,000 bytes
        // for 50 tickets and tails of up to 7 bytes give 1,000 + 350 + 16 = 1,366.
        return heads_.Bytes() + heads_.Count() * tails_.Longest() + BlockTexts::kBlock;
    }
    // Copies the line of ticket t with h hits to `out`; the end of the line.
    char* CopyTo(std::size_t t, int h, char* out) const {
        // The head is copied first, and its returned end is where the tail starts, so the tail
        // overwrites the leftover bytes of the head's last block.
        return tails_.CopyTo(static_cast<std::size_t>(h), heads_.CopyTo(t, out));
    }

private:
    BlockTexts heads_, tails_;
};

// The standard output in pieces: a buffer of fixed room, written out whenever the next text
// does not fit. After a failed write nothing more is written.
class OutputPieces {
public:
    // The buffer is left uninitialised because bytes are written to it before they are sent.
    OutputPieces(const CommandLine& line, std::size_t room)
        : line_(line), data_(std::make_unique_for_overwrite<char[]>(room)), room_(room) {}

    // Makes room for `bytes` more after End(); false once a write failed.
    bool Reserve(std::size_t bytes) {
        // The usual case: the bytes fit, nothing is written, and an earlier failure is still
        // reported.
        if (size_ + bytes <= room_) return ok_;
        // What is held goes out before the buffer is emptied or replaced, so the order of the
        // output is kept and nothing has to be copied into a larger buffer.
        if (!Finish()) return false;
        size_ = 0;
        if (bytes > room_) {
            data_ = std::make_unique_for_overwrite<char[]>(bytes);
            room_ = bytes;
        }
        return true;
    }
    // Must not be given a view into the buffer itself, as Reserve may replace it.
    bool Append(std::string_view s) {
        if (!Reserve(s.size())) return false;
        Advance(std::copy(s.begin(), s.end(), End()));
        return true;
    }
    // Ask for it again after each Reserve, which can move the end back to the start or replace the
    // buffer.
    char* End() { return data_.get() + size_; }
    // Takes the bytes up to `end`, written there after a Reserve.
    void Advance(char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    // Writes what is held.
    bool Finish() {
        // Once ok_ is false the write is skipped. size_ is left as it is, so a second call would
        // send the same bytes again; Reserve sets it to 0 after the call, and otherwise Finish
        // comes last.
        ok_ = ok_ && WriteOutput(line_, "check", std::string_view(data_.get(), size_));
        return ok_;
    }

private:
    const CommandLine& line_;
    std::unique_ptr<char[]> data_;
    std::size_t room_ = 0, size_ = 0;
    bool ok_ = true;
};

// A share of the drawings inside the wheel, to a tenth of a percent.
std::string Percent(double value) {
    // Expects a value already in percent: 12.34 gives "12.3 %".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f %%", value);
    return buffer;
}

// A chance in the whole game, where small values matter: three significant digits.
std::string Chance(double probability) {
    // Expects a probability from 0 to 1: 1 in 13,983,816 gives "7.15e-06 %", where one decimal
    // would show 0.0.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g %%", 100 * probability);
    return buffer;
}

// The numbers of the first drawing no ticket hits enough; a wheeled number that no ticket holds
// (the heading names more numbers than the tickets hold) shows as "?".
std::vector<std::string> UncoveredNumbers(const TicketWheel& w) {
    // Bit k of the mask stands for the k-th wheeled number: with the numbers 1, 5, 9 the mask 101
    // in binary gives 1 and 9. The mask is dereferenced without a test, so callers first make sure
    // there is one.
    std::vector<std::string> out;
    for (int k = 0; k < w.wheeled; ++k)
        if ((*w.check.firstUncovered >> k) & 1)
            out.push_back(k < static_cast<int>(w.numbers.size())
                              ? std::to_string(w.numbers[static_cast<std::size_t>(k)])
                              : "?");
    return out;
}

// Returns nothing without keys, so the sentence around it reads on unbroken; the keys 3 and 7 give
// " with the keys 3 7 among them".
std::string KeysText(const TicketWheel& w) {
    std::string text;
    for (int key : w.keys) text += (text.empty() ? "" : " ") + std::to_string(key);
    return w.keys.empty() ? text : " with the keys " + text + " among them";
}

std::string GuaranteeLine(const TicketWheel& w) {
    const std::string n = std::to_string(w.wheeled), p = std::to_string(w.picks),
                      g = std::to_string(w.guarantee);
    // A condition of 0 means none was set, and the guarantee is then for a drawing of as many
    // numbers as a ticket holds.
    const std::string m = std::to_string(w.condition > 0 ? w.condition : w.picks);
    std::string text = "Wheel of " + n + " numbers, " + std::to_string(w.tickets.size()) + " tickets of " +
                       p + ": guarantee " + g + " if " + m + " of the " + n + " numbers are drawn" +
                       KeysText(w) + " ";
    if (w.check.holds)
        return text + "holds (all " + std::to_string(w.check.drawings) + " drawings checked)\n";
    // A guarantee that fails without an uncovered drawing fails on the keys, so this has to be
    // tested before UncoveredNumbers reads the mask.
    if (!w.check.firstUncovered) return text + "FAILS: a ticket lacks the keys\n";
    std::string drawing;
    for (const std::string& v : UncoveredNumbers(w)) drawing += (drawing.empty() ? "" : " ") + v;
    return text + "FAILS: no ticket hits " + g + " of " + drawing + "\n";
}

std::string BestHitLines(const TicketWheel& w) {
    const std::string n = std::to_string(w.wheeled), p = std::to_string(w.picks);
    std::string text = "Best ticket's hits over the " + std::to_string(w.best.total) + " drawings of " + p +
                       " of the " + n + " numbers:\n";
    // Levels that no drawing reaches are left out of the text; WheelJson keeps them with a count
    // of 0.
    for (int h = 0; h <= w.picks; ++h)
        if (w.best.drawings[static_cast<std::size_t>(h)] > 0)
            text += "  " + std::to_string(h) + " hits  " + Percent(w.best.Percent(h)) + "  (" +
                    std::to_string(w.best.drawings[static_cast<std::size_t>(h)]) + " drawings)\n";
    return text;
}

std::string ChanceLine(const CheckReport& r) {
    const TicketWheel& w = *r.wheel;
    const std::string n = std::to_string(w.wheeled), g = std::to_string(w.guarantee);
    // Three outcomes: the chance where it was reckoned, a hint at --range where the range is
    // unknown, and nothing where the range is known but there is no chance to show.
    if (r.chance) {
        const std::string drawn = std::to_string(r.chance->drawn);
        return "A drawing of " + drawn + " from 1 to " + std::to_string(r.chance->range) + " puts at least " +
               g + " of its numbers among the " + n + " wheeled ones in " +
               Chance(r.chance->atLeastGuarantee) + " of drawings, all " + drawn + " in " +
               Chance(r.chance->allDrawn) + "\n";
    }
    if (r.range == 0)
        return "(--range MAX gives the chance that a drawing puts " + g +
               " of its numbers among the wheeled ones)\n";
    return {};
}

std::string WheelText(const CheckReport& r) {
    return GuaranteeLine(*r.wheel) + BestHitLines(*r.wheel) + ChanceLine(r);
}

// Shows the exact counts beside the rounded chance: 1 of 4 gives "1 / 4 = 25 %". The division is
// done in floating point, as whole numbers would give 0.
std::string Fraction(std::uint64_t part, std::uint64_t whole) {
    return std::to_string(part) + " / " + std::to_string(whole) + " = " +
           Chance(static_cast<double>(part) / static_cast<double>(whole));
}

std::string CoverPart(const CheckReport& r) {
    // The note stands in for the cover, so it is looked at first. The money over the whole game
    // follows only where it was reckoned.
    if (!r.coverNote.empty()) return r.coverNote + "\n";
    if (!r.cover) return {};
    return CoverText(*r.cover, r.tickets.size()) +
           (r.money && r.money->overGame ? MoneyOverGameText(*r.money) : std::string());
}

// With the drawing's pool known and pool numbers on the tickets, each ticket's line names both
// ("3:   3 11 12 14 41 43 + 13   3 hits + 1 pool").
bool PoolLines(const CheckReport& r, const CheckDrawing& d) {
    // All three are needed: prizes to reckon, a pool known for this drawing, and at least one
    // ticket with pool numbers. Otherwise WriteCheckText takes the prepared lines, which know
    // nothing of a pool.
    return r.money && !d.pool.empty() &&
           std::any_of(r.money->tickets.begin(), r.money->tickets.end(),
                       [](const PlayedTicket& t) { return !t.pool.empty(); });
}

// Builds the lines afresh for each drawing, as the prepared parts have no place for the pool. Only
// the main numbers decide the level counted in perLevel: 3 hits + 1 pool counts as 3, so the
// summary line means the same with and without a pool.
std::string PoolTicketLines(const CheckReport& r, const CheckDrawing& d, std::vector<long>& perLevel) {
    std::string text;
    for (std::size_t t = 0; t < r.money->tickets.size(); ++t) {
        const PlayedTicket& ticket = r.money->tickets[t];
        const TicketHits h = HitsOf(ticket, d.numbers, d.pool);
        ++perLevel[static_cast<std::size_t>(h.hits)];
        text += std::to_string(t + 1) + ": " + NumbersText(ticket.numbers) +
                (ticket.pool.empty() ? "" : " +" + NumbersText(ticket.pool)) + "   " +
                std::to_string(h.hits) + (h.hits == 1 ? " hit" : " hits") + " + " +
                std::to_string(h.poolHits) + " pool\n";
    }
    return text;
}

// A typed drawing has no date, and its line then begins with "Drawing:".
std::string DrawingLine(const CheckDrawing& d) {
    return "Drawing" + (d.date.empty() ? std::string() : " " + d.date) + ": " + NumbersText(d.numbers) +
           (d.pool.empty() ? "" : " +" + NumbersText(d.pool)) + "\n";
}

// Sets the size of perLevel and the number of line ends. Tickets may differ in length, so the
// longest counts; without tickets it is 0.
int MostPicks(const std::vector<std::vector<int>>& tickets) {
    std::size_t most = 0;
    for (const auto& t : tickets) most = std::max(most, t.size());
    return static_cast<int>(most);
}

// Each ticket's line with its hits from `at` on, the hits counted in perLevel; the end of them.
char* TicketLines(const std::vector<int>& hits, const TicketLineParts& parts, std::vector<long>& perLevel,
                  char* at) {
    // hits[t] belongs to ticket t. Nothing here checks for room, so the caller has to reserve
    // parts.Bytes() first.
    for (std::size_t t = 0; t < hits.size(); ++t) {
        ++perLevel[static_cast<std::size_t>(hits[t])];
        at = parts.CopyTo(t, hits[t], at);
    }
    return at;
}

std::string TicketsByHitsLine(const std::vector<long>& perLevel) {
    std::string text = "Tickets by hits:";
    // The test comes before the decrement, so the unsigned h visits the last level down to 0 and
    // the loop ends without using a wrapped value. Counts of 5, 2 and 1 for 0, 1 and 2 hits give
    // "2: 1, 1: 2, 0: 5".
    for (std::size_t h = perLevel.size(); h-- > 0;) {
        text += ' ';
        text += std::to_string(h);
        text += ": ";
        text += std::to_string(perLevel[h]);
        text += h > 0 ? "," : "\n";
    }
    return text;
}

nlohmann::ordered_json WheelJson(const CheckReport& r) {
    const TicketWheel& w = *r.wheel;
    nlohmann::ordered_json wheel;
    wheel["numbers"] = w.numbers;
    wheel["wheeledNumbers"] = w.wheeled;
    wheel["picks"] = w.picks;
    wheel["guarantee"] = w.guarantee;
    wheel["holds"] = w.check.holds;
    wheel["drawingsChecked"] = w.check.drawings;
    // Written only where it says something: a condition equal to the picks is the ordinary
    // guarantee.
    if (w.condition > 0 && w.condition != w.picks) wheel["condition"] = w.condition;
    if (!w.keys.empty()) wheel["keys"] = w.keys;
    // Null where there is no uncovered drawing. The numbers are strings here, unlike in "numbers",
    // because one of them can be "?".
    wheel["firstUncovered"] =
        w.check.firstUncovered ? nlohmann::ordered_json(UncoveredNumbers(w)) : nlohmann::ordered_json();
    nlohmann::ordered_json best = nlohmann::ordered_json::array();
    for (int h = 0; h <= w.picks; ++h)
        best.push_back({{"hits", h},
                        {"drawings", w.best.drawings[static_cast<std::size_t>(h)]},
                        {"drawingsPercent", w.best.Percent(h)}});
    wheel["bestHits"] = best;
    if (r.chance)
        wheel["chance"] = {{"range", r.chance->range},
                           {"drawn", r.chance->drawn},
                           {"atLeastGuarantee", r.chance->atLeastGuarantee},
                           {"allDrawn", r.chance->allDrawn}};
    return wheel;
}

nlohmann::ordered_json MoneyOfDrawingsJson(const CheckReport& r) {
    // Both lists follow the order of the drawings, so an index means the same drawing in each.
    std::vector<std::string> dates;
    std::vector<std::vector<int>> pools;
    for (const CheckDrawing& d : r.drawings) {
        dates.push_back(d.date);
        pools.push_back(d.pool);
    }
    return MoneyJson(*r.money, dates, pools);
}

} // namespace

bool ReadGameWithPool(std::string_view text, MoneyGame& game) {
    // Without a + the position is npos, and substr then takes the whole text as the main game.
    const std::size_t plus = text.find('+');
    // Cleared first, so that nothing from an earlier text remains where this one has no pool.
    game = {};
    if (!ReadGame(text.substr(0, plus), game.drawn, game.range)) return false;
    // The pool part follows the same rules as the main game. A + with nothing after it is refused,
    // since the empty rest has no slash.
    return plus == std::string_view::npos || ReadGame(text.substr(plus + 1), game.poolDrawn, game.poolRange);
}

bool ReadGame(std::string_view text, int& drawn, int& range) {
    const std::size_t slash = text.find('/');
    // 6/49 gives 6 and 49, while 0/49, 50/49 and 6/100 are refused. The results are written as the
    // parts are parsed, so after a false they may hold half a game and must not be used. The
    // kMaxCheckedPicks limit holds for the pool's count too.
    return slash != std::string_view::npos && !text.starts_with('-') &&
           ParseWhole(text.substr(0, slash), drawn) && !text.substr(slash + 1).starts_with('-') &&
           ParseWhole(text.substr(slash + 1), range) && drawn >= 1 && drawn <= range &&
           drawn <= kMaxCheckedPicks && range <= 99;
}

std::string CoverText(const GameCover& c, std::size_t tickets) {
    std::string text = "Cover over all " + std::to_string(c.drawings) + " drawings of " +
                       std::to_string(c.drawn) + " from 1 to " + std::to_string(c.range) +
                       ": the best of the " + std::to_string(tickets) + " tickets on " +
                       std::to_string(c.wheeled) + " numbers, beside one ticket of " +
                       std::to_string(c.ticketSize) + " alone\n";
    // Counts down from the full match. Each count includes the levels above it, so the lines do
    // not add up to the number of drawings.
    for (int h = c.drawn; h >= 1; --h) {
        const auto at = static_cast<std::size_t>(h);
        text += "  " + std::to_string(h) +
                (h == c.drawn ? " hits:"
                 : h == 1     ? " hit or more:"
                              : " hits or more:") +
                "  " + Fraction(c.atLeast[at], c.drawings) +
                "   one ticket: " + Fraction(c.oneTicket[at], c.drawings) + "\n";
    }
    return text;
}

nlohmann::ordered_json CoverJson(const GameCover& c) {
    nlohmann::ordered_json cover;
    cover["range"] = c.range;
    cover["drawn"] = c.drawn;
    cover["wheeledNumbers"] = c.wheeled;
    cover["drawings"] = c.drawings;
    cover["ticketSize"] = c.ticketSize;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    // Ascending, where the text descends, and the probabilities are fractions from 0 to 1 where
    // the text shows percent.
    for (int h = 1; h <= c.drawn; ++h) {
        const auto at = static_cast<std::size_t>(h);
        levels.push_back(
            {{"atLeast", h},
             {"drawings", c.atLeast[at]},
             {"probability", static_cast<double>(c.atLeast[at]) / static_cast<double>(c.drawings)},
             {"oneTicketDrawings", c.oneTicket[at]},
             {"oneTicketProbability",
              static_cast<double>(c.oneTicket[at]) / static_cast<double>(c.drawings)}});
    }
    cover["hits"] = levels;
    return cover;
}

bool WriteCheckText(const CommandLine& line, const CheckReport& r) {
    // One value sizes both the line ends in parts and perLevel, so a hit count that fits the one
    // fits the other.
    const int most = MostPicks(r.tickets);
    const TicketLineParts parts(r.tickets, most);
    const HitCounter counter(r.tickets);
    const std::size_t linesBytes = parts.Bytes();
    // At least twice the lines of one drawing, so reserving linesBytes never has to enlarge the
    // buffer.
    OutputPieces out(line, std::max(kOutputPiece, 2 * linesBytes));
    // Text waits here until the next Append: first the wheel and the cover, later the summary of
    // one drawing, which goes out together with the heading of the next.
    std::string text = (r.wheel ? WheelText(r) : std::string()) + CoverPart(r);
    std::vector<long> perLevel;
    std::vector<int> hits;
    line.SayWhenStopped("the drawings checked so far are printed");
    // A stop is looked for between drawings, so the one begun is finished with its summary.
    for (std::size_t at = 0; at < r.drawings.size() && !line.StopAsked(); ++at) {
        const CheckDrawing& d = r.drawings[at];
        // A blank line before each drawing, except where nothing has been printed yet.
        if (!text.empty()) text += "\n";
        text += DrawingLine(d);
        // Starts again from zero for each drawing, with one place for each count from 0 to most.
        perLevel.assign(static_cast<std::size_t>(most) + 1, 0);
        if (PoolLines(r, d)) {
            text += PoolTicketLines(r, d, perLevel);
            if (!out.Append(text)) return false;
            text.clear();
        } else {
            // The waiting text must be in the buffer before the lines are, because they are
            // written straight to its end. The Reserve comes last, as End is valid only until the
            // next one.
            if (!out.Append(text) || !out.Reserve(linesBytes)) return false;
            text.clear();
            counter.Count(d.numbers, hits);
            // Advance takes the returned end, so the leftover bytes of the last block copy are not
            // counted and get overwritten.
            out.Advance(TicketLines(hits, parts, perLevel, out.End()));
        }
        text += TicketsByHitsLine(perLevel);
        if (r.money) text += DrawingMoneyLine(*r.money, r.money->won[at]);
    }
    if (r.money && !r.drawings.empty()) text += "\n" + MoneyTotalLine(*r.money);
    // The only Finish called from here; it sends what is still held, and a failure of an earlier
    // piece shows in the result as well.
    return out.Append(text) && out.Finish();
}

bool WriteCheckJson(const CommandLine& line, const CheckReport& r) {
    JsonStream json(line.io.out);
    BeginJsonDocument(json, "check");
    json.Key("tickets").BeginArray();
    for (const std::vector<int>& ticket : r.tickets) json.Numbers(ticket);
    json.EndArray();
    if (r.wheel) json.Key("wheel").Value(WheelJson(r));
    if (r.cover) json.Key("cover").Value(CoverJson(*r.cover));
    // Uses the same key as the line above. Only one of them is written, because the report carries
    // either a cover or a note.
    if (!r.coverNote.empty()) json.Key("cover").BeginObject().Member("note", r.coverNote).EndObject();
    const int most = MostPicks(r.tickets);
    const HitCounter counter(r.tickets);
    std::vector<std::string_view> labels;
    // The labels are views of the dates in the report, not copies. One is added for each drawing,
    // empty dates included, so that dates[i] below belongs to drawing i.
    for (const CheckDrawing& d : r.drawings) labels.push_back(d.date);
    const auto dates = WorkingFileCalendar(labels, ThisYear());
    std::vector<int> hits;
    std::vector<long> perLevel;
    json.Key("drawings").BeginArray();
    line.SayWhenStopped("the drawings checked so far are printed");
    bool stopped = false;
    for (std::size_t i = 0; i < r.drawings.size(); ++i) {
        // Left before the drawing's object is opened, so after a stop the array and the document
        // are still closed properly.
        if ((stopped = line.StopAsked())) break;
        const CheckDrawing& d = r.drawings[i];
        counter.Count(d.numbers, hits);
        perLevel.assign(static_cast<std::size_t>(most) + 1, 0);
        for (int h : hits) ++perLevel[static_cast<std::size_t>(h)];
        json.BeginObject();
        // A typed drawing has no date, and both members are then present as null, so a reader
        // finds the same keys in each drawing.
        if (d.date.empty())
            json.Key("date").Null().Key("isoDate").Null();
        else
            WriteDateMembers(json, d.date, dates[i] ? IsoDate(*dates[i]) : std::string());
        // "hits" has one entry for each ticket, in the order of "tickets" at the top of the
        // document, so the two are matched by position.
        json.NumbersMember("numbers", d.numbers)
            .NumbersMember("hits", hits)
            .Key("ticketsByHits")
            .BeginArray();
        // Ascending from 0 and with the empty levels kept, so each drawing has the same number of
        // entries.
        for (std::size_t h = 0; h < perLevel.size(); ++h)
            json.BeginObject().Member("hits", static_cast<int>(h)).Member("tickets", perLevel[h]).EndObject();
        json.EndArray().EndObject();
    }
    json.EndArray();
    if (r.money) json.Key("money").Value(MoneyOfDrawingsJson(r));
    // Known only once the drawings are written, so the last member.
    WriteInterruptedJson(json, stopped);
    json.EndObject();
    json.Finish();
    return WriteOutput(line, "check", {}); // the flush checked, a failed write named
}

} // namespace qv
