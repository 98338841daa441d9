// A wheel from a ticket file: the wheel it makes, its guarantee checked, the faults named with
// their lines, and the chance that a drawing falls inside it.
#include "wheeling/ticket_wheel.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// 4-if-6 on 10 numbers in three tickets, as the generator writes it.
const std::string kWheel = "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n"
                           "1:   5  6  7  8  9 10\r\n2:   1  2  3  4  5  6\r\n3:   2  3  4  8  9 10\r\n";

TicketWheelResult WheelOf(const std::string& text, int guarantee = 0) {
    const TicketFile file = ReadTicketFile(text);
    EXPECT_EQ(file.error, "") << text;
    return WheelOfTickets(file, guarantee);
}

TEST(TicketWheel, AWheelReportMakesItsWheel) {
    const TicketWheelResult r = WheelOf(kWheel);
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.wheel);
    const TicketWheel& w = *r.wheel;
    EXPECT_EQ(w.numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(w.wheeled, 10);
    EXPECT_EQ(w.picks, 6);
    EXPECT_EQ(w.guarantee, 4);
    EXPECT_EQ(w.tickets, (std::vector<WheelMask>{0b1111110000, 0b0000111111, 0b1110001110}));
    EXPECT_TRUE(w.check.holds);
    EXPECT_EQ(w.check.drawings, 210u);
    EXPECT_EQ(w.best.drawings[4] + w.best.drawings[5] + w.best.drawings[6], 210u);
    EXPECT_EQ(w.best.drawings[6], 3u);
}

TEST(TicketWheel, AGuaranteeGivenOverridesTheHeadingOrMakesAListAWheel) {
    const TicketWheelResult stricter = WheelOf(kWheel, 5);
    ASSERT_TRUE(stricter.wheel);
    EXPECT_EQ(stricter.wheel->guarantee, 5);
    EXPECT_FALSE(stricter.wheel->check.holds);

    // A plain list wheels the numbers on it, its picks the first ticket's size.
    const std::string list = "1 2 3 4\n3 4 5 6\n# last\n1 2 5 6\n";
    EXPECT_FALSE(WheelOf(list).wheel);
    EXPECT_EQ(WheelOf(list).error, "");
    const TicketWheelResult r = WheelOf(list, 2);
    ASSERT_TRUE(r.wheel) << r.error;
    EXPECT_EQ(r.wheel->wheeled, 6);
    EXPECT_EQ(r.wheel->picks, 4);
    EXPECT_TRUE(r.wheel->check.holds); // any 4 of the 6 share 2 with one of the three
}

TEST(TicketWheel, AHeadingMayWheelNumbersNoTicketHolds) {
    const TicketWheelResult r =
        WheelOf("   Wheel 8 numbers to pick 3, guarantee 2\r\n\r\n1: 1 2 3\r\n2: 4 5 6\r\n");
    ASSERT_TRUE(r.wheel) << r.error;
    EXPECT_EQ(r.wheel->wheeled, 8);
    EXPECT_EQ(r.wheel->numbers.size(), 6u);
    EXPECT_FALSE(r.wheel->check.holds);
}

TEST(TicketWheel, FaultsNameTheLineAtFault) {
    std::string many; // a list of 24 numbers, 1 to 21 and 30 to 32
    for (int k = 0; k < 21; k += 3)
        many += std::to_string(k + 1) + " " + std::to_string(k + 2) + " " + std::to_string(k + 3) +
                " 30 31 32\r\n";
    struct Case {
        std::string name, text;
        int guarantee, line;
        std::string error;
    };
    const Case cases[] = {
        {"wrong size",
         "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n1:   1  2  3  4  5  6\r\n2:   1  2  3\r\n", 0, 4,
         "a ticket of 3 numbers in a wheel of 6 picks"},
        {"wrong size in a list", "1 2 3 4\n\n1 2 3\n", 2, 3, "a ticket of 3 numbers in a wheel of 4 picks"},
        {"repeated number", "1 2 3 4\n5 6 7 5\n", 3, 2, "number 5 twice on one ticket"},
        {"more numbers than the heading",
         "   Wheel 6 numbers to pick 6, guarantee 4\r\n\r\n1:   1  2  3  4  5  6\r\n2: 1 2 3 4 5 7\r\n", 0, 0,
         "the tickets hold 7 different numbers, the heading wheels 6"},
        {"guarantee above the picks", "1 2 3\n4 5 6\n", 4, 0,
         "no wheel of 6 numbers, 3 picks and guarantee 4"},
        {"too many numbers", many, 3, 0, "24 wheeled numbers: the guarantee is checked for at most 20"},
        {"too many in the heading", "   Wheel 21 numbers to pick 6, guarantee 3\r\n\r\n1: 1 2 3 4 5 6\r\n", 0,
         0, "21 wheeled numbers: the guarantee is checked for at most 20"},
    };
    test::ForEachCase(cases, [](const Case& c) {
        const TicketWheelResult r = WheelOf(c.text, c.guarantee);
        EXPECT_FALSE(r.wheel);
        EXPECT_EQ(r.errorLine, c.line);
        EXPECT_EQ(r.error, c.error);
    });
}

TEST(TicketWheel, TheChanceOfADrawingInsideTheWheel) {
    const TicketWheel w = *WheelOf(kWheel).wheel;
    const std::optional<WheelChance> c = ChanceOfWheel(w, 30, 6);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->range, 30);
    EXPECT_EQ(c->drawn, 6);
    // All 6 among the 10: C(10,6) / C(30,6) = 210 / 593,775.
    EXPECT_NEAR(c->allDrawn, 210.0 / 593775.0, 1e-12);
    EXPECT_NEAR(100 * c->atLeastGuarantee, 7.6, 0.05);
    EXPECT_EQ(ChanceOfWheel(w, 30, 0).value().drawn, 6); // a drawing of unknown size draws a ticket's picks
    EXPECT_FALSE(ChanceOfWheel(w, 0, 6));                // the game's range unknown
    EXPECT_FALSE(ChanceOfWheel(w, 9, 6));                // more wheeled numbers than the game has
    EXPECT_FALSE(ChanceOfWheel(w, 30, 31));              // more drawn than the game has
}

} // namespace
} // namespace qv
