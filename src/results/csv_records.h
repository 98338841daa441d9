#pragma once
// Delimited text as published by lottery sites, read record by record as it arrives: comma,
// semicolon or tab separated, fields quoted the usual way (a quote inside a quoted field is
// doubled, a quoted field may span lines), lines ended by CR LF, LF or CR. Fields and records
// are held within fixed sizes, so no input can make a record grow without bound.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct CsvRecord {
    int line = 0; // the line of the text the record starts on, counted from 1
    std::vector<std::string> fields;
};

// The most characters kept of one field, and the most fields kept of one record; what is beyond
// is dropped (no drawing has such a field, so the row is refused on what was kept).
constexpr std::size_t kMostFieldChars = 1024;
constexpr std::size_t kMostFields = 512;

// The separator a line uses: the one of comma, semicolon and tab found most often outside
// quotes; a comma when the line has none of them.
char DetectSeparator(std::string_view line);

// Splits UTF-8 text into records as it is fed. Blank lines are left out; blanks around a field
// are kept; an unterminated quote runs to the end of the text. The separator is that of the
// first non-blank line.
class CsvStream {
public:
    using Sink = std::function<void(const CsvRecord&)>;
    explicit CsvStream(Sink sink) : sink_(std::move(sink)) {}

    void Feed(std::string_view text);
    void Finish();

private:
    enum class State { FieldStart, Plain, Quoted, QuoteInQuoted };
    void Scan(std::string_view text);
    void EndField();
    void EndRecord();
    void Emit();
    std::size_t ScanSimpleLine(std::string_view text);
    // The field being read: the record's strings are kept from one record to the next, so a
    // record of the usual shape is read without allocating.
    std::string& Current() {
        return fieldCount_ < record_.fields.size() ? record_.fields[fieldCount_] : NewField();
    }
    std::string& NewField();
    void Append(char c);
    void AppendRun(std::string_view run);
    std::size_t PlainRun(std::string_view text, std::size_t from, bool quoted) const;

    Sink sink_;
    char separator_ = 0;    // 0 until the first line is seen
    std::string firstLine_; // held until the separator is known
    State state_ = State::FieldStart;
    bool afterCr_ = false; // a CR ended the last line: a LF right after it belongs to it
    int line_ = 1;
    std::size_t fieldCount_ = 0; // the fields of `record_` read so far
    std::string dropped_;        // a field past the most kept, read and thrown away
    std::string blanks_;         // blanks at the start of a field, kept unless a quote follows
    CsvRecord record_;
};

// Every record of a whole text, for the tests and small callers.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text);

} // namespace qv
