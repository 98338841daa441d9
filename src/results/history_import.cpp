/*
 * Turns a drawing history in delimited text into the text of a working file. The importer runs a
 * fixed chain of steps that pass the drawings along in rows_, each narrowing, ordering or checking
 * what the one before left there. A single bad row is refused with a reason and the rest go on; a
 * problem with the source as a whole ends the chain, and no working file text is made. Once the
 * rows stand in order of time, later steps compare neighbours to find typing errors and changes of
 * the game.
 */
#include "results/history_import.h"

#include "results/csv_records.h"
#include "results/draw_table.h"
#include "results/results_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <tuple>

namespace qv {

namespace {

// How unlikely a range must be to call it a different game: with k numbers drawn from 1..M, a
// run of n drawings that never goes above m has a chance of about (m / M)^(k n).
constexpr double kUnlikely = 1e-6;

// Normalised header names: lower case, letters and digits only ("DRAW DATE" -> "drawdate").
constexpr std::array kDateNames{"date", "drawdate", "drawingdate", "datedetirage", "datum", "fecha", "data"};
// Draw numbers serve only to order drawings that share a date.
constexpr std::array kDrawNames{"drawnumber", "drawno",   "drawnr", "draw",  "drawid",
                                "drawnum",    "sequence", "seq",    "seqno", "sequencenumber"};
// The name of a numbered main-ball column without its number ("Ball 1" -> "ball").
constexpr std::array kNumberedNames{
    "num",   "number",     "n",        "ball",      "boule",    "numberdrawn", "winningnumber", "drawnnumber",
    "digit", "pick",       "nr",       "no",        "nummer",   "zahl",        "numero",        "bola",
    "main",  "mainnumber", "mainball", "whiteball", "position", "pos"};
// A column that holds all main numbers in one field ("Winning Numbers" = "18 26 49 50 54 01").
constexpr std::array kPackedNames{"winningnumbers", "winningnumber", "numbers", "numbersdrawn",
                                  "drawnnumbers",   "results",       "result",  "balls",
                                  "mainnumbers",    "combination",   "boules",  "digits",
                                  "winningdigits"};

template <std::size_t N> bool OneOf(const std::string& name, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

std::string Trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Normal(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field of digits and the separators of dates and packed numbers: data, not a header name.
bool IsDataField(std::string_view field) {
    // The digit test is needed as well: an empty field, or one of separators alone, passes the
    // character test.
    const std::string s = Trim(field);
    const bool chars = std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || std::string_view(" -/.:").find(c) != std::string_view::npos;
    });
    return chars && s.find_first_of("0123456789") != std::string::npos;
}

// "Ball 1" has letters and so is no data field, which lets "Date,Ball 1,Ball 2" pass as a header.
// One field such as "2026-02-18" or "07" is enough to make the record a drawing.
bool IsHeader(const CsvRecord& record) {
    const auto& f = record.fields;
    return std::none_of(f.begin(), f.end(), IsDataField) &&
           std::any_of(f.begin(), f.end(), [](const auto& s) {
               return std::any_of(s.begin(), s.end(),
                                  [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
           });
}

bool IsNumberedName(const std::string& normal) {
    std::size_t cut = normal.size();
    while (cut > 0 && std::isdigit(static_cast<unsigned char>(normal[cut - 1]))) --cut;
    // "ball1" is cut to "ball" and found. A name without a number ("ball") or a number without a
    // name ("12") does not count.
    return cut < normal.size() && cut > 0 && OneOf(normal.substr(0, cut), kNumberedNames);
}

// Messages quote text from the source, so it is cut at 40 characters and control characters become
// "?", which keeps a message on one line.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (const char c : s.substr(0, 40)) out += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
    return out + (s.size() > 40 ? "...\"" : "\"");
}

// The year comes first so that the date, when suggested for --since, reads the same whatever the
// order of day and month in the source.
std::string IsoDate(const CalendarDate& d) {
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(d.year) + "-" + two(d.month) + "-" + two(d.day);
}

// The spelling of numbers in a field: "18 26 49 50 54 01", "-26-29-35-38-47-", "07".
constexpr std::string_view kNumberSeparators = " -,;/.|+\t";

// One drawing on its way through the steps. ReadRow fills in the texts and numbers, ResolveDates
// the two dates. ChooseGame sorts the numbers of a lottery game, and from then on numbers.back()
// is the highest one; the digits of a digit game keep the order they were drawn in.
struct Row {
    int line = 0;
    std::string dateField;
    DateText dateText;
    CalendarDate date;
    CalendarDate sortDate; // its place in time: its date, or its neighbour's when it breaks the order
    std::vector<int> numbers;
    bool perCharacter = false; // a field of digits read one digit at a time ("307")
    // -1 means none was read; such a row sorts before the numbered ones of the same date.
    long long drawNumber = -1;
};

// A drawing as it will stand in the working file. The date is kept as text, so drawings already in
// the file are carried over without being parsed.
struct Entry {
    std::string label;
    std::vector<int> numbers;
};

// Columns are indexes from 0 into the fields of a record, with -1 for none. There is a name for
// each column of the widest record, so any column chosen here can be named in a message.
struct Layout {
    std::vector<std::string> names;
    int dateColumn = -1;
    std::vector<int> numberColumns;
    int drawColumn = -1;
};

// Keeps a view of the source and a reference to the options, so both must outlive it. Run moves
// the report out and is meant to be called once.
class Importer {
public:
    Importer(std::string_view source, const ImportOptions& options) : source_(source), options_(options) {}

    ImportReport Run() {
        // The order matters. The day/month order is decided from the whole column before any date
        // is resolved. Numbers are sorted before PutInOrder compares rows for repeats. The
        // since-date is applied before the shape and range checks, so that an older game can be
        // cut away first. CheckRange relies on CheckShape having left the same count of numbers in
        // every row.
        const bool done = FindLayout() && ReadRows() && DecideDateOrder() && ResolveDates() && ChooseGame() &&
                          PutInOrder() && ApplySince() && CheckShape() && CheckRange() && Merge();
        if (done) Write();
        return std::move(report_);
    }

private:
    // Returns false so that a step can end itself, and with it the chain in Run, by returning this
    // call.
    bool Fail(ImportStatus status, std::string why) {
        report_.status = status;
        report_.error = std::move(why);
        return false;
    }
    // This only records the reason; the caller has to leave the row out of rows_ itself.
    void Refuse(const Row& row, std::string why) { report_.refused.push_back({row.line, std::move(why)}); }
    void Warn(int line, std::string text) { report_.warnings.push_back({line, std::move(text)}); }

    std::string ColumnName(int column) const {
        return Quoted(layout_.names[static_cast<std::size_t>(column)]);
    }

    // --- columns ---------------------------------------------------------------------------

    bool FindLayout() {
        records_ = ReadCsvRecords(source_, DetectSeparator(source_));
        if (records_.empty()) return Fail(ImportStatus::BadData, "the source holds no drawings");
        hasHeader_ = IsHeader(records_.front());
        std::size_t width = 0;
        for (const CsvRecord& r : records_) width = std::max(width, r.fields.size());
        if (hasHeader_) {
            layout_.names = records_.front().fields;
            for (auto& n : layout_.names) n = Trim(n);
        }
        // Data rows may be wider than the header, and without a header there are no names at all;
        // the gaps are filled with "column 5" and the like, counted from 1.
        for (std::size_t c = layout_.names.size(); c < width; ++c)
            layout_.names.push_back("column " + std::to_string(c + 1));
        return FindDateColumn() && FindNumberColumns() && FindDrawColumn();
    }

    // A column named by the user: its number from 1, or its header name.
    std::optional<int> NamedColumn(const std::string& spec) const {
        // A text of digits is a position and is not compared with the header names. More than four
        // digits become 0, which is out of range, so std::stoul cannot overflow.
        const std::string wanted = Trim(spec);
        if (IsDigits(wanted)) {
            const std::size_t n = wanted.size() > 4 ? 0 : std::stoul(wanted);
            if (n >= 1 && n <= layout_.names.size()) return static_cast<int>(n - 1);
            return std::nullopt;
        }
        // The strict pass, which ignores only case, runs over all columns before the loose one, so
        // headers that differ only in punctuation can still be told apart. The loose pass lets
        // "draw date" find "DRAW_DATE". An empty normalised name is barred there, or it would
        // match any header made of punctuation alone.
        for (const bool loose : {false, true})
            for (std::size_t c = 0; c < layout_.names.size(); ++c) {
                const std::string& name = layout_.names[c];
                const bool same = loose ? !Normal(wanted).empty() && Normal(name) == Normal(wanted)
                                        : Lower(name) == Lower(wanted);
                if (same) return static_cast<int>(c);
            }
        return std::nullopt;
    }

    bool UnknownColumn(const std::string& option, const std::string& spec) {
        std::string known;
        for (const auto& n : layout_.names) known += (known.empty() ? "" : ", ") + Quoted(n);
        return Fail(ImportStatus::BadUsage,
                    option + " " + Quoted(spec) + ": no such column (the columns are " + known + ")");
    }

    bool FindDateColumn() {
        if (!options_.dateColumn.empty()) {
            const auto c = NamedColumn(options_.dateColumn);
            if (!c) return UnknownColumn("--date-column", options_.dateColumn);
            layout_.dateColumn = *c;
            return true;
        }
        for (std::size_t c = 0; c < layout_.names.size() && hasHeader_; ++c) {
            const std::string n = Normal(layout_.names[c]);
            // The ending catches names such as "Closing Date"; the leftmost match is taken.
            if (OneOf(n, kDateNames) || (n.size() > 4 && n.ends_with("date"))) {
                layout_.dateColumn = static_cast<int>(c);
                return true;
            }
        }
        const CsvRecord& first = records_.front();
        // Without a header the first record alone decides. A short draw number such as "1234" is
        // unreadable as a date and is passed over.
        for (std::size_t c = 0; c < first.fields.size() && !hasHeader_; ++c)
            if (SplitDate(Trim(first.fields[c])).shape != DateText::Shape::Unreadable) {
                layout_.dateColumn = static_cast<int>(c);
                return true;
            }
        return Fail(ImportStatus::BadData, "no column of dates found; name it with --date-column");
    }

    bool NumbersFromSpec() {
        const std::string spec = Trim(options_.numbers);
        const std::size_t dash = spec.find('-');
        // Both sides of the dash must be digits, so a header name with a hyphen is not taken for a
        // range. "3-8" gives the indexes 2 to 7. For "5" there is no dash, substr(0, npos) is the
        // whole text, and the range is that one column.
        if (IsDigits(spec) || (dash != std::string::npos && IsDigits(spec.substr(0, dash)) &&
                               IsDigits(spec.substr(dash + 1)))) {
            const auto from = NamedColumn(spec.substr(0, dash));
            const auto to = NamedColumn(dash == std::string::npos ? spec : spec.substr(dash + 1));
            if (!from || !to || *to < *from) return UnknownColumn("--numbers", options_.numbers);
            for (int c = *from; c <= *to; ++c) layout_.numberColumns.push_back(c);
            return true;
        }
        // The last name ends at the end of the text, which puts start one past it and stops the
        // loop. An empty name, as after a trailing comma, is looked up like the others.
        for (std::size_t start = 0; start <= spec.size();) {
            const std::size_t comma = std::min(spec.find(',', start), spec.size());
            const std::string name = spec.substr(start, comma - start);
            const auto c = NamedColumn(name);
            if (!c) return UnknownColumn("--numbers", name);
            layout_.numberColumns.push_back(*c);
            start = comma + 1;
        }
        return true;
    }

    bool FindNumberColumns() {
        if (!options_.numbers.empty()) return NumbersFromSpec();
        const int count = static_cast<int>(layout_.names.size());
        if (!hasHeader_) return TakeEveryNumberColumn();
        // Numbered columns come before packed ones: a table with "Ball 1" to "Ball 6" and also
        // "Results" uses the six.
        for (int c = 0; c < count; ++c)
            if (c != layout_.dateColumn && IsNumberedName(Normal(layout_.names[static_cast<std::size_t>(c)])))
                layout_.numberColumns.push_back(c);
        // The condition stops the loop at the first packed column, so at most one is taken.
        // ReadNumbers and ChooseGame recognise the packed case by that single column.
        for (int c = 0; c < count && layout_.numberColumns.empty(); ++c)
            if (c != layout_.dateColumn &&
                OneOf(Normal(layout_.names[static_cast<std::size_t>(c)]), kPackedNames))
                layout_.numberColumns.push_back(c);
        if (layout_.numberColumns.empty())
            return Fail(ImportStatus::BadData,
                        "no column of main numbers found among the headers; name them with --numbers");
        return true;
    }

    // Without a header every column of numbers but the date is taken, and the user is told so.
    bool TakeEveryNumberColumn() {
        const CsvRecord& first = records_.front();
        for (std::size_t c = 0; c < first.fields.size(); ++c)
            if (static_cast<int>(c) != layout_.dateColumn && IsDataField(first.fields[c]))
                layout_.numberColumns.push_back(static_cast<int>(c));
        if (layout_.numberColumns.empty()) return Fail(ImportStatus::BadData, "no column of numbers found");
        Warn(0, "no header row: the numbers are taken from columns " +
                    std::to_string(layout_.numberColumns.front() + 1) + " to " +
                    std::to_string(layout_.numberColumns.back() + 1) + " (choose them with --numbers)");
        return true;
    }

    bool FindDrawColumn() {
        // The column is optional, so the step cannot fail; with several matches the last one is
        // used.
        for (std::size_t c = 0; c < layout_.names.size() && hasHeader_; ++c)
            if (OneOf(Normal(layout_.names[c]), kDrawNames)) layout_.drawColumn = static_cast<int>(c);
        return true;
    }

    // --- rows ------------------------------------------------------------------------------

    // Adds the numbers of one field to the row; an empty text when they are fine, else why not.
    std::string ReadNumbers(std::string_view raw, int column, Row& row) const {
        const std::string field = Trim(raw);
        // An empty field adds nothing, so a game may leave trailing ball columns unused. A row
        // that ends up with no numbers is refused in ChooseGame.
        if (field.empty()) return {};
        // "307" becomes 3, 0, 7 only when it has more than two digits and stands in the one number
        // column. "07" stays the number 7, and with several columns "307" is refused below as out
        // of range.
        if (IsDigits(field) && field.size() > 2 && layout_.numberColumns.size() == 1) {
            // A packed field of single digits, as daily games publish them ("307").
            for (const char c : field) row.numbers.push_back(c - '0');
            row.perCharacter = true;
            return {};
        }
        for (std::size_t i = 0; i < field.size();) {
            // Dashes are separators too, so "-26-29-" holds 26 and 29 and there are no negative
            // numbers.
            if (kNumberSeparators.find(field[i]) != std::string_view::npos) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < field.size() && std::isdigit(static_cast<unsigned char>(field[j]))) ++j;
            if (j == i) return "not a number in column " + ColumnName(column) + ": " + Quoted(field);
            std::string digits = field.substr(i, j - i);
            // Leading zeros go, but at least one digit stays: "007" becomes "7" and "00" becomes
            // "0". The length test after it then measures the value and not the padding.
            digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
            if (digits.size() > 2)
                return "number " + digits + " is out of range (a working file holds numbers up to 99)";
            row.numbers.push_back(std::stoi(digits));
            i = j;
        }
        return {};
    }

    bool ReadRows() {
        for (std::size_t r = hasHeader_ ? 1 : 0; r < records_.size(); ++r) {
            const CsvRecord& record = records_[r];
            Row row;
            row.line = record.line;
            std::string why = ReadRow(record, row);
            if (why.empty()) {
                rows_.push_back(std::move(row));
            } else {
                Refuse(row, std::move(why));
            }
        }
        // The rows hold their own copies of what they need, so the records can go.
        records_.clear();
        return !rows_.empty() || NothingRead();
    }

    std::string ReadRow(const CsvRecord& record, Row& row) const {
        auto missing = [&](int column) { return column >= static_cast<int>(record.fields.size()); };
        if (missing(layout_.dateColumn)) return "missing column " + ColumnName(layout_.dateColumn);
        row.dateField = Trim(record.fields[static_cast<std::size_t>(layout_.dateColumn)]);
        // An unreadable date is not refused yet; ResolveDates does that, once the order of day and
        // month is known.
        row.dateText = SplitDate(row.dateField);
        for (const int c : layout_.numberColumns) {
            if (missing(c)) return "missing column " + ColumnName(c);
            std::string why = ReadNumbers(record.fields[static_cast<std::size_t>(c)], c, row);
            if (!why.empty()) return why;
        }
        if (layout_.drawColumn >= 0 && !missing(layout_.drawColumn)) {
            const std::string n = Trim(record.fields[static_cast<std::size_t>(layout_.drawColumn)]);
            // Fifteen digits fit in a long long. A longer or odd draw number is ignored without
            // refusing the row, since it only helps with sorting.
            if (IsDigits(n) && n.size() <= 15) row.drawNumber = std::stoll(n);
        }
        return {};
    }

    // Ends a step that has no rows left; the message depends on whether rows were refused or there
    // were none to begin with.
    bool NothingRead() {
        return Fail(ImportStatus::BadData, report_.refused.empty()
                                               ? "the source holds no drawings"
                                               : "no drawing of the source could be read");
    }

    // --- dates -----------------------------------------------------------------------------

    // One order for the whole column: a first number above 12 makes it day first, a second one
    // month first; a column where neither happens is not guessed.
    bool DecideDateOrder() {
        order_ = options_.dateOrder;
        if (order_ != DateOrder::Unknown) return true;
        const Row* dayFirst = nullptr;
        const Row* monthFirst = nullptr;
        const Row* numeric = nullptr;
        for (const Row& row : rows_) {
            if (row.dateText.shape != DateText::Shape::Numeric) continue;
            if (!numeric) numeric = &row;
            // The other number must be a possible month, so "18/25/2026" proves nothing for either
            // order. With "02/03/2026" and "18/03/2026" in a column the second row settles day
            // first, and the first row is then read as 2 March.
            if (row.dateText.first > 12 && row.dateText.second <= 12 && !dayFirst) dayFirst = &row;
            if (row.dateText.second > 12 && row.dateText.first <= 12 && !monthFirst) monthFirst = &row;
        }
        const std::string column = "the dates of column " + ColumnName(layout_.dateColumn);
        if (dayFirst && monthFirst)
            return Fail(ImportStatus::BadData,
                        column + " put the day first on line " + std::to_string(dayFirst->line) + " (" +
                            Quoted(dayFirst->dateField) + ") and the month first on line " +
                            std::to_string(monthFirst->line) + " (" + Quoted(monthFirst->dateField) + ")");
        if (dayFirst) order_ = DateOrder::DayFirst;
        if (monthFirst) order_ = DateOrder::MonthFirst;
        // A column with no numeric dates leaves the order Unknown without failing, as its dates do
        // not need one.
        if (numeric && order_ == DateOrder::Unknown)
            return Fail(ImportStatus::BadData, column + " read both day first and month first (line " +
                                                   std::to_string(numeric->line) + ": " +
                                                   Quoted(numeric->dateField) +
                                                   "); say which with --date-order dmy or --date-order mdy");
        return true;
    }

    bool ResolveDates() {
        std::vector<Row> kept;
        for (Row& row : rows_) {
            const auto date = ResolveDate(row.dateText, order_);
            if (!date) {
                Refuse(row, "unreadable date " + Quoted(row.dateField));
                continue;
            }
            // Both dates start out equal; only KeepStrayRowsInPlace moves sortDate away from the
            // published date.
            row.date = row.sortDate = *date;
            kept.push_back(std::move(row));
        }
        rows_ = std::move(kept);
        return !rows_.empty() || NothingRead();
    }

    // --- numbers ---------------------------------------------------------------------------

    bool IsDigitGame() const {
        // One number above 9 in any row makes it a lottery. Otherwise a 0, a digit drawn twice in
        // one row or a packed field such as "307" shows a digit game. Rows of distinct numbers
        // from 1 to 9 in separate columns prove neither and are treated as a lottery.
        bool zero = false, repeat = false, perCharacter = false;
        for (const Row& row : rows_) {
            for (std::size_t i = 0; i < row.numbers.size(); ++i) {
                if (row.numbers[i] > 9) return false;
                zero = zero || row.numbers[i] == 0;
                for (std::size_t j = i + 1; j < row.numbers.size(); ++j)
                    repeat = repeat || row.numbers[i] == row.numbers[j];
            }
            perCharacter = perCharacter || row.perCharacter;
        }
        return zero || repeat || perCharacter;
    }

    // The last number of a packed field drawn from a pool of its own: it repeats a main number,
    // or it stands below the one before it although the others always rise.
    const Row* SeparateLastNumber() const {
        const Row* below = nullptr;
        for (const Row& row : rows_) {
            const auto& n = row.numbers;
            if (n.size() < 3) return nullptr;
            // If the numbers before the last do not rise, the field is in order of drawing, and a
            // low last number says nothing.
            if (!std::is_sorted(n.begin(), n.end() - 1)) return nullptr;
            // In "5 12 33 41 12" the last number repeats 12, which one pool cannot give, so that
            // row settles it at once. In "5 12 33 41 9" it is merely lower than 41; such a row is
            // remembered and counts only if all the rows pass the tests above.
            if (std::find(n.begin(), n.end() - 1, n.back()) != n.end() - 1) return &row;
            if (n.back() < n[n.size() - 2] && !below) below = &row;
        }
        return below;
    }

    std::string CheckLotteryRow(Row& row) const {
        // Sorting brings equal numbers side by side for the test below and puts the highest one
        // last, where CheckRange looks for it.
        std::sort(row.numbers.begin(), row.numbers.end());
        for (std::size_t i = 0; i < row.numbers.size(); ++i) {
            if (row.numbers[i] == 0) return "number 0 is out of range (numbers start at 1)";
            if (i > 0 && row.numbers[i] == row.numbers[i - 1])
                return "number " + std::to_string(row.numbers[i]) + " is drawn twice";
        }
        return {};
    }

    bool ChooseGame() {
        const bool packed = layout_.numberColumns.size() == 1;
        // The last number goes before the game is judged, so that a bonus number cannot decide
        // between a digit game and a lottery.
        if (options_.lastNumber == ImportOptions::LastNumber::Drop)
            for (Row& row : rows_)
                if (!row.numbers.empty()) row.numbers.pop_back();
        report_.digitGame = IsDigitGame();
        // The question arises only for a packed field; with separate columns the choice of columns
        // has already settled which numbers count.
        if (!report_.digitGame && packed && options_.lastNumber == ImportOptions::LastNumber::Ask)
            if (const Row* row = SeparateLastNumber())
                return Fail(ImportStatus::BadData,
                            "the last number of column " + ColumnName(layout_.numberColumns.front()) +
                                " looks like a separate pool (line " + std::to_string(row->line) +
                                "); leave it out with --drop-last or keep it with --keep-last");
        std::vector<Row> kept;
        for (Row& row : rows_) {
            std::string why;
            if (row.numbers.empty()) why = "no numbers";
            if (static_cast<int>(row.numbers.size()) > DrawTable::kPicks)
                why = std::to_string(row.numbers.size()) +
                      " numbers (a working file holds at most 9 per drawing)";
            // A digit game stores 0 as 10, so "3 0 7" becomes 3, 10, 7. Digits may repeat and keep
            // their order, so they skip the lottery checks.
            if (why.empty() && report_.digitGame)
                std::replace(row.numbers.begin(), row.numbers.end(), 0, 10);
            else if (why.empty())
                why = CheckLotteryRow(row);
            if (why.empty()) {
                kept.push_back(std::move(row));
            } else {
                Refuse(row, std::move(why));
            }
        }
        rows_ = std::move(kept);
        return !rows_.empty() || NothingRead();
    }

    // --- order -----------------------------------------------------------------------------

    // A row whose date does not fit between its neighbours, while they fit together: most likely a
    // typing error at the source, so it keeps its place and the user is told.
    std::vector<bool> RowsOutOfOrder() const {
        const std::size_t n = rows_.size();
        std::vector<bool> out(n, false);
        auto d = [&](std::size_t i) { return rows_[i].date; };
        // With 1 March, 8 January, 3 March in a row, the outer two fit together and the middle one
        // does not lie between them, so it is marked. Equal dates are in order, which allows
        // several drawings a day. The test assumes rising dates, so PutInOrder turns the rows
        // round first if needed.
        for (std::size_t i = 1; i + 1 < n; ++i)
            out[i] = d(i - 1) <= d(i + 1) && !(d(i - 1) <= d(i) && d(i) <= d(i + 1));
        // The first and last rows have one neighbour each, so they are judged against the two rows
        // next to them. With fewer than three rows nothing is marked.
        if (n >= 3) {
            out[0] = d(0) > d(1) && d(1) <= d(2);
            out[n - 1] = d(n - 1) < d(n - 2) && d(n - 3) <= d(n - 2);
        }
        return out;
    }

    bool PutInOrder() {
        // Counting steps up and down finds a list with the newest drawing first even when a few
        // dates in it are wrong.
        int rising = 0, falling = 0;
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            rising += rows_[i - 1].date < rows_[i].date;
            falling += rows_[i - 1].date > rows_[i].date;
        }
        if (falling > rising) std::reverse(rows_.begin(), rows_.end());
        const std::vector<bool> stray = RowsOutOfOrder();
        std::optional<CalendarDate> previous;
        bool ordered = true;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (stray[i]) continue;
            // The rows that are not marked must rise by themselves. If they do not, the source is
            // not in order of time, a place in it means nothing, and all rows are sorted by their
            // own dates.
            ordered = ordered && (!previous || *previous <= rows_[i].date);
            previous = rows_[i].date;
        }
        if (ordered) KeepStrayRowsInPlace(stray);
        // Drawings of one date go by draw number; where that is equal or missing, the stable sort
        // keeps the order the rows already have.
        std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
            return std::tie(a.sortDate, a.drawNumber) < std::tie(b.sortDate, b.drawNumber);
        });
        DropRepeats();
        return true;
    }

    void KeepStrayRowsInPlace(const std::vector<bool>& stray) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!stray[i]) continue;
            // A marked row exists only when there are at least three rows, so the neighbour is
            // there. Taking over its sortDate lets the sort leave the row beside it, while date
            // keeps what the source published.
            const Row& neighbour = rows_[i == 0 ? 1 : i - 1];
            rows_[i].sortDate = neighbour.sortDate;
            const int a = rows_[i == 0 ? 1 : i - 1].line;
            const int b = rows_[i + 1 < rows_.size() ? i + 1 : i - 1].line;
            // The rows may have been reversed, so the line numbers are put in rising order for the
            // message.
            Warn(rows_[i].line, "date " + Quoted(rows_[i].dateField) + " breaks the order of lines " +
                                    std::to_string(std::min(a, b)) + " and " +
                                    std::to_string(std::max(a, b)) + "; kept in its place");
        }
    }

    // Rows repeated word for word (same date, same numbers) count once.
    void DropRepeats() {
        std::vector<Row> kept;
        for (Row& row : rows_) {
            const Row* same = nullptr;
            // The rows are sorted by sortDate, so a match can only be among the last kept rows
            // with the same one, and the backward search stops at the first that differs.
            for (auto it = kept.rbegin(); it != kept.rend() && it->sortDate == row.sortDate && !same; ++it)
                if (it->date == row.date && it->numbers == row.numbers) same = &*it;
            if (same) {
                // The pointer leads into kept, so it is used before push_back can move the
                // elements.
                Warn(row.line, "repeats line " + std::to_string(same->line) + "; left out");
                continue;
            }
            kept.push_back(std::move(row));
        }
        rows_ = std::move(kept);
    }

    bool ApplySince() {
        if (options_.since.empty()) return true;
        const DateText text = SplitDate(options_.since);
        DateOrder order = order_;
        // When the column gave no order, a number above 12 in the date itself decides:
        // "18/02/2026" is day first. For a Settled date both numbers are 0 and the order plays no
        // part.
        if (order == DateOrder::Unknown && text.first > 12) order = DateOrder::DayFirst;
        if (order == DateOrder::Unknown && text.second > 12) order = DateOrder::MonthFirst;
        if (text.shape == DateText::Shape::Numeric && order == DateOrder::Unknown)
            return Fail(ImportStatus::BadUsage,
                        "--since " + Quoted(options_.since) +
                            " reads both day first and month first; write it as YYYY-MM-DD");
        const auto since = ResolveDate(text, order);
        if (!since) return Fail(ImportStatus::BadUsage, "--since " + Quoted(options_.since) + ": not a date");
        // Comparing sortDate makes a row with a mistyped date stay or go with its neighbours.
        std::erase_if(rows_, [&](const Row& row) { return row.sortDate < *since; });
        if (rows_.empty())
            return Fail(ImportStatus::BadData, "no drawing on or after " + WorkingFileDate(*since));
        return true;
    }

    // --- shape of the game -----------------------------------------------------------------

    std::string GameChanged(const Row& row, const std::string& now, const std::string& before) const {
        // The message shows the date as published but suggests sortDate, because that is what
        // ApplySince compares.
        return "the game changed: from line " + std::to_string(row.line) + " (" + WorkingFileDate(row.date) +
               ") on " + now + ", before " + before + "; import only the new game with --since " +
               IsoDate(row.sortDate);
    }

    bool CheckShape() {
        auto count = [&](std::size_t i) { return rows_[i].numbers.size(); };
        std::vector<bool> odd(rows_.size(), false);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // A row is odd when its neighbours agree with each other and it differs from both.
            // Counts of 6 5 6 mark the 5; counts of 6 6 5 5 mark none, as that is a lasting change
            // and is left to the check further down.
            const bool inner = i > 0 && i + 1 < rows_.size() && count(i - 1) == count(i + 1);
            const bool atStart = i == 0 && rows_.size() >= 3 && count(1) == count(2);
            const std::size_t other = i == 0 ? 1 : i - 1;
            odd[i] = (inner || atStart) && count(i) != count(other);
        }
        std::vector<Row> kept;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (odd[i]) {
                Refuse(rows_[i], std::to_string(count(i)) + " numbers where the drawings around it have " +
                                     std::to_string(count(i == 0 ? 1 : i - 1)));
                continue;
            }
            kept.push_back(std::move(rows_[i]));
        }
        rows_ = std::move(kept);
        // The last row is never marked odd, so at least one row is left here. Its count stands for
        // the game as it is now.
        const std::size_t now = rows_.back().numbers.size();
        // The search runs backwards, so it stops at the latest row of the former game. The row
        // after it exists, because the last row has the current count, and it is the one where the
        // new game begins.
        for (std::size_t i = rows_.size(); i-- > 0;)
            if (rows_[i].numbers.size() != now)
                return Fail(ImportStatus::BadData,
                            GameChanged(rows_[i + 1], "the drawings have " + std::to_string(now) + " numbers",
                                        std::to_string(rows_[i].numbers.size())));
        return true;
    }

    bool Unlikely(int smaller, int larger, std::size_t drawings) const {
        const double share = static_cast<double>(smaller) / larger;
        // For six numbers up to 45 where 49 is possible, 20 drawings give (45/49)^120, about 4e-5,
        // which can still be chance. With 30 drawings the exponent is 180 and the result about
        // 2e-7, below the limit. The first row's count can stand for all, since CheckShape has
        // made them equal.
        return std::pow(share, static_cast<double>(drawings * rows_.front().numbers.size())) < kUnlikely;
    }

    // One drawing far above the range of all the others is a typing error; a range that grows or
    // shrinks from some drawing on for good is another game.
    bool CheckRange() {
        // The digits of a digit game are not sorted, so numbers.back() would not be the highest
        // there.
        if (report_.digitGame || rows_.size() < 2) return true;
        // This goes first, so that one mistyped number is not taken for a range that grew.
        RefuseOneOutOfRange();
        const std::size_t n = rows_.size();
        // before[i] is the highest number in the rows ahead of row i, from[i] the highest from row
        // i on. Tops of 44 45 49 48 give before 0 44 45 49 49 and from 49 49 49 48 0; the extra
        // slot saves a test at the ends.
        std::vector<int> top(n), before(n + 1, 0), from(n + 1, 0);
        for (std::size_t i = 0; i < n; ++i) top[i] = rows_[i].numbers.back();
        for (std::size_t i = 0; i < n; ++i) before[i + 1] = std::max(before[i], top[i]);
        for (std::size_t i = n; i-- > 0;) from[i] = std::max(from[i + 1], top[i]);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            // A growing range needs a later row above the old limit too, not just this one. The i
            // rows before are then weighed: how likely is it that they stayed so low if the new
            // range had already held? With the tops above and six numbers, row 2 gives (45/49)^12,
            // about 0.36, so nothing is reported.
            const bool grows =
                top[i] > before[i] && from[i + 1] > before[i] && Unlikely(before[i], from[i], i);
            // The mirror case weighs the n - i rows from here on against the higher range of the
            // earlier ones.
            const bool shrinks = from[i] < before[i] && Unlikely(from[i], before[i], n - i);
            if (grows || shrinks)
                return Fail(ImportStatus::BadData,
                            GameChanged(rows_[i], "the numbers run up to " + std::to_string(from[i]),
                                        "up to " + std::to_string(before[i])));
        }
        return true;
    }

    void RefuseOneOutOfRange() {
        auto highest = std::max_element(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
            return a.numbers.back() < b.numbers.back();
        });
        int others = 0;
        for (auto it = rows_.begin(); it != rows_.end(); ++it)
            if (it != highest) others = std::max(others, it->numbers.back());
        const int value = highest->numbers.back();
        // If two rows share the highest number, others equals value and nothing is refused. With
        // 60 drawings of six numbers, a single 50 over 49 has a chance of (49/50)^354, about
        // 0.0008, and stays; a single 94 is far below the limit and goes.
        if (value <= others || !Unlikely(others, value, rows_.size() - 1)) return;
        // The row is reported first, as erasing it makes the iterator invalid.
        Refuse(*highest, "number " + std::to_string(value) +
                             " is out of range (the other drawings run from 1 to " + std::to_string(others) +
                             ")");
        rows_.erase(highest);
    }

    // --- the working file ------------------------------------------------------------------

    bool Merge() {
        report_.drawingsRead = static_cast<int>(rows_.size());
        report_.updated = options_.update;
        // The report lists all drawings that passed the checks, including those that Write later
        // cuts off or that the working file already covers.
        for (const Row& row : rows_)
            report_.drawings.push_back({row.date, WorkingFileDate(row.date), row.numbers});
        if (!options_.update) {
            for (const Row& row : rows_) entries_.push_back({WorkingFileDate(row.date), row.numbers});
            return true;
        }
        DrawTable table;
        if (ParseResultsText(options_.existing, table) != LoadOutcome::Loaded)
            return Fail(ImportStatus::BadData,
                        "the working file to update is not a working file quorvane can read");
        std::optional<CalendarDate> lastDate;
        // A working file without drawings sets no last date and no count of numbers to agree with,
        // so the whole history is added.
        if (table.drawCount > 0) {
            lastDate = ReadWorkingFileDate(table.date(table.drawCount));
            if (!lastDate)
                return Fail(ImportStatus::BadData, "the last date of the working file, " +
                                                       Quoted(table.date(table.drawCount)) +
                                                       ", cannot be read");
            const std::size_t picks = rows_.back().numbers.size();
            if (static_cast<std::size_t>(table.picksPerDraw) != picks)
                return Fail(ImportStatus::BadData,
                            "the working file has " + std::to_string(table.picksPerDraw) +
                                " numbers per drawing, the history " + std::to_string(picks));
        }
        for (int slot = 1; slot <= table.drawCount; ++slot) {
            Entry entry{table.date(slot), {}};
            for (int p = 1; p <= table.picksPerDraw; ++p) entry.numbers.push_back(FileNumber(table, p, slot));
            entries_.push_back(std::move(entry));
        }
        for (const Row& row : rows_)
            if (!lastDate || row.sortDate > *lastDate) {
                entries_.push_back({WorkingFileDate(row.date), row.numbers});
                ++report_.drawingsAdded;
            }
        return true;
    }

    void Write() {
        // The limit is held to 1..200, the drawings a table can take, whatever the option says.
        const std::size_t keep =
            static_cast<std::size_t>(std::clamp(options_.last, 1, DrawTable::kMaxDrawings));
        // The oldest entries stand first and are the ones dropped: 250 entries with a limit of 200
        // lose the first 50.
        if (entries_.size() > keep)
            entries_.erase(entries_.begin(), entries_.end() - static_cast<long>(keep));
        DrawTable table;
        int slot = 0;
        for (const Entry& e : entries_) {
            table.setDate(++slot, e.label);
            int pick = 0;
            for (const int n : e.numbers) {
                table.setNumber(++pick, slot, n);
                // Only the entries kept count here, so a higher number in a dropped drawing does
                // not show in the summary.
                report_.largest = std::max(report_.largest, n);
            }
            report_.picks = pick;
        }
        table.drawCount = slot;
        table.picksPerDraw = report_.picks;
        report_.text = RewriteText(table);
        report_.drawingsKept = slot;
        // There is at least one entry: the earlier steps fail when no rows are left, and an update
        // of a file without drawings adds them all.
        report_.firstDate = entries_.front().label;
        report_.lastDate = entries_.back().label;
    }

    std::string_view source_;
    const ImportOptions& options_;
    ImportReport report_;
    std::vector<CsvRecord> records_;
    bool hasHeader_ = false;
    Layout layout_;
    DateOrder order_ = DateOrder::Unknown;
    std::vector<Row> rows_;
    std::vector<Entry> entries_;
};

} // namespace

ImportReport ImportHistory(std::string_view source, const ImportOptions& options) {
    return Importer(source, options).Run();
}

// Meant for a report whose run succeeded, as the counts and dates come from the last step. An
// update might read "x.lot: 3 new, 103 of 250 drawings, 6 numbers from 1 to 49, 6/2/05 to
// 11/19/25". In an update the first count includes drawings the file already had, so it can be
// higher than the number read.
std::string ImportSummary(const ImportReport& report, std::string_view target) {
    std::string line = std::string(target) + ": ";
    if (report.updated) line += std::to_string(report.drawingsAdded) + " new, ";
    line +=
        std::to_string(report.drawingsKept) + " of " + std::to_string(report.drawingsRead) + " drawings, ";
    if (report.digitGame) {
        line += std::to_string(report.picks) + " digits from 0 to 9 (0 written as 10), ";
    } else {
        line += std::to_string(report.picks) + " numbers from 1 to " + std::to_string(report.largest) + ", ";
    }
    return line + report.firstDate + " to " + report.lastDate;
}

std::string NoteLine(const ImportNote& note) {
    return (note.line > 0 ? "line " + std::to_string(note.line) + ": " : std::string()) + note.text;
}

} // namespace qv
