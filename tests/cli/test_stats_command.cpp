// quorvane stats as a user runs it: on a working file of four drawings worked by hand, on the
// real 6/49 history, as text, charts and JSON, and its refusals.
#include "cli/stats_output.h"
#include "cli_run.h"

#include "support/cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

const std::string kFour = std::string(QV_DATA_DIR) + "/stats/five_of_twenty.txt";
const std::string kHistory = std::string(QV_DATA_DIR) + "/import/lotto649-history.csv";

// A newline at the end of the text adds no empty line, so back() is the last line printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The text with each wrapped line joined to the one before it.
std::string Unwrapped(std::string text) {
    // A break followed by two spaces becomes one space. Indented table rows are joined in the same
    // way, so this suits headings and sentences but not tables. Each pass removes a newline, so
    // the loop ends.
    for (std::size_t at; (at = text.find("\n  ")) != std::string::npos;) text.replace(at, 3, " ");
    return text;
}

void ExpectWithin80Columns(const std::string& text) {
    // The size is in bytes, so colour codes and characters of several bytes would count in full.
    for (const std::string& line : Lines(text)) EXPECT_LE(line.size(), 80u) << line;
}

struct StatsCommandTest : test::CliRun {
    int Stats(std::vector<std::string> args, const std::string& input = "") {
        // The arguments are taken by value, so the added command word does not reach the caller's
        // list.
        args.insert(args.begin(), "stats");
        return Run(args, input);
    }
};

// A number is in a fair drawing with chance 5/20 = 0.25. Number 1 came 3 times in 4: three or more
// has probability 0.0508, doubled for both sides to 0.1016. Number 15 never came: 0.75 to the
// fourth is 0.3164, doubled to 0.6328. The gap columns use the same powers undoubled, 0.75 for a
// gap of 1 and 0.3164 for a gap of 4.
TEST_F(StatsCommandTest, FourDrawingsOfAWorkingFileAsWorkedByHand) {
    ASSERT_EQ(Stats({"-"}, test::ReadWholeFile(kFour)), 0) << err;
    EXPECT_EQ(err, "");
    const std::vector<std::string> lines = Lines(out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0] + lines[1],
              "Statistics of -: 4 drawings, 5 numbers from 1 to 20, 01/03/26 to 01/24/26");
    // The pair 1-2 has chance 5*4 / (20*19) = 0.0526 a drawing, so twice or more in 4 gives
    // 0.0155. Three of the five numbers from a group of ten have chance 120*45 / 15504 = 0.3483,
    // or 1.4 expected in 4 drawings. A fair sum has mean 5*21/2 = 52.5 and variance 5*21*15/12 =
    // 131.25; its root over 2, for four drawings, is 5.73.
    const char* expected[] = {
        "     1       3   0.1016    1.0000       1   0.7500    1.0000",
        "    15       0   0.6328    1.0000       4   0.3164    1.0000  never drawn",
        "   1-2         2   0.0155    1.0000",
        "         3         2       1.4    0.3483",
        "Sums of the numbers: mean 33.50, 52.50 for a fair drawing (standard error 5.73,",
        "  Too few drawings for a test: fewer than two bins expect 5 drawings or more.",
    };
    for (const char* line : expected) EXPECT_TRUE(Holds(out, line)) << line << "\nin\n" << out;
    // The mean sum lies 19 below the fair one, yet the verdict stays neutral: four drawings are
    // too few for the test of the sums.
    EXPECT_TRUE(Holds(out, "Nothing in these 4 drawings differs from a fair drawing more than chance"));
    ExpectWithin80Columns(out);
}

TEST_F(StatsCommandTest, LastSinceAndLargestChooseTheDrawingsAndTheGame) {
    struct Case {
        std::vector<std::string> args;
        std::string heading;
    };
    // The choices combine: --since 2026-01-17 leaves two drawings, and --last 5 then takes both
    // without complaint. The date may be in the file's form or as year-month-day. --largest may
    // raise the top of the range above the 20 found in the drawings.
    const Case cases[] = {
        {{"--last", "2"}, "2 drawings, 5 numbers from 1 to 20, 01/17/26 to 01/24/26"},
        {{"--since", "01/10/26"}, "3 drawings, 5 numbers from 1 to 20, 01/10/26 to 01/24/26"},
        {{"--since", "2026-01-17", "--last", "5"}, "2 drawings, 5 numbers from 1 to 20, 01/17/26 to"},
        {{"--largest", "25"}, "4 drawings, 5 numbers from 1 to 25,"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        std::vector<std::string> args = c.args;
        args.push_back(kFour);
        ASSERT_EQ(Stats(args), 0) << err;
        // The heading names the file by its path and may wrap at 80 columns, so it is joined
        // before the comparison.
        EXPECT_TRUE(Holds(Lines(Unwrapped(out))[0], c.heading)) << out;
    });
}

TEST_F(StatsCommandTest, RefusesWhatCannotBeAnswered) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Options that conflict with each other or with the kind of file end with 2. A file that
    // cannot be read, or a date that leaves no drawings, ends with 1. None of them prints part of
    // an answer.
    const Case cases[] = {
        {{"--largest", "12", kFour}, 2, "--largest 12 is below the number 20 that the drawings hold"},
        {{"--date-column", "Date", kFour}, 2, "--date-column reads a downloaded history"},
        {{"--since", "02/01/26", kFour}, 1, "no drawing on or after 2/1/26"},
        {{"--json", "--plot", kFour}, 2, "excludes"},
        {{(dir / "none.csv").string()}, 1, "cannot read"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        EXPECT_EQ(Stats(c.args), c.code);
        EXPECT_TRUE(Holds(err, c.message)) << err;
        EXPECT_EQ(out, "");
    });
}

TEST_F(StatsCommandTest, TheSumsOfTheReal649HistoryDifferFromAFairDrawing) {
    ASSERT_EQ(Stats({"--json", kHistory}), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    EXPECT_EQ(doc["schema"], 1);
    EXPECT_EQ(doc["drawings"]["count"], 3621);
    EXPECT_EQ(doc["game"]["largest"], 49);
    EXPECT_NEAR(doc["sums"]["mean"].get<double>(), 152.40, 0.005);
    EXPECT_EQ(doc["sums"]["fairMean"], 150.0);
    // The distance of the mean from 150 in standard errors. For 6 of 49 the variance of a sum is
    // 6*50*43/12 = 1075, which over 3621 drawings gives an error of about 0.545, and 2.40 / 0.545
    // is about 4.4.
    const double z = (doc["sums"]["mean"].get<double>() - 150) / doc["sums"]["standardError"].get<double>();
    EXPECT_NEAR(z, 4.4, 0.05);
    EXPECT_LT(doc["sums"]["test"]["chiSquare"]["pValue"].get<double>(), 0.05);
    // The family is looked up by name so that its place in the list does not matter; if it is
    // missing, the flag stays false and the test fails.
    bool sumsDiffer = false;
    for (const auto& f : doc["verdict"]["families"])
        if (f["name"] == "sums") sumsDiffer = f["differs"].get<bool>();
    EXPECT_TRUE(sumsDiffer);
    EXPECT_TRUE(doc["verdict"]["differs"].get<bool>());
    EXPECT_TRUE(Holds(doc["verdict"]["sentence"], "in the sums (p = ")) << doc["verdict"]["sentence"];
    // Every probability is a fraction.
    for (const auto& n : doc["frequencies"]["numbers"]) {
        EXPECT_GE(n["pValue"].get<double>(), 0);
        EXPECT_LE(n["adjustedP"].get<double>(), 1);
    }
}

TEST_F(StatsCommandTest, ChartsFitIn80ColumnsWithoutColourOffATerminal) {
    ASSERT_EQ(Stats({"--plot", "-"}, test::ReadWholeFile(kHistory)), 0) << err;
    ExpectWithin80Columns(out);
    // The output here is a string and not a terminal, so no escape byte may appear.
    EXPECT_FALSE(Holds(out, "\x1b"));
    for (const char* title :
         {"Frequencies (bars from", "Gaps (drawings since last drawn", "Sums (| the exact"})
        EXPECT_TRUE(Holds(out, title)) << title;
    int bars = 0;
    // A bar row has its first # in the fifth column, after the number. The size is tested first so
    // that short lines are not read past their end. The 49 numbers should give a bar each, and
    // bars of other charts may add to the count.
    for (const std::string& line : Lines(out)) bars += line.size() > 4 && line[4] == '#' ? 1 : 0;
    EXPECT_GE(bars, 49);
    EXPECT_TRUE(Holds(Lines(out).back(), "adjusted for the 6 families of tests."));
}

TEST(StatsCharts, ColourOnATerminalColoursTheBarsAndKeepsThe80Columns) {
    // A fixed seed gives the same drawings on each run with the same standard library.
    std::mt19937 rng(3);
    LottoHistory h{49, 6, {}};
    for (int i = 0; i < 300; ++i) {
        std::vector<int> pool(49);
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), rng);
        // The first six of a shuffled 1 to 49 are a fair drawing without repeats.
        h.drawings.emplace_back(pool.begin(), pool.begin() + 6);
    }
    const LottoFairness f = TestLotto(h);
    const StatsSource source{"-", "1/1/20", "1/1/26"};
    const std::string coloured = LottoStatsPlot(source, f, true);
    EXPECT_TRUE(Holds(coloured, "\x1b[32m#")) << coloured;
    EXPECT_TRUE(Holds(coloured, "\x1b[0m"));
    // Without its colour codes, the chart is the plain one.
    std::string stripped = coloured;
    // Red, green and reset are the codes taken out. Another code, or a bar whose length changed
    // because the codes were counted as columns, would make the comparison with the plain chart
    // fail.
    for (const char* code : {"\x1b[31m", "\x1b[32m", "\x1b[0m"})
        for (std::size_t at; (at = stripped.find(code)) != std::string::npos;)
            stripped.erase(at, std::strlen(code));
    EXPECT_EQ(stripped, LottoStatsPlot(source, f, false));
}

TEST_F(StatsCommandTest, TextAndHelpFitIn80Columns) {
    ASSERT_EQ(Stats({"-"}, test::ReadWholeFile(kHistory)), 0) << err;
    ExpectWithin80Columns(out);
    ASSERT_EQ(Stats({"--help"}), 0);
    ExpectWithin80Columns(out);
    EXPECT_TRUE(Holds(out, "quorvane stats --json"));
}

TEST_F(StatsCommandTest, JsonIsValidWhateverBytesTheFileHolds) {
    // Neither 0xff nor 0xfe can occur in UTF-8, which JSON text needs. In the output each becomes
    // U+FFFD, the bytes ef bf bd. The unreadable date does not cost the drawing its place: its
    // text is still reported as the first.
    const std::string name = Write("odd\xff.txt", "\xfe/3/26 1 2 3 4 5\n01/10/26 1 2 6 7 8\n");
    ASSERT_EQ(Stats({"--json", name}), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    EXPECT_EQ(doc["drawings"]["first"], "\xef\xbf\xbd/3/26");
    EXPECT_TRUE(Holds(doc["source"], "odd\xef\xbf\xbd.txt"));
}

TEST_F(StatsCommandTest, ADigitGameCountsEachPositionAndTheRepeats) {
    // A working file writes the digit 0 as 10.
    const std::string name = Write("D3.TXT", "5/1/25 7 10 1\n5/2/25 7 7 7\n5/3/25 2 5 5\n5/4/25 10 10 3\n");
    ASSERT_EQ(Stats({"--json", name}), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    EXPECT_EQ(doc["game"]["kind"], "positional");
    EXPECT_EQ(doc["game"]["values"], 10);
    EXPECT_EQ(doc["game"]["firstValue"], 0);
    // The four rows read 701, 777, 255 and 003. Digit 0 comes three times in all, and 7 twice in
    // the first position. 255 and 003 have exactly two alike, 777 has three. Values start at 0, so
    // the index into the counts is the digit itself.
    EXPECT_EQ(doc["frequencies"]["overall"]["counts"][0], 3);
    EXPECT_EQ(doc["frequencies"]["positions"][0]["counts"][7], 2);
    EXPECT_EQ(doc["repeats"][0]["name"], "exactly two alike");
    EXPECT_EQ(doc["repeats"][0]["count"], 2);
    EXPECT_EQ(doc["repeats"][1]["count"], 1);
    ASSERT_EQ(Stats({name}), 0) << err;
    EXPECT_TRUE(Holds(Unwrapped(out), "3 positions, each 0 to 9 with repeats")) << out;
    ExpectWithin80Columns(out);
}

} // namespace
} // namespace qv
