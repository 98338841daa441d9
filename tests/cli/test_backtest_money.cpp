// quorvane backtest with prizes: each strategy's cost and winnings recounted from the predictions
// the JSON lists, beside random tickets' expected return worked out from the hypergeometric odds.
#include "cli_run.h"

#include "support/cases.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using BacktestMoneyCommand = test::CliRun;

// The tiers for 3, 4 and 5 hits pay fixed sums while 6 hits pay a jackpot with no amount, so money
// and jackpot shares have to be counted apart. The tests' expected figures rest on the cost of 2
// and on these sums.
const std::vector<std::string> kRun = {"backtest",
                                       "--window",
                                       "20",
                                       "--targets",
                                       "15",
                                       "--best",
                                       "3",
                                       "--cost",
                                       "2",
                                       "--prize",
                                       "3=10,4=100,5=2500,6=jackpot",
                                       "--quiet"};

// Appends to a copy, so kRun serves both the JSON and the text run.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// One ticket of 6 of 49: 3 hits on C(6,3) C(43,3) = 246,820 of the C(49,6) = 13,983,816 drawings.
constexpr double kOneTicketReturn =
    10.0 * 246820 / 13983816 + 100.0 * 15 * 903 / 13983816 + 2500.0 * 6 * 43 / 13983816;

TEST_F(BacktestMoneyCommand, EachStrategyPlaysItsPredictionsBesideChance) {
    const std::string history = Write("h.csv", test::ReadTestData("import/lotto649-history.csv"));
    ASSERT_EQ(Run(With(kRun, {"--json", history})), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    const auto& money = doc["money"];
    // The expected sum adds three paying tiers: 13,545 drawings give 4 hits and 258 give 5, beside
    // the 246,820 with 3. The jackpot is not in it.
    EXPECT_NEAR(money["oneTicketExpectedReturn"].get<double>(), kOneTicketReturn, 1e-9);
    // One drawing in 13,983,816 matches all six numbers. The tolerance is far below that value of
    // about 7e-8, so a zero would not pass.
    EXPECT_NEAR(money["oneTicketExpectedJackpotShares"].get<double>(), 1.0 / 13983816, 1e-15);
    // The top-rated method: its one prediction of each target, played as one ticket.
    double won = 0;
    int tickets = 0;
    // Picks the rank 1 prediction of each target and passes over the other ranks and strategies.
    // The size test keeps to predictions that are one ticket; more than 6 numbers would be played
    // as a full system of several.
    for (const auto& t : doc["targets"])
        for (const auto& p : t["predictions"])
            if (p["strategy"] == "rank" && p["rank"] == 1 && p["size"] == 6) {
                ++tickets;
                const int hits = p["hits"];
                // Six hits add nothing here, because the jackpot has no sum to add to the
                // winnings.
                won += hits == 3 ? 10 : hits == 4 ? 100 : hits == 5 ? 2500 : 0;
            }
    const auto& top = money["strategies"][0];
    EXPECT_EQ(top["name"], "the top-rated method");
    EXPECT_EQ(top["tickets"], tickets);
    // Compared exactly: costs and prizes are whole numbers, which a double holds without rounding.
    EXPECT_EQ(top["cost"], 2.0 * tickets);
    EXPECT_EQ(top["won"], won);
    // Expected returns add up ticket by ticket, however the tickets overlap, so the chance figure
    // is the one-ticket value times the count.
    EXPECT_NEAR(top["chanceWon"].get<double>(), tickets * kOneTicketReturn, 1e-9);
    // The price must follow the ticket count for every strategy, including any that plays several
    // tickets on a target.
    for (const auto& s : money["strategies"])
        EXPECT_EQ(s["cost"], 2.0 * s["tickets"].get<double>()) << s["name"];

    ASSERT_EQ(Run(With(kRun, {history})), 0) << err;
    EXPECT_NE(
        out.find("\nMoney: each prediction played on its target, one ticket of 6 numbers, or the full system "
                 "of its numbers when it names more, at 2.00 a ticket\n"),
        std::string::npos)
        << out;
    // The three tiers return 4,467,700 / 13,983,816 = 0.3195 a ticket, and 0.3195 / 2 = 15.97 % of
    // the cost. A change of cost or prizes in kRun moves this figure.
    EXPECT_NE(
        out.find("expected return whatever numbers it holds, here 15.97 % of its cost, plus jackpot shares;"),
        std::string::npos)
        << out;
}

TEST_F(BacktestMoneyCommand, RefusesMoneyItCannotCount) {
    const std::string history = Write("h.csv", test::ReadTestData("import/lotto649-history.csv"));
    const std::string digits = Write("d.csv", test::ReadTestData("import/digits.csv"));
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Faulty or incomplete options end with code 2. The last row has well-formed options, but its
    // history is of a digit game, so it ends with code 1.
    const Case cases[] = {
        {{"--cost", "2", history}, 2, "--cost needs the prize tiers"},
        {{"--prize", "3=x", history}, 2, "--prize \"3=x\": the amount is no sum of money"},
        {{"--prize", "5+1=10", history}, 2, "give the tiers without a pool"},
        {{"--prize", "3=1", "--window", "5", digits}, 1, "the prizes are counted for lotto games"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        EXPECT_EQ(Run(With({"backtest", "--quiet"}, c.args)), c.code) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    });
}

} // namespace
} // namespace qv
