/*
 * Runs the analysis for a command and turns its results into report text and JSON.
 * RunCommandAnalysis fills the caller's tables and, on request, a list of hits;
 * RatingsWithOddsText and WriteRatingsJson then present the same odds for people and for programs.
 * The JSON writers append to one shared stream, so the order of calls is the order of members.
 * BeginJsonDocument has to come first, and the caller closes the object it opens.
 */
#include "cli/analysis_output.h"

#include "analysis/printed_lists.h"
#include "prediction/config_record.h"

#include <cstdio>
#include <cstring>

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string Formatted(const char* format, double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Below 0.0005 three decimals would round to 0.000, which reads as impossible. Both forms are six
// characters wide, so the column holds: 0.0004 gives "<0.001" and 0.25 gives " 0.250".
std::string PValueText(double p) { return p < 0.0005 ? "<0.001" : Formatted("%6.3f", p); }

// Seven characters either way: 12.5 prints as "  12.50" and 250 as "    250".
std::string ExpectedText(double expected) {
    return expected < 100 ? Formatted("%7.2f", expected) : Formatted("%7.0f", expected);
}

// Ratings are held in tenths of a percent, so 123 becomes 12.3.
double Percent(int tenths) { return tenths / 10.0; }

} // namespace

StreamedReport::StreamedReport(std::ostream& out) : buffer_(out) {}

// The column advances by the length of the text, so a line break inside it would leave the column
// wrong; lines are ended through EndLine.
void StreamedReport::Write(std::string_view text) {
    buffer_.Put(text);
    column_ += static_cast<int>(text.size());
}

void StreamedReport::EndLine() {
    buffer_.Put(kCrLf);
    column_ = 1;
}

// The column needs no advance here, since EndLine sets it back to 1.
void StreamedReport::WriteLine(std::string_view text) {
    buffer_.Put(text);
    EndLine();
}

void StreamedReport::Finish() { buffer_.Drain(); }

// The hit table and the ratings are dereferenced unchecked, so both must exist before the call.
// Without `report` the text goes to analysis.report, and without `stop` no keyWaiting hook is set.
void RunCommandAnalysis(const CommandInput& input, bool keepHits, CommandAnalysis& analysis,
                        ReportSink* report, PredictionSizes* sizes, const std::atomic<bool>* stop) {
    AnalysisHooks hooks;
    hooks.sizes = sizes;
    // The pointer is captured, not the flag, so a stop set during the run is seen. Relaxed order
    // is enough for a bare flag but would not publish other data along with it.
    if (stop) hooks.keyWaiting = [stop] { return stop->load(std::memory_order_relaxed); };
    if (keepHits)
        hooks.hit = [&analysis](const MethodId& m, int target, int hits) {
            // Hits are appended; the list is not emptied here first.
            analysis.hits.push_back(FoundHit{m, target, hits});
        };
    AnalysisRun run(input.draws, input.settings,
                    AnalysisTables{analysis.output, *analysis.hitTable, *analysis.ratings},
                    report != nullptr ? *report : analysis.report, std::move(hooks));
    run.Run();
}

std::string RatingsWithOddsText(const RunOdds& odds) {
    std::string text;
    int beyond = 0;
    for (const MethodOdds& m : odds.methods) {
        text += RatingLine(m.method.letter, m.method.depth, m.rating);
        text += "chance ";
        text += RatingText(m.chanceRating);
        text += "%   p ";
        text += PValueText(m.pValue);
        text += "   expected ";
        text += ExpectedText(m.expectedMethods);
        text += kCrLf;
        // The closing text spells out 0.05 for this count, so it must be kept in step with the
        // limit in BeatsChance.
        if (BeatsChance(m)) ++beyond;
    }
    const std::string lines[] = {
        "",
        "chance:   the rating that numbers picked at random (as many as the method named) would get",
        "          on the same starts",
        "p:        the probability that chance alone rates the method at least this high",
        "expected: how many of the " + std::to_string(odds.methodsTried) +
            " methods of this run chance alone would rate at least this high",
        "With hundreds of methods tried, some rate well by luck alone: a rating stands out from chance",
        "only where expected is well below 1. Here " + std::to_string(beyond) + " of the " +
            std::to_string(odds.methods.size()) + " rated methods have expected below 0.05.",
    };
    for (const std::string& line : lines) {
        text += line;
        text += kCrLf;
    }
    return text;
}

// Leaves the object open for the members that follow.
void BeginJsonDocument(JsonStream& json, const char* command) {
    json.BeginObject().Member("schema", kJsonSchema).Member("command", command);
}

void WriteInterruptedJson(JsonStream& json, bool interrupted) { json.Member("interrupted", interrupted); }

// A missing ISO date is written as null rather than left out, so isoDate is present either way.
void WriteDateMembers(JsonStream& json, const std::string& label, const std::string& iso) {
    json.Member("date", label);
    if (iso.empty())
        json.Key("isoDate").Null();
    else
        json.Member("isoDate", iso);
}

void WriteSettingsJson(JsonStream& json, const CommandInput& input, const DrawingIsoDates& dates) {
    const AnalysisSettings& s = input.settings;
    const DrawTable& d = input.draws;
    // A slot past the last drawing stands for the coming one: with 100 drawings, slot 101 is next.
    // It has no date to look up, hence the fixed "next" and null below.
    const bool next = s.predictFor > d.drawCount;
    json.Key("settings").BeginObject().Member("file", input.path);
    if (input.configRead)
        json.Member("config", input.configPath);
    else
        json.Key("config").Null();
    json.Member("drawings", d.drawCount)
        .Member("picks", d.picksPerDraw)
        .Member("largestNumber", d.largestNumber)
        .Member("repeats", d.hasRepeats)
        .Member("numbersPerMethod", s.numbersPerMethod)
        .Member("minimumHits", s.minimumHits)
        .Member("startMethod", std::string(1, s.startMethod))
        .Member("showNumbers", s.showPredictions);
    json.Key("predictFor").BeginObject().Member("slot", s.predictFor).Member("next", next);
    if (next) {
        json.Member("date", "next").Key("isoDate").Null();
    } else {
        WriteDateMembers(json, d.date(s.predictFor), dates.of(s.predictFor));
    }
    // The first EndObject closes predictFor, so bestMethods lands in settings; the second closes
    // settings.
    json.EndObject().Member("bestMethods", input.chosen.bestMethodCount).EndObject();
}

// With no rated methods the array is still written, empty. The p-values and expected counts go out
// as numbers, without the text report's rounding or its "<0.001".
void WriteRatingsJson(JsonStream& json, const RunOdds& odds) {
    json.Key("ratings").BeginArray();
    for (const MethodOdds& m : odds.methods)
        json.BeginObject()
            .Member("method", MethodName(m.method))
            .Member("ratingPercent", Percent(m.rating))
            .Member("starts", m.starts)
            .Member("hits", m.hits)
            .Member("chanceHits", m.chanceHits)
            .Member("chanceRatingPercent", Percent(m.chanceRating))
            .Member("pValue", m.pValue)
            .Member("expectedMethods", m.expectedMethods)
            .EndObject();
    json.EndArray();
}

} // namespace qv
