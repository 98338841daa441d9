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
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace qv {

namespace {

constexpr std::size_t kTicketFileLimit = 16u << 20; // far beyond the 48,620 tickets of a full wheel
constexpr std::size_t kWorkingFileLimit = 1u << 20; // far beyond 200 drawings
constexpr int kLargestRange = 99;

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
    // How many of `numbers` are in the set: a bit test each (a ticket holds at most 9).
    int Count(const std::vector<int>& numbers) const {
        int n = 0;
        for (int v : numbers) n += static_cast<int>(((v < 64 ? low : high) >> (v & 63)) & 1);
        return n;
    }
};

// The hits of every ticket on one drawing: a bit test a number, the slow count only where a
// number repeats (digit games).
class HitCounter {
public:
    explicit HitCounter(const std::vector<std::vector<int>>& tickets) : tickets_(tickets) {
        for (const auto& t : tickets) sets_.emplace_back(t);
    }
    std::vector<int> On(const std::vector<int>& drawn) const {
        const NumberSet d(drawn);
        std::vector<int> hits(tickets_.size());
        for (std::size_t t = 0; t < tickets_.size(); ++t) {
            const NumberSet& s = sets_[t];
            hits[t] = d.distinct && s.distinct ? d.Count(tickets_[t]) : Hits(tickets_[t], drawn);
        }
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
        const std::string text = args_.json ? Json() : Text();
        if (!WriteOutput(line_, "check", text)) return exitcode::BadData;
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
            if (path == "-") {
                text.assign(std::istreambuf_iterator<char>(line_.io.in), std::istreambuf_iterator<char>());
                if (text.size() > limit) throw IoFailure{8};
            } else {
                text = ReadPathFile(path, limit);
            }
        } catch (const IoFailure& f) {
            Complain("cannot read " + (path == "-" ? std::string("standard input") : path) + ": " +
                     FailureWords(f.code));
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
        std::vector<std::vector<int>> tickets(file_.tickets.begin(), file_.tickets.end());
        WheelPositions positions = TicketsAsPositions(w.numbers, tickets);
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

    std::string Text() const {
        std::string text;
        if (wheel_) text += WheelText();
        const int most = MostPicks();
        // Each ticket's line up to its hits, made once for all the drawings.
        std::vector<std::string> heads;
        std::size_t headBytes = 0;
        for (std::size_t t = 0; t < file_.tickets.size(); ++t) {
            heads.push_back(std::to_string(t + 1) + ": " + NumbersText(file_.tickets[t]) + "   ");
            headBytes += heads.back().size() + 8;
        }
        text.reserve(text.size() + drawings_.size() * (headBytes + 80));
        const HitCounter counter(file_.tickets);
        for (const Drawing& d : drawings_) {
            if (!text.empty()) text += "\n";
            text += "Drawing" + (d.date.empty() ? std::string() : " " + d.date) + ": " +
                    NumbersText(d.numbers) + "\n";
            std::vector<long> perLevel(static_cast<std::size_t>(most) + 1, 0);
            const std::vector<int> hits = counter.On(d.numbers);
            for (std::size_t t = 0; t < hits.size(); ++t) {
                const int h = hits[t];
                ++perLevel[static_cast<std::size_t>(h)];
                text += heads[t];
                if (h >= 10) text += static_cast<char>('0' + h / 10);
                text += static_cast<char>('0' + h % 10);
                text += h == 1 ? " hit\n" : " hits\n";
            }
            text += "Tickets by hits:";
            for (int h = most; h >= 0; --h)
                text += " " + std::to_string(h) + ": " +
                        std::to_string(perLevel[static_cast<std::size_t>(h)]) + (h > 0 ? "," : "\n");
        }
        return text;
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
