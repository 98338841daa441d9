/*
 * Splits delimited text that arrives in pieces into records and hands those that are not blank to
 * a sink. Feed holds the text back until the first non-blank line shows the separator; Scan then
 * reads it, a whole line at a time where ScanSimpleLine can and by character states elsewhere.
 * Both ways fill the same reused record and end in Emit. The state, the blanks and the CR mark
 * outlive a call, so a piece may end inside a field or between CR and LF. Finish must follow the
 * last Feed, or a last line without a line end is lost.
 */
#include "results/csv_records.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

// One field of nothing but spaces and tabs. A line ",," split at commas has three empty fields, so
// it is not blank and reaches the sink.
bool IsBlankRecord(const CsvRecord& record) {
    return record.fields.size() == 1 && record.fields[0].find_first_not_of(" \t") == std::string::npos;
}

} // namespace

char DetectSeparator(std::string_view text) {
    constexpr std::array<char, 3> kCandidates{',', ';', '\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (const char c : text) {
        // A doubled quote toggles twice and changes nothing; a line end inside quotes does not end
        // the line.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        for (std::size_t k = 0; k < kCandidates.size(); ++k)
            if (c == kCandidates[k]) ++counts[k];
    }
    // The strict comparison leaves a tie with the earlier candidate: "a;b;c,d" counts 1, 2, 0 and
    // gives the semicolon, "a;b,c" counts 1, 1, 0 and gives the comma.
    std::size_t best = 0;
    for (std::size_t k = 1; k < kCandidates.size(); ++k)
        if (counts[k] > counts[best]) best = k;
    return kCandidates[best];
}

void CsvStream::Feed(std::string_view text) {
    if (separator_ != 0) return Scan(text);
    // The separator is that of the first non-blank line: hold the text until its end is seen.
    firstLine_.append(text);
    const std::size_t start = firstLine_.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        if (firstLine_.size() > kMostFieldChars) firstLine_.erase(0, firstLine_.size() - 1);
        return;
    }
    bool quoted = false;
    std::size_t end = start;
    for (; end < firstLine_.size(); ++end) {
        const char c = firstLine_[end];
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\n' || c == '\r')) break;
    }
    // A first line that does not end is judged on what is there once it passes 1024 * 512 = 524288
    // characters, so the held text stays bounded.
    const bool complete = end < firstLine_.size() || end - start > kMostFieldChars * kMostFields;
    if (!complete) return;
    separator_ = DetectSeparator(std::string_view(firstLine_).substr(start));
    // The whole held text is scanned, blank lines before the first record included, so that they
    // count in the line numbers.
    const std::string held = std::move(firstLine_);
    firstLine_.clear();
    Scan(held);
}

void CsvStream::Finish() {
    if (separator_ == 0) {
        if (firstLine_.find_first_not_of(" \t\r\n") == std::string::npos) return;
        separator_ = DetectSeparator(firstLine_.substr(firstLine_.find_first_not_of(" \t\r\n")));
        const std::string held = std::move(firstLine_);
        firstLine_.clear();
        Scan(held);
    }
    // Something of a record is still open: "a," leaves one field counted and gets an empty second
    // one here. Right after a line end nothing is open, and no record is added.
    if (state_ != State::FieldStart || fieldCount_ > 0 || !blanks_.empty()) EndRecord();
}

// A field past those of the records before: a new string, or none past the most kept.
std::string& CsvStream::NewField() {
    if (fieldCount_ >= kMostFields) return dropped_;
    record_.fields.emplace_back();
    return record_.fields.back();
}

void CsvStream::Append(char c) {
    std::string& field = Current();
    if (field.size() < kMostFieldChars) field += c;
}

void CsvStream::EndField() {
    // Still at the field's start, so it is empty or only spaces. The assignment is needed even
    // when empty, because the reused string holds the text of an earlier record.
    if (state_ == State::FieldStart) Current().assign(blanks_);
    // The count stops at 512, which makes Current() give the throwaway string for the fields after
    // that.
    if (fieldCount_ < kMostFields) ++fieldCount_;
    blanks_.clear();
    state_ = State::FieldStart;
}

void CsvStream::EndRecord() {
    EndField();
    Emit();
}

void CsvStream::Emit() {
    // Cuts off fields left over from a longer record before. The sink gets a reference to a record
    // that is soon overwritten, so it must copy what it keeps.
    record_.fields.resize(fieldCount_);
    if (!IsBlankRecord(record_)) sink_(record_);
    fieldCount_ = 0;
    // Callers count the line end before they come here, so this is the line the next record starts
    // on.
    record_.line = line_;
}

// The length of the run of ordinary characters from `from`: those a field takes as they are.
std::size_t CsvStream::PlainRun(std::string_view text, std::size_t from, bool quoted) const {
    std::size_t end = from;
    while (end < text.size()) {
        const char c = text[end];
        if (c == '\r' || c == '\n' || c == '"' || (!quoted && c == separator_)) break;
        ++end;
    }
    return end - from;
}

void CsvStream::AppendRun(std::string_view run) {
    std::string& field = Current();
    if (field.size() < kMostFieldChars) field.append(run.substr(0, kMostFieldChars - field.size()));
}

// A whole line at the start of a record, with no quote and no CR but the one ending it, read by
// its separators alone (most lines of a history are such). The characters it takes, or 0 when the
// line needs the states of the character-by-character read.
std::size_t CsvStream::ScanSimpleLine(std::string_view text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return 0;
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t start = 0;
    for (std::size_t k = 0; k <= line.size(); ++k) {
        if (k < line.size()) {
            const char c = line[k];
            if (c == '"' || c == '\r') {
                // The fields taken so far are given up and read again from the start of the line;
                // each is assigned or cleared before use, so no old text remains.
                fieldCount_ = 0;
                return 0;
            }
            if (c != separator_) continue;
        }
        // The turn at k == line.size() takes the last field, which no separator ends; an empty
        // line gives one empty field, which Emit drops.
        Current().assign(line.substr(start, std::min(k - start, kMostFieldChars)));
        if (fieldCount_ < kMostFields) ++fieldCount_;
        start = k + 1;
    }
    ++line_;
    Emit();
    return end + 1;
}

void CsvStream::Scan(std::string_view text) {
    // Sets the line of the very first record; Emit sets it for those after it.
    if (fieldCount_ == 0 && state_ == State::FieldStart && blanks_.empty()) record_.line = line_;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only at the untouched start of a record. With a CR pending, its LF would be taken for an
        // empty line and counted twice.
        if (state_ == State::FieldStart && fieldCount_ == 0 && blanks_.empty() && !afterCr_)
            if (const std::size_t used = ScanSimpleLine(text.substr(i))) {
                i += used - 1;
                continue;
            }
        const char c = text[i];
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n') continue;
        }
        switch (state_) {
        case State::FieldStart:
            // Spaces wait until the next character decides: before a quote they are dropped,
            // before anything else they begin the field. A tab is not held, since it may be the
            // separator.
            if (c == ' ') {
                if (blanks_.size() < kMostFieldChars) blanks_ += c;
                continue;
            }
            if (c == '"') {
                blanks_.clear();
                Current().clear();
                state_ = State::Quoted;
                continue;
            }
            Current().assign(blanks_);
            blanks_.clear();
            state_ = State::Plain;
            break;
        case State::Quoted:
            if (c == '"') {
                state_ = State::QuoteInQuoted;
            } else if (c == '\r' || c == '\n') {
                // A line end inside quotes is stored as one LF whatever its form, and counted,
                // while the record keeps the line it started on.
                afterCr_ = c == '\r';
                ++line_;
                Append('\n');
            } else {
                // Most of a quoted field is ordinary text: taken a run at a time.
                const std::size_t run = PlainRun(text, i, true);
                AppendRun(text.substr(i, run));
                i += run - 1;
            }
            continue;
        case State::QuoteInQuoted:
            if (c == '"') {
                Append('"');
                state_ = State::Quoted;
                continue;
            }
            // The quote before this character closed the quoted part. What follows up to the
            // separator is added to the field as plain text: "ab"cd gives abcd.
            state_ = State::Plain;
            break;
        case State::Plain: break;
        }
        // Plain text: a separator ends the field, a line end the record.
        if (c == separator_) {
            EndField();
        } else if (c == '\r' || c == '\n') {
            afterCr_ = c == '\r';
            ++line_;
            EndRecord();
        } else {
            // A quote inside a plain field stops PlainRun at length 0; the minimum of 1 takes it
            // as an ordinary character and keeps the loop moving.
            const std::size_t run = std::max<std::size_t>(1, PlainRun(text, i, false));
            AppendRun(text.substr(i, run));
            i += run - 1;
        }
    }
}

std::vector<CsvRecord> ReadCsvRecords(std::string_view text) {
    std::vector<CsvRecord> records;
    CsvStream stream([&](const CsvRecord& r) { records.push_back(r); });
    stream.Feed(text);
    stream.Finish();
    return records;
}

} // namespace qv
