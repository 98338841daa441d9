#pragma once
// Finding where a downloaded history keeps its dates and its numbers: from the header names in
// the words sites use, from the columns the user named, or, without a header, from how the
// values of each column behave (a run of columns that looks like a drawing; a column that counts
// the rows, or holds a year or a week, is never a ball).
#include "results/csv_records.h"
#include "results/history_import.h"

#include <string>
#include <vector>

namespace qv {

struct ImportLayout {
    bool hasHeader = false;
    std::vector<std::string> names;              // the header names, or "column N"
    std::vector<int> dateColumns;                // one, or the parts of a date split over columns
    DateOrder impliedOrder = DateOrder::Unknown; // a date split into day, month and year
    std::vector<int> numberColumns;
    int drawColumn = -1;
    int digitWidth = 0; // a packed digit column: the width its values had before zeros were lost
};

struct LayoutOutcome {
    ImportStatus status = ImportStatus::Done;
    std::string error;
    std::vector<std::string> notes; // about the whole source
};

// The layout of the source from its first records (the header, if any, and a sample of rows).
LayoutOutcome FindLayout(const std::vector<CsvRecord>& sample, const ImportOptions& options,
                         ImportLayout& layout);

// How a column is named in a message: its header name quoted.
std::string ColumnName(const ImportLayout& layout, int column);

} // namespace qv
