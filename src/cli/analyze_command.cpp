// quorvane analyze WORKING: the analysis of the full-screen program, printed as its report file
// (analysis.lot), its ratings list or its dates hit, or as one JSON document.
#include "analysis/printed_lists.h"
#include "cli/analysis_output.h"
#include "cli/command_input.h"
#include "cli/commands.h"

#include <memory>
#include <optional>

namespace qv {

namespace {

// Runs the analysis once over a working file and prints one view of it: the report, the ratings
// list, the dates hit or a JSON document. RegisterAnalyzeCommand ties the options to one shared
// argument struct, and the command's callback hands that struct to RunAnalyze. RunAnalyze reads
// the input, has the analysis keep only the by-products the chosen view needs, and writes the
// result to the command's output. A failure comes back as an exit code.
constexpr const char* kName = "analyze";

constexpr const char* kExamples =
    "Prints what the full-screen program writes to analysis.lot; --ratings prints the ratings\n"
    "list as the ratings window prints it, each rating followed by the odds of chance, and\n"
    "--dates-hit the dates hit as that window prints them (without the printout's title lines).\n"
    "The settings are those of quorvane.cfg in the current directory (read, never written, and\n"
    "named on standard error), or of --config FILE, else the program's start-up defaults; the\n"
    "options override them. Lines end with LF (--crlf: CR LF, as analysis.lot has them).\n"
    "'quorvane analyse' is the same command.\n"
    "\n"
    "Examples:\n"
    "  quorvane analyze LOTTO.TXT                          the hits of every method\n"
    "  quorvane analyze --numbers 12 --min-hits 3 --show-numbers LOTTO.TXT\n"
    "  quorvane analyze --ratings LOTTO.TXT                the ratings beside chance\n"
    "  quorvane analyze --dates-hit --for 01/03/26 LOTTO.TXT\n"
    "  quorvane analyze --json LOTTO.TXT > analysis.json\n";

// With ratings, datesHit and json all false, RunAnalyze prints the report. The parser refuses json
// together with either of the others, and ratings together with datesHit, so RunAnalyze can test
// the flags in turn.
struct AnalyzeArguments {
    std::string path;
    SettingOptions settings;
    bool ratings = false;
    bool datesHit = false;
    bool noOdds = false;
    bool json = false;
};

// The hits are listed only when the analysis ran with keepHits set, which RunAnalyze does for JSON
// alone; otherwise this array would be empty.
void WriteHitsJson(JsonStream& json, const CommandInput& input, const CommandAnalysis& analysis,
                   const DrawingIsoDates& dates) {
    json.Key("hits").BeginArray();
    for (const FoundHit& h : analysis.hits) {
        json.BeginObject().Member("method", MethodName(h.method)).Member("slot", h.target);
        WriteDateMembers(json, input.draws.date(h.target), dates.of(h.target));
        json.Member("hits", h.hits).EndObject();
    }
    json.EndArray();
}

// Members go straight to the output stream, so the order of the calls is the order of the
// document. The result is false when the write failed.
bool WriteAnalysisJson(const CommandLine& line, const CommandInput& input, const CommandAnalysis& analysis,
                       const RunOdds& odds, bool interrupted) {
    // Built once, because the settings and the hits both look up dates in it.
    const DrawingIsoDates dates(input.draws);
    JsonStream json(line.io.out);
    BeginJsonDocument(json, kName);
    WriteSettingsJson(json, input, dates);
    WriteInterruptedJson(json, interrupted);
    json.Member("methodsTried", odds.methodsTried);
    WriteHitsJson(json, input, analysis, dates);
    WriteRatingsJson(json, odds);
    json.EndObject();
    json.Finish();
    return WriteOutput(line, kName, {}); // the flush checked, a failed write named
}

int RunAnalyze(const CommandLine& line, const AnalyzeArguments& a) {
    auto input = std::make_unique<CommandInput>();
    if (const int code = ReadCommandInput(line, kName, a.path, a.settings, *input); code != exitcode::Done)
        return code;
    auto analysis = std::make_unique<CommandAnalysis>();
    // A stopped run prints what it found: the methods analysed before the stop.
    line.SayWhenStopped("the methods analyzed so far are printed");
    if (!a.json && !a.ratings && !a.datesHit) {
        // The report as the run writes it, passed on as it grows rather than held whole.
        StreamedReport report(line.io.out);
        // The report needs neither the list of hits nor the prediction sizes, so both are left
        // out.
        RunCommandAnalysis(*input, false, *analysis, &report, nullptr, line.StopFlag());
        // Must come before WriteOutput: the sink may still hold the tail of the report in its
        // buffer.
        report.Finish();
        return WriteOutput(line, kName, {}) ? exitcode::Done : exitcode::BadData;
    }
    // The odds need the size of every prediction: the run keeps them as it makes them.
    const bool odds = a.json || (a.ratings && !a.noOdds);
    // Holds a value exactly when `odds` is true. The JSON and ratings-with-odds branches below
    // dereference it on that condition, so a new branch that needs odds must widen `odds` as well.
    std::optional<PredictionSizes> sizes;
    if (odds) sizes.emplace(input->draws, input->settings.numbersPerMethod);
    DiscardedReport unread; // only the tables and the hits are printed
    RunCommandAnalysis(*input, a.json, *analysis, &unread, sizes ? &*sizes : nullptr, line.StopFlag());
    if (a.json) {
        // Read before the odds are worked out, so a signal that arrives during that work does not
        // mark a finished analysis as interrupted.
        const bool stopped = line.StopAsked();
        const RunOdds run = OddsOfRun(input->draws, input->settings, *analysis->ratings, *sizes);
        return WriteAnalysisJson(line, *input, *analysis, run, stopped) ? exitcode::Done : exitcode::BadData;
    }
    std::string text;
    if (a.ratings && a.noOdds) {
        text = RatingsListText(*analysis->ratings);
    } else if (a.ratings) {
        text = RatingsWithOddsText(OddsOfRun(input->draws, input->settings, *analysis->ratings, *sizes));
    } else {
        // Only --dates-hit gets here, since a call with no view chosen has returned above.
        text = DatesHitText(input->draws, *analysis->hitTable, input->settings.predictFor);
    }
    return WriteOutput(line, kName, text) ? exitcode::Done : exitcode::BadData;
}

} // namespace

// The callback keeps a share of the arguments, so the fields the options are bound to still exist
// when the parser fills them and the command runs, after this function has returned.
void RegisterAnalyzeCommand(CommandLine& line) {
    auto args = std::make_shared<AnalyzeArguments>();
    CLI::App* cmd = line.AddCommand("analyze", "Test every method against the past drawings and rate them",
                                    [&line, args]() { return RunAnalyze(line, *args); });
    cmd->alias("analyse");
    AnalyzeArguments& a = *args;
    AddWorkingFileArgument(*cmd, a.path);
    AddSettingOptions(*cmd, a.settings, false);
    auto* ratings = cmd->add_flag("--ratings", a.ratings,
                                  "Print the ratings list, best first, each rating beside chance's");
    auto* dates =
        cmd->add_flag("--dates-hit", a.datesHit, "Print each past drawing and the methods that hit it");
    ratings->excludes(dates);
    cmd->add_flag("--no-odds", a.noOdds, "With --ratings: the ratings list alone, as the window prints it")
        ->needs(ratings);
    auto* json = cmd->add_flag(
        "--json", a.json, "Print one JSON document: the settings, every hit and every rating with its odds");
    // This rules out --no-odds with --json too, because --no-odds needs --ratings.
    json->excludes(ratings)->excludes(dates);
    line.AddLineEndOption(*cmd);
    line.AddQuietOption(*cmd);
    cmd->footer(kExamples);
}

} // namespace qv
