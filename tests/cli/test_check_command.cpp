// quorvane check: hits of tickets on drawings, and the guarantee of a wheel checked exactly.
#include "cli_run.h"
#include "wheeling/wheel_search.h"

#include "support/cases.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using CheckCommand = test::CliRun;

// 4-if-6 on 10 numbers: the generator's three tickets hold it; without the last one a drawing of
// 6 of the 10 (1 2 3 7 8 9) shares only 3 with each remaining ticket.
const std::string kHolds = "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n"
                           "1:   5  6  7  8  9 10\r\n2:   1  2  3  4  5  6\r\n3:   2  3  4  8  9 10\r\n"
                           "\r\nTotal 210 combinations checked\r\n";
// The heading and the closing total are those of kHolds, so only the tickets themselves can show
// that the guarantee is lost.
const std::string kFails = "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n"
                           "1:   5  6  7  8  9 10\r\n2:   1  2  3  4  5  6\r\n"
                           "\r\nTotal 210 combinations checked\r\n";

// The drawings are chosen for their hits: the second shares 4, 1 and 3 numbers with the tickets of
// kHolds. Its 30 is also the largest number in the file, matching the range of 1 to 30 in the
// expected report.
constexpr const char* kWorking = "1/3/26 1 2 3 4 5 6\r\n1/6/26 5 8 9 10 20 30\r\n";

TEST_F(CheckCommand, AWheelThatHoldsAndOneThatFails) {
    Write("holds.lot", kHolds);
    Write("fails.lot", kFails);
    Write("LOTTO.TXT", kWorking);
    EXPECT_EQ(Run({"check", At("holds.lot"), "--working", At("LOTTO.TXT")}), 0) << err;
    // The whole report is compared, so any change of wording or spacing fails here. The counts add
    // up: 135 + 72 + 3 = 210 = C(10,6), with one drawing of 6 hits for each of the three tickets.
    // All 6 drawn numbers fall among the ten in 210 of C(30,6) = 593,775 drawings, or 0.0354 %.
    // Without --all only the later of the two drawings is listed.
    EXPECT_EQ(out,
              "Wheel of 10 numbers, 3 tickets of 6: guarantee 4 if 6 of the 10 numbers are drawn holds "
              "(all 210 drawings checked)\n"
              "Best ticket's hits over the 210 drawings of 6 of the 10 numbers:\n"
              "  4 hits  64.3 %  (135 drawings)\n"
              "  5 hits  34.3 %  (72 drawings)\n"
              "  6 hits  1.4 %  (3 drawings)\n"
              "A drawing of 6 from 1 to 30 puts at least 4 of its numbers among the 10 wheeled ones in 7.6 % "
              "of drawings, all 6 in 0.0354 %\n"
              "\n"
              "Drawing 1/6/26:   5  8  9 10 20 30\n"
              "1:   5  6  7  8  9 10   4 hits\n"
              "2:   1  2  3  4  5  6   1 hit\n"
              "3:   2  3  4  8  9 10   3 hits\n"
              "Tickets by hits: 6: 0, 5: 0, 4: 1, 3: 1, 2: 0, 1: 1, 0: 0\n");
    EXPECT_EQ(err, "");

    // A failed guarantee ends with code 1 like a bad file, but the report is still printed in full
    // and standard error only adds the verdict.
    EXPECT_EQ(Run({"check", At("fails.lot"), "--range", "49"}), 1);
    EXPECT_EQ(out.substr(0, out.find('\n')),
              "Wheel of 10 numbers, 2 tickets of 6: guarantee 4 if 6 of the 10 "
              "numbers are drawn FAILS: no ticket hits 4 of 1 2 3 7 8 9");
    // The 16 drawings hold neither 5 nor 6, the numbers both tickets share: three of 1 to 4 with
    // three of 7 to 10, so 4 * 4 choices that give each ticket just 3.
    EXPECT_NE(out.find("  3 hits  7.6 %  (16 drawings)\n"), std::string::npos) << out;
    EXPECT_EQ(err, "quorvane check: the guarantee of 4 fails\n");
}

TEST_F(CheckCommand, TheWorkedExampleOfEighteenNumbers) {
    Write("18.lot", "   Wheel 18 numbers to pick 6, guarantee 4\r\n\r\n");
    // The program's own 18-number wheel, through the same search the wheeling menu runs.
    WheelSettings settings;
    // Slots count from 1, and each holds its own number, so the wheel is made of the numbers 1 to
    // 18 themselves.
    for (int k = 1; k <= 18; ++k) settings.wheelNumbers[k] = static_cast<std::uint8_t>(k);
    Write("18.lot",
          WheelReportText(18, 6, 4, WheelSearch(18, 6, 4, WheelDigits(settings), nullptr, nullptr)));
    ASSERT_EQ(Run({"check", At("18.lot"), "--range", "49", "--json"}), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    const auto& wheel = doc["wheel"];
    EXPECT_TRUE(wheel["holds"].get<bool>());
    // C(18,6), so every drawing of 6 of the 18 was tried and none was sampled.
    EXPECT_EQ(wheel["drawingsChecked"], 18564);
    // bestHits is indexed by the hits themselves. The three percentages make up 100, each within
    // rounding.
    EXPECT_NEAR(wheel["bestHits"][4]["drawingsPercent"].get<double>(), 83.5, 0.05);
    EXPECT_NEAR(wheel["bestHits"][5]["drawingsPercent"].get<double>(), 16.3, 0.05);
    EXPECT_NEAR(wheel["bestHits"][6]["drawingsPercent"].get<double>(), 0.2, 0.05);
    // No drawing may leave the best ticket at 3 hits, which is the guarantee of 4 seen from the
    // other side.
    EXPECT_EQ(wheel["bestHits"][3]["drawings"], 0);
    // 18 of 49 hold all 6 drawn numbers in C(18,6)/C(49,6) of the drawings.
    EXPECT_NEAR(wheel["chance"]["allDrawn"].get<double>(), 18564.0 / 13983816.0, 1e-12);
    // Neither --working nor --draw was given, so the list is present but empty.
    EXPECT_TRUE(doc["drawings"].empty());
}

TEST_F(CheckCommand, APlainListAgainstEveryDrawing) {
    // The list mixes a comment, spaces, commas and a blank line, and still has to yield three
    // tickets in this order.
    Write("tickets.txt", "# my tickets\n1 2 3 4 5 6\n5, 8, 9, 10, 11, 12\n\n20 30 1 2 40 41\n");
    Write("LOTTO.TXT", kWorking);
    ASSERT_EQ(Run({"check", At("tickets.txt"), "--working", At("LOTTO.TXT"), "--all", "--json"}), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    // A plain list has no heading and so no guarantee to check, which leaves the wheel part out
    // altogether.
    EXPECT_FALSE(doc.contains("wheel"));
    ASSERT_EQ(doc["drawings"].size(), 2u);
    EXPECT_EQ(doc["drawings"][0]["date"], "1/3/26");
    // One entry a ticket, in the order of the list: the first ticket is the drawing itself, the
    // second shares only 5, the third 1 and 2.
    EXPECT_EQ(doc["drawings"][0]["hits"], (std::vector<int>{6, 1, 2}));
    EXPECT_EQ(doc["drawings"][1]["hits"], (std::vector<int>{1, 4, 2}));
    std::vector<int> byHits;
    for (const auto& level : doc["drawings"][1]["ticketsByHits"]) {
        // The levels must run upwards from 0 without a gap; the size before the push is the level
        // expected next.
        EXPECT_EQ(level["hits"], static_cast<int>(byHits.size()));
        byHits.push_back(level["tickets"]);
    }
    // From the hits 1, 4 and 2 above: one ticket each at levels 1, 2 and 4, and none at the
    // others.
    EXPECT_EQ(byHits, (std::vector<int>{0, 1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(doc["drawings"][0]["isoDate"], "2026-01-03");
    EXPECT_EQ(doc["schema"], 1);
    // The same list checked as a wheel over the 15 numbers on it: every drawing of 6 of them
    // shares 2 with some ticket (the fewest, 180 drawings, no more than 2), so 3 fails.
    EXPECT_EQ(Run({"check", At("tickets.txt"), "--guarantee", "2", "--draw", "1 2 3 40 41 42"}), 0) << err;
    EXPECT_NE(
        out.find("Wheel of 15 numbers, 3 tickets of 6: guarantee 2 if 6 of the 15 numbers are drawn holds"),
        std::string::npos)
        << out;
    // 180 of the C(15,6) = 5005 drawings make 3.6 %.
    EXPECT_NE(out.find("  2 hits  3.6 %  (180 drawings)\n"), std::string::npos) << out;
    // The same tickets and drawing with a guarantee one higher: the code turns to 1, yet the typed
    // drawing is still reported after the failed wheel.
    EXPECT_EQ(Run({"check", At("tickets.txt"), "--guarantee", "3", "--draw", "1 2 3 40 41 42"}), 1);
    EXPECT_NE(out.find("guarantee 3 if 6 of the 15 numbers are drawn FAILS"), std::string::npos) << out;
    // A typed drawing has no date, so the colon follows the word directly.
    EXPECT_NE(out.find("Drawing:   1  2  3 40 41 42\n"), std::string::npos) << out;
}

TEST_F(CheckCommand, BadInputNamesTheFaultAndPrintsNothing) {
    Write("holds.lot", kHolds);
    Write("bad.txt", "1 2 3 4 5 6\n1 2 x 4 5 6\n");
    Write("badwheel.lot",
          "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n1:   1  2  3  4  5  6\r\n2:   1  2  3\r\n");
    // Each ticket is well formed alone; together they hold 1 to 7, one number more than the
    // heading wheels.
    Write("eleven.lot",
          "   Wheel 6 numbers to pick 6, guarantee 4\r\n\r\n1:   1  2  3  4  5  6\r\n2: 1 2 3 4 5 7\r\n");
    Write("BAD.TXT", "1/3/26 1 2 3 4 5 6\r\n1/6/26 5 8 9\r\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Faults in a file end with code 1 and name the file, with the line where one is at fault;
    // faults in the options end with code 2.
    const Case cases[] = {
        {{At("none.lot"), "--draw", "1 2 3"},
         1,
         "quorvane check: cannot read " + At("none.lot") + ": no such file\n"},
        {{At("bad.txt"), "--draw", "1 2 3"},
         1,
         "quorvane check: " + At("bad.txt") + ": line 2: \"x\" is not a number of 0 to 99\n"},
        {{At("badwheel.lot")},
         1,
         "quorvane check: " + At("badwheel.lot") + ": line 4: a ticket of 3 numbers in a wheel of 6 picks\n"},
        {{At("eleven.lot")},
         1,
         "quorvane check: " + At("eleven.lot") +
             ": the tickets hold 7 different numbers, the heading wheels 6\n"},
        {{At("holds.lot"), "--working", At("BAD.TXT")},
         1,
         "quorvane check: " + At("BAD.TXT") + ": line 2 is not a drawing of this file"},
        {{At("holds.lot"), "--working", At("NONE.TXT")},
         1,
         "quorvane check: cannot read " + At("NONE.TXT") + ": no such file\n"},
        {{At("holds.lot"), "--working", At("BAD.TXT"), "--draw", "1 2 3"},
         2,
         "quorvane check: --working and --draw exclude each other; try 'quorvane check --help'\n"},
        {{At("holds.lot"), "--all"},
         2,
         "quorvane check: --all needs --working FILE; try 'quorvane check --help'\n"},
        {{At("holds.lot"), "--draw", "1 2 x"}, 2, "quorvane check: --draw \"1 2 x\": give the drawn numbers"},
        {{At("bad.txt")}, 1, "line 2"},
        {{At("holds.lot"), "--range", "100"}, 2, "--range"},
        {{}, 2, "TICKETS"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"check"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), c.code) << c.message;
        // Nothing may be printed before the fault is found, even when the tickets are good and
        // only the working file is bad.
        EXPECT_EQ(out, "") << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(Files().size(), 5u); // nothing written beside the fixtures
}

// A lotto never draws a number twice and a ticket of one never holds it twice; a digit game
// does both, told by its working file or, without one, by a digit 0 (written 0 or 10).
TEST_F(CheckCommand, RepeatsAreRefusedInALottoAndKeptInADigitGame) {
    const std::string tickets = Write("tickets.txt", "1 2 3 4 5 6\n");
    const std::string twice = Write("twice.txt", "1 2 3 4 5 6\n1 2 3 4 5 5\n");
    // One number over the largest ticket of 18, with no repeats that could be refused first.
    const std::string wide = Write("wide.txt", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n");
    const std::string lotto = Write("LOTTO.TXT", kWorking);
    // Has both signs of a digit game: a 10 beside single digits in the second drawing, and a 5
    // drawn twice in the third.
    const std::string daily = Write("DAILY3.TXT", "5/1/25 7 9 4\r\n5/2/25 7 10 1\r\n5/3/25 2 5 5\r\n");
    const std::string digits = Write("digits.txt", "2 5 5\n3 3 10\n");
    struct Case {
        std::string name;
        std::vector<std::string> args;
        int code;
        std::string output; // the error line, or a line of the output when the code is 0
    };
    // The same ticket fault is tried with a typed drawing and with a lotto file, since either way
    // the game is a lotto. The two digit rows pass with repeats: one is told by its working file,
    // the other by the 10 among its numbers. The typed 3 10 3 also hits all of 3 3 10, so the
    // order does not matter.
    const std::vector<Case> cases = {
        {"empty drawing",
         {tickets, "--draw", ""},
         2,
         "quorvane check: --draw \"\": no numbers; give the drawn numbers, such as \"3 8 17 22 31 49\"; try "
         "'quorvane check --help'\n"},
        {"drawing repeats",
         {tickets, "--draw", "1 1 1 1 1 1"},
         2,
         "quorvane check: --draw \"1 1 1 1 1 1\": number 1 twice, which a lotto never draws (for a "
         "digit game, check against its working file with --working); try 'quorvane check --help'\n"},
        {"ticket repeats",
         {twice, "--draw", "1 2 3 4 5 6"},
         1,
         "quorvane check: " + twice + ": line 2: number 5 twice on one ticket\n"},
        {"ticket repeats in a lotto file",
         {twice, "--working", lotto},
         1,
         "quorvane check: " + twice + ": line 2: number 5 twice on one ticket\n"},
        {"ticket of 19",
         {wide, "--draw", "1 2 3 4 5 6"},
         1,
         "quorvane check: " + wide +
             ": line 1: more than 18 numbers on the ticket (a wheel has at most 18)\n"},
        {"digit game file", {digits, "--working", daily}, 0, "1:   2  5  5   3 hits\n"},
        {"typed digits", {digits, "--draw", "3 10 3"}, 0, "2:   3  3 10   3 hits\n"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "check");
        EXPECT_EQ(Run(args), c.code);
        // A successful row looks for one line in the report, while a refused row must match the
        // error in full, so no second message can slip in.
        if (c.code == 0) {
            EXPECT_NE(out.find(c.output), std::string::npos) << out << err;
        } else {
            EXPECT_EQ(out, "");
            EXPECT_EQ(err, c.output);
        }
    });
}

TEST_F(CheckCommand, AWheelFaultFromStandardInputNamesItsLine) {
    EXPECT_EQ(Run({"check", "-", "--guarantee", "3"}, "1 2 3 4\n\n5 6 7 5\n"), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "quorvane check: standard input: line 3: number 5 twice on one ticket\n");
}

TEST_F(CheckCommand, ReadsTheWheelFromStandardInput) {
    // A dash takes the wheel with its heading from standard input. The drawing equals the first
    // ticket, so that line must show 6 hits.
    EXPECT_EQ(Run({"check", "-", "--draw", "5 6 7 8 9 10"}, kHolds), 0) << err;
    EXPECT_NE(out.find("1:   5  6  7  8  9 10   6 hits\n"), std::string::npos) << out;
}

// Every drawing of `drawn` from 1..range against the tickets: those whose best ticket hits at
// least h, for h = 1..drawn.
std::vector<std::uint64_t> BestAtLeastOverGame(const std::vector<std::vector<int>>& tickets, int range,
                                               int drawn) {
    // Index h holds the count for h, so there is one entry more than numbers drawn, and entry 0
    // stays 0.
    std::vector<std::uint64_t> atLeast(static_cast<std::size_t>(drawn) + 1, 0);
    // Each value of d is one set of numbers, with bit v - 1 standing for number v. The range must
    // stay below 32 for the shift to be valid, and each step up doubles the work; 20 numbers make
    // 1,048,576 sets.
    for (std::uint32_t d = 0; d < (std::uint32_t{1} << range); ++d) {
        // Keeps only sets of the right size, which for 5 of 20 leaves 15,504.
        if (std::popcount(d) != drawn) continue;
        int best = 0;
        for (const auto& t : tickets) {
            int hits = 0;
            for (int v : t) hits += (d >> (v - 1)) & 1;
            best = std::max(best, hits);
        }
        // The counts are cumulative: a best ticket with 3 hits adds to levels 1, 2 and 3. As long
        // as no ticket repeats a number, best cannot exceed `drawn` and the index stays in range.
        for (int h = 1; h <= best; ++h) ++atLeast[static_cast<std::size_t>(h)];
    }
    return atLeast;
}

TEST_F(CheckCommand, CoverOverTheWholeGameAsEveryDrawingCountsIt) {
    Write("holds.lot", kHolds);
    // The game draws 5 numbers although the tickets hold 6, so the cover has to take its size from
    // the game and not from the wheel.
    ASSERT_EQ(Run({"check", At("holds.lot"), "--cover", "--game", "5/20", "--json"}), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    const auto& cover = doc["cover"];
    EXPECT_EQ(cover["drawings"], 15504);
    EXPECT_EQ(cover["wheeledNumbers"], 10);
    // The tickets of kHolds written out again; the two must be changed together. The brute-force
    // count over them is independent of the program's own.
    const std::vector<std::vector<int>> tickets{{5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 8, 9, 10}};
    const std::vector<std::uint64_t> expected = BestAtLeastOverGame(tickets, 20, 5);
    ASSERT_EQ(cover["hits"].size(), 5u);
    for (int h = 1; h <= 5; ++h) {
        // The JSON starts at 1 hit, so level h is at index h - 1.
        const auto& level = cover["hits"][static_cast<std::size_t>(h - 1)];
        EXPECT_EQ(level["atLeast"], h);
        EXPECT_EQ(level["drawings"].get<std::uint64_t>(), expected[static_cast<std::size_t>(h)]) << h;
    }
    // The text: the best ticket and one ticket alone, as fractions and percentages.
    ASSERT_EQ(Run({"check", At("holds.lot"), "--cover", "--game", "6/49"}), 0) << err;
    EXPECT_NE(out.find("Cover over all 13983816 drawings of 6 from 1 to 49: the best of the 3 tickets on 10 "
                       "numbers, beside one ticket of 6 alone\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  3 hits or more:  "), std::string::npos) << out;
    // One ticket's share of 3 hits or more is 246,820 + 13,545 + 258 + 1 = 260,624 drawings.
    EXPECT_NE(out.find("one ticket: 260624 / 13983816 = 1.86 %\n"), std::string::npos) << out;
    // A plain list needs no guarantee for its cover.
    Write("list.txt", "1 2 3 4 5\n6 7 8 9 10\n");
    ASSERT_EQ(Run({"check", At("list.txt"), "--cover", "--game", "5/20", "--json"}), 0) << err;
    // Index 4 is the level of all 5 hits, which only the two drawings equal to a ticket reach.
    EXPECT_EQ(nlohmann::json::parse(out)["cover"]["hits"][4]["drawings"], 2);
}

TEST_F(CheckCommand, CoverOfADigitGameSaysItIsForLottoGamesAndBadGamesAreRefused) {
    Write("holds.lot", kHolds);
    // The repeated 1 in the first drawing marks the file as one of a digit game.
    Write("DAILY3.TXT", "1/3/26 1 1 2\r\n1/4/26 3 10 3\r\n");
    // The cover is left out with an explanation, not refused, so the code stays 0.
    ASSERT_EQ(Run({"check", At("holds.lot"), "--cover", "--working", At("DAILY3.TXT")}), 0) << err;
    EXPECT_NE(out.find("The cover over the whole game is for lotto games"), std::string::npos) << out;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The game must be given, have both parts, draw no more numbers than exist and have no
    // negative part; each row breaks one of these.
    const Case cases[] = {{{"--cover"}, "--cover needs the game"},
                          {{"--cover", "--game", "49"}, "--game 49: give the numbers drawn and the largest"},
                          {{"--cover", "--game", "7/6"}, "--game 7/6"},
                          {{"--cover", "--game", "6/-49"}, "--game 6/-49"}};
    for (const Case& c : cases) {
        std::vector<std::string> args{"check", At("holds.lot")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 2) << c.message;
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // The game itself is well formed here, but a ticket holds a number it lacks, so the code is 1
    // and not 2.
    EXPECT_EQ(Run({"check", At("holds.lot"), "--cover", "--game", "6/9"}), 1);
    EXPECT_NE(err.find("--cover: number 10 is outside the game's 1 to 9"), std::string::npos) << err;
}

// A wheel of a kind names its condition and keys in its heading, and check verifies that kind:
// the printed wheel holds, and fails with any ticket taken away.
TEST_F(CheckCommand, AWheelOfAKindIsCheckedAsItsHeadingSays) {
    struct Case {
        std::vector<std::string> args;
        std::string words;
    };
    // The expected words must come from the heading alone, because check is given only the file.
    // The first row lowers the numbers drawn to 5, the second requires two keys among those drawn.
    const Case cases[] = {
        {{"--if", "5", "1-12"}, "guarantee 4 if 5 of the 12 numbers are drawn holds"},
        {{"--key", "3,9", "1-13"},
         "guarantee 4 if 6 of the 13 numbers are drawn with the keys 3 9 among them holds"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{
            "wheel",    "--pick", "6",         "--guarantee", "4", "--optimise=3600",
            "--rounds", "3",      "--threads", "2",           "-q"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(Run(args), 0) << err;
        // Kept because each check below replaces `out`. It is written to the file unchanged, so
        // the test also shows that check reads what wheel prints.
        const std::string wheel = out;
        Write("kind.lot", wheel);
        EXPECT_EQ(Run({"check", At("kind.lot")}), 0) << out << err;
        EXPECT_NE(out.find(c.words), std::string::npos) << out;
        // The same report without its third ticket line.
        const std::size_t third = wheel.find("\n3: ");
        // A wheel without a third ticket would leave nothing to remove, and the erase below would
        // start from an invalid position.
        ASSERT_NE(third, std::string::npos);
        std::string less = wheel;
        // Erases from the newline before the third ticket up to, but not including, the newline
        // after it, so the lines around it stay apart. The numbering then jumps from 2 to 4, and
        // the heading still claims the guarantee.
        less.erase(third, wheel.find('\n', third + 1) - third);
        Write("less.lot", less);
        EXPECT_EQ(Run({"check", At("less.lot")}), 1) << out;
        EXPECT_NE(out.find("FAILS"), std::string::npos) << out;
    }
}

} // namespace
} // namespace qv
