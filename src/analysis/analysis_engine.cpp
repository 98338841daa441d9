#include "analysis/analysis_engine.h"

#include "analysis/hit_count.h"
#include "analysis/method_text.h"
#include "analysis/ratings.h"
#include "analysis/texts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace qv {
namespace {

// A numbers line is ended once it reaches 50 characters, so it never holds more than 50, a
// separator and a number.
constexpr int kNumbersLineCapacity = 64;
constexpr int kIndentLength = 4, kSeparatorLength = 2;
static_assert(std::char_traits<char>::length(text::kNumbersIndent) == kIndentLength);
static_assert(std::char_traits<char>::length(text::kNumbersSeparator) == kSeparatorLength);

// The digits of 0..99 in two characters each (a one-digit number is followed by a blank that
// the next write covers), written without a branch on the number of digits.
struct TwoDigits {
    char text[100][2];
    std::uint8_t length[100];
    constexpr TwoDigits() : text{}, length{} {
        for (int v = 0; v < 100; ++v) {
            text[v][0] = static_cast<char>(v < 10 ? '0' + v : '0' + v / 10);
            text[v][1] = static_cast<char>(v < 10 ? ' ' : '0' + v % 10);
            length[v] = v < 10 ? 1 : 2;
        }
    }
};
constexpr TwoDigits kTwoDigits;

// The separator of a numbers line and then 0..99, in four characters each as TwoDigits.
struct SeparatedDigits {
    char text[100][4];
    std::uint8_t length[100];
    constexpr SeparatedDigits() : text{}, length{} {
        for (int v = 0; v < 100; ++v) {
            text[v][0] = text::kNumbersSeparator[0];
            text[v][1] = text::kNumbersSeparator[1];
            text[v][2] = kTwoDigits.text[v][0];
            text[v][3] = kTwoDigits.text[v][1];
            length[v] = static_cast<std::uint8_t>(kSeparatorLength + kTwoDigits.length[v]);
        }
    }
};
constexpr SeparatedDigits kSeparated;

// A whole number in decimal, without leading blanks, at `at` (before `limit`); returns its end.
[[gnu::always_inline]] inline char* WriteNumber(char* at, char* limit, int v) {
    if (v >= 0 && v < 100 && limit - at >= 2) {
        std::memcpy(at, kTwoDigits.text[v], 2);
        return at + kTwoDigits.length[v];
    }
    return std::to_chars(at, limit, v).ptr;
}

// One line of the report put together before it is written, so the sink sees one write per
// line rather than one per piece. No line of the report comes near its capacity.
class Line {
public:
    Line& operator<<(std::string_view text) {
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kCapacity - size_));
        std::copy_n(text.data(), n, text_ + size_);
        size_ += static_cast<int>(n);
        return *this;
    }
    Line& operator<<(int value) {
        size_ = static_cast<int>(WriteNumber(text_ + size_, text_ + kCapacity, value) - text_);
        return *this;
    }
    Line& operator<<(char c) { return *this << std::string_view(&c, 1); }
    void Clear() { size_ = 0; }
    operator std::string_view() const { return {text_, static_cast<std::size_t>(size_)}; }

private:
    static constexpr int kCapacity = 96;
    char text_[kCapacity];
    int size_ = 0;
};

// The entries a numbers line lists: only the first 29, whatever the numbers per method.
constexpr int kListedEntries = 29;
// A numbers line is ended once the cursor stands beyond this column.
constexpr int kNumbersLineEnd = 50;

// RemoveRepeats for the output of a method of the family, without its full pass where the
// family's numbers are known to differ: families B and C name each number once, and family G
// names distinct numbers but for its last choice, which fills the entries the window ran out of.
// Of that run of equal entries only the last stays, as RemoveRepeats leaves it.
void RemoveRepeatsOf(char letter, int numbersPerMethod, MethodOutput& output) {
    if (letter == 'B' || letter == 'C') return;
    if (letter != 'G') {
        RemoveRepeats(numbersPerMethod, output);
        return;
    }
    const int wanted = std::clamp(numbersPerMethod, 0, MethodOutput::kEntries);
    if (wanted < 1) return;
    const std::int16_t last = output.entries[wanted];
    if (last < 1) return;
    for (int j = wanted - 1; j >= 1 && output.entries[j] == last; --j) output.entries[j] = 0;
}

} // namespace

// A full run on 200 drawings with the numbers listed writes several megabytes; reserving them
// up front (only the pages written are ever touched) spares the copies of a growing buffer.
ReportText::ReportText() { text_.reserve(8 << 20); }

void ReportText::Write(std::string_view text) {
    text_.append(text);
    column_ += static_cast<int>(text.size());
}

void ReportText::EndLine() {
    text_.append(std::string_view("\r\n", 2));
    column_ = 1;
    ++lines_;
}

void ReportText::WriteLine(std::string_view text) {
    text_.append(text);
    EndLine();
}

AnalysisRun::AnalysisRun(const DrawTable& draws, const AnalysisSettings& settings, AnalysisTables tables,
                         ReportSink& sink, AnalysisHooks hooks)
    : draws_(draws), settings_(settings), tables_(tables), sink_(sink), hooks_(std::move(hooks)),
      // Drawings past the table cannot be hit; the program never asks for one.
      predictFor_(std::min(settings.predictFor, DrawTable::kSlots)), showNumbers_(settings.showPredictions),
      runner_(draws, settings.numbersPerMethod) {}

char AnalysisRun::Run() {
    tables_.hitTable.Clear();
    tables_.ratings.Clear();
    hitsEntered_.Fill(0);
    ratingCount_ = 0;
    char letter = settings_.startMethod;
    for (; letter <= kLastFamily; ++letter) AnalyseFamily(letter);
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
        if (hooks_.sizes) hooks_.sizes->BeginDepth(MethodId{letter, d});
        for (int s = 1; s <= predictFor_ - 1 - d; ++s) {
            if (runner_.Run(MethodId{letter, d}, s, tables_.output)) stopFamily = true;
            if (hooks_.sizes) hooks_.sizes->Add(tables_.output);
            const int hits = CountHitsOf(s, d);
            if (hits >= settings_.minimumHits) {
                // The counted numbers are the ones shown: without their repeats.
                if (!draws_.hasRepeats) RemoveRepeatsOf(letter, settings_.numbersPerMethod, tables_.output);
                ReportHit(letter, d, s, hits);
                EnterHit(letter, d, s + d, hits);
                if (hooks_.hit) hooks_.hit(MethodId{letter, d}, s + d, hits);
                hitScore += 100;
            }
        }
        const int rating = RatingOf(hitScore, d, predictFor_);
        if (rating > 0) AddRating(letter, d, rating);
        if (stopFamily) return;
    }
}

int AnalysisRun::CountHitsOf(int start, int depth) {
    if (draws_.hasRepeats)
        return CountPositionalHits(draws_, settings_.numbersPerMethod, start, depth, tables_.output);
    // The same count CountHits gives; the repeats are removed only from the outputs reported.
    return CountNamed(draws_, settings_.numbersPerMethod, start, depth, tables_.output);
}

void AnalysisRun::ReportHit(char letter, int depth, int start, int hits) {
    sink_.SetColour(ReportSink::Colour::Text, hits);
    Line line;
    if (headerPending_) {
        sink_.EndLine();
        sink_.WriteLine(line << text::kMethodHeader << letter << depth);
        headerPending_ = false;
    }
    if (hits > settings_.minimumHits && settings_.hitSound && hooks_.tone) hooks_.tone(hits * 400, 10);
    sink_.SetColour(ReportSink::Colour::Hits, hits);
    line.Clear();
    sink_.WriteLine(line << text::kHitPrefix << hits << text::kHitOn << draws_.date(start + depth));
    if (showNumbers_) ReportNumbers();
}

void AnalysisRun::ReportNumbers() {
    sink_.SetColour(ReportSink::Colour::Numbers, 0);
    // The cursor column is where the line began plus what it holds so far.
    const int startColumn = sink_.Column();
    // The positive entries, gathered without a branch per entry: where repeats were removed
    // the zeros fall anywhere, and a branch on each entry would often guess wrong.
    const std::int16_t* entries = tables_.output.entries.data(); // entry i + 1 is entries[i]
    std::int16_t listed[kListedEntries];
    std::size_t count = 0;
    for (std::size_t i = 0; i < kListedEntries; ++i) {
        const std::int16_t v = entries[i];
        listed[count] = v;
        count += v > 0 ? 1 : 0;
    }
    // Tens of thousands of these lines make up most of the report, so each is built with a
    // local pointer into a local buffer: stores of characters through a field could alias any
    // other field and force reloads at every character.
    char line[kNumbersLineCapacity];
    std::memcpy(line, text::kNumbersIndent, kIndentLength);
    // The line is ended once it holds more characters than this, its last separator included.
    const int room = std::min(kNumbersLineEnd - startColumn, kNumbersLineEnd);
    int size = kIndentLength;
    for (std::size_t k = 0; k < count; ++k) {
        const int v = listed[k];
        if (k > 0 && v < 100) {
            // The separator and the number in one store; the number moves down when the
            // separator ends the line.
            std::memcpy(line + size, kSeparated.text[v], 4);
            if (size + kSeparatorLength > room) {
                sink_.WriteLine(std::string_view(line, static_cast<std::size_t>(size + kSeparatorLength)));
                std::memcpy(line + kIndentLength, kSeparated.text[v] + kSeparatorLength, 2);
                size = kIndentLength + kTwoDigits.length[v];
            } else {
                size += kSeparated.length[v];
            }
            continue;
        }
        if (k > 0) {
            std::memcpy(line + size, text::kNumbersSeparator, kSeparatorLength);
            size += kSeparatorLength;
        }
        if (size > room) {
            sink_.WriteLine(std::string_view(line, static_cast<std::size_t>(size)));
            size = kIndentLength;
        }
        size = static_cast<int>(WriteNumber(line + size, line + kNumbersLineCapacity, v) - line);
    }
    char* const end = line + size;
    sink_.Write(std::string_view(line, static_cast<std::size_t>(end - line)));
    sink_.SetColour(ReportSink::Colour::Text, 0);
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
