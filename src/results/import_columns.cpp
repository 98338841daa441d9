/*
 * Works out from a sample of parsed rows which columns hold the date, the main numbers and the
 * drawing number. FindLayout runs one LayoutFinder over the sample; it names the columns, sets the
 * header row aside, and then searches in a fixed order: date, numbers, checks, drawing number,
 * digit width. The order matters because the later steps read what the earlier ones stored in the
 * shared layout; the number search, for one, skips the date columns. What the user named in the
 * options comes before header names, and header names before the behaviour of the values. The
 * first step that fails ends the search, and its status and message go back in the outcome, as do
 * notes on what was guessed.
 */
#include "results/import_columns.h"

#include "platform/text.h"
#include "results/draw_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>

namespace qv {

namespace {

// Normalised header names: lower case, letters and digits only ("DRAW DATE" -> "drawdate").
constexpr std::array kDateNames{"date", "drawdate", "drawingdate", "datedetirage", "datum", "fecha", "data"};
// OneOf matches these names whole, so "drawdate" is not mistaken for "draw".
constexpr std::array kDrawNames{"drawnumber", "drawno",   "drawnr", "draw",  "drawid",        "dno",
                                "drawnum",    "sequence", "seq",    "seqno", "sequencenumber"};
// The name of a numbered main-ball column without its number ("Ball 1" -> "ball").
constexpr std::array kNumberedNames{
    "num",   "number",     "n",        "ball",      "boule",    "numberdrawn", "winningnumber", "drawnnumber",
    "digit", "pick",       "nr",       "no",        "nummer",   "zahl",        "numero",        "bola",
    "main",  "mainnumber", "mainball", "whiteball", "position", "pos"};
// A column that holds all main numbers in one field ("Winning Numbers" = "18 26 49 50 54 01").
constexpr std::array kPackedNames{"winningnumbers", "winningnumber", "numbers",   "numbersdrawn",
                                  "drawnnumbers",   "results",       "result",    "balls",
                                  "mainnumbers",    "combination",   "boules",    "digits",
                                  "winningdigits",  "whiteballs",    "mainballs", "drawnballs"};
// The parts of a date split over columns.
constexpr std::array kDayNames{"dd", "day", "d", "dag", "jour", "tag", "dia", "giorno"};
constexpr std::array kMonthNames{"mmm", "mm", "month", "mon", "m", "mois", "monat", "mes", "maand", "mese"};
constexpr std::array kYearNames{"yyyy", "yy", "year", "y", "annee", "jahr", "ano", "jaar", "anno"};

// Rows of the sample looked at to judge a column without a header.
constexpr int kLeastRowsToJudge = 10;

// The left side is a std::string, so == compares characters and not pointers. The name must
// already have gone through Normal, as the lists hold only lower case letters and digits.
template <std::size_t N> bool OneOf(const std::string& name, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// A header of nothing but punctuation becomes the empty string, which is in none of the name
// lists. The cast matters: std::isalnum is undefined for a negative char, which a byte of an
// accented letter can be.
std::string Normal(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (std::isalnum(static_cast<unsigned char>(c))) out += LowerChar(c);
    return out;
}

// An empty field gives false, and so does one with a sign, a space or a decimal point. Callers
// trim first.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field of digits and the separators of dates and packed numbers: data, not a header name.
bool IsDataField(std::string_view field) {
    // An empty field passes the character test, since all_of is true on nothing; the search for a
    // digit below is what keeps empty fields and bare separators such as "-" from counting as
    // data.
    const std::string_view s = Trim(field);
    const bool chars = std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || std::string_view(" -/.:|").find(c) != std::string_view::npos;
    });
    return chars && s.find_first_of("0123456789") != std::string_view::npos;
}

// One data field is enough to make the row a drawing: in "Feb 5, 2020" followed by 3 and 11, the
// date has letters but the 3 decides. A row without any letter is no header either, so a row of
// empty fields counts as data.
bool IsHeader(const CsvRecord& record) {
    const auto& f = record.fields;
    return std::none_of(f.begin(), f.end(), IsDataField) &&
           std::any_of(f.begin(), f.end(), [](const auto& s) {
               return std::any_of(s.begin(), s.end(),
                                  [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
           });
}

// "ball1" is cut to "ball" and matches. A name without a number ("ball") and a bare number ("1")
// are both refused, the first by cut < size and the second by cut > 0.
bool IsNumberedName(const std::string& normal) {
    std::size_t cut = normal.size();
    while (cut > 0 && std::isdigit(static_cast<unsigned char>(normal[cut - 1]))) --cut;
    return cut < normal.size() && cut > 0 && OneOf(normal.substr(0, cut), kNumberedNames);
}

// A longer name may end in a listed one if at least three characters come before it:
// "middaydigits" has 12 characters, more than 6 + 2, and matches "digits", while "mydigits" has 8
// and does not.
bool IsPackedName(const std::string& normal) {
    return std::any_of(kPackedNames.begin(), kPackedNames.end(), [&](const char* n) {
        return normal == n || (normal.size() > std::string_view(n).size() + 2 && normal.ends_with(n));
    });
}

// Takes indexes from 0 and writes positions from 1, as the user counts them: 3 and 8 give "columns
// 4 to 9".
std::string Columns(int from, int to) {
    return from == to ? "column " + std::to_string(from + 1)
                      : "columns " + std::to_string(from + 1) + " to " + std::to_string(to + 1);
}

// Writes the form that NumbersFromSpec reads back, so a note can offer it as a ready option value:
// 3 and 8 give "4-9".
std::string Range(int from, int to) {
    return from == to ? std::to_string(from + 1) : std::to_string(from + 1) + "-" + std::to_string(to + 1);
}

// How the values of one column behave in the sample.
struct ColumnTraits {
    bool small = false;   // whole numbers 0..99 in (nearly) every row
    bool counter = false; // counts the rows (a drawing number, a week), or stays near one value
    bool packed = false;  // several numbers in one field
    bool dates = false;   // reads as dates
    // The highest value within DrawTable::kLargestNumber; greater values are not counted here but
    // make `small` false. Together with `zero` it tells a digit column (0 to 9) from other columns
    // that hold a 0.
    int largest = 0;
    bool zero = false; // a lotto's balls start at 1
};

// Good for one call of Find: the search appends to the layout and Find moves the outcome out at
// the end.
class LayoutFinder {
public:
    LayoutFinder(const std::vector<CsvRecord>& sample, const ImportOptions& options, ImportLayout& layout)
        : sample_(sample), options_(options), layout_(layout) {}

    LayoutOutcome Find() {
        if (sample_.empty()) {
            Fail(ImportStatus::BadData, "the source holds no drawings");
            return std::move(outcome_);
        }
        layout_.hasHeader = IsHeader(sample_.front());
        // Rows can differ in length, so the widest one sets the number of columns. With two header
        // names and a row of four fields, the last two are named "column 3" and "column 4".
        // Width() is the size of this list, so it must be complete before any search starts.
        std::size_t width = 0;
        for (const CsvRecord& r : sample_) width = std::max(width, r.fields.size());
        if (layout_.hasHeader)
            for (const auto& n : sample_.front().fields) layout_.names.emplace_back(Trim(n));
        for (std::size_t c = layout_.names.size(); c < width; ++c)
            layout_.names.push_back("column " + std::to_string(c + 1));
        // The header row is left out because its text would spoil the counts in Traits: a single
        // field that is not a number makes a column fail `small`.
        rows_.assign(sample_.begin() + (layout_.hasHeader ? 1 : 0), sample_.end());
        // Each step runs only if the one before succeeded. FindDrawColumn and FindDigitWidth read
        // numberColumns.front(), which is valid because FindNumberColumns succeeds only with at
        // least one column found.
        if (FindDateColumns() && FindNumberColumns() && NoSameNames() && FitsAWorkingFile()) {
            FindDrawColumn();
            FindDigitWidth();
        }
        return std::move(outcome_);
    }

private:
    // Returns false so that a step can report and stop the chain in one statement.
    bool Fail(ImportStatus status, std::string why) {
        outcome_.status = status;
        outcome_.error = std::move(why);
        return false;
    }

    // A row shorter than the widest one reads as empty in its missing columns. The result is a
    // view into the record, so the record must outlive it.
    std::string_view Field(const CsvRecord& r, int c) const {
        return c < static_cast<int>(r.fields.size()) ? Trim(r.fields[static_cast<std::size_t>(c)])
                                                     : std::string_view();
    }

    int Width() const { return static_cast<int>(layout_.names.size()); }

    // --- columns the user named --------------------------------------------------------------

    std::optional<int> NamedColumn(std::string_view given) const {
        // A name of digits alone is a position from 1: "2" gives index 1, while "0" or a position
        // past the last column gives nothing. It is never looked up as a header name.
        const std::string_view wanted = Trim(given);
        if (AllDigits(wanted)) {
            int n = 0;
            if (wanted.size() <= 4 && ParseWhole(wanted, n) && n >= 1 && n <= Width()) return n - 1;
            return std::nullopt;
        }
        // The first pass over all columns compares the spelling without case, and only then does
        // the second compare normalised names. With headers "Ball 1" and "Ball-1", both "ball1"
        // when normalised, asking for "ball-1" therefore gets the second. The test for an empty
        // name stops "--" from matching a header that is only punctuation.
        for (const bool loose : {false, true})
            for (int c = 0; c < Width(); ++c) {
                const std::string& name = layout_.names[static_cast<std::size_t>(c)];
                const bool same = loose ? !Normal(wanted).empty() && Normal(name) == Normal(wanted)
                                        : Lower(name) == Lower(wanted);
                if (same) return c;
            }
        return std::nullopt;
    }

    // The fault lies in the option and not in the source, hence BadUsage; the message lists the
    // columns there are.
    bool UnknownColumn(const std::string& option, std::string_view given) {
        std::string known;
        for (const auto& n : layout_.names) known += (known.empty() ? "" : ", ") + QuotedValue(n);
        return Fail(ImportStatus::BadUsage,
                    option + " " + QuotedValue(given) + ": no such column (the columns are " + known + ")");
    }

    // Names separated by commas; each must name a column.
    bool ColumnList(const std::string& option, std::string_view given, std::vector<int>& out) {
        // The condition is <= so that the text after a final comma is looked up too: "DD,MMM," has
        // an empty third name, which is an unknown column unless a header is empty. After the last
        // name, start is size + 1 and the loop ends. The columns keep the order in which they were
        // given.
        for (std::size_t start = 0; start <= given.size();) {
            const std::size_t comma = std::min(given.find(',', start), given.size());
            const std::string_view name = given.substr(start, comma - start);
            const auto c = NamedColumn(name);
            if (!c) return UnknownColumn(option, name);
            out.push_back(*c);
            start = comma + 1;
        }
        return true;
    }

    // --- dates ---------------------------------------------------------------------------------

    bool FindDateColumns() {
        if (!options_.dateColumn.empty())
            return ColumnList("--date-column", Trim(options_.dateColumn), layout_.dateColumns);
        // A single date column is preferred to a split date, and the first matching name from the
        // left wins.
        if (layout_.hasHeader) {
            for (int c = 0; c < Width(); ++c) {
                const std::string n = Normal(layout_.names[static_cast<std::size_t>(c)]);
                if (OneOf(n, kDateNames) || (n.size() > 4 && n.ends_with("date"))) {
                    layout_.dateColumns.push_back(c);
                    return true;
                }
            }
            if (SplitDateColumns()) return true;
        }
        // Also reached with a header whose names say nothing about dates: the values then decide,
        // and the leftmost column that reads as dates is taken.
        for (int c = 0; c < Width(); ++c)
            if (Traits(c).dates) {
                layout_.dateColumns.push_back(c);
                return true;
            }
        return Fail(ImportStatus::BadData, "no column of dates found; name it with --date-column");
    }

    // Day, month and year in columns of their own ("DD,MMM,YYYY"): the day is the one of those
    // names that holds numbers (a "Day" of weekday names is no part of the date).
    bool SplitDateColumns() {
        // With `numbers` set, a column counts only if its field in the first data row is all
        // digits, so without data rows no split date is found. The month is not tested, since it
        // may be written as a word.
        auto find = [&](const auto& names, bool numbers) {
            for (int c = 0; c < Width(); ++c) {
                if (!OneOf(Normal(layout_.names[static_cast<std::size_t>(c)]), names)) continue;
                if (!numbers || (!rows_.empty() && AllDigits(Field(rows_.front(), c)))) return c;
            }
            return -1;
        };
        const int day = find(kDayNames, true), month = find(kMonthNames, false),
                  year = find(kYearNames, true);
        if (day < 0 || month < 0 || year < 0) return false;
        // Stored as day, month, year whatever their places in the source, which is why the order
        // can be stated as day first: columns MM, DD, YYYY give {1, 0, 2}.
        layout_.dateColumns = {day, month, year};
        layout_.impliedOrder = DateOrder::DayFirst;
        return true;
    }

    // --- numbers -------------------------------------------------------------------------------

    bool NumbersFromSpec() {
        // Three forms are accepted: "4", "4-9" and a list of names. A dash makes a range only with
        // bare digits on both sides, so "Ball-1" stays a name.
        const std::string_view given = Trim(options_.numbers);
        const std::size_t dash = given.find('-');
        const bool range = dash != std::string_view::npos && AllDigits(given.substr(0, dash)) &&
                           AllDigits(given.substr(dash + 1));
        if (AllDigits(given) || range) {
            // Without a dash, substr(0, npos) is the whole text, so "4" gives the same column for
            // both ends. "4-9" gives indexes 3 to 8. A reversed range such as "9-4" is refused as
            // an unknown column.
            const auto from = NamedColumn(given.substr(0, dash));
            const auto to = NamedColumn(dash == std::string_view::npos ? given : given.substr(dash + 1));
            if (!from || !to || *to < *from) return UnknownColumn("--number-columns", options_.numbers);
            for (int c = *from; c <= *to; ++c) layout_.numberColumns.push_back(c);
            return true;
        }
        return ColumnList("--number-columns", given, layout_.numberColumns);
    }

    bool IsDateColumn(int c) const {
        return std::find(layout_.dateColumns.begin(), layout_.dateColumns.end(), c) !=
               layout_.dateColumns.end();
    }

    // Numbered columns come before a packed one: a source with "Ball 1" to "Ball 6" and also
    // "Winning Numbers" is read from the six. All numbered columns are taken, side by side or not,
    // but a second packed column makes the choice unclear and is refused.
    bool FindNumberColumns() {
        if (!options_.numbers.empty()) return NumbersFromSpec();
        if (!layout_.hasHeader) return NumberRunWithoutHeader();
        for (int c = 0; c < Width(); ++c)
            if (!IsDateColumn(c) && IsNumberedName(Normal(layout_.names[static_cast<std::size_t>(c)])))
                layout_.numberColumns.push_back(c);
        if (!layout_.numberColumns.empty()) return true;
        std::vector<int> packed;
        for (int c = 0; c < Width(); ++c)
            if (!IsDateColumn(c) && IsPackedName(Normal(layout_.names[static_cast<std::size_t>(c)])))
                packed.push_back(c);
        if (packed.size() > 1) return SeveralCandidates(packed);
        if (packed.empty())
            return Fail(ImportStatus::BadData,
                        "no column of main numbers found among the headers; name them with --number-columns");
        layout_.numberColumns = packed;
        return true;
    }

    // Midday and evening drawings side by side: either could be meant, so nothing is guessed.
    bool SeveralCandidates(const std::vector<int>& columns) {
        std::string names, choices;
        for (const int c : columns) {
            const std::string& name = layout_.names[static_cast<std::size_t>(c)];
            names += (names.empty() ? "" : ", ") + QuotedValue(name);
            choices += std::string(choices.empty() ? "" : " or ") + "--number-columns " + QuotedValue(name);
        }
        return Fail(ImportStatus::BadData,
                    "several columns could each be the drawing (" + names + "); choose one with " + choices);
    }

    // Judges a column in one pass over all data rows. Empty fields are passed over, so the shares
    // below are of the filled fields, and only `small` also asks how many rows are filled.
    ColumnTraits Traits(int c) const {
        ColumnTraits t;
        int filled = 0, small = 0, dates = 0, steady = 0, steps = 0;
        std::set<int> distinct;
        long long previous = -1;
        int packed = 0;
        for (const CsvRecord& r : rows_) {
            const std::string_view f = Field(r, c);
            if (f.empty()) continue;
            ++filled;
            // A text field can count as a date or as packed numbers but not both, since packed
            // requires that it does not read as a date. Resetting `previous` keeps a step from
            // being measured across it.
            if (!AllDigits(f)) {
                dates += SplitDate(f).shape != DateText::Shape::Unreadable;
                packed += IsDataField(f) && f.find_first_of(" -|") != std::string_view::npos &&
                          SplitDate(f).shape == DateText::Shape::Unreadable;
                previous = -1;
                continue;
            }
            long long v = 0;
            // The length is checked first so that the value fits a long long. A field skipped here
            // still counts as filled, so the column cannot be `small`.
            if (f.size() > 12 || !ParseWhole(f, v)) continue;
            dates += f.size() == 8 && SplitDate(f).shape != DateText::Shape::Unreadable;
            if (v <= DrawTable::kLargestNumber) {
                ++small;
                t.largest = std::max(t.largest, static_cast<int>(v));
                t.zero = t.zero || v == 0;
            }
            // The cap keeps the conversion to int in range, since a value may have 12 digits. All
            // values from 1000000 up count as one.
            distinct.insert(static_cast<int>(std::min(v, 1000000LL)));
            // A step of -1, 0 or 1 is steady, so a counter is recognised whether the rows run
            // oldest or newest first, and also when a week number repeats.
            if (previous >= 0) {
                ++steps;
                steady += v - previous >= -1 && v - previous <= 1;
            }
            previous = v;
        }
        // The shares are compared in whole numbers to avoid rounding. For `small`, every filled
        // field must be in range and nine rows in ten filled: of 50 rows, 45 are enough, as 45 *
        // 10 equals 50 * 9. The second half of `counter` catches a column with at most three
        // different values over ten or more rows.
        const int n = static_cast<int>(rows_.size());
        t.dates = filled > 0 && dates * 2 >= filled;
        t.small = filled > 0 && small == filled && filled * 10 >= n * 9;
        t.counter =
            (steps > 0 && steady * 10 >= steps * 9) || (filled >= kLeastRowsToJudge && distinct.size() < 4);
        t.packed = filled > 0 && packed * 10 >= filled * 9;
        return t;
    }

    // Leading zeros are dropped before comparing, so "05" and "5" are the same ball, while "00"
    // stays "0". Empty fields are ignored. One repeat in a single row is enough for false.
    bool Distinct(int from, int to) const {
        for (const CsvRecord& r : rows_) {
            std::set<std::string_view> seen;
            for (int c = from; c <= to; ++c) {
                std::string_view f = Field(r, c);
                while (f.size() > 1 && f.front() == '0') f.remove_prefix(1);
                if (!f.empty() && !seen.insert(f).second) return false;
            }
        }
        return true;
    }

    // Without a header: the longest run of columns that behaves like a drawing (whole numbers in
    // range in every row, a lotto's distinct within the row); the user is told which was taken
    // and which other could be meant.
    bool NumberRunWithoutHeader() {
        std::vector<ColumnTraits> traits;
        for (int c = 0; c < Width(); ++c) traits.push_back(Traits(c));
        std::vector<std::pair<int, int>> runs;
        for (int c = 0; c < Width();) {
            // The bound is tested first because the loop below asks about end + 1, which may be
            // one past the last column. A column with zeros is accepted only if nothing in it
            // exceeds 9, as in a digit game.
            auto ball = [&](int k) {
                return k < Width() && !IsDateColumn(k) && traits[k].small && !traits[k].counter &&
                       (!traits[k].zero || traits[k].largest <= 9);
            };
            if (!ball(c)) {
                ++c;
                continue;
            }
            int end = c;
            // The first column decides the kind of the run. Digit columns may repeat a value
            // within a row, while others must stay distinct, which ends the run before an extra
            // ball from another pool: if some row reads 5 12 33 41 47 and then 12, the run stops
            // at five columns.
            const bool digits = traits[static_cast<std::size_t>(c)].zero;
            while (ball(end + 1) && traits[end + 1].zero == digits && (digits || Distinct(c, end + 1))) ++end;
            runs.emplace_back(c, end);
            c = end + 1;
        }
        // A lone column is not taken for a drawing here; the packed test and EveryDataColumn below
        // deal with single fields.
        std::erase_if(runs, [](const auto& r) { return r.first == r.second; });
        // The sort is stable, so of two runs equally long the left one is taken and the other is
        // named in the note.
        std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
            return a.second - a.first > b.second - b.first;
        });
        if (!runs.empty()) {
            for (int c = runs[0].first; c <= runs[0].second; ++c) layout_.numberColumns.push_back(c);
            std::string note =
                "no header row: the numbers are taken from " + Columns(runs[0].first, runs[0].second);
            if (runs.size() > 1)
                note += "; " + Columns(runs[1].first, runs[1].second) + " could be meant (--number-columns " +
                        Range(runs[1].first, runs[1].second) + ")";
            outcome_.notes.push_back(note + " (choose them with --number-columns)");
            return true;
        }
        for (int c = 0; c < Width(); ++c)
            if (!IsDateColumn(c) && traits[static_cast<std::size_t>(c)].packed) {
                layout_.numberColumns.push_back(c);
                outcome_.notes.push_back("no header row: the numbers are taken from " + Columns(c, c) +
                                         " (choose them with --number-columns)");
                return true;
            }
        return EveryDataColumn(traits);
    }

    // The last resort, for columns that form no run and do not look packed. A date followed by
    // "507" in one field ends up here: the value is too large for a ball and has no separators.
    // Only the first row is looked at to see which columns hold data.
    bool EveryDataColumn(const std::vector<ColumnTraits>& traits) {
        const CsvRecord& first = rows_.empty() ? sample_.front() : rows_.front();
        for (int c = 0; c < static_cast<int>(first.fields.size()); ++c)
            if (!IsDateColumn(c) && !traits[static_cast<std::size_t>(c)].counter &&
                IsDataField(Field(first, c)))
                layout_.numberColumns.push_back(c);
        if (layout_.numberColumns.empty()) return Fail(ImportStatus::BadData, "no column of numbers found");
        outcome_.notes.push_back("no header row: the numbers are taken from " +
                                 Columns(layout_.numberColumns.front(), layout_.numberColumns.back()) +
                                 " (choose them with --number-columns)");
        return true;
    }

    // --- checks --------------------------------------------------------------------------------

    // Two columns of one name where that name is used: which one is meant cannot be guessed.
    bool NoSameNames() {
        // Without a header the names are the generated "column 1", "column 2" and so on, which
        // cannot repeat.
        if (!layout_.hasHeader) return true;
        // Only the columns in use are checked against the rest, so a name repeated among unused
        // columns does no harm.
        std::vector<int> used = layout_.dateColumns;
        used.insert(used.end(), layout_.numberColumns.begin(), layout_.numberColumns.end());
        for (const int c : used) {
            const std::string& name = layout_.names[static_cast<std::size_t>(c)];
            for (int other = 0; other < Width(); ++other)
                if (other != c && !name.empty() &&
                    Lower(layout_.names[static_cast<std::size_t>(other)]) == Lower(name)) {
                    const int a = std::min(c, other), b = std::max(c, other);
                    const std::string option = IsDateColumn(c) ? "--date-column" : "--number-columns";
                    return Fail(ImportStatus::BadData, "columns " + std::to_string(a + 1) + " and " +
                                                           std::to_string(b + 1) + " are both named " +
                                                           QuotedValue(name) + "; choose one with " + option +
                                                           " " + std::to_string(a + 1) + " or " + option +
                                                           " " + std::to_string(b + 1));
                }
        }
        return true;
    }

    // A keno-size game (20 of 80) can never be a working file, whatever else its rows hold.
    bool FitsAWorkingFile() {
        std::size_t most = layout_.numberColumns.size();
        // A single column is measured by its groups of digits, a group starting at a digit with no
        // digit before it: "18 26 49 50 54 01" has 6 and "507" has 1. The count found in the most
        // rows is used, so a few damaged rows do not decide; on a tie the smaller count wins,
        // because the map is in rising order and the test is strict.
        if (most == 1) {
            std::map<std::size_t, int> counts;
            for (const CsvRecord& r : rows_) {
                const std::string_view f = Field(r, layout_.numberColumns.front());
                std::size_t n = 0;
                for (std::size_t i = 0; i < f.size(); ++i)
                    n += std::isdigit(static_cast<unsigned char>(f[i])) &&
                         (i == 0 || !std::isdigit(static_cast<unsigned char>(f[i - 1])));
                ++counts[n];
            }
            most = 0;
            int seen = 0;
            for (const auto& [n, k] : counts)
                if (k > seen) std::tie(most, seen) = std::pair{n, k};
        }
        // One number above the limit passes, because the last one may belong to a separate pool
        // and be left out (ImportOptions::lastNumber).
        if (most <= static_cast<std::size_t>(DrawTable::kPicks) + 1) return true;
        return Fail(ImportStatus::BadData, "the drawings have " + std::to_string(most) +
                                               " numbers: a working file holds at most " +
                                               std::to_string(DrawTable::kPicks) + " numbers a drawing");
    }

    // Optional: finding no such column is not a failure. With a header the last matching name is
    // kept. Without one, only a counter to the left of the first number column qualifies, and the
    // leftmost is taken.
    void FindDrawColumn() {
        for (int c = 0; c < Width(); ++c) {
            if (IsDateColumn(c)) continue;
            const bool named =
                layout_.hasHeader && OneOf(Normal(layout_.names[static_cast<std::size_t>(c)]), kDrawNames);
            const bool counts = !layout_.hasHeader && c < layout_.numberColumns.front() && Traits(c).counter;
            if (named || counts) layout_.drawColumn = c;
            if (counts) break;
        }
    }

    // A packed digit column whose values lost their leading zeros at the source ("7", "61" for 007,
    // 061): the width most of its values have is the game's.
    void FindDigitWidth() {
        if (layout_.numberColumns.size() != 1) return;
        // A column named for one ball ("Bonus ball", "Mega Ball") writes one number a field, "05"
        // for 5, never two digits.
        if (NamesOneBall(layout_.numberColumns.front())) return;
        std::map<std::size_t, int> lengths;
        bool leadingZero = false;
        for (const CsvRecord& r : rows_) {
            const std::string_view f = Field(r, layout_.numberColumns.front());
            if (f.empty()) continue;
            // A single field with anything but digits means separators or text, so no width
            // applies and digitWidth is left as it was.
            if (!AllDigits(f)) return;
            ++lengths[f.size()];
            leadingZero = leadingZero || (f.size() > 1 && f.front() == '0');
        }
        std::size_t width = 0;
        int seen = 0;
        for (const auto& [n, k] : lengths)
            if (k > seen) std::tie(width, seen) = std::pair{n, k};
        // Three or more digits are accepted as they are, but two only when some value starts with
        // 0, since "61" and "45" alone may be plain balls. With "7", "61", "507", "123" and "940",
        // length 3 occurs three times and the width is 3.
        if (width >= 3 || (width == 2 && leadingZero)) layout_.digitWidth = static_cast<int>(width);
    }

    // The packed names are ruled out first because "whiteballs" contains "ball" as well. "Mega
    // Ball" becomes "megaball" and is one ball.
    bool NamesOneBall(int column) const {
        if (column < 0 || column >= Width()) return false;
        const std::string name = Normal(layout_.names[static_cast<std::size_t>(column)]);
        if (IsPackedName(name)) return false;
        for (const char* word : {"ball", "bonus", "mega", "power", "star", "euro", "pool"})
            if (name.find(word) != std::string::npos) return true;
        return false;
    }

    const std::vector<CsvRecord>& sample_;
    const ImportOptions& options_;
    ImportLayout& layout_;
    // A copy of the sample without its header row. It must not change once filled, since the views
    // that Field returns point into its strings.
    std::vector<CsvRecord> rows_;
    LayoutOutcome outcome_;
};

} // namespace

// The layout should come in empty, since names and columns are appended to it. After a failure it
// may be partly filled, for example with names and date columns but no number columns.
LayoutOutcome FindLayout(const std::vector<CsvRecord>& sample, const ImportOptions& options,
                         ImportLayout& layout) {
    return LayoutFinder(sample, options, layout).Find();
}

// The column is an index from 0 and is not checked, so it must be one that the layout holds; the
// -1 of a failed search would read out of bounds.
std::string ColumnName(const ImportLayout& layout, int column) {
    return QuotedValue(layout.names[static_cast<std::size_t>(column)]);
}

} // namespace qv
