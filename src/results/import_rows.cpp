#include "results/import_rows.h"

#include "platform/text.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

// The spelling of numbers in a field: "18 26 49 50 54 01", "-26-29-35-38-47-", "07", "1|2|3".
constexpr std::string_view kNumberSeparators = " -,;/|+\t";

// Whether `c` is one of the separators, by a table made once (this runs for every character).
bool IsSeparator(char c) {
    static constexpr auto kTable = [] {
        std::array<bool, 256> table{};
        for (const char s : kNumberSeparators) table[static_cast<unsigned char>(s)] = true;
        return table;
    }();
    return kTable[static_cast<unsigned char>(c)];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field trimmed of blanks; most fields have none, and a look at both ends says so.
std::string_view Trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    return !s.empty() && !blank(s.front()) && !blank(s.back()) ? s : Trim(s);
}

bool AllDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }

// A packed field of single digits, as daily games publish them ("307"); a value that lost its
// leading zeros at the source ("7" for 007) is padded to the column's width.
void ReadDigits(std::string_view field, int width, ImportRow& row) {
    for (int pad = static_cast<int>(field.size()); pad < width; ++pad) row.push(0);
    for (const char c : field) row.push(c - '0');
    row.perCharacter = true;
}

// A number is digits between separators; a sign, a decimal point or a letter makes the field no
// list of numbers at all ("-1", "1.9", "12a").
bool IsNumberStart(std::string_view field, std::size_t i) { return i == 0 || IsSeparator(field[i - 1]); }

std::string ReadNumbers(std::string_view raw, int column, const ImportLayout& layout, ImportRow& row) {
    const std::string_view field = Trimmed(raw);
    if (field.empty()) return {};
    const bool packedDigits = layout.digitWidth > 0 || (field.size() > 2 && layout.numberColumns.size() == 1);
    if (AllDigits(field) && packedDigits && field.size() <= kRowNumbers) {
        ReadDigits(field, layout.digitWidth, row);
        return {};
    }
    // Written only for a field that is refused: most fields are read.
    auto notNumber = [&] {
        return "not a number in column " + ColumnName(layout, column) + ": " + QuotedValue(field);
    };
    // "-26-29-35-38-47-" is spelt with dashes; a lone "-1" is a negative number.
    if (field.front() == '-' && field.find('-', 1) == std::string_view::npos) return notNumber();
    for (std::size_t i = 0; i < field.size();) {
        if (IsSeparator(field[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < field.size() && IsDigit(field[j])) ++j;
        const bool ends = j == field.size() || IsSeparator(field[j]);
        if (j == i || !ends || !IsNumberStart(field, i)) return notNumber();
        // "3-0-7" is three digits, but "-1 -2" or "1 -2" is a sign.
        if (i > 0 && field[i - 1] == '-' && (i == 1 || field[i - 2] == ' ')) return notNumber();
        std::string_view digits = field.substr(i, j - i);
        while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
        if (digits.size() > 2)
            return "number " + QuotedValue(digits) +
                   " is out of range (a working file holds numbers up to 99)";
        if (row.count == kRowNumbers)
            return "more than " + std::to_string(kRowNumbers) +
                   " numbers (a working file holds at most 9 per drawing)";
        // One or two digits, checked above: cheaper worked out here than parsed.
        row.push(digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + (digits[1] - '0'));
        i = j;
    }
    return {};
}

std::string JoinedDate(const CsvRecord& record, const std::vector<int>& columns) {
    std::string text;
    for (const int c : columns) {
        const std::string_view part = Trimmed(record.fields[static_cast<std::size_t>(c)]);
        if (!text.empty() && !part.empty()) text += ' ';
        text += part;
    }
    return text;
}

} // namespace

std::string ReadRecord(const CsvRecord& record, const ImportLayout& layout, ImportRow& row,
                       std::string& dateField, DateText& dateText) {
    row.line = record.line;
    auto missing = [&](int column) { return column >= static_cast<int>(record.fields.size()); };
    for (const int c : layout.dateColumns)
        if (missing(c)) return "missing column " + ColumnName(layout, c);
    dateField = JoinedDate(record, layout.dateColumns);
    dateText = SplitDate(dateField);
    for (const int c : layout.numberColumns) {
        if (missing(c)) return "missing column " + ColumnName(layout, c);
        std::string why = ReadNumbers(record.fields[static_cast<std::size_t>(c)], c, layout, row);
        if (!why.empty()) return why;
    }
    if (layout.drawColumn >= 0 && !missing(layout.drawColumn)) {
        const std::string_view n = Trimmed(record.fields[static_cast<std::size_t>(layout.drawColumn)]);
        if (AllDigits(n) && n.size() <= 9) ParseWhole(n, row.drawNumber);
    }
    return {};
}

} // namespace qv
