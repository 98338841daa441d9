#pragma once
// Turns a drawing history downloaded from a lottery's site (delimited text, newest or oldest
// first, with columns that are not main balls) into the text of a working file, written exactly
// as the program writes its own files. The history is fed as it arrives and kept only as compact
// rows, of which only a budget stays in memory when a spill is given (`paging`), so a source of
// any size is read within a bounded memory; the commands and the tests call
// it on text, the platform does the reading.
#include "results/draw_dates.h"
#include "results/row_spill.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct ImportOptions {
    // A header name or a column number from 1, or several separated by commas for a date split
    // over columns ("DD,MMM,YYYY"); empty: found from the headers or the values.
    std::string dateColumn;
    // Header names separated by commas, or a column number or range "N-M"; empty: found.
    std::string numbers;
    // A packed field whose last number is a separate pool: left out when that is plain. Only
    // keeps that last number alone, to read the pool as a game of its own.
    enum class LastNumber { Ask, Drop, Keep, Only };
    LastNumber lastNumber = LastNumber::Ask;
    // Decides "02/03/2026" when the dates themselves do not.
    DateOrder dateOrder = DateOrder::Unknown;
    int last = 200;    // the latest drawings kept, 1..200
    std::string since; // empty, or the first date kept
    // Every drawing of the current game is wanted (backtest), not only a working file's worth.
    bool wholeHistory = false;
    // The text of the working file to bring up to date; empty when not updating.
    bool update = false;
    std::string existing;
    // Where the rows beyond a budget go while the history is read; by default all stay in memory.
    RowPaging paging;
};

// One row left out, or taken with a remark; line 0 is about the whole source.
struct ImportNote {
    int line = 0;
    std::string text;
};

enum class ImportStatus { Done, BadData, BadUsage };

// One drawing of the history as read, before the working file keeps only the latest.
struct ImportedDrawing {
    CalendarDate date;
    std::string label; // as the working file writes it
    std::vector<int> numbers;
};

// The most notes of each kind kept word for word; the others are only counted.
constexpr std::size_t kMostNotesKept = 100;

struct ImportReport {
    ImportStatus status = ImportStatus::Done;
    std::string error; // why nothing was imported
    std::vector<ImportNote> refused;
    std::vector<ImportNote> warnings;
    std::size_t refusedCount = 0; // every note of the kind, kept or not
    std::size_t warningCount = 0;
    std::string text; // the working file
    // With wholeHistory: every drawing of the current game that was read (after --since), oldest
    // first, for commands that use a whole history rather than a working file.
    std::vector<ImportedDrawing> drawings;
    int drawingsRead = 0;  // drawings of the source that could be read
    int drawingsKept = 0;  // drawings of the working file
    int drawingsAdded = 0; // when updating: the drawings after the file's last drawing
    bool updated = false;  // an existing working file was brought up to date
    int picks = 0;
    int largest = 0;
    bool digitGame = false;
    bool poolLeftOut = false;             // the packed field's last number, a separate pool, was left out
    std::vector<std::string> columnNames; // the source's header names; empty without a header
    std::string firstDate;
    std::string lastDate;

    void Refuse(int line, std::string why);
    void Warn(int line, std::string text);
    // The same, with the text written only when it is kept: a history may repeat a fault on
    // every row, and a text counted and dropped need not be written.
    template <typename Text> void RefuseWith(int line, Text text) {
        if (refused.size() < kMostNotesKept) return Refuse(line, text());
        ++refusedCount;
    }
    template <typename Text> void WarnWith(int line, Text text) {
        if (warnings.size() < kMostNotesKept) return Warn(line, text());
        ++warningCount;
    }
};

// Reads a history piece by piece: Feed the bytes as they come, then Finish once.
class HistoryReader {
public:
    explicit HistoryReader(const ImportOptions& options);
    ~HistoryReader();
    HistoryReader(const HistoryReader&) = delete;
    HistoryReader& operator=(const HistoryReader&) = delete;

    void Feed(std::string_view bytes);
    // False once the reader has decided it will refuse the source: the rest need not be read.
    bool wantsMore() const;
    ImportReport Finish();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// The whole source at once.
ImportReport ImportHistory(std::string_view source, const ImportOptions& options);

// "LOTTO649.TXT: 200 of 3622 drawings, 6 numbers from 1 to 49, 6/18/22 to 11/19/25"
std::string ImportSummary(const ImportReport& report, std::string_view target);

// One line of a refused row or a warning: "line 12: unreadable date "Febraury 5, 2020"".
std::string NoteLine(const ImportNote& note);

// A value as a note quotes it: control characters shown as '?', cut to a readable length.
std::string QuotedValue(std::string_view s);

} // namespace qv
