#include "results/import_selection.h"

#include "results/draw_table.h"
#include "results/results_format.h"

#include <algorithm>
#include <optional>

namespace qv {

namespace {

struct Entry {
    std::string label;
    std::vector<int> numbers;
};

std::vector<int> NumbersOf(const ImportRow& row) {
    return {row.numbers.begin(), row.numbers.begin() + row.count};
}

std::string Label(const ImportRow& row) { return WorkingFileDate(FromDateKey(row.date)); }

// A row whose date does not fit between its neighbours, while they fit together: most likely a
// typing error at the source, so it keeps its place and the user is told. The rows are in
// rising order here, read from `at`.
template <typename At> std::vector<bool> RowsOutOfOrder(std::size_t n, At d) {
    std::vector<bool> out(n, false);
    for (std::size_t i = 1; i + 1 < n; ++i)
        out[i] = d(i - 1) <= d(i + 1) && !(d(i - 1) <= d(i) && d(i) <= d(i + 1));
    if (n >= 3) {
        out[0] = d(0) > d(1) && d(1) <= d(2);
        out[n - 1] = d(n - 1) < d(n - 2) && d(n - 3) <= d(n - 2);
    }
    return out;
}

// Every row as a drawing of the whole history, each row let go as soon as it is written, so the
// rows and the drawings are not both held in full.
void HandOverDrawings(ImportRows& rows, std::vector<ImportedDrawing>& drawings) {
    drawings.reserve(rows.size());
    for (; !rows.empty(); rows.pop_front()) {
        const ImportRow& row = rows.front();
        drawings.push_back({FromDateKey(row.date), Label(row), NumbersOf(row)});
    }
}

// Rows repeated word for word (same date, same numbers) count once.
void DropRepeats(ImportState& s) {
    const ImportRows& rows = s.rows;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int sameLine = 0;
        for (std::size_t k = kept; k-- > 0 && rows[k].sortDate == rows[i].sortDate && sameLine == 0;)
            if (rows[k].sameDrawing(rows[i])) sameLine = rows[k].line;
        if (sameLine != 0) {
            s.report.WarnWith(rows[i].line,
                              [&] { return "repeats line " + std::to_string(sameLine) + "; left out"; });
            continue;
        }
        if (kept != i) s.rows[kept] = rows[i];
        ++kept;
    }
    s.rows.resize(kept);
}

// The working file's drawings before the update, and where its last one stands in the history.
class Merger {
public:
    explicit Merger(ImportState& s) : s_(s) {}

    // `keep`: the latest drawings the working file keeps; only they of the new rows are written.
    bool Run(std::vector<Entry>& entries, std::size_t keep) {
        DrawTable table;
        int badLine = 0;
        const LoadOutcome loaded = ParseResultsText(s_.options.existing, table, badLine);
        if (loaded == LoadOutcome::BadLine)
            return s_.Fail(ImportStatus::BadData,
                           "line " + std::to_string(badLine) +
                               " of the working file to update is not a drawing of a working file");
        if (loaded == LoadOutcome::TooLarge)
            return s_.Fail(ImportStatus::BadData, "the working file to update holds more than " +
                                                      std::to_string(DrawTable::kMaxDrawings) + " drawings");
        if (!DatesFit()) return false;
        const std::size_t picks = s_.rows.back().count;
        if (table.drawCount > 0 && static_cast<std::size_t>(table.picksPerDraw) != picks)
            return s_.Fail(ImportStatus::BadData,
                           "the working file has " + std::to_string(table.picksPerDraw) +
                               " numbers per drawing, the history " + std::to_string(picks));
        for (int slot = 1; slot <= table.drawCount; ++slot) {
            Entry entry{table.date(slot), {}};
            for (int p = 1; p <= table.picksPerDraw; ++p) entry.numbers.push_back(FileNumber(table, p, slot));
            entries.push_back(std::move(entry));
        }
        const std::size_t first = entries.empty() ? 0 : FirstNew(entries.back());
        if (first == kNotFound) return false;
        const ImportRows& rows = s_.rows;
        s_.report.drawingsAdded += static_cast<int>(rows.size() - first);
        for (std::size_t i = std::max(first, rows.size() > keep ? rows.size() - keep : 0); i < rows.size();
             ++i)
            entries.push_back({Label(rows[i]), NumbersOf(rows[i])});
        return true;
    }

private:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    // The loader keeps 8 characters of a date: a longer one would be cut and its drawing lost.
    bool DatesFit() {
        const std::string& text = s_.options.existing;
        int line = 1;
        for (std::size_t start = 0; start < text.size(); ++line) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string_view l = std::string_view(text).substr(start, end - start);
            const std::size_t blank = l.find(' ');
            if (blank != std::string_view::npos && blank > static_cast<std::size_t>(DrawTable::kDateLength))
                return s_.Fail(
                    ImportStatus::BadData,
                    "line " + std::to_string(line) + " of the working file to update has the date " +
                        QuotedValue(l.substr(0, blank)) + ", longer than the " +
                        std::to_string(DrawTable::kDateLength) + " characters a working file keeps");
            start = end + 1;
        }
        return true;
    }

    // The history's row after the working file's last drawing, found by its date text and its
    // numbers; a two-digit year is never guessed. Failing that, the first row dated after it,
    // with the century of the history's own dates.
    std::size_t FirstNew(const Entry& last) {
        const ImportRows& rows = s_.rows;
        for (std::size_t i = rows.size(); i-- > 0;)
            if (Label(rows[i]) == last.label && NumbersOf(rows[i]) == last.numbers) return i + 1;
        const auto date = ReadWorkingFileDate(last.label);
        if (!date) {
            s_.Fail(ImportStatus::BadData,
                    "the last date of the working file, " + QuotedValue(last.label) + ", cannot be read");
            return kNotFound;
        }
        CalendarDate best = *date;
        const int newest = FromDateKey(rows.back().date).year;
        for (const int century : {1900, 2000, 2100}) {
            const CalendarDate d{century + date->year % 100, date->month, date->day};
            if (std::abs(d.year - newest) < std::abs(best.year - newest)) best = d;
        }
        const int key = DateKey(best);
        std::size_t i = 0;
        while (i < rows.size() && rows[i].sortDate <= key) ++i;
        return i;
    }

    ImportState& s_;
};

} // namespace

void PutInOrder(ImportState& s) {
    ImportRows& rows = s.rows;
    const ImportRows& seen = s.rows; // read without changing a block
    int rising = 0, falling = 0, previousDate = 0;
    // Walked with iterators, which find the rows of a block at once.
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        const int date = it->date;
        if (it != seen.begin()) {
            rising += previousDate < date;
            falling += previousDate > date;
        }
        previousDate = date;
    }
    const bool reversed = falling > rising;
    const std::size_t n = rows.size();
    // Index i of the rising order.
    auto at = [&](std::size_t i) -> const ImportRow& { return seen[reversed ? n - 1 - i : i]; };
    const std::vector<bool> stray = RowsOutOfOrder(n, [&](std::size_t i) { return at(i).date; });
    std::optional<int> previous;
    bool ordered = true;
    for (std::size_t i = 0; i < n; ++i) {
        if (stray[i]) continue;
        ordered = ordered && (!previous || *previous <= at(i).date);
        previous = at(i).date;
    }
    for (std::size_t i = 0; i < n && ordered; ++i) {
        if (!stray[i]) continue;
        const ImportRow& neighbour = at(i == 0 ? 1 : i - 1);
        const int sortDate = neighbour.sortDate, a = neighbour.line;
        const int b = at(i + 1 < n ? i + 1 : i - 1).line;
        ImportRow& row = rows[reversed ? n - 1 - i : i];
        row.sortDate = sortDate;
        s.report.Warn(row.line, "date " + QuotedValue(s.DateFieldOf(row)) + " breaks the order of lines " +
                                    std::to_string(std::min(a, b)) + " and " +
                                    std::to_string(std::max(a, b)) + "; kept in its place");
    }
    // The rows' file order (reversed when the file is newest first) settles equal dates.
    auto before = [&](const ImportRow& a, const ImportRow& b) {
        if (a.sortDate != b.sortDate) return a.sortDate < b.sortDate;
        if (a.drawNumber != b.drawNumber) return a.drawNumber < b.drawNumber;
        return reversed ? a.line > b.line : a.line < b.line;
    };
    if (reversed) std::reverse(rows.begin(), rows.end());
    if (!std::is_sorted(seen.begin(), seen.end(), before)) std::sort(rows.begin(), rows.end(), before);
    DropRepeats(s);
}

bool ApplySince(ImportState& s, DateOrder order) {
    if (s.options.since.empty()) return true;
    const DateText text = SplitDate(s.options.since);
    if (order == DateOrder::Unknown && text.first > 12) order = DateOrder::DayFirst;
    if (order == DateOrder::Unknown && text.second > 12) order = DateOrder::MonthFirst;
    if (text.shape == DateText::Shape::Numeric && order == DateOrder::Unknown)
        return s.Fail(ImportStatus::BadUsage,
                      "--since " + QuotedValue(s.options.since) +
                          " reads both day first and month first; write it as YYYY-MM-DD");
    const auto since = ResolveDate(text, order);
    if (!since)
        return s.Fail(ImportStatus::BadUsage, "--since " + QuotedValue(s.options.since) + ": not a date");
    const int key = DateKey(*since);
    KeepRows(s.rows, [&](std::size_t, const ImportRow& row) { return row.sortDate >= key; });
    if (s.rows.empty())
        return s.Fail(ImportStatus::BadData, "no drawing on or after " + WorkingFileDate(*since));
    return true;
}

bool WriteWorkingFile(ImportState& s) {
    ImportReport& report = s.report;
    report.drawingsRead = static_cast<int>(s.rows.size());
    report.updated = s.options.update;
    const std::size_t keep = static_cast<std::size_t>(std::clamp(s.options.last, 1, DrawTable::kMaxDrawings));
    std::vector<Entry> entries;
    const bool merged = !s.options.update || Merger(s).Run(entries, keep);
    const ImportRows& rows = s.rows;
    if (!s.options.update)
        for (std::size_t i = rows.size() > keep ? rows.size() - keep : 0; i < rows.size(); ++i)
            entries.push_back({Label(rows[i]), NumbersOf(rows[i])});
    if (s.options.wholeHistory) HandOverDrawings(s.rows, report.drawings);
    if (!merged) return false;
    if (entries.size() > keep) entries.erase(entries.begin(), entries.end() - static_cast<long>(keep));
    DrawTable table;
    int slot = 0;
    for (const Entry& e : entries) {
        table.setDate(++slot, e.label);
        int pick = 0;
        for (const int n : e.numbers) {
            table.setNumber(++pick, slot, n);
            report.largest = std::max(report.largest, n);
        }
        report.picks = pick;
    }
    table.drawCount = slot;
    table.picksPerDraw = report.picks;
    report.text = RewriteText(table);
    report.drawingsKept = slot;
    report.firstDate = entries.front().label;
    report.lastDate = entries.back().label;
    return true;
}

} // namespace qv
