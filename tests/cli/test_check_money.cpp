// quorvane check with prizes: what the tickets cost and won on past drawings, worked out by hand,
// their pool numbers against the pool's own working file, and the exact return over a whole game.
#include "cli_run.h"

#include "support/cases.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using CheckMoneyCommand = test::CliRun;

// Two tickets with a pool number each, on three drawings of 6 from 1 to 30 and one pool number.
constexpr const char* kPoolTickets = "1 2 3 4 5 6 + 1\n1 2 3 7 8 9 + 2\n";
constexpr const char* kMain = "1/3/26 1 2 3 4 5 6\r\n1/6/26 1 2 3 7 20 30\r\n1/9/26 11 12 13 14 15 16\r\n";
constexpr const char* kPool = "1/3/26 2\r\n1/6/26 2\r\n1/9/26 1\r\n";
constexpr const char* kTiers = "3=10,4=100,3+1=25,6=jackpot,0+1=2";

// Drawing 1: 6 hits (the jackpot, no pool tier) and 3 + 1 (25); drawing 2: 3 hits (10) and 4 + 1,
// paid as 4 (100); drawing 3: 0 + 1 (2) and nothing. Two tickets at 2 cost 4 a drawing.
TEST_F(CheckMoneyCommand, PastDrawingsCostAndWinningsAsWorkedByHand) {
    Write("t.txt", kPoolTickets);
    Write("L.TXT", kMain);
    Write("P.TXT", kPool);
    ASSERT_EQ(Run({"check", At("t.txt"), "--working", At("L.TXT"), "--all", "--pool-working", At("P.TXT"),
                   "--cost", "2", "--prize", kTiers}),
              0)
        << err;
    EXPECT_NE(out.find("Drawing 1/3/26:   1  2  3  4  5  6 +  2\n"
                       "1:   1  2  3  4  5  6 +  1   6 hits + 0 pool\n"
                       "2:   1  2  3  7  8  9 +  2   3 hits + 1 pool\n"
                       "Tickets by hits: 6: 1, 5: 0, 4: 0, 3: 1, 2: 0, 1: 0, 0: 0\n"
                       "Cost 4.00, won 25.00 plus 1 jackpot share, net 21.00 plus 1 jackpot share\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Cost 4.00, won 110.00, net 106.00\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Cost 4.00, won 2.00, net -2.00\n"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with(
        "\nOver 3 drawings: cost 12.00, won 137.00 plus 1 jackpot share, net 125.00 plus 1 jackpot share\n"))
        << out;

    ASSERT_EQ(Run({"check", At("t.txt"), "--working", At("L.TXT"), "--all", "--pool-working", At("P.TXT"),
                   "--cost", "2", "--prize", kTiers, "--json"}),
              0)
        << err;
    const auto money = nlohmann::json::parse(out)["money"];
    EXPECT_EQ(money["costPerTicket"], 2.0);
    EXPECT_EQ(money["tiers"][3]["amount"], "jackpot");
    EXPECT_EQ(money["drawings"][0]["poolNumbers"], nlohmann::json::array({2}));
    EXPECT_EQ(money["drawings"][1]["won"], 110.0);
    EXPECT_EQ(money["total"]["won"], 137.0);
    EXPECT_EQ(money["total"]["jackpotShares"], 1);
    EXPECT_EQ(money["total"]["net"], 125.0);
}

// Without a pool's drawings the pool numbers are left aside: the lines are the plain ones.
TEST_F(CheckMoneyCommand, WithoutThePoolOnlyMainTiersPay) {
    Write("t.txt", kPoolTickets);
    ASSERT_EQ(Run({"check", At("t.txt"), "--draw", "1 2 3 4 20 30", "--prize", "3=10,4=100"}), 0) << err;
    EXPECT_EQ(out, "Drawing:   1  2  3  4 20 30\n"
                   "1:   1  2  3  4  5  6   4 hits\n"
                   "2:   1  2  3  7  8  9   3 hits\n"
                   "Tickets by hits: 6: 0, 5: 0, 4: 1, 3: 1, 2: 0, 1: 0, 0: 0\n"
                   "Won 110.00\n"
                   "\n"
                   "Over 1 drawing: won 110.00\n");
}

// One ticket of 3 in a 3-of-10 game: 3 hits on 1 of C(10,3) = 120 drawings, 2 hits on
// C(3,2) C(7,1) = 21, so it returns (100 + 21 x 5) / 120 = 1.71 for a cost of 1.
TEST_F(CheckMoneyCommand, TheCoverWithPrizesGivesTheExactReturnAndSpread) {
    Write("one.txt", "1 2 3\n");
    ASSERT_EQ(
        Run({"check", At("one.txt"), "--cover", "--game", "3/10", "--cost", "1", "--prize", "2=5,3=100"}), 0)
        << err;
    EXPECT_NE(
        out.find("Money on one drawing of 3 from 1 to 10: 1 ticket at 1.00 cost 1.00\n"
                 "  Expected return per drawing: 1.71 (170.83 % of the cost)\n"
                 "  With fixed prizes every set of 1 ticket of this size has this same expected return, "
                 "whatever numbers it holds.\n"
                 "  Winning anything: 22 / 120 = 18.3 %\n"
                 "  Winning back the cost (1.00 or more): 22 / 120 = 18.3 %\n"
                 "  Spread of one drawing's winnings:\n"
                 "    0.00    98 / 120 = 81.7 %\n"
                 "    5.00    21 / 120 = 17.5 %\n"
                 "    100.00  1 / 120 = 0.833 %\n"),
        std::string::npos)
        << out;
    // A jackpot is an unknown share, never a sum of 0.
    ASSERT_EQ(
        Run({"check", At("one.txt"), "--cover", "--game", "3/10", "--prize", "2=5,3=jackpot", "--json"}), 0)
        << err;
    const auto over = nlohmann::json::parse(out)["money"]["overGame"];
    EXPECT_NEAR(over["expectedReturn"].get<double>(), 105.0 / 120, 1e-9);
    EXPECT_NEAR(over["expectedJackpotShares"].get<double>(), 1.0 / 120, 1e-12);
    EXPECT_EQ(over["winAnythingDrawings"], 22);
    // The game's pool comes from --game, and the tickets' pool numbers count in the spread: the
    // pool number drawn (1 in 4) with 0 main hits (C(7,3) = 35 drawings) or 3 (1) pays.
    Write("pool.txt", "1 2 3 + 4\n");
    ASSERT_EQ(Run({"check", At("pool.txt"), "--cover", "--game", "3/10+1/4", "--prize", "3+1=50,0+1=1"}), 0)
        << err;
    EXPECT_NE(out.find("Money on one drawing of 3 from 1 to 10 with 1 from 1 to 4: 1 ticket\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  Winning anything: 36 / 480 = 7.5 %\n"), std::string::npos) << out;
}

// A wheel of the numbers 1 to 10 is a lotto wheel: its 10 is not a digit game's 0.
TEST_F(CheckMoneyCommand, AWheelOfOneToTenIsPricedAsALotto) {
    ASSERT_EQ(Run({"wheel", "--pick", "6", "--guarantee", "4", "1-10"}), 0) << err;
    Write("w.lot", out);
    ASSERT_EQ(
        Run({"check", At("w.lot"), "--game", "6/49", "--cover", "--cost", "2", "--prize", "3=10,4=100"}), 0)
        << err;
    EXPECT_NE(out.find("Money on one drawing of 6 from 1 to 49"), std::string::npos) << out;
    Write("plain.txt", "1 2 3 4 5 10\n");
    EXPECT_EQ(Run({"check", At("plain.txt"), "--game", "6/49", "--cover", "--prize", "3=10"}), 0) << err;
}

TEST_F(CheckMoneyCommand, RefusesMoneyItCannotCount) {
    Write("t.txt", kPoolTickets);
    Write("L.TXT", kMain);
    Write("P.TXT", "1/3/26 2\r\n1/6/26 2\r\n");
    Write("DAILY3.TXT", "1/3/26 1 1 2\r\n1/4/26 3 4 4\r\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{"--draw", "1 2 3 4 5 6", "--cost", "2"}, 2, "--cost needs the prize tiers"},
        {{"--draw", "1 2 3 4 5 6", "--prize", "3=10", "--cost", "two"},
         2,
         "--cost two: give the price of one ticket"},
        {{"--draw", "1 2 3 4 5 6", "--prize", "3=ten"},
         2,
         "--prize \"3=ten\": the amount is no sum of money"},
        {{"--prize", "3=10"}, 2, "--prize needs drawings or the game"},
        {{"--working", At("L.TXT"), "--prize", "5+1=10"},
         2,
         "a tier names the pool: give its drawings with --pool-working"},
        {{"--cover", "--game", "6/30", "--prize", "0+1=1"}, 2, "or the game with --game 5/69+1/26"},
        {{"--draw", "1 2 3 4 5 6", "--pool-working", At("P.TXT")}, 2, "--pool-working needs the prize tiers"},
        {{"--working", At("L.TXT"), "--all", "--pool-working", At("P.TXT"), "--prize", "3+1=1"},
         1,
         "P.TXT: no drawing dated 1/9/26"},
        {{"--working", At("DAILY3.TXT"), "--prize", "3=1"},
         1,
         "--prize: the prizes are counted for lotto games"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        std::vector<std::string> args{"check", At("t.txt")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), c.code) << err;
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    });
}

} // namespace
} // namespace qv
