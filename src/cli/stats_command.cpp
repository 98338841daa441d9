// quorvane stats FILE: is this lottery fair? How often each number came, how long since each was
// drawn, the pairs, the splits and the sums of a history, each beside what a fair drawing gives.
#include "analysis/fairness.h"
#include "cli/command_input.h"
#include "cli/commands.h"
#include "cli/history_options.h"
#include "cli/option_checks.h"
#include "cli/stats_output.h"
#include "platform/failure.h"
#include "platform/path_files.h"
#include "results/draw_dates.h"
#include "results/draw_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <unistd.h>

namespace qv {

namespace {

constexpr const char* kName = "stats";

constexpr const char* kExamples =
    "FILE is a working file or any history 'quorvane import' reads (with its\n"
    "options). Each figure stands beside what a fair drawing gives, with an exact\n"
    "test; a number is called hot, cold or overdue, and a pair frequent, only when\n"
    "its p-value adjusted over all of them is below 0.05. The last line says whether\n"
    "anything differs from a fair drawing more than chance explains, adjusted over\n"
    "the families of tests.\n"
    "\n"
    "Examples:\n"
    "  quorvane stats LOTTO649.TXT                   the drawings of a working file\n"
    "  quorvane stats --since 2015-01-01 lotto649.csv\n"
    "  quorvane stats --last 500 --plot lotto649.csv  charts within 80 columns\n"
    "  quorvane stats --json DAILY3.TXT > stats.json\n";

struct StatsArguments {
    std::string file;
    HistoryReadArguments read;
    // 0 stands for "not given": the check on the option starts at 1, so a user cannot enter it.
    int last = 0;
    int largest = 0;
    bool json = false;
    bool plot = false;
    const CLI::App* command = nullptr; // to ask which options were given
};

// One drawing as read: its date label and its numbers (a digit game's 0 written as 10).
struct ReadDrawing {
    std::string date;
    std::vector<int> numbers;
};

// The common form that both readers fill and `Report` consumes. At most one of the two flags is
// set; with neither, the drawings are tested as a lotto.
struct ReadHistory {
    std::vector<ReadDrawing> drawings;
    int picks = 0;
    // The highest number found by the reader, taken before --last trims the drawings.
    int largest = 0;
    bool digits = false;  // values 0..9 by position, 0 written as 10
    bool repeats = false; // values 1..largest by position
};

// The options that steer the reading of a downloaded history; a working file takes none of them.
constexpr std::array kImportOptions{"--date-column", "--number-columns", "--date-order", "--drop-last",
                                    "--keep-last"};

// A history is read whole, within the bound every history reader keeps.
constexpr std::size_t kSourceLimit = 256u << 20;

// One run of the command: a reader fills `history_`, `Run` trims it, and `Report` turns it into
// the output. The readers append to `history_`, so an object serves a single run. It keeps
// references, so the command line, the command and the arguments must outlive it.
class StatsRun {
public:
    StatsRun(const CommandLine& line, const CLI::App& cmd, StatsArguments& args)
        : line_(line), cmd_(cmd), args_(args) {}

    // Reads, trims, checks and reports, in that order, and returns the exit code. A step that
    // fails has already printed its message through `Fail`, so its code is passed on as it is.
    int Run() {
        std::string source;
        try {
            source = ReadPathOrInput(args_.file, line_.io.in, kSourceLimit);
        } catch (const IoFailure& f) {
            return Fail("cannot read " + EchoValue(OperandName(args_.file)) + ": " + FailureWords(f.code),
                        exitcode::BadData);
        }
        auto table = std::make_unique<DrawTable>();
        // The text is tried as a working file first. If the loader returns any message, or the
        // table holds no drawing, the same text goes to the import reader, and only that reader's
        // error is shown to the user.
        const int code = LoadWorkingText(args_.file, source, *table).empty() && table->drawCount > 0
                             ? FromWorkingFile(*table)
                             : FromHistory(source);
        if (code != exitcode::Done) return code;
        // The latest drawings stand at the end, so the surplus is cut from the front: 700 drawings
        // with --last 500 lose the first 200. This comes after the readers because --last counts
        // only what --since has left.
        if (args_.last > 0 && static_cast<int>(history_.drawings.size()) > args_.last)
            history_.drawings.erase(history_.drawings.begin(), history_.drawings.end() - args_.last);
        // `history_.largest` still covers drawings that --last has just removed. A 49 in an old
        // drawing therefore rejects --largest 45 even when no remaining drawing holds it.
        if (history_.largest > args_.largest && args_.largest > 0)
            return Fail("--largest " + std::to_string(args_.largest) + " is below the number " +
                            std::to_string(history_.largest) + " that the drawings hold",
                        exitcode::BadUsage);
        return WriteOutput(line_, kName, Report()) ? exitcode::Done : exitcode::BadData;
    }

private:
    // Usage mistakes take their exit code from `line_.Usage`; for the rest the message is printed
    // and `code` is handed back, so a caller can return the result directly.
    int Fail(const std::string& message, int code) const {
        if (code == exitcode::BadUsage) return line_.Usage(kName, message);
        line_.Complain(kName, message);
        return code;
    }

    // Copies the table into `history_`, decides which kind of game it is, and leaves --since to
    // `KeepSince`. The table counts both drawings and picks from 1.
    int FromWorkingFile(const DrawTable& t) {
        // Checked before anything is copied; the first such option given is the one named in the
        // message.
        for (const char* option : kImportOptions)
            if (cmd_.count(option) > 0)
                return Fail(std::string(option) + " reads a downloaded history; " + args_.file +
                                " is a working file",
                            exitcode::BadUsage);
        bool zero = false;
        for (int s = 1; s <= t.drawCount; ++s) {
            ReadDrawing d{t.date(s), {}};
            for (int p = 1; p <= t.picksPerDraw; ++p) {
                // Remembers that a 0 was read, which marks a digit game even when no drawing
                // repeats a digit. The 0 itself is stored as 10, and `Report` turns it back with n
                // % 10.
                zero = zero || t.readAsZero(p, s);
                d.numbers.push_back(t.readAsZero(p, s) ? 10 : t.number(p, s));
            }
            history_.drawings.push_back(std::move(d));
        }
        history_.picks = t.picksPerDraw;
        for (const ReadDrawing& d : history_.drawings)
            for (const int n : d.numbers) history_.largest = std::max(history_.largest, n);
        // A working file writes a digit game's 0 as 10 (or keeps a 0 of its own).
        history_.digits = (t.hasRepeats || zero) && history_.largest <= 10;
        // Repeats together with a number above 10 cannot be digits: a table with repeats and a
        // largest number of 20 becomes a game of values 1 to 20 by position.
        history_.repeats = t.hasRepeats && !history_.digits;
        return KeepSince();
    }

    // --since on a working file's own date labels.
    int KeepSince() {
        const std::string& since = args_.read.options.since;
        if (since.empty()) return exitcode::Done;
        const DateText text = SplitDate(since);
        // A numeric date such as 03/04/2015 does not tell which part is the month. While the order
        // is unknown it is taken as month first, here March 4; other shapes keep the order of the
        // options.
        const DateOrder order =
            text.shape == DateText::Shape::Numeric && args_.read.options.dateOrder == DateOrder::Unknown
                ? DateOrder::MonthFirst
                : args_.read.options.dateOrder;
        const auto from = ResolveDate(text, order);
        if (!from) return Fail("--since \"" + since + "\": not a date", exitcode::BadUsage);
        // A drawing whose label does not read as a date is dropped as well, since it cannot be
        // placed on or after the given day.
        std::erase_if(history_.drawings, [&](const ReadDrawing& d) {
            const auto date = ReadWorkingFileDate(d.date);
            return !date || *date < *from;
        });
        // Stops here because `Source` takes the first and last drawing and needs at least one.
        if (history_.drawings.empty())
            return Fail("no drawing on or after " + WorkingFileDate(*from), exitcode::BadData);
        return exitcode::Done;
    }

    // Fills `history_` through the import reader. The --since value travels inside the options, so
    // `KeepSince` is not called on this path.
    int FromHistory(std::string_view source) {
        ImportOptions options = args_.read.options;
        options.wholeHistory = true; // every drawing of the current game, not a working file's 200
        const ImportReport report = ImportHistory(source, options);
        // Shown before the status is looked at, so the notes also appear when the import fails.
        ShowImportNotes(line_, kName, report);
        if (report.status != ImportStatus::Done)
            return Fail(report.error,
                        report.status == ImportStatus::BadUsage ? exitcode::BadUsage : exitcode::BadData);
        for (const ImportedDrawing& d : report.drawings) {
            history_.drawings.push_back({d.label, d.numbers});
            for (const int n : d.numbers) history_.largest = std::max(history_.largest, n);
        }
        history_.picks = report.picks;
        // `repeats` stays false on this path, so an imported game that is not a digit game is
        // tested as a lotto.
        history_.digits = report.digitGame;
        return exitcode::Done;
    }

    // Needs at least one drawing, because front() and back() of an empty vector are undefined.
    StatsSource Source() const {
        return {args_.file, history_.drawings.front().date, history_.drawings.back().date};
    }

    // Colour only for a terminal, and never when NO_COLOR is set.
    bool Colour() const {
        return &line_.io.out == &std::cout && ::isatty(STDOUT_FILENO) == 1 &&
               std::getenv("NO_COLOR") == nullptr;
    }

    // Chooses the test by the kind of game and then the form of output. JSON is looked at first;
    // --json and --plot exclude each other at parsing, so the order hides nothing.
    std::string Report() const {
        if (history_.digits || history_.repeats) {
            PositionalHistory h;
            h.values = history_.digits ? 10 : history_.largest;
            h.firstValue = history_.digits ? 0 : 1;
            h.positions = history_.picks;
            for (const ReadDrawing& d : history_.drawings) {
                std::vector<int> values;
                // The test gets values counted from 0, and `firstValue` restores the printed ones.
                // A digit game's 10 becomes 0 and its 7 stays 7; in a 1 to 20 game, 1 becomes 0
                // and 20 becomes 19.
                for (const int n : d.numbers) values.push_back(history_.digits ? n % 10 : n - 1);
                h.drawings.push_back(std::move(values));
            }
            const PositionalFairness f = TestPositional(h);
            if (args_.json) return StatsJsonText(PositionalStatsJson(Source(), f));
            return args_.plot ? PositionalStatsPlot(Source(), f, Colour()) : PositionalStatsText(Source(), f);
        }
        LottoHistory h;
        // --largest can only widen the range here, as `Run` has refused a smaller one. If 45 is
        // the highest number drawn, --largest 49 makes the range 49, and without the option it is
        // 45.
        h.range = std::max(history_.largest, args_.largest);
        h.picks = history_.picks;
        for (const ReadDrawing& d : history_.drawings) h.drawings.push_back(d.numbers);
        const LottoFairness f = TestLotto(h);
        if (args_.json) return StatsJsonText(LottoStatsJson(Source(), f));
        return args_.plot ? LottoStatsPlot(Source(), f, Colour()) : LottoStatsText(Source(), f);
    }

    const CommandLine& line_;
    const CLI::App& cmd_;
    StatsArguments& args_;
    ReadHistory history_;
};

// The options write straight into the fields of `a` when the command line is parsed, so `a` must
// live at least as long as `cmd`.
void AddOptions(CLI::App& cmd, StatsArguments& a) {
    cmd.add_option("FILE", a.file, "A working file or a drawing history; - reads standard input")->required();
    cmd.add_option("--last", a.last, "Only the latest N drawings (of those on or after --since)")
        ->check(WholeRange(1, std::numeric_limits<int>::max()))
        ->type_name("N");
    cmd.add_option("--largest", a.largest, "The numbers run from 1 to L (the largest drawn unless given)")
        ->check(WholeRange(2, DrawTable::kLargestNumber))
        ->type_name("L");
    // Kept so that --plot can be declared as excluding it.
    auto* json = cmd.add_flag("--json", a.json, "Print one JSON document instead of the text");
    cmd.add_flag("--plot", a.plot, "Draw charts of the frequencies, gaps and sums (80 columns)")
        ->excludes(json);
    AddHistoryReadOptions(cmd, a.read, true);
    cmd.footer(kExamples);
}

} // namespace

// The arguments are shared with the callback, which keeps the fields bound by `AddOptions` alive
// after this function returns. `line` is captured by reference and must outlive the command.
void RegisterStatsCommand(CommandLine& line) {
    auto args = std::make_shared<StatsArguments>();
    CLI::App* cmd = line.AddCommand(
        "stats", "Frequencies, gaps, pairs, splits and sums beside a fair drawing", [&line, args]() {
            args->read.Apply();
            return StatsRun(line, *args->command, *args).Run();
        });
    // The command exists only once AddCommand has returned, so the callback cannot capture it and
    // finds it through this pointer instead. It has to be set before the callback runs, since the
    // callback dereferences it.
    args->command = cmd;
    AddOptions(*cmd, *args);
    line.AddQuietOption(*cmd);
}

} // namespace qv
