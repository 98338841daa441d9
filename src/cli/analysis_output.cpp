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

std::string PValueText(double p) { return p < 0.0005 ? "<0.001" : Formatted("%6.3f", p); }

std::string ExpectedText(double expected) {
    return expected < 100 ? Formatted("%7.2f", expected) : Formatted("%7.0f", expected);
}

double Percent(int tenths) { return tenths / 10.0; }

} // namespace

StreamedReport::StreamedReport(std::ostream& out) : out_(out), buffer_(new char[kCapacity]) {}

void StreamedReport::Write(std::string_view text) {
    Append(text);
    column_ += static_cast<int>(text.size());
}

void StreamedReport::EndLine() {
    Append(kCrLf);
    column_ = 1;
}

void StreamedReport::WriteLine(std::string_view text) {
    Append(text);
    EndLine();
}

void StreamedReport::Finish() { Drain(); }

void StreamedReport::Append(std::string_view text) {
    if (text.size() > kCapacity - size_) {
        Drain();
        if (text.size() > kCapacity) {
            out_.write(text.data(), static_cast<std::streamsize>(text.size()));
            return;
        }
    }
    std::memcpy(buffer_.get() + size_, text.data(), text.size());
    size_ += text.size();
}

void StreamedReport::Drain() {
    out_.write(buffer_.get(), static_cast<std::streamsize>(size_));
    size_ = 0;
}

void RunCommandAnalysis(const CommandInput& input, bool keepHits, CommandAnalysis& analysis,
                        ReportSink* report) {
    AnalysisHooks hooks;
    if (keepHits)
        hooks.hit = [&analysis](const MethodId& m, int target, int hits) {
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

nlohmann::json SettingsJson(const CommandInput& input) {
    const AnalysisSettings& s = input.settings;
    const DrawTable& d = input.draws;
    const bool next = s.predictFor > d.drawCount;
    return {
        {"file", input.path},
        {"config", input.configRead ? nlohmann::json(kConfigFileName) : nlohmann::json(nullptr)},
        {"drawings", d.drawCount},
        {"picks", d.picksPerDraw},
        {"largestNumber", d.largestNumber},
        {"repeats", d.hasRepeats},
        {"numbersPerMethod", s.numbersPerMethod},
        {"minimumHits", s.minimumHits},
        {"startMethod", std::string(1, s.startMethod)},
        {"showNumbers", s.showPredictions},
        {"predictFor",
         {{"slot", s.predictFor}, {"next", next}, {"date", next ? "next" : d.date(s.predictFor)}}},
        {"bestMethods", input.chosen.bestMethodCount},
    };
}

nlohmann::json RatingsJson(const RunOdds& odds) {
    nlohmann::json list = nlohmann::json::array();
    for (const MethodOdds& m : odds.methods)
        list.push_back({
            {"method", MethodName(m.method)},
            {"rating", Percent(m.rating)},
            {"starts", m.starts},
            {"hits", m.hits},
            {"chanceHits", m.chanceHits},
            {"chanceRating", Percent(m.chanceRating)},
            {"pValue", m.pValue},
            {"expectedMethods", m.expectedMethods},
        });
    return list;
}

} // namespace qv
