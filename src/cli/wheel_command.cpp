// quorvane wheel: the wheel generator's tickets for numbers given on the command line (or filled
// from a method), exactly as wheel.lot holds them; with --optimise, a smaller wheel for the same
// guarantee. A guarantee with a condition (--if), key numbers (--key) and a budget of tickets
// (--tickets, with --optimise) make a wheel of that kind, checked as such before it is printed.
#include "analysis/method_text.h"
#include "cli/analysis_output.h"
#include "cli/check_output.h"
#include "cli/command_input.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/option_checks.h"
#include "cli/progress_line.h"
#include "platform/text.h"
#include "wheeling/method_fill.h"
#include "wheeling/ticket_file.h"
#include "wheeling/ticket_lines.h"
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_optimiser.h"
#include "wheeling/wheel_search.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace qv {

namespace {

// Seconds() falls back on this when --optimise stands without a value, which leaves its text
// empty.
constexpr double kDefaultSeconds = 10;
// The top of the range --threads accepts. The bottom is 1, so a thread count of 0 in the arguments
// can only mean that the option was not given.
constexpr int kMostThreads = 256;
constexpr long kMostCount = 1'000'000'000; // of --rounds and --goal: far beyond any search

constexpr const char* kExamples =
    "Examples:\n"
    "  quorvane wheel --pick 6 --guarantee 4 1-10\n"
    "  quorvane wheel --pick 6 --guarantee 4 3 7 12 18 22 25 31 38 40 44 47 49\n"
    "  quorvane wheel --pick 6 --guarantee 4 --optimise 1-12       search 10 s for a smaller wheel\n"
    "  quorvane wheel --pick 6 --guarantee 4 --optimise=60 --seed 7 1-18 > wheel.txt\n"
    "  quorvane wheel --guarantee 3 --from-method A5 --working LOTTO.TXT\n"
    "  quorvane wheel --pick 6 --guarantee 4 --if 5 --optimise 1-14     4 hits if 5 of the drawn are "
    "wheeled\n"
    "  quorvane wheel --pick 6 --guarantee 3 --key 7,11 --optimise 1-14 7 and 11 on every ticket\n"
    "  quorvane wheel --pick 6 --guarantee 5 --tickets 50 --optimise --game 6/49 1-18\n"
    "Standard output is a wheel.lot, with LF line ends (--crlf: CR LF, as the file has them);\n"
    "quorvane check verifies it. The summary of --optimise goes to standard error.\n";

// What the command line fills in, before any check that needs more than one option. A 0 or an
// empty text stands for "not given" in goal, rounds, condition, budget, keys and game, and the
// option checks refuse a typed 0 for the counts, so the two cases cannot be confused.
struct WheelArguments {
    int picks = 0;
    int guarantee = 0;
    std::vector<std::string> numbers;
    std::string fromMethod;
    std::string working;
    // Left unset when --numbers is absent, so that the configuration, and after it the picks, can
    // still decide.
    std::optional<int> numbersPerMethod;
    std::string predictFor;
    std::string optimise; // the seconds of --optimise[=SECONDS]; empty when not given
    int threads = 0;
    std::uint64_t seed = 1;
    long rounds = 0;
    int goal = 0;
    int condition = 0;
    // Kept as text, since it may hold ranges as well as a list; ReadKind expands it with the same
    // ExpandNumbers that reads the numbers to wheel.
    std::string keys;
    int budget = 0;
    std::string game;
    SettingOptions settingsFile; // --config and --no-config, for --from-method
    bool json = false;
    // AddOptions sets these three pointers and the CLI app owns the options. Their count() tells
    // an option that was given from one left at its default, which the bound value alone cannot
    // show, so they must be set before a WheelRun reads them.
    CLI::Option* picksOption = nullptr;
    CLI::Option* optimiseOption = nullptr;
    CLI::Option* optimizeOption = nullptr; // the same, spelt the American way

    // Counts the options instead of testing the text, because a bare --optimise leaves the text
    // empty. Both spellings write to the same text, so either one is enough.
    bool Optimising() const { return optimiseOption->count() + optimizeOption->count() > 0; }
};

// A whole number without a sign.
bool ReadInt(std::string_view s, int& value) { return !s.starts_with('-') && ParseWhole(s, value); }

// "7", "1-18" or "3,5,9": the numbers of one argument in the order written; an error text when
// it holds something else.
std::string ExpandNumbers(std::string_view arg, std::vector<int>& out) {
    // Each pass takes the part before the next comma and keeps the rest. An empty argument makes
    // no pass and gives no error, so ReadKind can hand over --key without asking whether it was
    // given.
    while (!arg.empty()) {
        const std::size_t comma = arg.find(',');
        const std::string_view part = arg.substr(0, comma);
        arg = comma == std::string_view::npos ? std::string_view{} : arg.substr(comma + 1);
        // The search starts at the second character, so a leading minus is not taken for the dash
        // of a range: "-5" goes whole to ReadInt, which refuses it, while "1-18" splits into 1 and
        // 18.
        const std::size_t dash = part.find('-', 1);
        int from = 0, to = 0;
        // A single number becomes a range of one: the comma expression copies it to the upper end
        // and yields true, so "7" runs through the loop below as 7 to 7.
        const bool ok = dash == std::string_view::npos
                            ? ReadInt(part, from) && (to = from, true)
                            : ReadInt(part.substr(0, dash), from) && ReadInt(part.substr(dash + 1), to);
        if (!ok) return "\"" + EchoValue(part) + "\" is not a number or a range such as 1-18";
        // Checked before the loop, so a huge upper end cannot fill the memory and a range such as
        // 18-1 is reported instead of silently giving nothing.
        if (from < 1 || to > kLargestWheelNumber || from > to)
            return "\"" + EchoValue(part) + "\": numbers run from 1 to 99, ranges upward";
        // A repeated number is kept here. GatherNumbers and ReadKind look for repeats themselves,
        // as each names them in its own message.
        for (int v = from; v <= to; ++v) out.push_back(v);
    }
    // An empty text means success. After an error `out` may already hold the parts before the bad
    // one, so a caller must drop the list, as both do by ending the command.
    return {};
}

// The blank goes before each number but the first, so {7, 12} gives "7 12" and an empty list gives
// an empty text.
std::string Join(const std::vector<int>& numbers) {
    std::string s;
    for (int v : numbers) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

// One run of the command, from the parsed arguments to an exit code. The steps build on each
// other: numbers_ is filled first, then kind_ and the game, and only then may the methods that
// make tickets or text be called, because they read those fields. A ticket is a mask in which bit
// i stands for numbers_[i], so numbers_ must not be reordered once the kind is read.
class WheelRun {
public:
    // Holds references only, so the command line and the arguments must outlive the object.
    // Filling from a method can also write the picks back into the arguments.
    WheelRun(const CommandLine& line, WheelArguments& args) : line_(line), args_(args) {}

    // Every step returns an exit code, and the first one other than Done ends the run before
    // anything is written to the output.
    int Run() {
        if (const int code = GatherNumbers(); code != exitcode::Done) return code;
        // Read only after GatherNumbers, because with --from-method both the numbers and, without
        // --pick, the picks come from the working file.
        const int n = static_cast<int>(numbers_.size()), p = args_.picks, g = args_.guarantee;
        // Sizes that make no wheel are refused before ReadKind, whose own checks compare the
        // condition and the keys with these picks and this guarantee.
        if (const WheelRefusal refusal = RefuseWheel(n, p, g); refusal != WheelRefusal::None) {
            Complain(std::string(RefusalText(refusal)) + " (" + std::to_string(n) + " numbers, " +
                     std::to_string(p) + " picks, guarantee " + std::to_string(g) + ")");
            return exitcode::BadData;
        }
        if (const int code = ReadKind(n, p, g); code != exitcode::Done) return code;
        // The search takes plain wheels and wheels of a kind alike; without it the two go separate
        // ways, since only a plain wheel uses the generator's own report.
        if (args_.Optimising()) return Optimise(n, p, g);
        return kind_.Plain() ? Plain(n, p, g) : PlainOfKind(n, p, g);
    }

private:
    void Complain(std::string_view message) const { line_.Complain("wheel", message); }
    int Usage(std::string_view message) const { return line_.Usage("wheel", message); }

    // --if, --key, --tickets and --game: the kind of wheel and the game of its cover.
    int ReadKind(int n, int p, int g) {
        // Without --if the condition equals the picks: all the drawn numbers must be among the
        // wheeled ones. The last 0 is an empty mask of keys, filled in below.
        kind_ = {n, p, g, args_.condition > 0 ? args_.condition : p, 0};
        // The option itself is checked only against 1 to 9, because the picks may come from a
        // file. With 6 picks and guarantee 4 this leaves 4, 5 and 6: fewer known hits than the
        // guarantee could not promise it, and more than the picks cannot occur.
        if (args_.condition > 0 && (args_.condition < g || args_.condition > p))
            return Usage("--if " + std::to_string(args_.condition) + ": give from the guarantee (" +
                         std::to_string(g) + ") up to the picks (" + std::to_string(p) + ")");
        std::vector<int> keys;
        if (const std::string error = ExpandNumbers(args_.keys, keys); !error.empty())
            return Usage("--key " + error);
        for (int key : keys) {
            // A key is found by its value but stored by its position, as the tickets are.
            const auto at = std::find(numbers_.begin(), numbers_.end(), key);
            if (at == numbers_.end())
                return Usage("--key " + std::to_string(key) + " is not among the numbers wheeled");
            // With the numbers 3 7 12, key 7 stands at position 1 and gives the mask binary 10.
            const WheelMask bit = WheelMask{1} << (at - numbers_.begin());
            // The bit is already set only if the same key came earlier in the list, for numbers_
            // holds no number twice.
            if (kind_.keys & bit) return Usage("--key " + std::to_string(key) + " is given twice");
            kind_.keys |= bit;
        }
        // With guarantee 3, the keys 7 and 11 pass and a third key is refused: every ticket holds
        // the keys, so as many keys as the guarantee would meet it on any ticket.
        if (kind_.keys != 0 && kind_.KeyCount() >= g)
            return Usage(std::to_string(kind_.KeyCount()) + " keys with guarantee " + std::to_string(g) +
                         ": give fewer keys than the guarantee");
        // The budget reaches nothing but the search, so it is refused here instead of being
        // ignored.
        if (args_.budget > 0 && !args_.Optimising()) return Usage("--tickets needs --optimise");
        // "6/49" gives 6 drawn and 49 as the largest number. A range still at 0 afterwards tells
        // the cover methods that no game was given.
        if (!args_.game.empty() && !ReadGame(args_.game, gameDrawn_, gameRange_))
            return Usage("--game " + args_.game + ": give the numbers drawn and the largest, such as 6/49");
        // A plain wheel without a search is printed by Plain, which writes no cover, so --game
        // would have no effect there.
        if (!args_.game.empty() && !args_.Optimising() && kind_.Plain())
            return Usage("--game is read only with --optimise, --if or --key");
        return exitcode::Done;
    }

    // Turns the mask of keys back into the numbers themselves for headings, messages and JSON.
    std::vector<int> Keys() const { return NumbersAt(numbers_, kind_.keys); }

    // The wheel of a kind without a search: the generator's, made sound for the condition, the
    // keys on every ticket.
    int PlainOfKind(int n, int p, int g) {
        // The tickets are checked on their own before any text is built. An empty list counts as a
        // failure too, so a wheel without tickets is not printed.
        const std::vector<WheelMask> tickets = PlainWheel(kind_);
        const WheelCover cover = CheckKind(kind_, tickets);
        if (tickets.empty() || !cover.holds) {
            Complain("internal fault: the plain wheel fails its guarantee; nothing printed");
            return exitcode::BadData;
        }
        std::string text;
        if (args_.json) {
            nlohmann::ordered_json doc = KindJson(n, p, g, tickets);
            // May be a constant, since a wheel that fails the check has already ended the method
            // above.
            doc["verified"] = true;
            AddCoverJson(doc, tickets);
            text = JsonText(doc, 2);
        } else {
            // The whole text is built with CR LF line ends; a part added here must use them too,
            // or the output would mix both kinds.
            text = KindWords() + WheelHeading(n, p, g, kind_.Condition(), Keys()) + "\r\n\r\n" +
                   TicketLines(numbers_, tickets) + "\r\n" + CheckedLine(cover) + "\r\n" +
                   CoverLines(tickets);
        }
        // A wheel that could not be written ends with the status of bad data, so a script sees
        // that its output is not complete.
        return WriteOutput(line_, "wheel", text) ? exitcode::Done : exitcode::BadData;
    }

    // What a wheel of a kind promises, in words, as a line of its own (nothing for a plain wheel).
    std::string KindWords() const {
        // An empty text, not an empty line, so callers can put it in front of the heading without
        // a test of their own.
        if (kind_.Plain()) return {};
        const std::string g = std::to_string(kind_.guarantee), m = std::to_string(kind_.Condition());
        std::string text = "Guarantee " + g + " if " + m + ": " + g + " hits on some ticket whenever " + m +
                           " of the drawn numbers are among the " + std::to_string(kind_.numbers) +
                           " wheeled ones";
        if (kind_.keys != 0)
            text += "; every ticket holds the keys " + Join(Keys()) +
                    ", and the guarantee is for drawings that hold them";
        return text + "\r\n";
    }

    // "drawings with all 6 of your 18 numbers", "drawings with 5 of your 14 numbers", and the keys.
    std::string SetsWords() const {
        // "All" is used only when the condition equals the picks. With 6 picks and --if 5 the sets
        // are the choices of 5 wheeled numbers, so the wording drops it.
        const int m = kind_.Condition();
        std::string text = (m == kind_.picks ? "drawings with all " : "drawings with ") + std::to_string(m) +
                           " of your " + std::to_string(kind_.numbers) + " numbers";
        if (kind_.keys != 0) text += ", the keys " + Join(Keys()) + " among them";
        return text;
    }

    // Gives the line without its line end: PlainOfKind adds it at once, while OptimisedText first
    // puts the figures of the search behind it. The covered and total counts both come from the
    // check, so the line is also true for a budget that covers only a part.
    std::string CheckedLine(const WheelCover& cover) const {
        return "Checked: " + std::to_string(cover.covered) + " of the " + std::to_string(cover.sets) + " " +
               SetsWords() + " have " + std::to_string(kind_.guarantee) + " hits on a ticket" +
               (kind_.keys != 0 ? ", and every ticket holds the keys" : "");
    }

    // The cover over the whole game of --game, with CR LF line ends as the report has.
    std::string CoverLines(std::span<const WheelMask> tickets) const {
        // No --game, no lines: callers append the result without asking.
        if (gameRange_ == 0) return {};
        // The largest number goes before the count drawn, the reverse of how --game writes them.
        // Both are integers, so the compiler would not notice them swapped.
        const GameCover cover = CoverOverGame(TicketNumbers(numbers_, tickets), gameRange_, gameDrawn_);
        // A cover that cannot be worked out becomes a line in the report and leaves the exit code
        // alone, because the wheel itself has passed its check.
        if (!cover.error.empty()) return "(--game: " + cover.error + ")\r\n";
        std::string out;
        // Each LF gets a CR in front, so CoverText must give bare LF line ends; a CR LF in it
        // would come out with two CRs.
        for (char c : CoverText(cover, tickets.size()))
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    }

    // The JSON side of CoverLines. Without --game the document has no "cover" at all, and a failed
    // cover puts its error under that name, so a reader must look for "error" before reading
    // figures.
    void AddCoverJson(nlohmann::ordered_json& doc, std::span<const WheelMask> tickets) const {
        if (gameRange_ == 0) return;
        const GameCover cover = CoverOverGame(TicketNumbers(numbers_, tickets), gameRange_, gameDrawn_);
        doc["cover"] =
            cover.error.empty() ? CoverJson(cover) : nlohmann::ordered_json{{"error", cover.error}};
    }

    // The part that wheels with and without a search share. The document keeps the order in which
    // fields are added, so what callers add afterwards follows the tickets. The condition and the
    // keys appear only for a wheel that is not plain.
    nlohmann::ordered_json KindJson(int n, int p, int g, std::span<const WheelMask> tickets) const {
        nlohmann::ordered_json doc = Settings(n, p, g);
        if (!kind_.Plain()) {
            doc["condition"] = kind_.Condition();
            doc["keys"] = Keys();
        }
        doc["tickets"] = TicketNumbers(numbers_, tickets);
        return doc;
    }

    // Fills numbers_ from exactly one source, the arguments or a method, then applies the same
    // limits to both. Afterwards numbers_ holds at most kMaxWheelNumbers numbers, none of them
    // twice.
    int GatherNumbers() {
        if (!args_.fromMethod.empty()) {
            if (const int code = FillFromMethod(); code != exitcode::Done) return code;
        } else {
            if (!args_.working.empty()) return Usage("--working is read only for --from-method");
            for (const std::string& arg : args_.numbers)
                if (const std::string error = ExpandNumbers(arg, numbers_); !error.empty())
                    return Usage(error);
        }
        // A typed list does not say how many numbers a ticket has, whereas a working file does.
        if (args_.picksOption->count() == 0 && args_.fromMethod.empty())
            return Usage(
                "--pick is needed (or --from-method with --working, which takes the picks of the file)");
        // Tested on the expanded list, since one argument such as 1-99 can stand for many numbers.
        if (numbers_.size() > static_cast<std::size_t>(kMaxWheelNumbers))
            return Usage(std::to_string(numbers_.size()) + " numbers given: a wheel takes at most " +
                         std::to_string(kMaxWheelNumbers));
        // Looks for each number only among those before it, where ending at position i means not
        // found. For 3 7 3 the last 3 is found at position 0 and reported. With so few numbers the
        // repeated scan costs nothing.
        for (std::size_t i = 0; i < numbers_.size(); ++i)
            if (std::find(numbers_.begin(), numbers_.begin() + static_cast<long>(i), numbers_[i]) !=
                numbers_.begin() + static_cast<long>(i))
                return Usage("number " + std::to_string(numbers_[i]) + " is given twice");
        return exitcode::Done;
    }

    // The numbers the method gives for the drawing to predict, as the parameters window's F2
    // fills the slots: its first numbers (at most 18), a repeated number only once.
    int FillFromMethod() {
        // Options that contradict each other are refused before the working file is read.
        if (args_.working.empty()) return Usage("--from-method needs --working FILE");
        if (!args_.numbers.empty()) return Usage("give the numbers or --from-method, not both");
        const std::optional<MethodId> named = ParseMethodName(args_.fromMethod);
        if (!named)
            return Usage("--from-method " + EchoValue(args_.fromMethod) +
                         ": a method is a family letter A to I and a depth, such as A5 or G17");
        const MethodId method = *named;
        // A copy, so that adding --numbers and --for to the settings leaves the parsed arguments
        // as they were.
        SettingOptions options = args_.settingsFile;
        options.numbers = args_.numbersPerMethod;
        options.predictFor = args_.predictFor;
        CommandInput input;
        if (const int code = ReadCommandInput(line_, "wheel", args_.working, options, input);
            code != exitcode::Done)
            return code;
        // An explicit --pick wins over the picks of the file, for wheels whose tickets differ in
        // size from the game.
        if (args_.picksOption->count() == 0) args_.picks = input.draws.picksPerDraw;
        // From empty slots, so a slot the method gives no number for stays empty and is left out.
        WheelSlots slots;
        MethodOutput out;
        // The qv:: is needed: inside the class the plain name finds this member function, which
        // takes no arguments. On failure the message counts the drawings before the predicted one,
        // so predicting drawing 5 reports that the file has only 4.
        if (!qv::FillFromMethod(input.draws, input.settings, method, slots, out))
            return Usage("--from-method " + MethodName(method) + ": the method reads the " +
                         std::to_string(method.depth) + " drawings before the one to predict, and " +
                         EchoValue(args_.working) + " has only " +
                         std::to_string(input.settings.predictFor - 1));
        // Slots count from 1 and hold 0 when empty. Skipping those closes the gaps, so numbers_
        // has one entry for each wheeled number, in slot order.
        for (int i = 1; i <= static_cast<int>(WheelSlots::size()); ++i)
            if (slots[i] != 0) numbers_.push_back(slots[i]);
        line_.Note("wheel", MethodName(method) + " gives " + Join(numbers_));
        return exitcode::Done;
    }

    // The generator's wheel without condition or keys. Unlike the other paths it may print a wheel
    // that is cut short, and then says so on the error stream and in the exit code.
    int Plain(int n, int p, int g) {
        WheelSettings settings;
        // Slot k takes entry k - 1, as the slots count from 1 and the vector from 0. The numbers
        // typed on the command line are at most 99 and fit in a byte.
        for (int k = 1; k <= n; ++k) settings.wheelNumbers[k] = static_cast<std::uint8_t>(numbers_[k - 1]);
        const WheelSearchResult result = WheelSearch(n, p, g, WheelDigits(settings), nullptr, nullptr);
        // A complete generator's wheel is printed only once the exact check has passed it.
        if (result.completed && !CheckGuarantee(n, p, g, result.tickets).holds) {
            Complain("internal fault: the wheel fails its guarantee; nothing printed");
            return exitcode::BadData;
        }
        std::string text;
        if (args_.json) {
            nlohmann::ordered_json doc = Settings(n, p, g);
            // The masks are read with the list of numbers the search returned alongside them, so
            // the two belong together.
            doc["tickets"] = TicketNumbers(result.numbers, result.tickets);
            doc["fullWheel"] = g == p;
            // A full wheel, where the guarantee equals the picks, has null here instead of a
            // count; a default-made JSON value is null.
            doc["combinationsChecked"] =
                g == p ? nlohmann::ordered_json() : nlohmann::ordered_json(result.candidates);
            doc["complete"] = !result.storeFull;
            text = JsonText(doc, 2);
        } else {
            text = WheelReportText(n, p, g, result);
        }
        // The tickets are written first and a full store is reported after them, so the user keeps
        // the partial wheel while the exit code keeps a script from taking it for a whole one.
        if (!WriteOutput(line_, "wheel", text)) return exitcode::BadData;
        if (result.storeFull) {
            Complain("the wheel is not complete: more tickets than the store keeps");
            return exitcode::BadData;
        }
        return exitcode::Done;
    }

    // The opening fields of every JSON document of this command. Plain and KindJson both start
    // from it, so a field added here appears in both.
    nlohmann::ordered_json Settings(int n, int p, int g) const {
        nlohmann::ordered_json doc;
        doc["schema"] = kJsonSchema;
        doc["command"] = "wheel";
        doc["optimised"] = args_.Optimising();
        doc["numbers"] = numbers_;
        doc["wheeledNumbers"] = n;
        doc["picks"] = p;
        doc["guarantee"] = g;
        return doc;
    }

    // No value means that the text is not a usable time, which Optimise reports as a usage error.
    std::optional<double> Seconds() const {
        if (args_.optimise.empty()) return kDefaultSeconds;
        double seconds = 0;
        const std::string& s = args_.optimise;
        // The parse must reach the end of the text: "60s" yields 60 but stops at the "s" and is
        // refused.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
        // Written as !(seconds > 0) so that "nan", which from_chars accepts, is refused as well:
        // every comparison with it is false. The upper limit also catches "inf".
        if (ec != std::errc{} || end != s.data() + s.size() || !(seconds > 0) || seconds > 1e7)
            return std::nullopt;
        return seconds;
    }

    // Searches, checks what came back, writes the wheel and only then the summary. Nothing reaches
    // the output unless the check agrees with the result.
    int Optimise(int n, int p, int g) {
        const std::optional<double> seconds = Seconds();
        if (!seconds)
            return Usage("--optimise=" + EchoValue(args_.optimise) +
                         ": give the seconds to search, more than 0");
        WheelOptimiseSettings settings;
        settings.seconds = *seconds;
        settings.maxRounds = args_.rounds;
        settings.goalTickets = args_.goal;
        settings.budget = args_.budget;
        settings.threads = args_.threads;
        settings.seed = args_.seed;
        // The search watches this flag, so a signal ends it early and its best wheel still goes
        // through the check and the output below.
        settings.stop = line_.StopFlag();
        // Progress goes to the error stream, which leaves a redirected wheel free of it.
        ProgressLine progress(line_.io.err, !line_.Quiet() && !args_.json, ProgressLine::Ending::NewLine);
        // The callback refers to the local progress line, which lives until after the search has
        // returned. Whether there is a budget is copied in as a yes or no.
        if (progress.on())
            settings.progress = [&progress, budget = args_.budget > 0](const WheelOptimiseProgress& now) {
                char buffer[96];
                // With a budget the number of tickets is fixed, so what improves is the count of
                // drawings still uncovered; otherwise it is the size of the wheel.
                if (budget)
                    std::snprintf(buffer, sizeof buffer, "  %.1f s   uncovered %llu   ", now.elapsedSeconds,
                                  static_cast<unsigned long long>(now.uncovered));
                else
                    std::snprintf(buffer, sizeof buffer, "  %.1f s   tickets now %d   best %d   ",
                                  now.elapsedSeconds, now.searchingTickets, now.bestTickets);
                progress.Show(buffer);
            };
        const WheelOptimiseResult result = OptimiseKind(kind_, settings);
        // Ends the progress line before an error or the summary is written to the same stream.
        progress.Finish();
        if (!result.error.empty()) {
            Complain(result.error);
            return exitcode::BadData;
        }
        // The search checks every wheel it keeps; this check of the wheel's own kind stands
        // between it and the output: the guarantee, or with a budget the share it reports.
        const WheelCover cover = CheckKind(kind_, result.tickets);
        // A budget wheel need not meet the guarantee everywhere, so it is held to what it claims:
        // keys on every ticket, the same covered count as the search reports, and exactly the
        // tickets asked for. Any other wheel must meet the guarantee in full.
        const bool sound = Budgeted(result) ? cover.keysOnEveryTicket && cover.covered == result.covered &&
                                                  static_cast<int>(result.tickets.size()) == args_.budget
                                            : cover.holds;
        if (!sound) {
            Complain("internal fault: the optimised wheel fails its guarantee; nothing printed");
            return exitcode::BadData;
        }
        const std::string text =
            args_.json ? OptimisedJson(n, p, g, result) : OptimisedText(n, p, g, result, cover);
        if (!WriteOutput(line_, "wheel", text)) return exitcode::BadData;
        line_.SayWhenStopped("the best wheel found so far is printed");
        // The summary of the search is its result but no part of the wheel: standard output
        // stays a wheel.lot.
        if (!args_.json) line_.io.err << EscapeForTerminal(SummaryText(result)) << "\n";
        // Ctrl-C or SIGTERM ends a search and keeps its wheel; the status says that a signal
        // stopped it (RunCommandAction), so a script never takes the wheel for the end of a whole
        // search.
        return exitcode::Done;
    }

    // A budget smaller than the plain wheel: the search kept that many tickets.
    bool Budgeted(const WheelOptimiseResult& r) const {
        // A budget the plain wheel already fits in limits nothing: with 50 tickets allowed and a
        // plain wheel of 40, the result is treated as an ordinary optimised wheel that must meet
        // the guarantee.
        return args_.budget > 0 && args_.budget < r.plainTickets;
    }

    std::string BoundText(const WheelOptimiseResult& r) const {
        return "lower bound " + std::to_string(r.lowerBound.tickets) + " (" +
               std::string(r.lowerBound.reason) + ")";
    }

    // Every bound with its reason, when there is more than the one named on the first line.
    std::string BoundsLine(const WheelOptimiseResult& r) const {
        // A single bound is already named by BoundText on the first line, so it is not repeated.
        if (r.bounds.size() < 2) return {};
        std::string text =
            kind_.keys != 0 ? "Lower bounds, for the numbers other than the keys:" : "Lower bounds:";
        for (std::size_t i = 0; i < r.bounds.size(); ++i)
            text += (i > 0 ? "; " : " ") + std::to_string(r.bounds[i].tickets) + " (" +
                    std::string(r.bounds[i].reason) + ")";
        return text;
    }

    // A share as a percentage with two decimals: 1 of 8 gives "12.50 %". A whole of 0 gives "0.00
    // %" instead of a division by zero.
    static std::string Share(std::uint64_t part, std::uint64_t whole) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f %%",
                      whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
        return buffer;
    }

    // Sets the search against the simplest alternative, the same number of tickets taken from the
    // front of the plain wheel, so the gain can be read off as the two percentages.
    std::string BudgetLine(const WheelOptimiseResult& r) const {
        const std::string k = std::to_string(args_.budget);
        return "Budget of " + k + " tickets: these " + k + " tickets give " +
               std::to_string(kind_.guarantee) + " hits for " + std::to_string(r.covered) + " of the " +
               std::to_string(r.sets) + " " + SetsWords() + ": " + Share(r.covered, r.sets) +
               "; the plain wheel's first " + k + " tickets for " + std::to_string(r.plainCovered) + ": " +
               Share(r.plainCovered, r.sets);
    }

    // What the search found beside the plain wheel (or the share of a budget), and its bounds.
    std::string SummaryText(const WheelOptimiseResult& r) const {
        // With a budget the ticket count was given, so comparing wheel sizes and bounds would say
        // nothing.
        if (Budgeted(r)) return BudgetLine(r);
        std::string first = "Plain wheel " + std::to_string(r.plainTickets) + " tickets, optimised " +
                            std::to_string(r.tickets.size()) + " tickets, " + BoundText(r);
        // Added only on the search's own word; a ticket count equal to the bound is not tested
        // here.
        if (r.provenOptimal) first += ": no wheel can be smaller";
        const std::string bounds = BoundsLine(r);
        return bounds.empty() ? first : first + "\n" + bounds;
    }

    // The optimised wheel as wheel.lot holds a wheel, with the line of its check.
    std::string OptimisedText(int n, int p, int g, const WheelOptimiseResult& r,
                              const WheelCover& cover) const {
        const std::string heading =
            kind_.Plain() ? WheelHeading(n, p, g) : WheelHeading(n, p, g, kind_.Condition(), Keys());
        std::string text = KindWords() + heading + "\r\n\r\n" + TicketLines(numbers_, r.tickets);
        // Starts with "; " because it continues the line of the check, and it carries the seed,
        // threads and rounds needed to repeat the run. snprintf cuts the text at the buffer's size
        // instead of writing past it.
        char trailer[256];
        std::snprintf(trailer, sizeof trailer, "; %ld rounds, %d threads, seed %llu, %.1f s%s", r.rounds,
                      r.threads, static_cast<unsigned long long>(args_.seed), r.elapsedSeconds,
                      r.interrupted ? ", interrupted" : "");
        std::string checked;
        // Only a plain wheel that met the guarantee in full may say "each": for 10 numbers and 6
        // picks that is all 210 drawings. With a budget, a condition or keys the counts of the
        // check are given instead.
        if (kind_.Plain() && !Budgeted(r))
            checked = "Checked: each of the " + std::to_string(Binomial(n, p)) + " drawings of " +
                      std::to_string(p) + " of the " + std::to_string(n) + " numbers has " +
                      std::to_string(g) + " hits on a ticket";
        else
            checked = CheckedLine(cover);
        return text + "\r\n" + checked + trailer + "\r\n" + CoverLines(r.tickets);
    }

    std::string OptimisedJson(int n, int p, int g, const WheelOptimiseResult& r) const {
        nlohmann::ordered_json doc = KindJson(n, p, g, r.tickets);
        doc["plainTicketCount"] = r.plainTickets;
        doc["lowerBound"] = {{"tickets", r.lowerBound.tickets}, {"reason", std::string(r.lowerBound.reason)}};
        // Made as an array from the start, so that no bounds print as [] and not as null.
        nlohmann::ordered_json bounds = nlohmann::ordered_json::array();
        for (const WheelLowerBound& b : r.bounds)
            bounds.push_back({{"tickets", b.tickets}, {"reason", std::string(b.reason)}});
        doc["lowerBounds"] = bounds;
        doc["provenOptimal"] = r.provenOptimal;
        // Present only when the budget really limited the wheel, so a reader can tell from this
        // field whether the guarantee holds in full or for a share.
        if (Budgeted(r))
            doc["budget"] = {{"tickets", args_.budget},
                             {"sets", r.sets},
                             {"covered", r.covered},
                             {"plainCovered", r.plainCovered}};
        // A constant because Optimise builds this document only after its check has passed; for a
        // budget it confirms the reported share, not a full guarantee.
        doc["verified"] = true;
        doc["interrupted"] = r.interrupted;
        doc["rounds"] = r.rounds;
        doc["threads"] = r.threads;
        doc["seed"] = args_.seed;
        doc["seconds"] = r.elapsedSeconds;
        doc["memoryBytes"] = r.memoryBytes;
        AddCoverJson(doc, r.tickets);
        return JsonText(doc, 2);
    }

    const CommandLine& line_;
    WheelArguments& args_;
    // In the order given; the position of a number is its bit in every mask of this class.
    std::vector<int> numbers_;
    WheelKind kind_;
    // Both stay 0 without --game, and the cover methods test the range for that.
    int gameDrawn_ = 0, gameRange_ = 0; // from --game
};

// Binds each option to a field of `a`, which is written during parsing and so must still exist, at
// the same address, after this function returns. Checks here see one option at a time; those that
// compare options are left to WheelRun.
void AddOptions(CLI::App& cmd, WheelArguments& a) {
    // Taken as texts, since one argument may be a range or a list.
    cmd.add_option("NUMBERS", a.numbers,
                   "The numbers to wheel (at most 18, 1 to 99): 7 12 30, or ranges 1-18")
        ->type_name("N|N-M");
    a.picksOption = cmd.add_option("--pick", a.picks, "Numbers on each ticket (2-9)")
                        ->check(WholeRange(2, kMaxPicksPerTicket))
                        ->type_name("P");
    cmd.add_option(
           "--guarantee", a.guarantee,
           "Hits guaranteed on some ticket when all the drawn numbers are among the wheeled ones (1-9)")
        ->check(WholeRange(1, kMaxPicksPerTicket))
        ->type_name("G")
        ->required();
    cmd.add_option("--from-method", a.fromMethod,
                   "Wheel the numbers a method gives for the drawing to predict, as F2 in the wheel "
                   "parameters (needs --working)")
        ->type_name("METHOD");
    cmd.add_option("--working", a.working,
                   "The working file --from-method runs the method on (- reads standard input)")
        ->type_name("FILE");
    AddConfigOptions(cmd, a.settingsFile);
    cmd.add_option("--numbers", a.numbersPerMethod,
                   "With --from-method: numbers the method names (default: quorvane.cfg, else the picks)")
        ->check(WholeRange(1, DrawTable::kLargestNumber))
        ->type_name("N");
    cmd.add_option(
           "--for", a.predictFor,
           "With --from-method: the drawing to predict, next (the default) or the start of a past date")
        ->type_name("next|DATE");
    // A flag with an optional value: bare, it stores an empty text, and a value must be joined
    // with "=". So in "--optimise 1-12" the 1-12 remains a number to wheel and is not read as
    // seconds.
    a.optimiseOption =
        cmd.add_flag("--optimise{}", a.optimise,
                     "Search for a smaller wheel with the same guarantee for SECONDS (10 if not "
                     "given; Ctrl-C stops it and keeps the best wheel)");
    a.optimiseOption->type_name("[=SECONDS]");
    // Both spellings are right; the help shows one, so that each option has one name there.
    a.optimizeOption = cmd.add_flag("--optimize{}", a.optimise, "The same as --optimise")->group("");
    // Both options write to one text, so giving the two together is an error instead of the later
    // one winning.
    a.optimizeOption->excludes(a.optimiseOption);
    cmd.add_option("--threads", a.threads, "With --optimise: threads to search with (default: one per core)")
        ->check(WholeRange(1, kMostThreads))
        ->type_name("N");
    AddSeedOption(cmd, a.seed, "With --optimise: the seed; the same seed and threads search the same way")
        ->type_name("S");
    cmd.add_option("--rounds", a.rounds,
                   "With --optimise: stop after this many rounds of work, which repeats a run exactly")
        ->check(WholeRange(1, kMostCount))
        ->type_name("N");
    cmd.add_option("--goal", a.goal, "With --optimise: stop as soon as a wheel of this many tickets is found")
        ->check(WholeRange(1, kMostCount))
        ->type_name("T");
    cmd.add_option("--if", a.condition,
                   "The guarantee holds whenever M of the drawn numbers are among the wheeled ones "
                   "(from the guarantee up to the picks; default: the picks)")
        ->check(CLI::Range(1, kMaxPicksPerTicket).description(""))
        ->type_name("M");
    cmd.add_option("--key", a.keys,
                   "Key numbers on every ticket (fewer than the guarantee); the guarantee is for drawings "
                   "that hold them")
        ->type_name("N,N...");
    // Must be above 0, which keeps 0 free to mean that no budget was given.
    cmd.add_option(
           "--tickets", a.budget,
           "With --optimise: the K tickets that give the guarantee to the largest share of the drawings")
        ->check(CLI::PositiveNumber.description(""))
        ->type_name("K");
    cmd.add_option("--game", a.game,
                   "The lotto game (numbers drawn / largest) for the exact cover over all its drawings")
        ->type_name("P/L");
    cmd.add_flag("--json", a.json, "Print one JSON document instead of the report");
    cmd.footer(kExamples);
}

} // namespace

void RegisterWheelCommand(CommandLine& line) {
    // Shared because this function returns before the command line is parsed: the action keeps its
    // own copy of the pointer, and with it the fields the options are bound to.
    auto args = std::make_shared<WheelArguments>();
    CLI::App* cmd =
        line.AddCommand("wheel", "Spread up to 18 numbers over tickets that guarantee a number of hits",
                        [&line, args]() { return WheelRun(line, *args).Run(); });
    // Must run before parsing, as it also sets the option pointers that the action reads through
    // the arguments.
    AddOptions(*cmd, *args);
    line.AddLineEndOption(*cmd);
    line.AddQuietOption(*cmd);
}

} // namespace qv
