// The shapes real drawing histories come in, each read with no options: the exports as they were
// published, and a small hand-made fixture for every other shape.
#include "results/history_import.h"
#include "results/results_format.h"

#include "support/cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

std::string Fixture(const std::string& name) { return test::ReadTestData("import/" + name); }

bool Mentions(const std::vector<ImportNote>& notes, const std::string& words) {
    for (const ImportNote& n : notes)
        if (n.text.find(words) != std::string::npos) return true;
    return false;
}

struct RealCase {
    const char* fixture;
    std::string summary; // the summary line for "W"
    std::string lastLine;
    std::string note; // a remark the import must make, or ""
};

TEST(ImportShapes, RealExportsComeInWithNoOptions) {
    const std::vector<RealCase> cases = {
        // A packed field with a separate pool, rows out of order, a grown range.
        {"us-powerball-ny-export.csv", "W: 200 of 1170 drawings, 5 numbers from 1 to 69, 12/4/23 to 3/12/25",
         "3/12/25 11 13 28 51 58", "the game changed between 9/19/15 and 10/10/15"},
        // A date split over three columns, newest first, fields padded with blanks.
        {"uk-lotto-2018-2021.csv", "W: 200 of 364 drawings, 6 numbers from 1 to 59, 7/31/19 to 7/7/21",
         "7/7/21 2 3 7 20 40 52", ""},
        // No header, a drawing number before a day-first date with dots.
        {"pl-lotto-1957-2023.csv", "W: 200 of 6981 drawings, 6 numbers from 1 to 49, 9/22/22 to 12/30/23", "",
         "no header row: the numbers are taken from columns 3 to 8"},
    };
    test::ForEachCase(cases, [](const RealCase& c) {
        const ImportReport r = ImportHistory(Fixture(c.fixture), {});
        ASSERT_EQ(r.status, ImportStatus::Done) << c.fixture << ": " << r.error;
        EXPECT_EQ(ImportSummary(r, "W"), c.summary) << c.fixture;
        if (!c.lastLine.empty()) {
            EXPECT_NE(r.text.find(c.lastLine + "\r\n"), std::string::npos) << c.fixture;
        }
        if (!c.note.empty()) {
            EXPECT_TRUE(Mentions(r.warnings, c.note)) << c.fixture;
        }
        DrawTable table;
        EXPECT_EQ(ParseResultsText(r.text, table), LoadOutcome::Loaded) << c.fixture;
    });
}

TEST(ImportShapes, TheSeparatePoolIsKeptWhenAsked) {
    ImportOptions keep;
    keep.lastNumber = ImportOptions::LastNumber::Keep;
    keep.last = 1;
    const ImportReport r = ImportHistory(Fixture("packed_bonus.csv"), keep);
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    // Kept as a main number, the pool's 19 of March 7 is drawn twice: that row is left out.
    EXPECT_EQ(r.text, "3/4/26 3 11 19 26 27 65\r\n");
    EXPECT_EQ(r.refusedCount, 1u);
}

// A column named for one ball writes one number a field: "05" is 5, not the digits 0 and 5.
TEST(ImportShapes, AOneBallColumnIsOneNumberWhateverItsLeadingZeros) {
    ImportOptions bonus;
    bonus.numbers = "Bonus";
    const std::string source = "Date,Bonus\n2026-01-03,05\n2026-01-07,12\n2026-01-10,09\n2026-01-14,31\n";
    const ImportReport r = ImportHistory(source, bonus);
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.text, "1/3/26 5\r\n1/7/26 12\r\n1/10/26 9\r\n1/14/26 31\r\n");
    EXPECT_FALSE(r.digitGame);
    // A column of packed digits keeps reading as digits.
    ImportOptions digits;
    digits.numbers = "Result";
    const ImportReport d =
        ImportHistory("Date,Result\n2026-01-03,05\n2026-01-04,12\n2026-01-05,90\n2026-01-06,07\n", digits);
    ASSERT_EQ(d.status, ImportStatus::Done) << d.error;
    EXPECT_TRUE(d.digitGame);
}

struct FixtureCase {
    const char* fixture;
    std::string text;
};

TEST(ImportShapes, HandMadeShapesComeInWithNoOptions) {
    const std::vector<FixtureCase> cases = {
        // Values that lost their leading zeros are padded to the column's width; a digit game.
        {"digits_lost_zeros.csv", "1/1/20 3 10 7\r\n1/2/20 10 10 7\r\n1/3/20 10 6 1\r\n1/4/20 7 6 8\r\n"
                                  "1/5/20 1 2 10\r\n"},
        // Numbers joined by '|' under "white_balls", semicolons, a pool in a column of its own.
        {"pipes.csv", "1/1/24 5 12 33 41 60\r\n1/3/24 1 2 3 4 5\r\n1/6/24 9 19 29 39 49\r\n"},
    };
    test::ForEachCase(cases, [](const FixtureCase& c) {
        const ImportReport r = ImportHistory(Fixture(c.fixture), {});
        ASSERT_EQ(r.status, ImportStatus::Done) << c.fixture << ": " << r.error;
        EXPECT_EQ(r.text, c.text) << c.fixture;
    });
}

TEST(ImportShapes, WithoutAHeaderTheRunOfColumnsThatIsADrawingIsTaken) {
    const ImportReport r = ImportHistory(Fixture("no_header_many_columns.csv"), {});
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.picks, 5);
    EXPECT_TRUE(
        Mentions(r.warnings, "columns 29 to 33; columns 34 to 35 could be meant (--number-columns 34-35)"));
    EXPECT_EQ(r.text.substr(0, r.text.find('\r')), "1/1/24 4 10 21 26 42");
}

TEST(ImportShapes, SeveralCandidateColumnsAreNamedWithTheOptionToType) {
    const ImportReport r = ImportHistory(Fixture("two_a_day.csv"), {});
    ASSERT_EQ(r.status, ImportStatus::BadData);
    EXPECT_NE(r.error.find("--number-columns \"Evening Winning Numbers\""), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("--number-columns \"Midday Winning Numbers\""), std::string::npos) << r.error;
    ImportOptions evening;
    evening.numbers = "Evening Winning Numbers";
    EXPECT_EQ(ImportHistory(Fixture("two_a_day.csv"), evening).text,
              "1/2/20 4 5 6\r\n1/3/20 1 2 3\r\n1/13/20 7 8 9\r\n");
}

TEST(ImportShapes, AKenoSizeGameIsRefusedForThatReasonFirst) {
    const ImportReport r = ImportHistory(Fixture("keno.csv"), {});
    EXPECT_EQ(r.status, ImportStatus::BadData);
    EXPECT_NE(r.error.find("20 numbers: a working file holds at most 9"), std::string::npos) << r.error;
}

TEST(ImportShapes, ADateSplitOverNamedColumns) {
    ImportOptions o;
    o.dateColumn = "D,M,Y";
    const ImportReport r = ImportHistory("D,M,Y,N1,N2\n5,Feb,2024,1,2\n 7 , Feb ,2024,3,4\n", o);
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.text, "2/5/24 1 2\r\n2/7/24 3 4\r\n");
}

} // namespace
} // namespace qv
