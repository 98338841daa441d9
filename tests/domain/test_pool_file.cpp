// The separate pool of a history: its columns found by their header names, and its lines kept on
// the dates of the main working file.
#include "results/pool_file.h"

#include "support/cases.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Ten header names go in and four come back, in header order. "Stars Won" is left out although it
// shares a word with the star columns, so a similar word alone does not make a pool column.
TEST(PoolFile, FindsThePoolColumnsByTheirNames) {
    const std::vector<std::string> names{"Draw Date",  "Ball 1",       "Ball 2",       "Mega Ball",
                                         "Multiplier", "Lucky Star 1", "Lucky Star 2", "Bonus ball",
                                         "Jackpot",    "Stars Won"};
    EXPECT_EQ(PoolColumns(names),
              (std::vector<std::string>{"Mega Ball", "Lucky Star 1", "Lucky Star 2", "Bonus ball"}));
    EXPECT_TRUE(PoolColumns(std::vector<std::string>{"Date", "N1", "N2", "Powerball"}).size() == 1);
    EXPECT_TRUE(PoolColumns(std::vector<std::string>{"Date", "Numbers", "Draw"}).empty());
}

TEST(PoolFile, KeepsThePoolLinesOnTheMainDates) {
    // The pool starts one date before the main file and ends one date before it. The 1/3/26 line
    // is dropped because no main line has that date, 1/12/26 has no pool line, and the two shared
    // dates keep their lines unchanged.
    int missing = 0;
    EXPECT_EQ(PoolOnMainDates("1/3/26 4\r\n1/6/26 9\r\n1/9/26 2\r\n",
                              "1/6/26 1 2 3\r\n1/9/26 4 5 6\r\n1/12/26 7 8 9\r\n", missing),
              "1/6/26 9\r\n1/9/26 2\r\n");
    EXPECT_EQ(missing, 1);
}

TEST(PoolFile, ReadsAPackedPoolAloneOrNamesItsColumns) {
    ImportReport packed;
    packed.poolLeftOut = true;
    const std::optional<ImportOptions> fromPacked = PoolImportOptions({}, packed);
    ASSERT_TRUE(fromPacked.has_value());
    EXPECT_EQ(fromPacked->lastNumber, ImportOptions::LastNumber::Only);
    ImportReport columns;
    // With named columns, the pool's names are joined by a comma without a blank.
    columns.columnNames = {"Date", "Ball 1", "Euro 1", "Euro 2"};
    EXPECT_EQ(PoolImportOptions({}, columns)->numbers, "Euro 1,Euro 2");
    // A report with neither a packed pool nor column names gives no options at all.
    EXPECT_FALSE(PoolImportOptions({}, ImportReport{}).has_value());
}

} // namespace
} // namespace qv
