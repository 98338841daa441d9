// Reading tickets back from a wheel report or a plain list, and the generator's refusals.
#include "platform/echo_text.h"
#include "wheeling/ticket_file.h"
#include "wheeling/wheel_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(TicketFile, WheelReportsOfTheGenerator) {
    WheelSettings settings;
    // Wheel numbers are indexed from 1. Positions 1 to 12 stand for 31 to 42, so a ticket read
    // back shows whether the report carries the player's numbers or the bare positions.
    for (int k = 1; k <= 12; ++k) settings.wheelNumbers[k] = static_cast<std::uint8_t>(k + 30);
    const WheelSearchResult search = WheelSearch(12, 6, 4, WheelDigits(settings), nullptr, nullptr);
    // The extra first line makes the reader find the heading further down.
    const TicketFile file = ReadTicketFile("some first line\r\n" + WheelReportText(12, 6, 4, search));
    ASSERT_EQ(file.error, "");
    ASSERT_TRUE(file.heading);
    EXPECT_EQ(file.heading->numbers, 12);
    EXPECT_EQ(file.heading->picks, 6);
    EXPECT_EQ(file.heading->guarantee, 4);
    ASSERT_EQ(file.tickets.size(), search.tickets.size());
    EXPECT_EQ(file.tickets.front(), (std::vector<int>{31, 32, 33, 34, 35, 36}));
    EXPECT_EQ(file.lines.front(), 4);
}

// "1 2 3 ... count", the numbers running round from 99 to 1.
std::string Numbers(int count) {
    std::string s;
    // The remainder keeps the numbers in 1..99, so only their count can be at fault, not a value.
    for (int i = 0; i < count; ++i) s += std::to_string(i % 99 + 1) + " ";
    return s;
}

TEST(TicketFile, FaultsAndTheirLines) {
    struct Case {
        std::string text;
        int line;
        std::string error;
    };
    const Case cases[] = {
        {"1 2 3\n4 5 100\n", 2, "\"100\" is not a number of 0 to 99"},
        {"1 2 3\nx: 4 5\n", 2, "\"x:\" is no ticket number"},
        {"   Wheel 5 numbers to pick 3, guarantee 2\r\n\r\n1:   1  2  3\r\n2:   1 -4\r\n", 4,
         "\"-4\" is not a number of 0 to 99"},
        {"# nothing\n\n", 0, "no tickets"},
        {"   Wheel 5 numbers to pick 3, guarantee 2\r\n\r\n", 0, "no tickets"},
        {"1 2 3\n7:\n", 2, "no numbers on the ticket"},
        {"1 2 3\n" + Numbers(19) + "\n", 2, "more than 18 numbers on the ticket (a wheel has at most 18)"},
        {Numbers(1000000) + "\n", 1, "more than 18 numbers on the ticket (a wheel has at most 18)"},
        {std::string(500, '7') + "\n", 1,
         "\"" + std::string(kEchoLength, '7') + "...\" is not a number of 0 to 99"},
    };
    for (const Case& c : cases) {
        const TicketFile f = ReadTicketFile(c.text);
        EXPECT_EQ(f.errorLine, c.line) << c.text;
        EXPECT_EQ(f.error, c.error) << c.text;
    }
    // After the ticket block nothing more is read; a plain list takes any separators.
    EXPECT_EQ(
        ReadTicketFile("   Wheel 5 numbers to pick 3, guarantee 2\n\n1: 1 2 3\n\nanything\n").tickets.size(),
        1u);
    // Commas, semicolons, tabs and runs of spaces may be mixed on one line.
    EXPECT_EQ(ReadTicketFile("1,2;3\t4  5\n").tickets.front(), (std::vector<int>{1, 2, 3, 4, 5}));
    // The heading has to end after the guarantee; one more letter makes it no heading.
    EXPECT_FALSE(ReadWheelHeading("   Wheel 5 numbers to pick 3, guarantee 2x"));
}

TEST(TicketFile, RepeatedNumbersAndTheDigitGame) {
    const TicketFile lotto = ReadTicketFile("# mine\n1 2 3 4 5 6\n\n7 8 9 9 10 11\n1 1 2 3 4 5\n");
    const std::optional<TicketLineFault> fault = RepeatedNumberFault(lotto);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, 4);
    EXPECT_EQ(fault->error, "number 9 twice on one ticket");
    // The 3 stands on two tickets but once on each, which is no repeat.
    EXPECT_FALSE(RepeatedNumberFault(ReadTicketFile("1 2 3\n3 4 5\n")));
    // A digit 0 on a ticket or in the drawing shows a digit game; no digit beyond 10 may be there.
    const TicketFile digits = ReadTicketFile("3 3 7\n");
    // A repeated number alone does not make a digit game; the drawing has to show a zero, written
    // as 10 in the next check.
    EXPECT_FALSE(DigitGameTickets(digits, std::vector<int>{3, 7, 7}));
    EXPECT_TRUE(DigitGameTickets(digits, std::vector<int>{3, 10, 7}));
    EXPECT_TRUE(DigitGameTickets(ReadTicketFile("0 3 3\n"), {}));
    // The 0 on the ticket speaks for a digit game, but the 11 drawn rules it out.
    EXPECT_FALSE(DigitGameTickets(ReadTicketFile("0 3 3\n"), std::vector<int>{11, 3, 3}));
    // A wheel report wheels a lotto's distinct numbers, 10 among them.
    EXPECT_FALSE(DigitGameTickets(ReadTicketFile("   Wheel 10 numbers to pick 6, guarantee 5\r\n\r\n"
                                                 "1:   1  2  3  4  5 10\r\n"),
                                  {}));
}

// A ticket's numbers of a separate pool follow a "+"; a ticket without one has none.
TEST(TicketFile, PoolNumbersAfterAPlus) {
    const TicketFile f = ReadTicketFile("3 11 12 14 41 43 + 13\n1: 1 2 3 4 5 6\n7 8 9 10 11 12 +1, 2\n");
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(f.tickets[0], (std::vector<int>{3, 11, 12, 14, 41, 43}));
    // pools runs parallel to tickets, so a ticket without a plus still has its empty entry;
    // without it the third ticket's pool would fall to the second.
    EXPECT_EQ(f.pools, (std::vector<std::vector<int>>{{13}, {}, {1, 2}}));
    EXPECT_EQ(ReadTicketFile("1 2 3 +\n").error, "no pool numbers after the +");
    // Only the first plus divides the ticket; a second one is read as a number and refused.
    EXPECT_EQ(ReadTicketFile("1 2 3 + 4 + 5\n").error, "\"+\" is not a number of 0 to 99");
    EXPECT_EQ(ReadTicketFile("+ 4\n").error, "no numbers on the ticket");
}

TEST(WheelRefusal, TooFewNumbersFirstThenTheGuarantee) {
    // Both rules are broken here: 6 numbers are no more than the 6 picks, and the guarantee 7 is
    // above them. The numbers are reported first.
    EXPECT_EQ(RefuseWheel(6, 6, 7), WheelRefusal::MoreNumbersOrFewerPicks);
    EXPECT_EQ(RefuseWheel(8, 5, 6), WheelRefusal::LowerGuarantee);
    // A guarantee equal to the picks is allowed, as long as there are more numbers than picks.
    EXPECT_EQ(RefuseWheel(7, 6, 6), WheelRefusal::None);
    EXPECT_EQ(RefusalText(WheelRefusal::LowerGuarantee), "Error in Parameters! Please decrease Gurantee");
    EXPECT_EQ(RefusalText(WheelRefusal::None), "");
}

} // namespace
} // namespace qv
