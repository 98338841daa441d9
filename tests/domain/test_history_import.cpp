// Importing downloaded drawing histories: the published shapes read byte for byte into working
// files, the stops that ask the user to decide, and the real history of a 6-of-49 lottery.
#include "results/draw_dates.h"
#include "results/history_import.h"
#include "results/results_format.h"

#include "support/cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

std::string Fixture(const std::string& name) { return test::ReadTestData("import/" + name); }

bool AnyNoteMentions(const std::vector<ImportNote>& notes, int line, const std::string& words) {
    for (const ImportNote& n : notes)
        if (n.line == line && n.text.find(words) != std::string::npos) return true;
    return false;
}

// One published file, the options it is imported with and the exact working-file text that must
// result. The fixture is held by name and read inside the test.
struct ShapeCase {
    const char* fixture;
    ImportOptions options;
    std::string expected;
};

ImportOptions DropLast() {
    ImportOptions o;
    o.lastNumber = ImportOptions::LastNumber::Drop;
    return o;
}

ImportOptions DayFirst() {
    ImportOptions o;
    o.dateOrder = DateOrder::DayFirst;
    return o;
}

class PublishedShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PublishedShape, BecomesTheWorkingFileByteForByte) {
    const ShapeCase& c = GetParam();
    const ImportReport r = ImportHistory(Fixture(c.fixture), c.options);
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.text, c.expected);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.refused.empty()) << NoteLine(r.refused.front());
    DrawTable table;
    // Matching bytes are not enough: the reader of working files must accept the text as well.
    EXPECT_EQ(ParseResultsText(r.text, table), LoadOutcome::Loaded);
}

// The expected texts run oldest first whatever the order of the source, with CR LF line ends, no
// leading zeros in month or day, and a two-digit year. Fields that are not main numbers, such as
// the bonus or the machine, are absent.
INSTANTIATE_TEST_SUITE_P(
    Import, PublishedShape,
    ::testing::Values(
        // Newest first, balls in drawn order, zero padding, bonus, ball set, machine and draw number.
        ShapeCase{"uk_newest_first.csv",
                  {},
                  "2/11/26 2 11 19 27 30 45\r\n2/14/26 1 2 3 4 5 6\r\n2/18/26 3 8 17 22 31 49\r\n"},
        // A packed field, month-first dates, a separate Mega Ball and a multiplier column.
        ShapeCase{"packed_mdy.csv",
                  {},
                  "2/13/26 5 14 22 38 61\r\n2/17/26 1 9 30 44 70\r\n2/20/26 11 12 13 14 15\r\n"},
        // Semicolons, day-first dates, a trailing separator on data lines only, a chance number.
        ShapeCase{"semicolon_dmy.csv",
                  {},
                  "2/11/26 13 18 26 37 41\r\n2/14/26 2 5 12 29 44\r\n2/18/26 7 21 33 40 49\r\n"},
        // A byte-order mark, CR LF and ISO dates.
        ShapeCase{"bom.csv", {}, "11/15/25 1 5 8 25 42 47\r\n11/19/25 14 17 28 31 42 48\r\n"},
        // A digit game: drawn order and repeats kept, 0 written as 10.
        ShapeCase{"digits.csv", {}, "3/24/93 3 10 7\r\n3/25/93 10 10 10\r\n3/26/93 9 9 1\r\n"},
        // The packed field's last number is another pool: left out on request.
        ShapeCase{"packed_bonus.csv", DropLast(),
                  "3/2/26 18 26 49 50 54\r\n3/4/26 3 11 19 27 65\r\n3/7/26 7 19 33 41 58\r\n"},
        // ... and without being asked, since it repeats a main number.
        ShapeCase{"packed_bonus.csv",
                  {},
                  "3/2/26 18 26 49 50 54\r\n3/4/26 3 11 19 27 65\r\n3/7/26 7 19 33 41 58\r\n"},
        ShapeCase{"ambiguous_dates.csv", DayFirst(), "3/2/26 1 2 3\r\n5/4/26 4 5 6\r\n"}));

// A source the import must not settle by itself. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct StopCase {
    const char* name;
    std::string source;
    ImportStatus status;
    std::string words; // what the error must say
};

class Stop : public ::testing::TestWithParam<StopCase> {};

TEST_P(Stop, WritesNothingAndSaysWhy) {
    const StopCase& c = GetParam();
    const ImportReport r = ImportHistory(c.source, {});
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.error.find(c.words), std::string::npos) << r.error;
    // A stop leaves no partial text that a caller could write out by mistake.
    EXPECT_TRUE(r.text.empty());
}

// n drawings of `picks` numbers up to `largest`, one a week from 2000-01-01 on, oldest first.
std::string Weekly(int first, int n, int picks, int largest) {
    std::string text;
    for (int k = first; k < first + n; ++k) {
        // Successive k give successive days in months of 28 days and years of 336, so each date is
        // valid and later than the one before: k = 27 is 2000-01-28 and k = 28 is 2000-02-01. The
        // tests count on this: k = 29 and 30 are the 2/2/00 and 2/3/00 in the stop for
        // MoreNumbers.
        const int day = k % 28 + 1, month = k / 28 % 12 + 1, year = 2000 + k / 336;
        text += std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-" +
                (day < 10 ? "0" : "") + std::to_string(day);
        // The numbers of a row are largest / picks apart before wrapping, so none repeats: 6 of 49
        // starts with 1 9 17 25 33 41. Stepping by 7 with each k shifts the whole row.
        for (int p = 0; p < picks; ++p)
            text += "," + std::to_string((k * 7 + p * (largest / picks)) % largest + 1);
        // Empty fields fill the row up to nine number columns, so rows of 6 and of 7 numbers are
        // equally wide and differ only in how many cells are filled. picks must not exceed 9.
        text += std::string(static_cast<std::size_t>(9 - picks), ',') + "\n";
    }
    return text;
}

// A date and nine number columns, matching the padded rows of Weekly, so one header serves games
// of 6 and of 7 numbers.
const std::string kHeader6 = "Date,N1,N2,N3,N4,N5,N6,N7,N8,N9\n";

// MixedDateOrders has 13/02, which can only be day first, and 02/14, which can only be month
// first, so no single order reads both. In LargerRange the change comes after 100 of 200 drawings;
// since 200 are kept by default, the old game would be mixed into the result. The fixtures named
// here are read while the cases are set up, not inside the test.
INSTANTIATE_TEST_SUITE_P(
    Import, Stop,
    ::testing::Values(
        StopCase{"AmbiguousDates", Fixture("ambiguous_dates.csv"), ImportStatus::BadData, "--date-order"},
        StopCase{"MixedDateOrders", "Date,N1,N2\n13/02/2026,1,2\n02/14/2026,3,4\n", ImportStatus::BadData,
                 "day first on line 2"},
        StopCase{"UnclearPool", Fixture("packed_unclear.csv"), ImportStatus::BadData, "--drop-last"},
        StopCase{"MoreNumbers", kHeader6 + Weekly(0, 30, 6, 49) + Weekly(30, 30, 7, 49),
                 ImportStatus::BadData,
                 "the game changed between 2/2/00 and 2/3/00 (before, 6 numbers; now 7 numbers)"},
        StopCase{"LargerRange", kHeader6 + Weekly(0, 100, 6, 49) + Weekly(100, 100, 6, 59),
                 ImportStatus::BadData, "drawings to keep are of the old game"},
        StopCase{"NoNumberColumns", "Date,Bonus,Ball Set,Machine\n2026-02-18,3,4,Arthur\n",
                 ImportStatus::BadData, "--number-columns"},
        StopCase{"Empty", "", ImportStatus::BadData, "no drawings"}),
    [](const auto& info) { return info.param.name; });

TEST(Import, GameChangeNamesAStartThatSinceAccepts) {
    const std::string source = kHeader6 + Weekly(0, 100, 6, 49) + Weekly(100, 100, 6, 59);
    const ImportReport stop = ImportHistory(source, {});
    ASSERT_EQ(stop.status, ImportStatus::BadData);
    ImportOptions o;
    // The error text itself suggests an option to use. 8 is the length of "--since " with its
    // space, and the date runs to the next space.
    const std::size_t since = stop.error.find("--since ") + 8;
    o.since = stop.error.substr(since, stop.error.find(' ', since) - since);
    const ImportReport r = ImportHistory(source, o);
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.largest, 59);
    // Exactly the second block: the suggested start must neither let in a drawing of the old game
    // nor lose one of the new.
    EXPECT_EQ(r.drawingsRead, 100);
}

TEST(Import, AChangeBeforeEveryDrawingToKeepIsANote) {
    // The same kind of change as in LargerRange, but 200 drawings follow it. They fill the default
    // number to keep, so the import goes ahead with them and just reports the change.
    const ImportReport r = ImportHistory(kHeader6 + Weekly(0, 200, 6, 59) + Weekly(200, 200, 6, 49), {});
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.drawingsRead, 200);
    EXPECT_LE(r.largest, 49);
    EXPECT_TRUE(AnyNoteMentions(r.warnings, 0, "the game changed between"));
    // The new game shows 48, not 49, because of how Weekly makes its numbers: 7k + 8p leaves
    // remainder p when divided by 7, and p is at most 5, while 49 would need remainder 6.
    EXPECT_TRUE(AnyNoteMentions(r.warnings, 0, "(before, numbers up to 55; now up to 48)"));
}

TEST(Import, BadRowsAreNamedByLineAndLeftOut) {
    const std::string source = "Date,N1,N2,N3\n"
                               "2026-01-01,11,22,33\n"
                               "Febraury 5 2026,11,22,33\n"
                               "2026-01-08,14,x,36\n"
                               "2026-01-15,17,17,38\n"
                               "2026-01-22,0,18,39\n"
                               "2026-01-29,11,22\n"
                               "2026-02-05,13,24,35\n"
                               "2026-02-05,13,24,35\n"
                               "2026-02-12,16,27,38\n"
                               "2026-02-19,11,22,150\n";
    const ImportReport r = ImportHistory(source, {});
    // Bad rows do not stop the import; the three good drawings are still written.
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.text, "1/1/26 11 22 33\r\n2/5/26 13 24 35\r\n2/12/26 16 27 38\r\n");
    EXPECT_TRUE(AnyNoteMentions(r.refused, 3, "unreadable date \"Febraury 5 2026\""));
    EXPECT_TRUE(AnyNoteMentions(r.refused, 4, "not a number"));
    EXPECT_TRUE(AnyNoteMentions(r.refused, 5, "17 is drawn twice"));
    EXPECT_TRUE(AnyNoteMentions(r.refused, 6, "number 0"));
    EXPECT_TRUE(AnyNoteMentions(r.refused, 7, "missing column \"N3\""));
    EXPECT_TRUE(AnyNoteMentions(r.refused, 11, "150"));
    // A row that repeats an earlier one exactly is dropped with a warning rather than listed among
    // the refused.
    EXPECT_TRUE(AnyNoteMentions(r.warnings, 9, "repeats line 8"));
}

TEST(Import, KeepsTheLatestAndHonoursSince) {
    const std::string source = kHeader6 + Weekly(0, 300, 6, 49);
    ImportOptions latest;
    const ImportReport all = ImportHistory(source, latest);
    ASSERT_EQ(all.status, ImportStatus::Done) << all.error;
    EXPECT_EQ(all.drawingsRead, 300);
    EXPECT_EQ(all.drawingsKept, 200);
    latest.last = 5;
    const ImportReport five = ImportHistory(source, latest);
    // The shorter result must be the very end of the longer one, byte for byte. An empty text
    // would pass this too, which is why the count is checked next.
    EXPECT_EQ(five.text, all.text.substr(all.text.size() - five.text.size()));
    EXPECT_EQ(five.drawingsKept, 5);
    ImportOptions since;
    since.since = "2000-10-01";
    const ImportReport r = ImportHistory(source, since);
    EXPECT_EQ(r.firstDate, "10/1/00");
    // In Weekly's calendar October 1 is k = 9 x 28 = 252, so 252 to 299 remain: 48 drawings, the
    // starting day included.
    EXPECT_EQ(r.drawingsRead, 48);
}

TEST(Import, UpdateAddsOnlyTheNewerDrawings) {
    ImportOptions o;
    o.update = true;
    // The 2/11/26 drawing is in both the working file and the source, so two are new. The 2/1/26
    // drawing, which the source lacks, must survive, and the space at the end of its line is not
    // carried over.
    o.existing = "2/1/26 1 2 3 4 5 6 \r\n2/11/26 2 11 19 27 30 45\r\n";
    const ImportReport r = ImportHistory(Fixture("uk_newest_first.csv"), o);
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.drawingsAdded, 2);
    EXPECT_EQ(r.text, "2/1/26 1 2 3 4 5 6\r\n2/11/26 2 11 19 27 30 45\r\n2/14/26 1 2 3 4 5 6\r\n"
                      "2/18/26 3 8 17 22 31 49\r\n");
    // A working file of 3 numbers cannot be continued with drawings of 6, so the update is
    // refused.
    o.existing = "2/1/26 1 2 3\r\n";
    EXPECT_EQ(ImportHistory(Fixture("uk_newest_first.csv"), o).status, ImportStatus::BadData);
}

TEST(Import, SummaryLine) {
    const ImportReport r = ImportHistory(Fixture("uk_newest_first.csv"), {});
    EXPECT_EQ(ImportSummary(r, "LOTTO.TXT"),
              "LOTTO.TXT: 3 of 3 drawings, 6 numbers from 1 to 49, 2/11/26 to 2/18/26");
}

struct DateCase {
    const char* text;
    DateOrder order;
    CalendarDate date;
};

// Two-digit years turn at 69: 69 is read as 1969 and 68 as 2068. Order Unknown is given where the
// text itself shows which part is the month; the slashed dates need to be told.
TEST(DrawDates, ReadsThePublishedShapes) {
    const std::vector<DateCase> cases = {
        {"June 12, 1982", DateOrder::Unknown, {1982, 6, 12}},
        {"18-Feb-2026", DateOrder::Unknown, {2026, 2, 18}},
        {"18-Feb-26", DateOrder::Unknown, {2026, 2, 18}},
        {"2026-02-18", DateOrder::Unknown, {2026, 2, 18}},
        {"02/18/2026", DateOrder::MonthFirst, {2026, 2, 18}},
        {"18/02/2026", DateOrder::DayFirst, {2026, 2, 18}},
        {"20260218", DateOrder::Unknown, {2026, 2, 18}},
        {"Wed 18 Feb 2026", DateOrder::Unknown, {2026, 2, 18}},
        {"2/18/69", DateOrder::MonthFirst, {1969, 2, 18}},
        {"2/18/68", DateOrder::MonthFirst, {2068, 2, 18}},
        {"2026-02-18 00:00:00", DateOrder::Unknown, {2026, 2, 18}},
        {"Sept 1, 2012", DateOrder::Unknown, {2012, 9, 1}},
    };
    test::ForEachCase(cases, [&](const DateCase& c) {
        const auto d = ResolveDate(SplitDate(c.text), c.order);
        // Leaves the lambda on failure, so the empty result is not dereferenced below.
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(*d, c.date) << c.text;
    });
    // February 30 has the right shape but is no real day, 13/13 has no month in either order, and
    // 1234567 is one digit short of a packed date.
    for (const char* bad : {"Febraury 5, 2020", "2026-02-30", "02/18/2026 x", "", "13/13/2026", "1234567"})
        EXPECT_FALSE(ResolveDate(SplitDate(bad), DateOrder::MonthFirst).has_value()) << bad;
    EXPECT_EQ(WorkingFileDate({2005, 6, 2}), "6/2/05");
    EXPECT_EQ(WorkingFileDate({2025, 11, 19}), "11/19/25");
}

// The history as published, read here on its own: "Month D, YYYY" and then the numbers.
std::vector<std::string> LastLinesAsWorkingFile(const std::string& csv, std::size_t count) {
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    std::vector<std::string> lines;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> out;
    // The csv must have at least `count` lines, since the unsigned subtraction would wrap
    // otherwise. The result keeps the file's order, so the file must run oldest first to match the
    // slots.
    for (std::size_t i = lines.size() - count; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const std::size_t close = l.find('"', 1);
        std::istringstream date(l.substr(1, close - 1));
        std::string month, day;
        int year = 0;
        // The day is read with its comma, as in "12,"; stoi below stops at the comma. The month
        // must be spelled as in the table, because the search that follows has no other end.
        date >> month >> day >> year;
        int m = 0;
        while (month != months[m]) ++m;
        std::string row = std::to_string(m + 1) + "/" + std::to_string(std::stoi(day)) + "/" +
                          (year % 100 < 10 ? "0" : "") + std::to_string(year % 100);
        // Skips the closing quote and the comma after it. The loop takes six numbers and leaves
        // any later field of the line unread.
        std::istringstream numbers(l.substr(close + 2));
        std::string n;
        for (int k = 0; k < 6 && std::getline(numbers, n, ','); ++k)
            row += " " + std::to_string(std::stoi(n));
        out.push_back(row);
    }
    return out;
}

TEST(Import, RealHistoryGivesItsLatest200) {
    const std::string csv = Fixture("lotto649-history.csv");
    ImportOptions whole;
    // Fills r.drawings with the whole history, while r.text still holds just the latest 200, as
    // the table read back from it shows.
    whole.wholeHistory = true;
    const ImportReport r = ImportHistory(csv, whole);
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    DrawTable table;
    ASSERT_EQ(ParseResultsText(r.text, table), LoadOutcome::Loaded);
    ASSERT_EQ(table.drawCount, 200);
    EXPECT_EQ(table.picksPerDraw, 6);
    EXPECT_EQ(table.largestNumber, 49);
    const std::vector<std::string> expected = LastLinesAsWorkingFile(csv, 200);
    // Slots and positions count from 1, the expected lines from 0. Slot 1 is the oldest drawing
    // kept.
    for (int slot = 1; slot <= 200; ++slot) {
        std::string row = table.date(slot);
        for (int p = 1; p <= 6; ++p) row += " " + std::to_string(table.number(p, slot));
        EXPECT_EQ(row, expected[static_cast<std::size_t>(slot - 1)]) << "slot " << slot;
    }
    EXPECT_EQ(r.drawingsRead, 3621);
    ASSERT_EQ(r.drawings.size(), 3621u);
    EXPECT_EQ(r.drawings.front().label, "6/12/82");
    EXPECT_EQ(r.drawings.front().numbers, (std::vector<int>{3, 11, 12, 14, 41, 43}));
    EXPECT_TRUE(AnyNoteMentions(r.refused, 3366, "Febraury 5, 2020"));
    EXPECT_TRUE(AnyNoteMentions(r.warnings, 2606, "September 15, 2021"));
    EXPECT_TRUE(AnyNoteMentions(r.warnings, 3514, "December 28, 2023"));
    // Together with the two checks above, this shows that nothing else in the history draws a
    // warning.
    EXPECT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(ImportSummary(r, "LOTTO649.TXT"),
              "LOTTO649.TXT: 200 of 3621 drawings, 6 numbers from 1 to 49, " + table.date(1) +
                  " to 11/19/25");
}

} // namespace
} // namespace qv
