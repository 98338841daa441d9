#pragma once
// What the stages of an import share once the rows are read: the options, the report that
// collects notes, the columns, the compact rows and the date texts a note may have to quote.
#include "results/row_store.h"

#include <map>
#include <string>
#include <type_traits>
#include <utility>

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

// Keeps the rows for which `keep(i, row)` holds, in place (a copy of a large history would double
// what it takes). A `keep` that only looks at the rows leaves unchanged the blocks it reads.
template <typename Keep> void KeepRows(ImportRows& rows, Keep keep) {
    constexpr bool looks = std::is_invocable_v<Keep&, std::size_t, const ImportRow&>;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool keeps = false;
        if constexpr (looks)
            keeps = keep(i, std::as_const(rows)[i]);
        else
            keeps = keep(i, rows[i]);
        if (!keeps) continue;
        if (kept != i) rows[kept] = std::as_const(rows)[i];
        ++kept;
    }
    rows.resize(kept);
}

} // namespace qv
