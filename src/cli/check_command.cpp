// quorvane check TICKETS: the hits of each ticket on a drawing (the last of a working file, each
// of them, or one typed), and for a wheel the exact check of its guarantee over every drawing
// inside the wheeled numbers.
#include "analysis/odds.h"
#include "cli/command_input.h"
#include "cli/commands.h"
#include "platform/failure.h"
#include "platform/path_files.h"
#include "results/results_format.h"
#include "wheeling/ticket_file.h"
#include "wheeling/wheel_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace qv {

namespace {

constexpr std::size_t kTicketFileLimit = 16u << 20; // far beyond the 48,620 tickets of a full wheel
constexpr std::size_t kWorkingFileLimit = 1u << 20; // far beyond 200 drawings
constexpr int kLargestRange = 99;
constexpr std::size_t kOutputPiece = 1u << 18; // the text is written in pieces of at least this size

constexpr const char* kExamples =
    "Examples:\n"
    "  quorvane check wheel.lot --working LOTTO.TXT            the last drawing of the file\n"
    "  quorvane check wheel.lot --working LOTTO.TXT --all      every drawing of the file\n"
    "  quorvane check tickets.txt --draw \"3 8 17 22 31 49\"\n"
    "  quorvane check wheel.lot --range 49                     the guarantee, and its chance in a 6/49 game\n"
    "  quorvane wheel --pick 6 --guarantee 4 1-12 | quorvane check -\n"
    "TICKETS is a wheel report (wheel.lot, or the output of quorvane wheel) or one ticket a line.\n"
    "The exit code is 1 when a wheel's guarantee fails.\n";

struct CheckArguments {
    std::string tickets;
    std::string working;
    std::string draw;
    int range = 0;
    int guarantee = 0;
    bool all = false;
    bool json = false;
};

// One drawing the tickets are checked against.
struct Drawing {
    std::string date; // empty for a typed drawing
    std::vector<int> numbers;
};

// The numbers the ticket and the drawing share, a number drawn twice counting twice only if the
// ticket holds it twice.
int Hits(const std::vector<int>& ticket, std::vector<int> drawn) {
    int hits = 0;
    for (int v : ticket) {
        const auto at = std::find(drawn.begin(), drawn.end(), v);
        if (at == drawn.end()) continue;
        ++hits;
        drawn.erase(at);
    }
    return hits;
}

// The set bits of x, by halves, nibbles and bytes: no call out of line, whatever the target.
int CountBits(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// The numbers of 0..99 as a set of bits; false when one is repeated (then sets do not count).
struct NumberSet {
    std::uint64_t low = 0, high = 0;
    bool distinct = true;
    explicit NumberSet(const std::vector<int>& numbers) {
        for (int v : numbers) {
            std::uint64_t& word = v < 64 ? low : high;
            const std::uint64_t bit = std::uint64_t{1} << (v & 63);
            if (word & bit) distinct = false;
            word |= bit;
        }
    }
    // How many numbers the two sets share.
    int Shared(const NumberSet& other) const {
        const std::uint64_t both = high & other.high; // none in a game of 1 to 63
        return CountBits(low & other.low) + (both != 0 ? CountBits(both) : 0);
    }
};

// The hits of every ticket on one drawing: a popcount of two words, the slow count only where a
// number repeats (digit games).
class HitCounter {
public:
    explicit HitCounter(const std::vector<std::vector<int>>& tickets) : tickets_(tickets) {
        sets_.reserve(tickets.size());
        for (const auto& t : tickets) sets_.emplace_back(t);
    }
    // The hits of ticket t on `drawn`, whose set is `d`.
    int Of(std::size_t t, const NumberSet& d, const std::vector<int>& drawn) const {
        const NumberSet& s = sets_[t];
        return d.distinct && s.distinct ? d.Shared(s) : Hits(tickets_[t], drawn);
    }
    std::vector<int> On(const std::vector<int>& drawn) const {
        const NumberSet d(drawn);
        std::vector<int> hits(tickets_.size());
        for (std::size_t t = 0; t < tickets_.size(); ++t) hits[t] = Of(t, d, drawn);
        return hits;
    }

private:
    const std::vector<std::vector<int>>& tickets_;
    std::vector<NumberSet> sets_;
};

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
    static constexpr std::size_t kBlock = 16;

    void Add(std::string_view text) {
        texts_.append(text);
        starts_.push_back(texts_.size());
    }
    // Makes the spare block after the last text; call once all are added.
    void Close() { texts_.append(kBlock, ' '); }
    std::size_t Count() const { return starts_.size() - 1; }
    std::size_t Bytes() const { return texts_.size() - kBlock; }
    std::size_t Longest() const {
        std::size_t most = 0;
        for (std::size_t i = 0; i < Count(); ++i) most = std::max(most, Size(i));
        return most;
    }
    // Copies text i to `out`, with up to a block of bytes after it that the next copy overwrites;
    // the end of the text.
    char* CopyTo(std::size_t i, char* out) const {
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
    TicketLineParts(const std::vector<std::vector<int>>& tickets, int most) {
        for (std::size_t t = 0; t < tickets.size(); ++t)
            heads_.Add(std::to_string(t + 1) + ": " + NumbersText(tickets[t]) + "   ");
        for (int h = 0; h <= most; ++h) tails_.Add(std::to_string(h) + (h == 1 ? " hit\n" : " hits\n"));
        heads_.Close();
        tails_.Close();
    }
    // The room the lines of all the tickets need, with the block the last copy leaves after it.
    std::size_t Bytes() const {
        return heads_.Bytes() + heads_.Count() * tails_.Longest() + BlockTexts::kBlock;
    }
    // Copies the line of ticket t with h hits to `out`; the end of the line.
    char* CopyTo(std::size_t t, int h, char* out) const {
        return tails_.CopyTo(static_cast<std::size_t>(h), heads_.CopyTo(t, out));
    }

private:
    BlockTexts heads_, tails_;
};

// The standard output in pieces: a buffer of fixed room, written out whenever the next text
// does not fit. After a failed write nothing more is written.
class OutputPieces {
public:
    OutputPieces(const CommandLine& line, std::size_t room)
        : line_(line), data_(std::make_unique_for_overwrite<char[]>(room)), room_(room) {}

    // Makes room for `bytes` more after End(); false once a write failed.
    bool Reserve(std::size_t bytes) {
        if (size_ + bytes <= room_) return ok_;
        if (!Finish()) return false;
        size_ = 0;
        if (bytes > room_) {
            data_ = std::make_unique_for_overwrite<char[]>(bytes);
            room_ = bytes;
        }
        return true;
    }
    bool Append(std::string_view s) {
        if (!Reserve(s.size())) return false;
        Advance(std::copy(s.begin(), s.end(), End()));
        return true;
    }
    char* End() { return data_.get() + size_; }
    // Takes the bytes up to `end`, written there after a Reserve.
    void Advance(char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    // Writes what is held.
    bool Finish() {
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
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f %%", value);
    return buffer;
}

// A chance in the whole game, where small values matter: three significant digits.
std::string Chance(double probability) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g %%", 100 * probability);
    return buffer;
}

// The wheel the tickets make: their numbers (the report's heading may name more, which no
// ticket holds), picks and guarantee.
struct WheelView {
    std::vector<int> numbers; // the numbers on the tickets, ascending
    int wheeled = 0;          // n: the heading's count, or the numbers on the tickets
    int picks = 0;
    int guarantee = 0;
    std::vector<WheelMask> tickets;
    GuaranteeCheck check;
    HitDistribution best;
};

class CheckRun {
public:
    CheckRun(const CommandLine& line, const CheckArguments& args) : line_(line), args_(args) {}

    int Run() {
        if (!args_.working.empty() && !args_.draw.empty())
            return Usage("--working and --draw exclude each other");
        if (args_.all && args_.working.empty()) return Usage("--all needs --working FILE");
        if (!args_.draw.empty() && !ReadTypedDrawing()) return exitcode::BadUsage;
        if (!ReadTickets() || (!args_.working.empty() && !ReadWorkingFile())) return exitcode::BadData;
        if (const int code = MakeWheel(); code != exitcode::Done) return code;
        if (!wheel_ && drawings_.empty())
            return Usage(
                "nothing to check: give --working FILE or --draw, or --guarantee G for a list of tickets");
        if (!(args_.json ? WriteOutput(line_, "check", Json()) : WriteText())) return exitcode::BadData;
        if (wheel_ && !wheel_->check.holds) {
            Complain("the guarantee of " + std::to_string(wheel_->guarantee) + " fails");
            return exitcode::BadData;
        }
        return exitcode::Done;
    }

private:
    void Complain(std::string_view message) const { line_.Complain("check", message); }
    int Usage(std::string_view message) const {
        Complain(message);
        return exitcode::BadUsage;
    }

    bool ReadTypedDrawing() {
        const TicketFile typed = ReadTicketFile(args_.draw);
        if (!typed.error.empty() || typed.tickets.size() != 1 || typed.heading) {
            Complain("--draw \"" + args_.draw + "\": give the drawn numbers, such as \"3 8 17 22 31 49\"" +
                     (typed.error.empty() ? "" : " (" + typed.error + ")"));
            return false;
        }
        drawings_.push_back({"", typed.tickets.front()});
        return true;
    }

    bool ReadFile(const std::string& path, std::size_t limit, std::string& text) const {
        try {
            text = ReadPathOrInput(path, line_.io.in, limit);
        } catch (const IoFailure& f) {
            Complain("cannot read " + OperandName(path) + ": " + FailureWords(f.code));
            return false;
        }
        return true;
    }

    bool ReadTickets() {
        std::string text;
        if (!ReadFile(args_.tickets, kTicketFileLimit, text)) return false;
        file_ = ReadTicketFile(text);
        const std::string name = args_.tickets == "-" ? "standard input" : args_.tickets;
        if (!file_.error.empty()) {
            Complain(name + (file_.errorLine > 0 ? ": line " + std::to_string(file_.errorLine) : "") + ": " +
                     file_.error);
            return false;
        }
        if (file_.incomplete)
            Complain("note: " + name + " is an incomplete wheel (the ticket store was full)");
        return true;
    }

    // The working file with the program's loader; the last drawing, or each with --all.
    bool ReadWorkingFile() {
        std::string text;
        if (!ReadFile(args_.working, kWorkingFileLimit, text)) return false;
        if (const std::string problem = LoadWorkingText(args_.working, text, draws_); !problem.empty()) {
            Complain(problem);
            return false;
        }
        if (draws_.drawCount == 0) {
            Complain(args_.working + ": no drawings");
            return false;
        }
        for (int d = args_.all ? 1 : draws_.drawCount; d <= draws_.drawCount; ++d) {
            Drawing drawing{draws_.fileDate(d), {}};
            for (int pick = 1; pick <= draws_.picksPerDraw; ++pick)
                drawing.numbers.push_back(FileNumber(draws_, pick, d));
            drawings_.push_back(std::move(drawing));
        }
        return true;
    }

    // A wheel report, or a list checked with --guarantee, is checked as a wheel.
    int MakeWheel() {
        const int guarantee = args_.guarantee > 0 ? args_.guarantee
                              : file_.heading     ? file_.heading->guarantee
                                                  : 0;
        if (guarantee == 0) return exitcode::Done;
        WheelView w;
        w.guarantee = guarantee;
        w.picks = file_.heading ? file_.heading->picks : static_cast<int>(file_.tickets.front().size());
        for (std::size_t t = 0; t < file_.tickets.size(); ++t) {
            const std::vector<int>& ticket = file_.tickets[t];
            if (static_cast<int>(ticket.size()) != w.picks)
                return Bad("line " + std::to_string(file_.lines[t]) + ": a ticket of " +
                           std::to_string(ticket.size()) + " numbers in a wheel of " +
                           std::to_string(w.picks) + " picks");
            for (std::size_t i = 0; i < ticket.size(); ++i)
                if (std::count(ticket.begin(), ticket.end(), ticket[i]) > 1)
                    return Bad("line " + std::to_string(file_.lines[t]) + ": number " +
                               std::to_string(ticket[i]) + " twice on one ticket");
            w.numbers.insert(w.numbers.end(), ticket.begin(), ticket.end());
        }
        std::sort(w.numbers.begin(), w.numbers.end());
        w.numbers.erase(std::unique(w.numbers.begin(), w.numbers.end()), w.numbers.end());
        const int onTickets = static_cast<int>(w.numbers.size());
        w.wheeled = file_.heading ? file_.heading->numbers : onTickets;
        if (onTickets > w.wheeled)
            return Bad("the tickets hold " + std::to_string(onTickets) +
                       " different numbers, the heading wheels " + std::to_string(w.wheeled));
        if (w.guarantee > w.picks || w.picks > w.wheeled)
            return Bad("no wheel of " + std::to_string(w.wheeled) + " numbers, " + std::to_string(w.picks) +
                       " picks and guarantee " + std::to_string(w.guarantee));
        if (w.wheeled > kMaxCheckedNumbers)
            return Bad(std::to_string(w.wheeled) + " wheeled numbers: the guarantee is checked for at most " +
                       std::to_string(kMaxCheckedNumbers));
        WheelPositions positions = TicketsAsPositions(w.numbers, file_.tickets);
        w.tickets = std::move(positions.tickets);
        w.check = CheckGuarantee(w.wheeled, w.picks, w.guarantee, w.tickets);
        w.best = BestHitDistribution(w.wheeled, w.picks, w.tickets);
        wheel_ = std::move(w);
        return exitcode::Done;
    }

    int Bad(const std::string& message) const {
        Complain((args_.tickets == "-" ? std::string("standard input") : args_.tickets) + ": " + message);
        return exitcode::BadData;
    }

    // The numbers of a drawing no ticket hits enough; a wheeled number that no ticket holds
    // (the heading names more numbers than the tickets hold) shows as "?".
    std::vector<std::string> UncoveredNumbers() const {
        std::vector<std::string> out;
        for (int k = 0; k < wheel_->wheeled; ++k)
            if ((*wheel_->check.firstUncovered >> k) & 1)
                out.push_back(k < static_cast<int>(wheel_->numbers.size())
                                  ? std::to_string(wheel_->numbers[static_cast<std::size_t>(k)])
                                  : "?");
        return out;
    }

    // The game's range: --range, else the working file's largest number.
    int Range() const {
        return args_.range > 0 ? args_.range : args_.working.empty() ? 0 : draws_.largestNumber;
    }
    // The numbers a drawing of the game holds.
    int Drawn() const {
        if (!args_.working.empty()) return draws_.picksPerDraw;
        if (!drawings_.empty()) return static_cast<int>(drawings_.front().numbers.size());
        return wheel_->picks;
    }

    std::string WheelText() const {
        const WheelView& w = *wheel_;
        const std::string n = std::to_string(w.wheeled), p = std::to_string(w.picks),
                          g = std::to_string(w.guarantee);
        std::string text = "Wheel of " + n + " numbers, " + std::to_string(w.tickets.size()) +
                           " tickets of " + p + ": guarantee " + g + " if " + p + " of the " + n +
                           " numbers are drawn ";
        if (w.check.holds) {
            text += "holds (all " + std::to_string(w.check.drawings) + " drawings checked)\n";
        } else {
            std::string drawing;
            for (const std::string& v : UncoveredNumbers()) drawing += (drawing.empty() ? "" : " ") + v;
            text += "FAILS: no ticket hits " + g + " of " + drawing + "\n";
        }
        text += "Best ticket's hits over the " + std::to_string(w.best.total) + " drawings of " + p +
                " of the " + n + " numbers:\n";
        for (int h = 0; h <= w.picks; ++h)
            if (w.best.drawings[static_cast<std::size_t>(h)] > 0)
                text += "  " + std::to_string(h) + " hits  " + Percent(w.best.Percent(h)) + "  (" +
                        std::to_string(w.best.drawings[static_cast<std::size_t>(h)]) + " drawings)\n";
        const int range = Range(), drawn = Drawn();
        if (range > 0 && drawn <= range && w.wheeled <= range) {
            text += "A drawing of " + std::to_string(drawn) + " from 1 to " + std::to_string(range) +
                    " puts at least " + g + " of its numbers among the " + n + " wheeled ones in " +
                    Chance(ChanceOfAtLeast(range, drawn, w.wheeled, w.guarantee)) + " of drawings, all " +
                    std::to_string(drawn) + " in " + Chance(ChanceOfAtLeast(range, drawn, w.wheeled, drawn)) +
                    "\n";
        } else if (range == 0) {
            text += "(--range MAX gives the chance that a drawing puts " + g +
                    " of its numbers among the wheeled ones)\n";
        }
        return text;
    }

    int MostPicks() const {
        std::size_t most = 0;
        for (const auto& t : file_.tickets) most = std::max(most, t.size());
        return static_cast<int>(most);
    }

    // The text, written in pieces as they fill, so the lines of many drawings never sit in
    // memory all at once.
    bool WriteText() const {
        const int most = MostPicks();
        const TicketLineParts parts(file_.tickets, most);
        const HitCounter counter(file_.tickets);
        const std::size_t linesBytes = parts.Bytes();
        OutputPieces out(line_, std::max(kOutputPiece, 2 * linesBytes));
        std::string text = wheel_ ? WheelText() : std::string();
        std::vector<long> perLevel;
        for (const Drawing& d : drawings_) {
            if (!text.empty()) text += "\n";
            text += "Drawing" + (d.date.empty() ? std::string() : " " + d.date) + ": " +
                    NumbersText(d.numbers) + "\n";
            if (!out.Append(text) || !out.Reserve(linesBytes)) return false;
            perLevel.assign(static_cast<std::size_t>(most) + 1, 0);
            out.Advance(TicketLines(d, counter, parts, perLevel, out.End()));
            text = "Tickets by hits:";
            for (int h = most; h >= 0; --h) {
                text += ' ';
                text += std::to_string(h);
                text += ": ";
                text += std::to_string(perLevel[static_cast<std::size_t>(h)]);
                text += h > 0 ? "," : "\n";
            }
        }
        return out.Append(text) && out.Finish();
    }

    // Each ticket's line on drawing d from `at` on, its hits counted in perLevel; the end of them.
    char* TicketLines(const Drawing& d, const HitCounter& counter, const TicketLineParts& parts,
                      std::vector<long>& perLevel, char* at) const {
        const NumberSet drawn(d.numbers);
        for (std::size_t t = 0; t < file_.tickets.size(); ++t) {
            const int h = counter.Of(t, drawn, d.numbers);
            ++perLevel[static_cast<std::size_t>(h)];
            at = parts.CopyTo(t, h, at);
        }
        return at;
    }

    std::string Json() const {
        nlohmann::ordered_json doc;
        doc["tickets"] = file_.tickets;
        if (wheel_) {
            const WheelView& w = *wheel_;
            nlohmann::ordered_json wheel;
            wheel["numbers"] = w.numbers;
            wheel["wheeledNumbers"] = w.wheeled;
            wheel["picks"] = w.picks;
            wheel["guarantee"] = w.guarantee;
            wheel["holds"] = w.check.holds;
            wheel["drawingsChecked"] = w.check.drawings;
            wheel["firstUncovered"] = w.check.firstUncovered ? nlohmann::ordered_json(UncoveredNumbers())
                                                             : nlohmann::ordered_json();
            nlohmann::ordered_json best = nlohmann::ordered_json::array();
            for (int h = 0; h <= w.picks; ++h)
                best.push_back({{"hits", h},
                                {"drawings", w.best.drawings[static_cast<std::size_t>(h)]},
                                {"percent", w.best.Percent(h)}});
            wheel["bestHits"] = best;
            const int range = Range(), drawn = Drawn();
            if (range > 0 && drawn <= range && w.wheeled <= range)
                wheel["chance"] = {
                    {"range", range},
                    {"drawn", drawn},
                    {"atLeastGuarantee", ChanceOfAtLeast(range, drawn, w.wheeled, w.guarantee)},
                    {"allDrawn", ChanceOfAtLeast(range, drawn, w.wheeled, drawn)}};
            doc["wheel"] = wheel;
        }
        const int most = MostPicks();
        const HitCounter counter(file_.tickets);
        nlohmann::ordered_json drawings = nlohmann::ordered_json::array();
        for (const Drawing& d : drawings_) {
            const std::vector<int> hits = counter.On(d.numbers);
            std::vector<long> perLevel(static_cast<std::size_t>(most) + 1, 0);
            for (int h : hits) ++perLevel[static_cast<std::size_t>(h)];
            nlohmann::ordered_json one;
            one["date"] = d.date.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(d.date);
            one["numbers"] = d.numbers;
            one["hits"] = hits;
            one["ticketsByHits"] = perLevel;
            drawings.push_back(std::move(one));
        }
        doc["drawings"] = drawings;
        return doc.dump(2) + "\n";
    }

    const CommandLine& line_;
    const CheckArguments& args_;
    TicketFile file_;
    DrawTable draws_;
    std::vector<Drawing> drawings_;
    std::optional<WheelView> wheel_;
};

void AddOptions(CLI::App& cmd, CheckArguments& a) {
    cmd.add_option("TICKETS", a.tickets,
                   "The tickets: a wheel report, or one ticket a line; - reads standard input")
        ->required();
    cmd.add_option("--working", a.working, "Check against the last drawing of this working file")
        ->type_name("FILE");
    cmd.add_option("--draw", a.draw, "Check against these drawn numbers")->type_name("\"N N N ...\"");
    cmd.add_flag("--all", a.all, "Check against every drawing of the working file");
    cmd.add_option("--range", a.range,
                   "The game's largest number, for the chance of the guarantee "
                   "(default: the working file's largest number)")
        ->check(CLI::Range(1, kLargestRange).description(""))
        ->type_name("MAX");
    cmd.add_option("--guarantee", a.guarantee,
                   "Check a plain list of tickets as a wheel of this guarantee over the numbers on them "
                   "(a wheel report names its own)")
        ->check(CLI::Range(1, 9).description(""))
        ->type_name("G");
    cmd.add_flag("--json", a.json, "Print one JSON document instead of the text");
    cmd.footer(kExamples);
}

} // namespace

void RegisterCheckCommand(CommandLine& line) {
    auto args = std::make_shared<CheckArguments>();
    CLI::App* cmd = line.AddCommand("check", "Check tickets against drawings, and a wheel's guarantee",
                                    [&line, args]() { return CheckRun(line, *args).Run(); });
    AddOptions(*cmd, *args);
}

} // namespace qv
