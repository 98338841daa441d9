/*
 * Turns the bytes of a drawing history into the text of a working file and a report. Bytes pass
 * through the decoder and the CSV stream to OnRecord, which gathers a sample, finds the columns
 * from it and then reads row by row. Numeric dates wait in Hold until one of them settles the
 * day/month order; other rows go through Place to Keep. Finish runs the steps that need all rows,
 * from choosing the game to writing the file. A failure while reading sets the stopped flag, and
 * later input is ignored. Call Finish once, after the last Feed.
 */
#include "results/history_import.h"

#include "results/csv_records.h"
#include "results/import_columns.h"
#include "results/import_game.h"
#include "results/import_rows.h"
#include "results/import_selection.h"
#include "results/import_state.h"
#include "results/source_text.h"

#include <algorithm>

namespace qv {

namespace {

// The records looked at to find the columns before the rows are read.
constexpr std::size_t kSampleRecords = 200;
// Rows held while every date read so far is as good day first as month first; a real history
// settles the order long before (a day above 12 comes within two weeks).
constexpr std::size_t kMostUndecidedRows = 10000;
// The most date texts kept for notes about rows out of order.
constexpr std::size_t kMostDateFields = 10000;
constexpr std::size_t kQuotedLength = 40;

} // namespace

// The count goes on when the list is full, so refusedCount can be larger than the number of notes
// kept.
void ImportReport::Refuse(int line, std::string why) {
    if (refused.size() < kMostNotesKept) refused.push_back({line, std::move(why)});
    ++refusedCount;
}

void ImportReport::Warn(int line, std::string text) {
    if (warnings.size() < kMostNotesKept) warnings.push_back({line, std::move(text)});
    ++warningCount;
}

// A value from the source in quotes, fit for a one-line message: control characters become "?",
// and a value longer than 40 bytes is cut there and ends in "...".
std::string QuotedValue(std::string_view s) {
    std::string out = "\"";
    for (const char c : s.substr(0, kQuotedLength))
        out += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
    return out + (s.size() > kQuotedLength ? "...\"" : "\"");
}

// A row read, and its date not yet placed in the calendar while the day/month order is open.
struct HeldRow {
    ImportRow row;
    // The date as the source wrote it, for messages and for telling repeated rows.
    std::string dateField;
    DateText dateText;
};

// The whole state of one import. The CSV sink holds a pointer to this object, so it must not be
// copied or moved; the reader keeps it on the heap. The state member is built from the options,
// report and layout and must stay declared after them, as members are built in that order.
struct HistoryReader::Work {
    explicit Work(const ImportOptions& o)
        : options(o), csv([this](const CsvRecord& r) { OnRecord(r); }), state{options,
                                                                              report,
                                                                              layout,
                                                                              ImportRows(options.paging),
                                                                              {}} {}

    ImportOptions options;
    ImportReport report;
    SourceDecoder decoder;
    CsvStream csv;
    std::string text;
    // The first records, kept until the columns are known; empty from then on.
    std::vector<CsvRecord> sample;
    bool layoutFound = false;
    bool stopped = false; // refused already: the rest of the source is not looked at
    ImportLayout layout;
    DateOrder order = DateOrder::Unknown;
    // Rows with numeric dates such as 02/03/2026, in source order, while the day/month order is
    // unknown.
    std::vector<HeldRow> undecided;
    std::optional<HeldRow> dayFirst, monthFirst; // the first rows that settle the order either way
    ImportState state;
    std::string recentFields[2]; // the date texts of the last two rows kept, for notes

    bool Fail(ImportStatus status, std::string why) {
        stopped = true;
        return state.Fail(status, std::move(why));
    }

    void OnRecord(const CsvRecord& record) {
        // The stream goes on delivering the rest of a piece after a failure, so the check is
        // needed here as well as in Feed.
        if (stopped) return;
        if (!layoutFound) {
            // A copy, since the stream reuses its record for the next line.
            sample.push_back(record);
            if (sample.size() >= kSampleRecords) UseSample();
            return;
        }
        ReadRow(record);
    }

    // Finds the columns from the sample, then reads the sampled records as rows. It runs at the
    // 200th record, or from Finish when the source has fewer.
    void UseSample() {
        layoutFound = true;
        const LayoutOutcome found = FindLayout(sample, options, layout);
        for (const std::string& note : found.notes) report.Warn(0, note);
        if (found.status != ImportStatus::Done) {
            Fail(found.status, found.error);
            return;
        }
        // An order given in the options wins over one implied by the layout. When both are
        // unknown, the rows themselves must settle it.
        order = options.dateOrder != DateOrder::Unknown ? options.dateOrder : layout.impliedOrder;
        if (layout.hasHeader) report.columnNames = layout.names;
        std::vector<CsvRecord> records = std::move(sample);
        sample.clear();
        // Record 0 is skipped when it holds the column names. A sampled row can fail the import,
        // which ends the loop.
        for (std::size_t r = layout.hasHeader ? 1 : 0; r < records.size() && !stopped; ++r)
            ReadRow(records[r]);
    }

    void ReadRow(const CsvRecord& record) {
        HeldRow held;
        const std::string why = ReadRecord(record, layout, held.row, held.dateField, held.dateText);
        // A row that cannot be read is noted and passed over; the import goes on.
        if (!why.empty()) return report.Refuse(record.line, why);
        if (held.dateText.shape == DateText::Shape::Numeric && order == DateOrder::Unknown)
            return Hold(std::move(held));
        Place(std::move(held));
    }

    // The first number above 12 settles the order of the whole column, the other way is a fault.
    void Hold(HeldRow held) {
        const DateText& t = held.dateText;
        // 18/02/2026 can only be day first and 02/18/2026 only month first. 02/03/2026 says
        // nothing, and neither does 13/14/2026, which has no month either way and is refused later
        // in Place.
        if (t.first > 12 && t.second <= 12 && !dayFirst) dayFirst = held;
        if (t.second > 12 && t.first <= 12 && !monthFirst) monthFirst = held;
        if (dayFirst || monthFirst) {
            if (dayFirst && monthFirst) return MixedOrders();
            // The order must be set before the held rows are released, because Place resolves
            // their dates with it. They go first and the new row last, which keeps their order in
            // the source.
            order = dayFirst ? DateOrder::DayFirst : DateOrder::MonthFirst;
            std::vector<HeldRow> rows = std::move(undecided);
            undecided.clear();
            for (HeldRow& r : rows) Place(std::move(r));
            return Place(std::move(held));
        }
        undecided.push_back(std::move(held));
        // The 10001st undecided row ends the import, so the held rows cannot grow without bound.
        if (undecided.size() > kMostUndecidedRows) Ambiguous();
    }

    std::string DateColumns() const {
        std::string names;
        for (const int c : layout.dateColumns) names += (names.empty() ? "" : ", ") + ColumnName(layout, c);
        return "the dates of column " + names;
    }

    // Needs both dayFirst and monthFirst set, since the message quotes a row of each kind.
    void MixedOrders() {
        Fail(ImportStatus::BadData,
             DateColumns() + " put the day first on line " + std::to_string(dayFirst->row.line) + " (" +
                 QuotedValue(dayFirst->dateField) + ") and the month first on line " +
                 std::to_string(monthFirst->row.line) + " (" + QuotedValue(monthFirst->dateField) + ")");
    }

    // Needs at least one held row, the first of which is quoted as the example.
    void Ambiguous() {
        const HeldRow& first = undecided.front();
        Fail(ImportStatus::BadData, DateColumns() + " read both day first and month first (line " +
                                        std::to_string(first.row.line) + ": " + QuotedValue(first.dateField) +
                                        "); say which with --date-order dmy or --date-order mdy");
    }

    void Place(HeldRow held) {
        const DateText& t = held.dateText;
        if (order != DateOrder::Unknown && t.shape == DateText::Shape::Numeric) {
            // The date makes sense only in the opposite order: with day first settled, 02/18/2026
            // would need a month 18.
            const bool other = order == DateOrder::DayFirst ? t.second > 12 && t.first <= 12
                                                            : t.first > 12 && t.second <= 12;
            // Only an order worked out from the rows is put in doubt by such a date, and the
            // import fails. When the options or the layout gave the order, the row alone is
            // refused below as unreadable.
            if (other && options.dateOrder == DateOrder::Unknown &&
                layout.impliedOrder == DateOrder::Unknown) {
                (order == DateOrder::DayFirst ? monthFirst : dayFirst) = held;
                return MixedOrders();
            }
        }
        const auto date = ResolveDate(t, order);
        if (!date)
            return report.RefuseWith(held.row.line,
                                     [&] { return "unreadable date " + QuotedValue(held.dateField); });
        // The key sorts as the date does: 2026-02-18 becomes (2026 * 16 + 2) * 32 + 18 = 1037394.
        held.row.date = held.row.sortDate = DateKey(*date);
        Keep(held);
    }

    // Identical rows next to each other are one drawing, however often they are repeated.
    void Keep(HeldRow& held) {
        ImportRows& rows = state.rows;
        // The date text must match as well as the drawing. A row left out is not stored, so a
        // third copy is again compared with the first and names its line.
        if (!rows.empty() && rows.back().sameDrawing(held.row) && held.dateField == recentFields[1])
            return report.WarnWith(held.row.line, [&] {
                return "repeats line " + std::to_string(rows.back().line) + "; left out";
            });
        // Must come before the new row is added: the last row in the list is then the one to
        // judge, and recentFields[1] still holds its date text.
        NoteDateIfStray(held.row.date);
        if (rows.empty()) state.dateFields[held.row.line] = held.dateField;
        rows.push_back(held.row);
        recentFields[0] = std::move(recentFields[1]);
        recentFields[1] = std::move(held.dateField);
    }

    // Keeps the date text of the row before the new one when its date stands outside its
    // neighbours' (a note may quote it once the order of the whole file is known).
    void NoteDateIfStray(int next) {
        const ImportRows& rows = state.rows;
        if (rows.empty() || state.dateFields.size() >= kMostDateFields) return;
        const ImportRow& middle = rows.back();
        // With a single row there is no earlier neighbour, so the new date stands on both sides.
        const int before = rows.size() >= 2 ? rows[rows.size() - 2].date : next;
        // Using the smaller and larger neighbour works for files in either direction. For days 1,
        // 9, 3 of a month, 9 is above both neighbours and its text is kept; for 1, 3, 9 or 9, 3, 1
        // the middle one is not outside.
        const bool outside = middle.date < std::min(before, next) || middle.date > std::max(before, next);
        if (outside || rows.size() <= 2) state.dateFields[middle.line] = recentFields[1];
    }

    ImportReport Finish() {
        std::string tail;
        decoder.Finish(tail);
        // The decoder's remaining text goes in before the stream is finished, which closes a last
        // record that has no line end.
        csv.Feed(tail);
        csv.Finish();
        if (!layoutFound && !stopped) UseSample();
        // The source ended and no date settled the order, so the held rows cannot be dated.
        if (!stopped && !undecided.empty()) Ambiguous();
        if (!stopped) {
            // The last row never had a row after it to judge it by, so its date text is kept here.
            if (!state.rows.empty()) state.dateFields[state.rows.back().line] = recentFields[1];
            // Each step works on what the one before left in the state and runs only if that one
            // succeeded, so their order matters.
            const bool done = (!state.rows.empty() || NothingRead()) && ChooseGame(state) && Ordered() &&
                              ApplySince(state, order) && TakeCurrentGame(state) && WriteWorkingFile(state);
            // A failed import gives back no working file text, not even a part.
            if (!done) report.text.clear();
        }
        // The report is moved out, so a second call would not find it.
        return std::move(report);
    }

    // Putting the rows in order has no result to test; returning true lets it stand in the chain
    // of steps.
    bool Ordered() {
        PutInOrder(state);
        return true;
    }

    // Tells a source without any rows from one whose rows were all refused.
    bool NothingRead() {
        return Fail(ImportStatus::BadData, report.refusedCount == 0
                                               ? "the source holds no drawings"
                                               : "no drawing of the source could be read");
    }
};

HistoryReader::HistoryReader(const ImportOptions& options) : work_(std::make_unique<Work>(options)) {}

// Defined here because destroying the work needs its full type, which the lines above give.
HistoryReader::~HistoryReader() = default;

void HistoryReader::Feed(std::string_view bytes) {
    if (work_->stopped) return;
    work_->decoder.Decode(bytes, work_->text);
    work_->csv.Feed(work_->text);
}

// False once the import has failed, so a caller can stop sending; Finish still returns the report
// with the reason.
bool HistoryReader::wantsMore() const { return !work_->stopped; }

ImportReport HistoryReader::Finish() { return work_->Finish(); }

ImportReport ImportHistory(std::string_view source, const ImportOptions& options) {
    HistoryReader reader(options);
    reader.Feed(source);
    return reader.Finish();
}

// One line for the user: 200 kept of 1250 read, with 6 picks up to 49, gives "200 of 1250
// drawings, 6 numbers from 1 to 49, " and then the first and last date. The count of new drawings
// appears only for an update.
std::string ImportSummary(const ImportReport& report, std::string_view target) {
    std::string line = std::string(target) + ": ";
    if (report.updated) line += std::to_string(report.drawingsAdded) + " new, ";
    line +=
        std::to_string(report.drawingsKept) + " of " + std::to_string(report.drawingsRead) + " drawings, ";
    if (report.digitGame) {
        line += std::to_string(report.picks) + " digits from 0 to 9 (0 written as 10), ";
    } else {
        line += std::to_string(report.picks) + (report.picks == 1 ? " number" : " numbers") + " from 1 to " +
                std::to_string(report.largest) + ", ";
    }
    return line + report.firstDate + " to " + report.lastDate;
}

std::string NoteLine(const ImportNote& note) {
    return (note.line > 0 ? "line " + std::to_string(note.line) + ": " : std::string()) + note.text;
}

} // namespace qv
