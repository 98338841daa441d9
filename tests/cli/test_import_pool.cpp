// quorvane import --pool-file: the separate pool of a history written as its own working file on
// the main file's dates, read back by the program's loader and checked against tickets.
#include "cli/command_input.h"
#include "cli_run.h"
#include "results/draw_table.h"

#include "support/cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using ImportPoolCommand = test::CliRun;

std::string Fixture(const std::string& name) { return std::string(QV_DATA_DIR) + "/import/" + name; }

TEST_F(ImportPoolCommand, APoolColumnBecomesAWorkingFileTheLoaderReads) {
    ASSERT_EQ(
        Run({"import", "--pool-file", At("BONUS.TXT"), Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 0)
        << err;
    // The dates are those of the main file, oldest first, with one pool number a line. The largest
    // of them, 40, gives the range in the report.
    EXPECT_EQ(Read("BONUS.TXT"), "2/11/26 40\r\n2/14/26 7\r\n2/18/26 12\r\n");
    EXPECT_NE(err.find(At("BONUS.TXT") + ": the separate pool, 3 drawings of 1 number from 1 to 40\n"),
              std::string::npos)
        << err;
    DrawTable main, pool;
    ASSERT_EQ(LoadWorkingText("LOTTO.TXT", Read("LOTTO.TXT"), main), "");
    ASSERT_EQ(LoadWorkingText("BONUS.TXT", Read("BONUS.TXT"), pool), "");
    // Checked before the loop so that each index is valid in both tables. Drawings are numbered
    // from 1 to drawCount.
    ASSERT_EQ(pool.drawCount, main.drawCount);
    EXPECT_EQ(pool.picksPerDraw, 1);
    for (int d = 1; d <= main.drawCount; ++d) EXPECT_EQ(pool.fileDate(d), main.fileDate(d));

    // The pool file is what check --pool-working takes.
    Write("t.txt", "1 2 3 4 5 6 + 7\n");
    // The ticket matches the drawing of 2/14/26 in full, 1 to 6 and pool number 7, so it earns the
    // 6+1 prize and not the 1000 for six alone. The other two drawings share one number each with
    // it, 2 and 3, and pay nothing. Hence 0.00 in money plus one jackpot share.
    ASSERT_EQ(Run({"check", At("t.txt"), "--working", At("LOTTO.TXT"), "--all", "--pool-working",
                   At("BONUS.TXT"), "--prize", "6+1=jackpot,6=1000"}),
              0)
        << err;
    EXPECT_NE(out.find("Drawing 2/14/26:   1  2  3  4  5  6 +  7\n"
                       "1:   1  2  3  4  5  6 +  7   6 hits + 1 pool\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Over 3 drawings: won 0.00 plus 1 jackpot share\n"), std::string::npos) << out;
}

TEST_F(ImportPoolCommand, APackedLastNumberIsThePool) {
    ASSERT_EQ(Run({"import", "--pool-file", At("POOL.TXT"), Fixture("packed_bonus.csv"), At("MAIN.TXT")}), 0)
        << err;
    EXPECT_EQ(Read("MAIN.TXT"), "3/2/26 18 26 49 50 54\r\n3/4/26 3 11 19 27 65\r\n3/7/26 7 19 33 41 58\r\n");
    // The pool is counted apart from the main numbers, so the two may coincide: 19 is the pool
    // number of 3/7/26 and also one of its five main numbers.
    EXPECT_EQ(Read("POOL.TXT"), "3/2/26 1\r\n3/4/26 26\r\n3/7/26 19\r\n");
}

TEST_F(ImportPoolCommand, RefusesWhatItCannotWrite) {
    Write("OLD.TXT", "3/2/26 1\r\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Standard input cannot be read a second time, so that case is a usage error with code 2. The
    // other two depend on what the files hold and end with 1.
    const Case cases[] = {
        {{"--pool-file", At("P.TXT"), "-", At("M.TXT")}, 2, "--pool-file reads the SOURCE a second time"},
        {{"--pool-file", At("P.TXT"), Fixture("pl-lotto-1957-2023.csv"), At("M.TXT")},
         1,
         "shows no separate pool"},
        {{"--pool-file", At("OLD.TXT"), Fixture("packed_bonus.csv"), At("M.TXT")},
         1,
         "OLD.TXT exists: add --force"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        std::vector<std::string> args{"import"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), c.code) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    });
    // The refused import left the existing pool file as it was, though the source itself had a
    // pool to write.
    EXPECT_EQ(Read("OLD.TXT"), "3/2/26 1\r\n");
}

} // namespace
} // namespace qv
