#pragma once
// One record of a history turned into a compact row: its date and its numbers, or the reason it
// is left out. Rows are kept in this form, 32 bytes each, until the history ends (in a RowStore,
// row_store.h, which keeps only a budget of them in memory).
#include "results/csv_records.h"
#include "results/import_columns.h"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// The most numbers a row holds while it is read (a working file takes at most 9; one more may be
// a separate pool that is left out).
constexpr std::size_t kRowNumbers = 12;

struct ImportRow {
    int line = 0;
    int date = 0;     // DateKey of its date
    int sortDate = 0; // its place in time: its date, or its neighbour's when it breaks the order
    int drawNumber = -1;
    std::uint8_t count = 0;
    bool perCharacter = false; // a field of digits read one digit at a time ("307")
    std::array<std::uint8_t, kRowNumbers> numbers{};

    int at(std::size_t i) const { return numbers[i]; }
    int back() const { return numbers[count - 1]; }
    void push(int n) { numbers[count++] = static_cast<std::uint8_t>(n); }
    bool sameDrawing(const ImportRow& o) const {
        return date == o.date && count == o.count && numbers == o.numbers;
    }
};

// A record's fields read as a row: an empty text, or why it cannot be a drawing. The date is
// only taken apart here (`dateField`, `dateText`): its day/month order is decided later.
std::string ReadRecord(const CsvRecord& record, const ImportLayout& layout, ImportRow& row,
                       std::string& dateField, DateText& dateText);

} // namespace qv
