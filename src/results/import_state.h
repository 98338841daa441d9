#pragma once
// What the stages of an import share once the rows are read: the options, the report that
// collects notes, the columns, the compact rows and the date texts a note may have to quote.
#include "results/import_rows.h"

#include <map>
#include <string>

namespace qv {

struct ImportState {
    const ImportOptions& options;
    ImportReport& report;
    const ImportLayout& layout;
    ImportRows rows;
    // The date text of the rows that may break the order of their neighbours, by line.
    std::map<int, std::string> dateFields;

    bool Fail(ImportStatus status, std::string why) {
        report.status = status;
        report.error = std::move(why);
        return false;
    }
    // The row's date as the source wrote it, or as the working file writes it.
    std::string DateFieldOf(const ImportRow& row) const {
        const auto it = dateFields.find(row.line);
        return it != dateFields.end() ? it->second : WorkingFileDate(FromDateKey(row.date));
    }
};

// Keeps the rows for which `keep(row)` holds, in place (a copy of a large history would double
// what it takes).
template <typename Keep> void KeepRows(ImportRows& rows, Keep keep) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (keep(i, rows[i])) {
            if (kept != i) rows[kept] = rows[i];
            ++kept;
        }
    rows.resize(kept);
}

} // namespace qv
