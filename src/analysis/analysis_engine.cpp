#include "analysis/analysis_engine.h"

#include "analysis/analysis_texts.h"
#include "analysis/ratings.h"

#include <algorithm>
#include <charconv>

namespace qv {
namespace {

// A whole number in decimal, without leading blanks.
class Decimal {
public:
    explicit Decimal(long value) { end_ = std::to_chars(digits_, digits_ + sizeof digits_, value).ptr; }
    operator std::string_view() const { return {digits_, static_cast<std::size_t>(end_ - digits_)}; }

private:
    char digits_[24];
    char* end_;
};

// The entries a numbers line lists: only the first 29, whatever the numbers per method.
constexpr int kListedEntries = 29;
// A numbers line is ended once the cursor stands beyond this column.
constexpr int kNumbersLineEnd = 50;

} // namespace

ReportText::ReportText() { text_.reserve(1 << 18); }

void ReportText::Write(std::string_view text) {
    text_.append(text);
    column_ += static_cast<int>(text.size());
}

void ReportText::EndLine() {
    text_.append("\r\n");
    column_ = 1;
    ++lines_;
}

AnalysisRun::AnalysisRun(const DrawTable& draws, const AnalysisSettings& settings, AnalysisTables tables,
                         ReportSink& sink, AnalysisHooks hooks)
    : draws_(draws), settings_(settings), tables_(tables), sink_(sink), hooks_(std::move(hooks)),
      // Drawings past the table cannot be hit; the program never asks for one.
      predictFor_(std::min(settings.predictFor, DrawTable::kSlots)), runner_(draws, settings.numbersPerMethod) {}

char AnalysisRun::Run() {
    tables_.hitTable.Clear();
    tables_.ratings.Clear();
    hitsEntered_.Fill(0);
    ratingCount_ = 0;
    char letter = settings_.startMethod;
    for (; letter < 'J'; ++letter) AnalyseFamily(letter);
    tables_.ratings.ratingCount = ratingCount_;
    SortRatings(tables_.ratings, 1, ratingCount_);
    return letter;
}

void AnalysisRun::AnalyseFamily(char letter) {
    bool stopFamily = false;
    for (int d = 2; d <= predictFor_ - 2; ++d) {
        if (d > 98) stopFamily = true; // depth 99 is the last of any family
        headerPending_ = true;
        int hitScore = 0;
        if (hooks_.keyWaiting && hooks_.keyWaiting()) return;
        if (hooks_.progress) hooks_.progress(MethodId{letter, d});
        for (int s = 1; s <= predictFor_ - 1 - d; ++s) {
            if (runner_.Run(MethodId{letter, d}, s, tables_.output)) stopFamily = true;
            const int hits = CountHitsOf(s, d);
            if (hits >= settings_.minimumHits) {
                ReportHit(letter, d, s, hits);
                EnterHit(letter, d, s + d, hits);
                hitScore += 100;
            }
        }
        const int rating = RatingOf(hitScore, d, predictFor_);
        if (rating > 0) AddRating(letter, d, rating);
        if (stopFamily) return;
    }
}

int AnalysisRun::CountHitsOf(int start, int depth) {
    if (draws_.hasRepeats) return CountPositionalHits(draws_, settings_.numbersPerMethod, start, depth, tables_.output);
    return counter_.CountHits(draws_, settings_.numbersPerMethod, start, depth, tables_.output);
}

void AnalysisRun::ReportHit(char letter, int depth, int start, int hits) {
    sink_.SetColour(ReportSink::Colour::Text, hits);
    if (headerPending_) {
        sink_.EndLine();
        sink_.Write(text::kMethodHeader);
        sink_.Write(std::string_view(&letter, 1));
        sink_.Write(Decimal(depth));
        sink_.EndLine();
        headerPending_ = false;
    }
    if (hits > settings_.minimumHits && settings_.hitSound && hooks_.tone) hooks_.tone(hits * 400, 10);
    sink_.SetColour(ReportSink::Colour::Hits, hits);
    sink_.Write(text::kHitPrefix);
    sink_.Write(Decimal(hits));
    sink_.Write(text::kHitOn);
    sink_.Write(draws_.date(start + depth));
    sink_.EndLine();
    if (!settings_.showPredictions) return;
    sink_.SetColour(ReportSink::Colour::Numbers, hits);
    sink_.Write(text::kNumbersIndent);
    bool first = true;
    for (int i = 1; i <= kListedEntries; ++i) {
        const int v = tables_.output.entries[i];
        if (v <= 0) continue;
        if (!first) sink_.Write(text::kNumbersSeparator);
        first = false;
        if (sink_.Column() > kNumbersLineEnd) {
            sink_.EndLine();
            sink_.Write(text::kNumbersIndent);
        }
        sink_.Write(Decimal(v));
    }
    sink_.SetColour(ReportSink::Colour::Text, hits);
    sink_.EndLine();
}

void AnalysisRun::EnterHit(char letter, int depth, int target, int hits) {
    if (target < 1 || target > HitTable::kDrawings) return;
    auto& used = hitsEntered_[target];
    // A drawing with all its slots taken takes no more; the hit still counts for the rating.
    if (used >= HitTable::kEntries) return;
    ++used;
    tables_.hitTable.drawings[target][used] =
        HitEntry{letter, static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(hits)};
}

void AnalysisRun::AddRating(char letter, int depth, int rating) {
    if (ratingCount_ >= RatingList::kCapacity) return;
    ++ratingCount_;
    tables_.ratings.entries[ratingCount_] =
        RatingEntry{letter, static_cast<std::uint8_t>(depth), static_cast<std::uint16_t>(rating)};
}

} // namespace qv
