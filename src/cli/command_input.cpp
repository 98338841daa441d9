/*
 * Gathers what a command needs before it can work: the settings and the drawings of the working
 * file. InputReader applies the start-up defaults, then the settings file, then what the loaded
 * game demands, then the command's options, so a later source overrides an earlier one. Options
 * come last also because some of their limits depend on the game in the file. Each failure is
 * reported where it is found and becomes an exit code, bad data for files and bad usage for
 * options. The functions after it declare those options, put failures into words and write output.
 */
#include "cli/command_input.h"

#include "analysis/method_text.h"
#include "cli/option_checks.h"
#include "platform/failure.h"
#include "platform/path_files.h"
#include "platform/text.h"
#include "prediction/config_record.h"
#include "results/results_format.h"

#include <ostream>

namespace qv {

namespace {

constexpr std::size_t kWorkingFileLimit = 1u << 20; // far beyond 200 drawings
constexpr std::size_t kConfigLimit = 1u << 12;      // the record is 20 characters

// The program's start-up defaults, without the sound: a command makes none.
void SetDefaults(CommandInput& input) {
    SetStartUpDefaults(input.settings, input.chosen);
    input.settings.hitSound = false;
}

// Serves one call of ReadCommandInput. It holds references and a view, so the command line, the
// command's name and the input must outlive it.
class InputReader {
public:
    InputReader(const CommandLine& line, std::string_view command, CommandInput& input)
        : line_(line), command_(command), input_(input) {}

    // Returns exitcode::Done when the input is complete. After any other code the input may be
    // half filled, and the message has already been written, so the caller has only to return the
    // code.
    int Read(const std::string& path, const SettingOptions& options) {
        input_.path = path;
        SetDefaults(input_);
        // Standard input can be read to its end once; the second reader would find nothing. One
        // "-" alone, for either file, is fine.
        if (path == "-" && options.configPath == "-")
            return Usage("--config - and the working file - both name standard input, which is read once");
        // The || stops at the first failure, so a bad settings file is reported without the
        // working file being read.
        if (!ReadConfig(options) || !LoadWorkingFile()) return exitcode::BadData;
        return ApplyOptions(options);
    }

private:
    void Complain(std::string_view message) const { line_.Complain(command_, message); }

    // The settings file, read only: --config FILE, else quorvane.cfg of the current directory,
    // where one the user may not read counts as none, as in the full-screen program.
    bool ReadConfig(const SettingOptions& options) {
        if (options.noConfig) return true;
        const bool named = !options.configPath.empty();
        const std::string path = named ? options.configPath : std::string(kConfigFileName);
        // Having no quorvane.cfg is normal and leaves the defaults. A file named with --config is
        // not tested here, so if it is missing the read below fails and is reported.
        if (!named && !PathExists(path)) return true;
        std::string record;
        try {
            record = ReadPathOrInput(path, line_.io.in, kConfigLimit);
        } catch (const IoFailure& f) {
            if (!named && f.code == failure::AccessDenied) return true;
            Complain("cannot read " + EchoValue(OperandName(path)) + ": " + FailureWords(f.code));
            return false;
        }
        // Reached only after a successful read. It tells the user that a file in the current
        // directory affects the result; -q keeps it back.
        line_.Note(command_, "settings from " + (named ? EchoValue(OperandName(path)) : "./" + path));
        // Read before any working file, as at start-up: no picks are known yet.
        const SavedSettings saved = ParseConfigRecord(record, 0);
        // Just these four values are taken over. Everything else keeps its start-up default, so a
        // saved file cannot turn the hit sound back on through here.
        input_.chosen.bestMethodCount = saved.bestMethodCount;
        input_.settings.minimumHits = saved.minimumHits;
        input_.settings.numbersPerMethod = saved.numbersPerMethod;
        input_.settings.showPredictions = saved.showPredictions;
        input_.configRead = true;
        input_.configPath = path;
        return true;
    }

    bool LoadWorkingFile() {
        const std::string& path = input_.path;
        std::string text;
        try {
            text = ReadPathOrInput(path, line_.io.in, kWorkingFileLimit);
        } catch (const IoFailure& f) {
            Complain("cannot read " + EchoValue(OperandName(path)) + ": " + FailureWords(f.code));
            return false;
        }
        // LoadWorkingText fills the table and returns the complaint; an empty string means that it
        // loaded.
        if (const std::string problem = LoadWorkingText(path, text, input_.draws); !problem.empty()) {
            Complain(problem);
            return false;
        }
        DrawTable& draws = input_.draws;
        // Checked before the settings are fitted to the table, so a file that is too short ends
        // here as bad data.
        if (draws.drawCount < kFewestDrawings) {
            Complain(EchoValue(OperandName(path)) + ": " + std::to_string(draws.drawCount) + " drawing" +
                     (draws.drawCount == 1 ? "" : "s") + "; the analysis needs at least " +
                     std::to_string(kFewestDrawings));
            return false;
        }
        // What the program does on every load.
        AnalysisSettings& s = input_.settings;
        SettleAfterLoad(s, draws);
        // A value from the settings file is raised without a word, unlike one typed with
        // --min-hits, which gets a note in ApplyOptions. By that option's help, a saved 1 becomes
        // 2 for a game of six picks.
        s.minimumHits = RaisedMinimumHits(s.minimumHits, draws.picksPerDraw);
        return true;
    }

    int Usage(std::string_view message) const { return line_.Usage(command_, message); }

    // An option that was not given leaves the value settled so far. The faults found here are bad
    // usage, not bad data: the file is sound but the option does not fit its game.
    int ApplyOptions(const SettingOptions& o) {
        AnalysisSettings& s = input_.settings;
        const DrawTable& draws = input_.draws;
        if (o.numbers) {
            // The parser could only check against the largest number of any game; the real limits
            // need the loaded file. By the option's help, 7 picks from 49 allow 7 to 25, because 4
            // times 7 is 28 and the cap is 25.
            const NumbersPerMethodRange range =
                NumbersPerMethodLimits(draws.picksPerDraw, draws.largestNumber, kMostTypedNumbersPerMethod);
            if (*o.numbers < range.least || *o.numbers > range.most)
                return Usage("--numbers " + std::to_string(*o.numbers) + ": a game of " +
                             std::to_string(draws.picksPerDraw) + " numbers from 1 to " +
                             std::to_string(draws.largestNumber) + " takes " + std::to_string(range.least) +
                             " to " + std::to_string(range.most) + " numbers per method");
            s.numbersPerMethod = *o.numbers;
        }
        // Too low a value is corrected rather than refused, and the note tells the user that the
        // result rests on another number than the one typed.
        if (o.minimumHits) {
            s.minimumHits = RaisedMinimumHits(*o.minimumHits, draws.picksPerDraw);
            if (s.minimumHits != *o.minimumHits)
                line_.Note(command_, "note: --min-hits " + std::to_string(*o.minimumHits) + " is raised to " +
                                         std::to_string(s.minimumHits) + " for a game of " +
                                         std::to_string(draws.picksPerDraw) +
                                         " numbers (fewer hits are too common)");
        }
        // Tests whether either flag was given, not its value: --hide-numbers stores false, which
        // must still override the settings file.
        if (o.showNumbers) s.showPredictions = *o.showNumbers;
        // FamilyLetterCheck lets through a single letter in either case, so the first character is
        // the whole value.
        if (!o.startMethod.empty()) s.startMethod = UpperChar(o.startMethod[0]);
        if (o.bestMethods) input_.chosen.bestMethodCount = *o.bestMethods;
        return ApplyPredictFor(o.predictFor);
    }

    // "next", or the start of a date: the latest drawing whose date begins with it.
    int ApplyPredictFor(const std::string& text) {
        const DrawTable& draws = input_.draws;
        // Left out or "next", the option changes nothing, and predictFor stays as the load settled
        // it.
        if (text.empty() || Lower(text) == "next") return exitcode::Done;
        // Drawings count from 1, which leaves 0 free to mean that none matched.
        const int found = LatestDrawingDated(draws, text, DateMatch::Folded);
        if (found == 0)
            return Usage("--for " + EchoValue(text) + ": no drawing of " + EchoValue(input_.path) +
                         " has a date beginning so (" + draws.date(1) + " to " + draws.date(draws.drawCount) +
                         ", or next)");
        input_.settings.predictFor = found;
        return exitcode::Done;
    }

    const CommandLine& line_;
    std::string_view command_;
    CommandInput& input_;
};

} // namespace

// Parses the text into draws and returns a complaint ready to print, or an empty string on
// success. The path is used only to name the file in that complaint; nothing is read from it here.
std::string LoadWorkingText(const std::string& path, std::string_view text, DrawTable& draws) {
    // Read only in the BadLine case below.
    int badLine = 0;
    switch (ParseResultsText(text, draws, badLine)) {
    case LoadOutcome::BadLine:
        return EchoValue(OperandName(path)) + ": line " + std::to_string(badLine) +
               " is not a drawing of this file (a date, a blank, then as many numbers of one or two digits "
               "as "
               "the first line has)";
    case LoadOutcome::TooLarge:
        return EchoValue(OperandName(path)) + ": more than " + std::to_string(DrawTable::kMaxDrawings) +
               " drawings (quorvane import --last 200 keeps the latest 200)";
    case LoadOutcome::Loaded: break;
    }
    return {};
}

// Shared by the messages here and by RunHandled, which words an IoFailure that an action let
// through. A code without a phrase of its own still shows its number.
std::string FailureWords(int code) {
    switch (code) {
    case failure::FileNotFound: return "no such file";
    case failure::AccessDenied: return "access denied (or not a regular file)";
    case failure::WriteProtected: return "write-protected";
    case failure::DiskRead: return "read error";
    case failure::DiskWrite: return "write error (disk full?)";
    case failure::DriveNotReady: return "device not ready";
    case failure::TooManyOpenFiles: return "too many open files";
    case failure::TooLarge: return "too large";
    default: return "failure code " + std::to_string(code);
    }
}

// CLI11 writes into path during the parse, after this function has returned, so the string must
// live until then. The same goes for the options object of the functions below.
void AddWorkingFileArgument(CLI::App& cmd, std::string& path) {
    cmd.add_option("WORKING", path,
                   "The working file: one drawing a line, a date then the numbers; - reads standard input")
        ->required();
}

// These options only store what was typed; ApplyOptions puts them to use once the file is loaded.
// withBest is for commands that let the user choose how many methods predict.
void AddSettingOptions(CLI::App& cmd, SettingOptions& o, bool withBest) {
    cmd.add_option("--numbers", o.numbers,
                   "Numbers each method names: from the picks of a drawing to 4 times that, at most 25 "
                   "and at most the largest number")
        ->check(WholeRange(1, DrawTable::kLargestNumber))
        ->type_name("N");
    cmd.add_option("--min-hits", o.minimumHits,
                   "Hits a method needs at one start to count (1-8; with more than 4 picks at least 2, "
                   "with more than 6 at least 3)")
        ->check(WholeRange(1, kMostMinimumHits))
        ->type_name("H");
    cmd.add_option("--for", o.predictFor,
                   "The drawing to work for: next (the default), or the start of a past drawing's date "
                   "(the latest that matches)")
        ->type_name("next|DATE");
    cmd.add_option("--start", o.startMethod, "The family the analysis begins with (A-I)")
        ->check(FamilyLetterCheck())
        ->type_name("A..I");
    // Flags of their own: left out, the value of quorvane.cfg stands.
    auto* show = cmd.add_flag_callback(
        "--show-numbers", [&o] { o.showNumbers = true; },
        "List the numbers of each hitting method under its hit");
    auto* hide = cmd.add_flag_callback(
        "--hide-numbers", [&o] { o.showNumbers = false; }, "Leave the numbers out");
    // Giving both flags is a parse error, so their order on the line cannot decide the outcome.
    show->excludes(hide);
    AddConfigOptions(cmd, o);
    if (withBest)
        cmd.add_option("--best", o.bestMethods, "How many of the best-rated methods predict (0-99)")
            ->check(WholeRange(0, kMostBestMethods))
            ->type_name("K");
}

// Kept apart from AddSettingOptions, so a command can offer the choice of settings file without
// the other options.
void AddConfigOptions(CLI::App& cmd, SettingOptions& o) {
    auto* config = cmd.add_option("--config", o.configPath,
                                  "Read the settings from FILE instead of quorvane.cfg of the current "
                                  "directory (- reads standard input)")
                       ->type_name("FILE");
    // Naming a settings file and asking for none contradict each other, so the parser refuses the
    // pair.
    cmd.add_flag("--no-config", o.noConfig, "Read no settings file: the program's start-up defaults")
        ->excludes(config);
}

CLI::Validator FamilyLetterCheck() {
    std::vector<std::string> letters;
    // The list is built from the family constants, so the check follows them if the families
    // change; the "A..I" in the help text does not.
    for (char letter = kFirstFamily; letter <= kLastFamily; ++letter) letters.emplace_back(1, letter);
    return CLI::IsMember(letters, CLI::ignore_case).description("");
}

int ReadCommandInput(const CommandLine& line, std::string_view command, const std::string& path,
                     const SettingOptions& options, CommandInput& input) {
    return InputReader(line, command, input).Read(path, options);
}

// Writes by length, so the text needs no closing zero. After false the action should return
// exitcode::BadData: the stream stays failed, and RunHandled would name the same fault again if
// the action claimed success.
bool WriteOutput(const CommandLine& line, std::string_view command, std::string_view text) {
    std::ostream& out = line.io.out;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (out) return true;
    line.Complain(command, "cannot write the standard output");
    return false;
}

} // namespace qv
