// The hits of tickets on a drawing: lotto, digit games with a number drawn twice, numbers above
// 63, and the bit sets agreeing with the plain count.
#include "analysis/ticket_hits.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

using Numbers = std::vector<int>;

struct HitsCase {
    std::string name;
    Numbers ticket, drawn;
    int hits;
};

// Each case through the plain count, the sets (where no number repeats) and the counter.
const HitsCase kCases[] = {
    {"lotto", {3, 8, 17, 22, 31, 49}, {8, 9, 17, 30, 31, 44}, 3},
    {"lotto no hit", {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, 0},
    {"lotto all six", {49, 1, 22, 17, 8, 3}, {1, 3, 8, 17, 22, 49}, 6},
    {"digit drawn twice, held once", {7, 1, 2}, {7, 7, 3}, 1},
    {"digit drawn twice, held twice", {7, 7, 2}, {7, 7, 3}, 2},
    {"digit held twice, drawn once", {7, 7, 2}, {7, 4, 3}, 1},
    {"digit drawn three times", {7, 7, 7}, {7, 7, 7}, 3},
    {"digits, 0 written as 10", {10, 10, 5}, {10, 5, 10}, 3},
    {"above 63 only", {64, 70, 99, 80}, {99, 64, 81, 71}, 2},
    {"both words", {1, 63, 64, 99}, {63, 64, 2, 98}, 2},
    {"0 and 99", {0, 99, 50}, {99, 0, 51}, 2},
};

TEST(TicketHits, SharedNumbersWithRepeatsCountedOnceEach) {
    test::ForEachCase(kCases, [](const HitsCase& c) {
        EXPECT_EQ(Hits(c.ticket, c.drawn), c.hits);
        const NumberSet ticket(c.ticket), drawn(c.drawn);
        if (ticket.distinct && drawn.distinct) {
            EXPECT_EQ(ticket.Shared(drawn), c.hits);
        }
        const std::vector<Numbers> tickets{c.ticket};
        EXPECT_EQ(HitCounter(tickets).On(c.drawn), (Numbers{c.hits}));
    });
}

TEST(TicketHits, NumberSetsKnowARepeat) {
    EXPECT_TRUE(NumberSet(Numbers{1, 63, 64, 99}).distinct);
    EXPECT_FALSE(NumberSet(Numbers{5, 7, 5}).distinct);
    EXPECT_FALSE(NumberSet(Numbers{70, 99, 70}).distinct);
    // 64 and 0 share a bit position in different words, and are different numbers.
    EXPECT_TRUE(NumberSet(Numbers{0, 64}).distinct);
    EXPECT_EQ(NumberSet(Numbers{0, 65}).Shared(NumberSet(Numbers{64, 1})), 0);
    EXPECT_EQ(NumberSet(Numbers{0, 64, 99}).Shared(NumberSet(Numbers{64, 99, 1})), 2);
}

// Random tickets and drawings of 0..99, some with repeats: the counter (sets or slow count)
// agrees with the plain count on every one.
TEST(TicketHits, TheCounterAgreesWithThePlainCount) {
    std::mt19937 random(18);
    const auto draw = [&](int count, int largest) {
        Numbers numbers;
        std::uniform_int_distribution<int> number(0, largest);
        for (int i = 0; i < count; ++i) numbers.push_back(number(random));
        return numbers;
    };
    for (const int largest : {9, 49, 99}) {
        SCOPED_TRACE("numbers of 0 to " + std::to_string(largest));
        std::vector<Numbers> tickets;
        for (int t = 0; t < 200; ++t) tickets.push_back(draw(6, largest));
        const HitCounter counter(tickets);
        for (int d = 0; d < 50; ++d) {
            const Numbers drawn = draw(6, largest);
            const Numbers hits = counter.On(drawn);
            for (std::size_t t = 0; t < tickets.size(); ++t) ASSERT_EQ(hits[t], Hits(tickets[t], drawn));
        }
    }
}

} // namespace
} // namespace qv
