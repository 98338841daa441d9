// The hits of tickets on a drawing: lotto, digit games with a number drawn twice, numbers above
// 63, and the counter agreeing with the plain count.
#include "analysis/ticket_hits.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <optional>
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
    {"both sides of 64", {1, 63, 64, 99}, {63, 64, 2, 98}, 2},
    {"0 and 99", {0, 99, 50}, {99, 0, 51}, 2},
};

// Each case through the plain count, and through the counter, alone and among tickets that
// repeat a number and tickets that do not (the index and the plain count side by side).
TEST(TicketHits, SharedNumbersWithRepeatsCountedOnceEach) {
    test::ForEachCase(kCases, [](const HitsCase& c) {
        EXPECT_EQ(Hits(c.ticket, c.drawn), c.hits);
        const std::vector<Numbers> alone{c.ticket};
        EXPECT_EQ(HitCounter(alone).On(c.drawn), (Numbers{c.hits}));
        const std::vector<Numbers> mixed{{7, 7, 1}, c.ticket, {1, 2, 3}};
        const Numbers hits = HitCounter(mixed).On(c.drawn);
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_EQ(hits[0], Hits(mixed[0], c.drawn));
        EXPECT_EQ(hits[1], c.hits);
        EXPECT_EQ(hits[2], Hits(mixed[2], c.drawn));
    });
}

TEST(TicketHits, RepeatedNumbersAndDigitGameNumbers) {
    struct Case {
        std::string name;
        Numbers numbers;
        std::optional<int> repeated;
        bool digitGame;
    };
    const std::vector<Case> cases = {
        {"lotto", {3, 8, 17, 22, 31, 49}, std::nullopt, false},
        {"lotto with a repeat", {1, 2, 3, 4, 5, 5}, 5, false},
        {"digits without a zero", {7, 7, 3}, 7, false},
        {"a zero written as 10", {7, 10, 7}, 7, true},
        {"a zero written as 0", {0, 4, 2}, std::nullopt, true},
        {"10 among lotto numbers", {10, 12, 3}, std::nullopt, false},
        {"none", {}, std::nullopt, false},
    };
    test::ForEachCase(cases, [](const Case& c) {
        EXPECT_EQ(RepeatedNumber(c.numbers), c.repeated);
        EXPECT_EQ(DigitGameNumbers(c.numbers), c.digitGame);
    });
}

TEST(TicketHits, ACounterKeepsNoHitsFromTheDrawingBefore) {
    const std::vector<Numbers> tickets{{1, 2, 3}, {4, 5, 6}, {2, 2, 9}};
    const HitCounter counter(tickets);
    std::vector<int> hits;
    counter.Count(Numbers{1, 2, 4}, hits);
    EXPECT_EQ(hits, (Numbers{2, 1, 1}));
    counter.Count(Numbers{2, 2, 6}, hits); // a repeat in the drawing: every ticket counted plainly
    EXPECT_EQ(hits, (Numbers{1, 1, 2}));
    counter.Count(Numbers{60, 99, 7}, hits); // numbers no ticket holds, above the largest held
    EXPECT_EQ(hits, (Numbers{0, 0, 0}));
    EXPECT_EQ(HitCounter(std::vector<Numbers>{}).On(Numbers{1, 2}), Numbers{});
}

// Random tickets and drawings of 0..99, some with repeats: the counter (index or plain count)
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
