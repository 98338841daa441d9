/*
 * Splits delimited text into records of fields. ReadCsvRecords drops the byte-order mark and lets
 * a CsvScanner walk the text once, where the position only moves forward and the line count
 * follows it, also inside quoted fields. DetectSeparator is a separate first look at the text, and
 * its answer is passed in by the caller.
 */
#include "results/csv_records.h"

#include <array>

namespace qv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only a record with a single blank field counts as blank; ",," has three empty fields and is
// kept.
bool IsBlankRecord(const CsvRecord& record) {
    return record.fields.size() == 1 && record.fields[0].find_first_not_of(" \t") == std::string::npos;
}

// Reads records field by field; `pos` walks the text, `line` counts its line ends.
class CsvScanner {
public:
    CsvScanner(std::string_view text, char separator) : text_(text), separator_(separator) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    CsvRecord NextRecord() {
        CsvRecord record;
        record.line = line_;
        // A separator at the very end still yields a last empty field: "a," gives "a" and "". A
        // line end at the very end opens no further record.
        for (;;) {
            record.fields.push_back(NextField());
            if (AtEnd()) break;
            const char c = text_[pos_++];
            if (c == separator_) continue;
            EndLine(c);
            break;
        }
        return record;
    }

private:
    // Past a line end that starts with `c`: CR LF counts as one.
    void EndLine(char c) {
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
    }

    bool IsFieldEnd(char c) const { return c == separator_ || c == '\n' || c == '\r'; }

    std::string NextField() {
        std::string field;
        // A quote opens a quoted field only at its start; blanks before it are allowed.
        std::size_t start = pos_;
        while (start < text_.size() && text_[start] == ' ') ++start;
        // When no quote follows the blanks, pos_ has not moved, so the blanks stay part of the
        // field.
        if (start < text_.size() && text_[start] == '"') {
            pos_ = start + 1;
            ReadQuoted(field);
        }
        while (!AtEnd() && !IsFieldEnd(text_[pos_])) field += text_[pos_++];
        return field;
    }

    void ReadQuoted(std::string& field) {
        while (!AtEnd()) {
            const char c = text_[pos_++];
            if (c == '"') {
                // A doubled quote stands for one: "a""b" in quotes reads as a"b. Text between the
                // closing quote and the next separator is added to the field by NextField.
                if (AtEnd() || text_[pos_] != '"') return;
                ++pos_;
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
                ++line_;
                // Every kind of line end inside quotes becomes one LF.
                field += '\n';
                continue;
            }
            field += c;
        }
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? text.substr(kByteOrderMark.size())
                                                                   : text;
}

char DetectSeparator(std::string_view text) {
    text = WithoutByteOrderMark(text);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return ',';
    constexpr std::array<char, 3> kCandidates{',', ';', '\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        for (std::size_t k = 0; k < kCandidates.size(); ++k)
            if (c == kCandidates[k]) ++counts[k];
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < kCandidates.size(); ++k)
        if (counts[k] > counts[best]) best = k;
    return kCandidates[best];
}

std::vector<CsvRecord> ReadCsvRecords(std::string_view text, char separator) {
    CsvScanner scanner(WithoutByteOrderMark(text), separator);
    std::vector<CsvRecord> records;
    while (!scanner.AtEnd()) {
        CsvRecord record = scanner.NextRecord();
        if (!IsBlankRecord(record)) records.push_back(std::move(record));
    }
    return records;
}

} // namespace qv
