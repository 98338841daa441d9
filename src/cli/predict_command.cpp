// quorvane predict WORKING: the analysis, then the predictions of the best-rated and the named
// methods, printed as the full-screen program writes predict.lot, or as JSON.
#include "analysis/method_text.h"
#include "cli/analysis_output.h"
#include "cli/command_input.h"
#include "cli/commands.h"
#include "prediction/predicted_numbers.h"
#include "prediction/predictions.h"

#include <memory>

namespace qv {

namespace {

constexpr const char* kName = "predict";

constexpr const char* kExamples =
    "Runs the analysis, then prints what the full-screen program writes to predict.lot: the\n"
    "numbers of the best-rated methods and of the methods named with --methods, and the numbers\n"
    "several of them agree on. The settings are those of quorvane.cfg in the current directory\n"
    "(read, never written, and named on standard error), or of --config FILE, else the program's\n"
    "start-up defaults; the options override them. Lines end with LF (--crlf: CR LF, as\n"
    "predict.lot has them).\n"
    "\n"
    "Examples:\n"
    "  quorvane predict LOTTO.TXT                      the 10 best-rated methods\n"
    "  quorvane predict --best 5 --methods A12,D6 LOTTO.TXT\n"
    "  quorvane predict --best 0 --methods G17 --numbers 12 LOTTO.TXT\n"
    "  quorvane predict --for 01/03/26 LOTTO.TXT       as if before that drawing, with its numbers\n"
    "  quorvane predict --json LOTTO.TXT\n";

struct PredictArguments {
    std::string path;
    SettingOptions settings;
    std::vector<std::string> methods;
    bool json = false;
};

// Fills the method slots from 1 on and gives Done, or the code of a usage error. The count is
// checked before a slot is written, which keeps `slot` within kMethodSlots. Slots past the last
// name keep what they held: A12,D6 sets slots 1 and 2.
int ApplyMethods(const CommandLine& line, const std::vector<std::string>& texts, ChosenMethods& chosen) {
    if (texts.size() > static_cast<std::size_t>(kMethodSlots))
        return line.Usage(kName,
                          "--methods: at most 10 methods (" + std::to_string(texts.size()) + " given)");
    int slot = 1;
    for (const std::string& t : texts) {
        const std::optional<MethodId> m = ParseMethodName(t);
        if (!m)
            return line.Usage(kName, "--methods: " + EchoValue(t) +
                                         " is not a method (a letter A-I and a depth 1-99, as A12)");
        chosen.methodSlots[slot++] = *m;
    }
    return exitcode::Done;
}

// How many of the methods that ran are best-rated ones (they come first).
int BestMethodsRun(const CommandInput& input, const RatingList& ratings) {
    // A method of depth d needs d drawings before the one predicted: for drawing 10, depth 9
    // counts (10 - 9 = 1) and depth 10 does not (0). Entries start at index 1, and the loop ends
    // at the number asked for, the ratings present or the list's capacity, whichever is least.
    int run = 0;
    for (int i = 1;
         i <= input.chosen.bestMethodCount && i <= ratings.ratingCount && i <= RatingList::kCapacity; ++i)
        if (input.settings.predictFor - ratings.entries[i].depth >= 1) ++run;
    return run;
}

// The rating of each of the first `best` methods: the best-rated methods that ran, in list order.
std::vector<double> BestRatings(const CommandInput& input, const RatingList& ratings, int best) {
    // The depth test has to stay the same as in BestMethodsRun, or ratings would stand beside the
    // wrong methods. Ratings are held in tenths of a percent: 253 comes out as 25.3.
    std::vector<double> out;
    for (int i = 1;
         i <= input.chosen.bestMethodCount && i <= ratings.ratingCount && static_cast<int>(out.size()) < best;
         ++i)
        if (input.settings.predictFor - ratings.entries[i].depth >= 1)
            out.push_back(ratings.entries[i].rating / 10.0);
    return out;
}

// The document goes out as it is built, so members appear in the order of these calls, and every
// Begin needs its End.
bool WritePredictionJson(const CommandLine& line, const CommandInput& input, const RatingList& ratings,
                         const PredictedNumbers& predicted, bool interrupted) {
    const DrawingIsoDates dates(input.draws);
    JsonStream json(line.io.out);
    BeginJsonDocument(json, kName);
    WriteSettingsJson(json, input, dates);
    WriteInterruptedJson(json, interrupted);
    // If 10 best methods are asked for and 8 have enough drawings before them, this holds 8
    // values: ranks 0 to 7 below are marked "best", later ones "chosen".
    const std::vector<double> rated = BestRatings(input, ratings, BestMethodsRun(input, ratings));
    json.Key("methods").BeginArray();
    for (std::size_t rank = 0; rank < predicted.methods.size(); ++rank) {
        const MethodNumbers& m = predicted.methods[rank];
        json.BeginObject().Member("method", MethodName(m.method)).NumbersMember("numbers", m.numbers);
        // The best-rated methods that ran are the first ones of the list, in its order.
        if (rank < rated.size())
            json.Member("source", "best").Member("ratingPercent", rated[rank]);
        else
            json.Member("source", "chosen");
        json.EndObject();
    }
    json.EndArray().Key("combined").BeginArray();
    // combined and combinedVotes run in step: entry i of one belongs to entry i of the other.
    for (std::size_t i = 0; i < predicted.combined.size(); ++i)
        json.BeginObject()
            .Member("number", predicted.combined[i])
            .Member("votes", predicted.combinedVotes[i])
            .EndObject();
    json.EndArray();
    const DrawTable& d = input.draws;
    // A drawing in the table has real numbers to show beside the predictions. With 500 drawings,
    // predictFor 500 writes them and 501 leaves the member out. A place read as zero is written as
    // 0, so the list keeps picksPerDraw entries.
    if (input.settings.predictFor <= d.drawCount) {
        std::vector<int> drawn;
        for (int p = 1; p <= d.picksPerDraw; ++p)
            drawn.push_back(
                d.readAsZero(p, input.settings.predictFor) ? 0 : d.number(p, input.settings.predictFor));
        json.NumbersMember("drawn", drawn);
    }
    json.EndObject();
    // Hands the last buffered piece to the stream, so it has to come before the check below.
    json.Finish();
    return WriteOutput(line, kName, {}); // the flush checked, a failed write named
}

// Input and method names are settled first, so a mistake in them ends the run before the analysis
// starts. The names go in after the input is read, as they are written into its chosen methods.
// The predictions come last, since they need the ratings.
int RunPredict(const CommandLine& line, const PredictArguments& a) {
    auto input = std::make_unique<CommandInput>();
    if (const int code = ReadCommandInput(line, kName, a.path, a.settings, *input); code != exitcode::Done)
        return code;
    if (const int code = ApplyMethods(line, a.methods, input->chosen); code != exitcode::Done) return code;
    // As the program does: the analysis first, for the ratings the best methods come from.
    auto analysis = std::make_unique<CommandAnalysis>();
    DiscardedReport unread; // only the ratings are needed
    RunCommandAnalysis(*input, false, *analysis, &unread, nullptr, line.StopFlag());
    // A stopped analysis rated only the methods it reached: the predictions come from those.
    const bool stopped = line.StopAsked();
    line.SayWhenStopped("the predictions of the methods rated so far are printed");
    const PredictedNumbers predicted =
        PredictNumbersOf(input->draws, input->settings, *analysis->ratings, input->chosen, analysis->output);
    if (a.json)
        return WritePredictionJson(line, *input, *analysis->ratings, predicted, stopped) ? exitcode::Done
                                                                                         : exitcode::BadData;
    const std::string text = Predictor::ReportOf(input->draws, input->settings, predicted).file;
    return WriteOutput(line, kName, text) ? exitcode::Done : exitcode::BadData;
}

} // namespace

void RegisterPredictCommand(CommandLine& line) {
    // The options write into this object through references and the callback reads it later, so
    // the callback holds a share of it and keeps it alive. `line` is captured by reference and has
    // to outlive the command.
    auto args = std::make_shared<PredictArguments>();
    CLI::App* cmd = line.AddCommand("predict", "Predict the next (or a past) drawing from the best methods",
                                    [&line, args]() { return RunPredict(line, *args); });
    PredictArguments& a = *args;
    AddWorkingFileArgument(*cmd, a.path);
    AddSettingOptions(*cmd, a.settings, true);
    cmd->add_option("--methods", a.methods, "Up to 10 methods to predict with besides the best-rated ones")
        ->delimiter(',')
        ->type_name("A12,D6,...");
    cmd->add_flag("--json", a.json,
                  "Print one JSON document: the settings, each method's numbers, the combined list");
    line.AddLineEndOption(*cmd);
    line.AddQuietOption(*cmd);
    cmd->footer(kExamples);
}

} // namespace qv
