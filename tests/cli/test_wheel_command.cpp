// quorvane wheel: the generator's wheel.lot byte for byte, its refusals, the fill from a method,
// and --optimise on small wheels whose smallest size is known.
#include "analysis/hit_count.h"
#include "analysis/methods.h"
#include "cli_run.h"
#include "results/results_format.h"
#include "wheeling/ticket_file.h"
#include "wheeling/wheel_check.h"
#include "wheeling/wheel_optimiser.h"
#include "wheeling/wheel_search.h"

#include "support/files.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <numeric>

namespace qv {
namespace {

using WheelCommand = test::CliRun;

// What the wheeling menu writes into wheel.lot for these numbers, through the same search.
std::string GeneratorFile(const std::vector<int>& numbers, int p, int g) {
    WheelSettings settings;
    // The slots of wheelNumbers count from 1, so numbers[0] goes to slot 1 and the order of the
    // list is kept.
    for (std::size_t k = 0; k < numbers.size(); ++k)
        settings.wheelNumbers[static_cast<long>(k + 1)] = static_cast<std::uint8_t>(numbers[k]);
    // The count returned here, not numbers.size(), goes into both the search and the report
    // heading.
    const int n = CompactWheelNumbers(settings);
    return WheelReportText(n, p, g, WheelSearch(n, p, g, WheelDigits(settings), nullptr, nullptr));
}

// Both ends are included: Range(1, 12) gives twelve values. `to` may be as low as from - 1, which
// gives an empty list; anything lower makes the size negative, and the cast turns it into a huge
// one.
std::vector<int> Range(int from, int to) {
    std::vector<int> r(static_cast<std::size_t>(to - from + 1));
    std::iota(r.begin(), r.end(), from);
    return r;
}

// The first wheel is held against literal text, which ties the command to a fixed result. The
// table further down compares with GeneratorFile instead, so it shows that the command and the
// direct library calls agree.
TEST_F(WheelCommand, TheWheelFileOfTheProgram) {
    // The wheel.lot of 1..10, 6 picks, guarantee 4, as the wheeling menu writes it.
    const std::string file = "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n"
                             "1:   5  6  7  8  9 10\r\n2:   1  2  3  4  5  6\r\n3:   2  3  4  8  9 10\r\n"
                             "\r\nTotal 210 combinations checked\r\n";
    EXPECT_EQ(Run({"wheel", "--pick", "6", "--guarantee", "4", "--crlf", "1-10"}), 0) << err;
    EXPECT_EQ(out, file);
    EXPECT_EQ(err, "");
    // Without --crlf, the lines of the file with LF line ends.
    EXPECT_EQ(Run({"wheel", "--pick", "6", "--guarantee", "4", "1-10"}), 0) << err;
    // Each Run replaces `out`, so this compares the second run's text alone.
    EXPECT_EQ(out, test::LfLines(file));
    struct Case {
        std::vector<std::string> numbers;
        std::vector<int> list;
        int p, g;
    };
    const Case cases[] = {
        {{"1-12"}, Range(1, 12), 6, 4}, // built-in table A, then one more
        {{"1-14"}, Range(1, 14), 6, 5}, // table C on 12 positions, the rest searched
        {{"1-5"}, Range(1, 5), 3, 3},   // full wheel: no total line
        {{"49", "3,17", "22-25", "8"}, {49, 3, 17, 22, 23, 24, 25, 8}, 5, 3}, // list order kept
        {{"1-18"}, Range(1, 18), 9, 8},
    };
    for (const Case& c : cases) {
        // --crlf is passed because the text of GeneratorFile is compared as it comes; without the
        // option the command ends its lines with LF.
        std::vector<std::string> args{"wheel",       "--crlf",           "--pick", std::to_string(c.p),
                                      "--guarantee", std::to_string(c.g)};
        args.insert(args.end(), c.numbers.begin(), c.numbers.end());
        EXPECT_EQ(Run(args), 0) << err;
        EXPECT_EQ(out, GeneratorFile(c.list, c.p, c.g)) << c.p << " " << c.g;
    }
}

TEST_F(WheelCommand, RefusalsAndBadUsage) {
    struct Case {
        std::vector<std::string> args;
        int code;
        // Looked for as a part of the error text, so a row may give the whole message or just the
        // option it must name.
        std::string message;
    };
    // The first two rows expect 1: their arguments are well formed but make no wheel together,
    // with 6 numbers for 6 picks, or guarantee 6 above 5 picks. The rows after them expect 2, for
    // arguments the command line does not accept.
    const Case cases[] = {
        {{"--pick", "6", "--guarantee", "5", "1-6"},
         1,
         "quorvane wheel: Error in Parameters! Please add more Numbers or decrease Picks (6 numbers, 6 "
         "picks, "
         "guarantee 5)\n"},
        {{"--pick", "5", "--guarantee", "6", "1-8"},
         1,
         "quorvane wheel: Error in Parameters! Please decrease Gurantee (8 numbers, 5 picks, guarantee 6)\n"},
        {{"--pick", "6", "--guarantee", "4", "1-19"},
         2,
         "quorvane wheel: 19 numbers given: a wheel takes at most 18; try 'quorvane wheel --help'\n"},
        {{"--pick", "6", "--guarantee", "4", "1-9", "4"},
         2,
         "quorvane wheel: number 4 is given twice; try 'quorvane wheel --help'\n"},
        {{"--pick", "6", "--guarantee", "4", "1-9", "x7"},
         2,
         "quorvane wheel: \"x7\" is not a number or a range such as 1-18; try 'quorvane wheel --help'\n"},
        {{"--pick", "6", "--guarantee", "4", "0-9"},
         2,
         "quorvane wheel: \"0-9\": numbers run from 1 to 99, ranges upward; try 'quorvane wheel --help'\n"},
        {{"--pick", "6", "--guarantee", "4", "9-1"},
         2,
         "quorvane wheel: \"9-1\": numbers run from 1 to 99, ranges upward; try 'quorvane wheel --help'\n"},
        {{"--guarantee", "4", "1-9"}, 2, "quorvane wheel: --pick is needed"},
        {{"--pick", "1", "--guarantee", "1", "1-9"}, 2, "--pick"},
        {{"--pick", "6", "1-9"}, 2, "--guarantee"},
        {{"--pick", "6", "--guarantee", "4", "--optimise=0", "1-12"},
         2,
         "quorvane wheel: --optimise=0: give the seconds"},
        {{"--pick", "6", "--guarantee", "4", "--from-method", "A5", "1-12"},
         2,
         "--from-method needs --working"},
        {{"--pick", "6", "--guarantee", "4", "--working", "X.TXT", "1-12"},
         2,
         "--working is read only for --from-method"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"wheel"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), c.code) << c.message;
        // A refusal must leave standard output empty, so that output sent to a file never holds
        // part of a wheel.
        EXPECT_EQ(out, "") << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(WheelCommand, JsonHoldsTheSameTickets) {
    ASSERT_EQ(Run({"wheel", "--pick", "6", "--guarantee", "4", "--json", "1-12"}), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    // The expected tickets are read back from the text report, so the JSON is held against what
    // the wheel file would say.
    const TicketFile file = ReadTicketFile(GeneratorFile(Range(1, 12), 6, 4));
    EXPECT_EQ(doc["tickets"].get<std::vector<std::vector<int>>>(), file.tickets);
    EXPECT_EQ(doc["numbers"].get<std::vector<int>>(), Range(1, 12));
    EXPECT_EQ(doc["picks"], 6);
    EXPECT_EQ(doc["guarantee"], 4);
    // 924 is 12 choose 6, the sets of as many numbers as there are picks; 12 choose 4, by the
    // guarantee, would be 495. The wheel of 1-10 cannot show the difference, since 10 choose 6 and
    // 10 choose 4 are both 210.
    EXPECT_EQ(doc["combinationsChecked"], 924);
}

// The test works out the expected numbers itself: it runs the method on the latest drawings,
// removes repeats, drops the empty entries and wheels what is left. The command must reach the
// same file from the method's name alone.
TEST_F(WheelCommand, FromMethodFillsAsTheParametersWindow) {
    const std::string working = std::string(QV_DATA_DIR) + "/lotto649_recent40.txt";
    DrawTable draws;
    ASSERT_EQ(ParseResultsText(test::ReadTestData("lotto649_recent40.txt"), draws), LoadOutcome::Loaded);
    int wheeled = 0;
    for (const char* name : {"A5", "c12", "G3"}) {
        // The letter is raised to a capital and the rest read as the depth, so "c12" becomes C at
        // depth 12; the command gets the name as written and must accept the small letter too.
        const MethodId method{static_cast<char>(std::toupper(name[0])), std::atoi(name + 1)};
        MethodOutput output;
        // The start is chosen so that the method's drawings end with the last one. With 40
        // drawings and depth 5 it is 36, so drawings 36 to 40 are used and the forecast is for the
        // 41st.
        RunMethod(draws, 12, method, draws.drawCount + 1 - method.depth, output);
        // Repeats must go before the list is built, because the size test below needs the count of
        // different numbers.
        RemoveRepeats(12, output);
        std::vector<int> numbers;
        // Entries count from 1, and a value of 0 or less means no number, so the list can end up
        // shorter than 12.
        for (int i = 1; i <= 12; ++i)
            if (output.entries[i] > 0) numbers.push_back(output.entries[i]);
        // --pick is left out, so the picks must come from the results file. The 12 after --numbers
        // has to match the 12 given to RunMethod and RemoveRepeats above.
        const int code = Run({"wheel", "--guarantee", "3", "--from-method", name, "--working", working,
                              "--numbers", "12", "--crlf"});
        // A wheel needs more numbers than picks. A method that names six or fewer is refused with
        // 1, like the 6 numbers for 6 picks among the refusals above.
        if (numbers.size() <= 6) {
            EXPECT_EQ(code, 1) << name;
            continue;
        }
        EXPECT_EQ(code, 0) << name << err;
        EXPECT_EQ(out, GeneratorFile(numbers, 6, 3)) << name; // the file's 6 picks
        ++wheeled;
    }
    // Without this the test would pass even if each method took the refusal branch and no wheel
    // was ever compared.
    EXPECT_GT(wheeled, 0);
    // A41 is a well-formed name but needs one drawing more than the file's 40. J5 fails on its
    // letter. Both count as bad usage and give 2, while the results file that does not exist gives
    // 1.
    EXPECT_EQ(Run({"wheel", "--guarantee", "3", "--from-method", "A41", "--working", working}), 2);
    EXPECT_NE(err.find("has only 40"), std::string::npos) << err;
    EXPECT_EQ(Run({"wheel", "--guarantee", "3", "--from-method", "J5", "--working", working}), 2);
    EXPECT_NE(err.find("A to I"), std::string::npos) << err;
    EXPECT_EQ(Run({"wheel", "--guarantee", "3", "--from-method", "A5", "--working", At("none.txt")}), 1);
    EXPECT_NE(err.find("cannot read " + At("none.txt") + ": no such file"), std::string::npos) << err;
    EXPECT_EQ(out, "");
}

TEST_F(WheelCommand, FromMethodTakesAMethodOfDepthOneToNinetyNine) {
    const std::string working = std::string(QV_DATA_DIR) + "/lotto649_recent40.txt";
    // Depth 0 in two spellings, a depth above 99, and the digit before the letter. A100 is also
    // deeper than the 40 drawings, yet the message expected is the one about the name, not the one
    // A41 gets.
    for (const char* name : {"A0", "B00", "A100", "5A"}) {
        EXPECT_EQ(Run({"wheel", "--guarantee", "3", "--from-method", name, "--working", working}), 2) << name;
        EXPECT_NE(err.find(std::string("--from-method ") + name + ": a method is a family letter A to I"),
                  std::string::npos)
            << err;
        EXPECT_EQ(out, "");
    }
}

// The optimised wheels the command prints: the tickets after the heading, checked again here, and
// the plain wheel's size from the summary on the error stream.
struct Optimised {
    int plain = 0;
    std::vector<std::vector<int>> tickets;
};

// The checks are EXPECT and not ASSERT because an ASSERT can stand only in a function that returns
// void. After a failed check the reading goes on, and the caller gets whatever was found.
Optimised ReadOptimised(const std::string& out, const std::string& err) {
    Optimised r;
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(out.rfind("   Wheel ", 0), 0u) << "standard output is a wheel.lot: " << out;
    const std::string first = err.substr(0, err.find('\n'));
    EXPECT_EQ(first.rfind("Plain wheel ", 0), 0u) << first;
    // "Plain wheel " is 12 characters long, and atoi stops at the first character after the
    // digits.
    r.plain = std::atoi(first.c_str() + 12);
    const TicketFile file = ReadTicketFile(out);
    EXPECT_EQ(file.error, "");
    r.tickets = file.tickets;
    return r;
}

bool Holds(const std::vector<int>& numbers, const std::vector<std::vector<int>>& tickets, int p, int g) {
    // The check works on positions in the list, not on the numbers themselves: in a wheel of 2, 4,
    // 6 and so on, number 6 is position 3. `numbers` must therefore be in the order the wheel was
    // given.
    const WheelPositions positions = TicketsAsPositions(numbers, tickets);
    return CheckGuarantee(static_cast<int>(numbers.size()), p, g, positions.tickets).holds;
}

TEST_F(WheelCommand, OptimiseReachesTheKnownSmallestWheels) {
    struct Case {
        int n, p, g, plain, smallest;
    };
    // A plain size of 0 means that no fixed size is compared. For 12 numbers and guarantee 3, two
    // tickets are enough: of any 6 numbers drawn from 1-12, at least 3 lie in 1-6 or at least 3 in
    // 7-12.
    for (const Case c : {Case{10, 6, 4, 3, 3}, Case{12, 6, 3, 0, 2}, Case{12, 6, 4, 8, 6}}) {
        const std::string range = "1-" + std::to_string(c.n);
        // With 3600 seconds allowed, the 400 rounds or the goal should end the search rather than
        // the clock, so the result does not hang on the speed of the machine.
        ASSERT_EQ(Run({"wheel", "--pick", std::to_string(c.p), "--guarantee", std::to_string(c.g),
                       "--optimise=3600", "--rounds", "400", "--goal", std::to_string(c.smallest),
                       "--threads", "2", "--seed", "3", range}),
                  0)
            << err;
        const Optimised r = ReadOptimised(out, err);
        const int plain =
            static_cast<int>(ReadTicketFile(GeneratorFile(Range(1, c.n), c.p, c.g)).tickets.size());
        EXPECT_EQ(r.plain, plain);
        if (c.plain > 0) {
            EXPECT_EQ(plain, c.plain);
        }
        EXPECT_EQ(static_cast<int>(r.tickets.size()), c.smallest) << out;
        EXPECT_TRUE(Holds(Range(1, c.n), r.tickets, c.p, c.g)) << out;
        EXPECT_NE(out.find("   Wheel " + std::to_string(c.n) + " numbers to pick"), std::string::npos);
    }
    // Same seed and threads, same wheel.
    const std::vector<std::string> args{"wheel",           "--pick",   "6",      "--guarantee", "4",
                                        "--optimise=3600", "--rounds", "3",      "--threads",   "2",
                                        "--seed",          "9",        "--json", "1-13"};
    ASSERT_EQ(Run(args), 0) << err;
    // Parsed before the next Run, which replaces `out`.
    const auto first = nlohmann::json::parse(out);
    ASSERT_EQ(Run(args), 0) << err;
    const auto second = nlohmann::json::parse(out);
    EXPECT_EQ(first["tickets"], second["tickets"]);
    EXPECT_EQ(first["rounds"], 3);
    EXPECT_TRUE(Holds(Range(1, 13), first["tickets"].get<std::vector<std::vector<int>>>(), 6, 4));
    // A lower bound above the size of a wheel that holds would prove the bound wrong.
    EXPECT_EQ(first["lowerBound"]["tickets"].get<int>() <= static_cast<int>(first["tickets"].size()), true);
}

TEST_F(WheelCommand, OptimisedWheelKeepsTheNumbersGiven) {
    ASSERT_EQ(Run({"wheel",    "--pick", "5",         "--guarantee", "3",  "--optimise=3600",
                   "--rounds", "5",      "--threads", "1",           "2",  "4",
                   "6",        "8",      "10",        "12",          "14", "16",
                   "18",       "20"}),
              0)
        << err;
    const Optimised r = ReadOptimised(out, err);
    EXPECT_TRUE(Holds({2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, r.tickets, 5, 3)) << out;
    // All numbers given are even, so an odd value on a ticket would be a position printed in place
    // of its number.
    for (const auto& t : r.tickets)
        for (int v : t) EXPECT_EQ(v % 2, 0) << out;
}

// Every bound is printed with its reason on a line of its own after the summary.
TEST_F(WheelCommand, TheSummaryAndTheBoundsArePlainLines) {
    ASSERT_EQ(Run({"wheel", "--pick", "6", "--guarantee", "4", "--optimise=3600", "--rounds", "1",
                   "--threads", "1", "1-18"}),
              0)
        << err;
    // Called for its checks of the heading and the first error line; the result is not needed.
    ReadOptimised(out, err);
    EXPECT_EQ(err.find("\\x"), std::string::npos) << err;
    // Skips the summary line. With no line end at all, npos + 1 wraps to 0 and the whole text is
    // compared, which fails.
    const std::size_t second = err.find('\n') + 1;
    // The comparison is exact, so nothing may follow the bounds. The first can be worked out by
    // hand: a ticket has 4 or more hits in 15 x 66 + 6 x 12 + 1 = 1063 of the 18564 drawings, and
    // 18564 / 1063 = 17.5 rounds up to 18.
    EXPECT_EQ(
        err.substr(second),
        "Lower bounds: 18 (sphere bound); 19 (recursive bound on the sets of g numbers the tickets hold); "
        "21 (the same, raised by counting the sets that miss each pair)\n");
}

// The tickets of a printed wheel as position sets of 1..n.
std::vector<WheelMask> PositionsOf(const std::string& out, int n) {
    const TicketFile file = ReadTicketFile(out);
    EXPECT_EQ(file.error, "");
    return TicketsAsPositions(Range(1, n), file.tickets).tickets;
}

TEST_F(WheelCommand, AConditionAndKeysGiveWheelsOfThatKindWithAndWithoutASearch) {
    struct Case {
        std::vector<std::string> options;
        WheelKind kind;
        std::string heading, words;
    };
    // A kind lists the numbers, picks, guarantee, how many drawn numbers must be among those
    // wheeled, and the keys as bits. Without --if the fourth value equals the picks, 6. Key k sets
    // bit k - 1, so keys 7 and 11 are bits 6 and 10.
    const Case cases[] = {
        {{"--if", "5"},
         {14, 6, 4, 5, 0},
         "   Wheel 14 numbers to pick 6, guarantee 4 if 5\n",
         "Guarantee 4 if 5: 4 hits on some ticket whenever 5 of the drawn numbers are among the 14 wheeled "
         "ones\n"},
        {{"--key", "7,11"},
         {14, 6, 4, 6, (1u << 6) | (1u << 10)},
         "   Wheel 14 numbers to pick 6, guarantee 4, keys 7 11\n",
         "; every ticket holds the keys 7 11, and the guarantee is for drawings that hold them\n"},
        {{"--if", "4", "--key", "2"},
         {14, 6, 3, 4, 1u << 1},
         "   Wheel 14 numbers to pick 6, guarantee 3 if 4, keys 2\n",
         "Guarantee 3 if 4"},
    };
    for (const Case& c : cases) {
        for (const bool search : {false, true}) {
            std::vector<std::string> args{"wheel", "--pick", "6", "--guarantee",
                                          std::to_string(c.kind.guarantee)};
            args.insert(args.end(), c.options.begin(), c.options.end());
            if (search) args.insert(args.end(), {"--optimise=3600", "--rounds", "3", "--threads", "2", "-q"});
            args.push_back("1-14");
            ASSERT_EQ(Run(args), 0) << err;
            EXPECT_NE(out.find(c.heading), std::string::npos) << out;
            EXPECT_NE(out.find(c.words), std::string::npos) << out;
            const std::vector<WheelMask> tickets = PositionsOf(out, 14);
            ASSERT_FALSE(tickets.empty());
            const WheelCover cover = CheckKind(c.kind, tickets);
            EXPECT_TRUE(cover.holds) << out;
            // The same count stands on both sides because the wheel holds: each set that had to be
            // checked is covered.
            EXPECT_NE(
                out.find("Checked: " + std::to_string(cover.sets) + " of the " + std::to_string(cover.sets)),
                std::string::npos)
                << out;
            // A search must beat the plain wheel by at least one ticket within its 3 rounds;
            // without one the printed tickets must be the plain wheel itself, in the same order.
            if (search) {
                EXPECT_EQ(
                    err.rfind("Plain wheel " + std::to_string(PlainWheel(c.kind).size()) + " tickets", 0), 0u)
                    << err;
                EXPECT_LT(tickets.size(), PlainWheel(c.kind).size()) << out;
            } else {
                EXPECT_EQ(tickets, PlainWheel(c.kind));
            }
        }
    }
}

TEST_F(WheelCommand, ABudgetPrintsItsShareExactlyBesideThePlainWheelsFirstTickets) {
    ASSERT_EQ(Run({"wheel", "--pick", "6", "--guarantee", "5", "--tickets", "10", "--optimise=3600",
                   "--rounds", "4", "--threads", "2", "-q", "--json", "1-12"}),
              0)
        << err;
    const auto doc = nlohmann::json::parse(out);
    const WheelKind kind{12, 6, 5, 6, 0};
    const auto tickets = doc["tickets"].get<std::vector<std::vector<int>>>();
    ASSERT_EQ(tickets.size(), 10u);
    const WheelCover cover = CheckKind(kind, TicketsAsPositions(Range(1, 12), tickets).tickets);
    EXPECT_EQ(doc["budget"]["covered"].get<std::uint64_t>(), cover.covered);
    EXPECT_EQ(doc["budget"]["sets"], 924);
    const std::vector<WheelMask> plain = PlainWheel(kind);
    // Taking ten needs a plain wheel of at least that size. For guarantee 5 a ticket covers 1 + 6
    // x 6 = 37 of the 924 drawings, so a wheel that holds has 25 tickets or more.
    const std::vector<WheelMask> first(plain.begin(), plain.begin() + 10);
    EXPECT_EQ(doc["budget"]["plainCovered"].get<std::uint64_t>(), CheckKind(kind, first).covered);
    EXPECT_GT(cover.covered, CheckKind(kind, first).covered);

    // The text of this run is checked against the cover counted from the JSON run, so both must
    // reach the same count. Keep the options that steer the search alike in the two calls.
    ASSERT_EQ(Run({"wheel", "--pick", "6", "--guarantee", "5", "--tickets", "10", "--optimise=3600",
                   "--rounds", "4", "--threads", "2", "-q", "--game", "6/49", "1-12"}),
              0)
        << err;
    char share[32];
    // Two decimals and a space before the sign: 370 of 924 would read "40.04 %".
    std::snprintf(share, sizeof share, "%.2f %%", 100.0 * static_cast<double>(cover.covered) / 924);
    EXPECT_EQ(err.rfind("Budget of 10 tickets: these 10 tickets give 5 hits for " +
                            std::to_string(cover.covered) +
                            " of the 924 drawings with all 6 of your 12 numbers: " + share +
                            "; the plain wheel's first 10 tickets for ",
                        0),
              0u)
        << err;
    // 13983816 is 49 choose 6, so this cover is counted over the whole game and not just over
    // drawings from the 12 numbers.
    EXPECT_NE(out.find("Cover over all 13983816 drawings of 6 from 1 to 49: the best of the 10 tickets"),
              std::string::npos)
        << out;
}

TEST_F(WheelCommand, KindOptionsOutOfTheirRangeAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // These rows are added to 6 picks, guarantee 4 and the numbers 1-12. Four keys are refused
    // because they already equal the guarantee. The row with --game 6 also passes --if, so that
    // the malformed value is what gets refused; 6/49 is well formed but stands without an option
    // that would use it.
    const Case cases[] = {
        {{"--if", "3"}, "--if 3: give from the guarantee (4) up to the picks (6)"},
        {{"--if", "7"}, "--if 7: give from the guarantee (4) up to the picks (6)"},
        {{"--key", "20"}, "--key 20 is not among the numbers wheeled"},
        {{"--key", "3,3"}, "--key 3 is given twice"},
        {{"--key", "1-4"}, "4 keys with guarantee 4: give fewer keys than the guarantee"},
        {{"--key", "x"}, "--key \"x\" is not a number"},
        {{"--tickets", "5"}, "--tickets needs --optimise"},
        {{"--if", "5", "--game", "6"}, "--game 6: give the numbers drawn and the largest"},
        {{"--game", "6/49"}, "--game is read only with --optimise, --if or --key"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"wheel", "--pick", "6", "--guarantee", "4"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("1-12");
        EXPECT_EQ(Run(args), 2) << c.message;
        EXPECT_EQ(out, "") << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

} // namespace
} // namespace qv
