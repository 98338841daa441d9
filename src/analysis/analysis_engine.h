#pragma once
// The analysis run without a screen: every depth of every family from the start method on, at
// every start, counted against the drawing that followed; hits written through a sink, entered in
// the hit table and turned into ratings. The screen adapter (analysis_run.h) tees the sink to the
// analysis window and analysis.lot; tests and benchmarks use the text alone.
#include "analysis/analysis_settings.h"
#include "analysis/hit_table.h"
#include "analysis/method.h"
#include "analysis/method_runner.h"
#include "analysis/odds.h"
#include "analysis/zero_based.h"
#include "results/draw_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Where the run writes its hits. The window and analysis.lot receive exactly the same
// characters; the colours matter only to the window.
class ReportSink {
public:
    enum class Colour {
        Text,    // white: headers, and after a numbers line
        Hits,    // the colour of the hit count
        Numbers, // the numbers lines
    };
    virtual ~ReportSink() = default;
    virtual void SetColour(Colour colour, int hits) = 0;
    virtual void Write(std::string_view text) = 0;
    virtual void EndLine() = 0;
    // Write(text) and then EndLine(), in one call for the sinks that can do it at once.
    virtual void WriteLine(std::string_view text) {
        Write(text);
        EndLine();
    }
    // The cursor column in the analysis window, 1 at the start of a line.
    virtual int Column() const = 0;
};

// The text of analysis.lot as the run writes it, each line ended by CR LF.
class ReportText : public ReportSink {
public:
    ReportText();
    void SetColour(Colour, int) override {}
    void Write(std::string_view text) override;
    void EndLine() override;
    void WriteLine(std::string_view text) override;
    int Column() const override { return column_; }

    const std::string& text() const { return text_; }
    int lines() const { return lines_; }

private:
    std::string text_;
    int column_ = 1;
    int lines_ = 0;
};

// A run whose text nobody reads: the ratings and the hit table alone are wanted.
class DiscardedReport : public ReportSink {
public:
    void SetColour(Colour, int) override {}
    void Write(std::string_view) override {}
    void EndLine() override {}
    void WriteLine(std::string_view) override {}
    int Column() const override { return 1; }
};

// What the run asks of its surroundings; any of them may be left empty.
struct AnalysisHooks {
    std::function<bool()> keyWaiting;              // polled between depths: true ends the run
    std::function<void(int hz, int ms)> tone;      // a hit above the minimum
    std::function<void(const MethodId&)> progress; // a depth is about to be checked
    // Every hit as it is found, the target slot included (the hit table keeps at most 101 a drawing).
    std::function<void(const MethodId&, int target, int hits)> hit = nullptr;
    // Keeps the size of every prediction, for the odds of chance.
    PredictionSizes* sizes = nullptr;
};

// The tables the run fills.
struct AnalysisTables {
    MethodOutput& output;
    HitTable& hitTable;
    RatingList& ratings;
};

class AnalysisRun {
public:
    AnalysisRun(const DrawTable& draws, const AnalysisSettings& settings, AnalysisTables tables,
                ReportSink& sink, AnalysisHooks hooks);

    // Clears the hit table and the rating list, analyses the families from the start method to
    // I and sorts the ratings best first. A waiting key ends the run between two depths: the
    // depths done so far stay recorded, no later one is begun, and the key is left waiting.
    // Returns the letter after the last family analysed (the current method when it ends).
    char Run();

    // All depths of one family.
    void AnalyseFamily(char letter);

private:
    int CountHitsOf(int start, int depth);
    void ReportHit(char letter, int depth, int start, int hits);
    void ReportNumbers();
    void EnterHit(char letter, int depth, int target, int hits);
    void AddRating(char letter, int depth, int rating);

    const DrawTable& draws_;
    const AnalysisSettings& settings_;
    AnalysisTables tables_;
    ReportSink& sink_;
    AnalysisHooks hooks_;
    int predictFor_;
    bool showNumbers_;

    MethodRunner runner_;
    bool headerPending_ = false;
    int ratingCount_ = 0;
    // Entries in use per drawing of the hit table, which the run clears and then only appends to.
    ZeroBased<std::uint8_t, HitTable::kDrawings + 1> hitsEntered_{};
};

} // namespace qv
