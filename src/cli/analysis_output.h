#pragma once
// The analysis as the commands run it: the report text, the tables, and every hit as found; and
// the texts and JSON the analyze and predict commands print of it.
#include "analysis/analysis_engine.h"
#include "analysis/hit_table.h"
#include "analysis/method.h"
#include "analysis/odds.h"
#include "cli/command_input.h"
#include "cli/json_dates.h"
#include "cli/json_stream.h"
#include "cli/output_buffer.h"

#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct FoundHit {
    MethodId method;
    int target = 0; // the slot of the drawing hit
    int hits = 0;
};

struct CommandAnalysis {
    ReportText report; // analysis.lot
    MethodOutput output;
    std::unique_ptr<HitTable> hitTable = std::make_unique<HitTable>();
    std::unique_ptr<RatingList> ratings = std::make_unique<RatingList>();
    std::vector<FoundHit> hits; // every hit, when asked for
};

// The report as the run writes it, passed on to a stream a piece at a time: a full report runs
// to megabytes, and a buffer that stays in the cache is filled faster than one that grows.
class StreamedReport : public ReportSink {
public:
    explicit StreamedReport(std::ostream& out);
    void SetColour(Colour, int) override {}
    void Write(std::string_view text) override;
    void EndLine() override;
    void WriteLine(std::string_view text) override;
    int Column() const override { return column_; }
    // Writes what is still buffered; the stream's state tells whether everything went out.
    void Finish();

private:
    OutputBuffer buffer_;
    int column_ = 1;
};

// Runs the whole analysis on the input's drawings and settings; `keepHits` lists every hit. The
// report goes to `report` when given, else to analysis.report.
// `sizes`, when given, keeps what the odds of chance need from the same pass. `stop`, when given
// and set, ends the run between two depths: what was found so far stays, as a key ends it on
// the screen.
void RunCommandAnalysis(const CommandInput& input, bool keepHits, CommandAnalysis& analysis,
                        ReportSink* report = nullptr, PredictionSizes* sizes = nullptr,
                        const std::atomic<bool>* stop = nullptr);

// The rating lines of the ratings printout, each followed by chance's rating on the same starts,
// the p-value and the methods chance is expected to rate as high, and then a few lines that say
// what these mean.
std::string RatingsWithOddsText(const RunOdds& odds);

// The version of the JSON documents the commands write: a document changes its version when a
// key is taken away or changes its meaning, never when one is added.
constexpr int kJsonSchema = 1;

// Opens a command's JSON document: its schema version and the command that wrote it.
void BeginJsonDocument(JsonStream& json, const char* command);
// Whether a signal cut the work of the document short, as the member "interrupted".
void WriteInterruptedJson(JsonStream& json, bool interrupted);

// A drawing's date as the working file has it ("date") and in ISO 8601 ("isoDate", null when
// the label is no date).
void WriteDateMembers(JsonStream& json, const std::string& label, const std::string& iso);

// The settings of the run as the member "settings".
void WriteSettingsJson(JsonStream& json, const CommandInput& input, const DrawingIsoDates& dates);
// Every rating with its odds, best first, as the member "ratings".
void WriteRatingsJson(JsonStream& json, const RunOdds& odds);

} // namespace qv
