/*
 * Checks the search that picks tickets of p numbers out of n wheeled ones until every choice of p
 * shares at least g with some ticket, together with the built-in rows, ticket lines and wheel
 * settings around it. Many tests go through Search, which turns a list into digits and calls
 * WheelSearch; the result is then written by WheelSearchText and compared whole, or taken apart
 * again by Lines and Tickets. ExpectCoveringWheel judges a wheel independently, by trying every
 * choice against the printed tickets. The exact texts and sizes also pin the order in which
 * candidates are tried, so another order can fail them even if its wheel covers.
 */
#include "wheeling/seed_wheels.h"
#include "wheeling/ticket_lines.h"
#include "wheeling/wheel_search.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iostream>
#include <vector>

namespace qv {
namespace {

using Numbers = std::vector<int>;

std::string Digits(const Numbers& numbers) {
    WheelSettings w;
    // The wheel's slots count from 1, the vector from 0. Slots past the list stay empty and come
    // out as 00, so {5, 12} gives "0512" and then zeros.
    for (std::size_t k = 0; k < numbers.size(); ++k)
        w.wheelNumbers[static_cast<long>(k + 1)] = static_cast<std::uint8_t>(numbers[k]);
    return WheelDigits(w);
}

// Both ends are included: Range(1, 10) has ten numbers, and the number v stands at position v,
// which lets expected tickets be read as positions too.
Numbers Range(int from, int to) {
    Numbers r;
    for (int v = from; v <= to; ++v) r.push_back(v);
    return r;
}

// n is taken from the list's length, so the two cannot disagree. The null arguments mean no screen
// and no stop poll, and naming only the check leaves the store's capacity at its default.
WheelSearchResult Search(const Numbers& numbers, int p, int g, CoverCheck check = CoverCheck::Fastest) {
    return WheelSearch(static_cast<int>(numbers.size()), p, g, Digits(numbers), nullptr, nullptr, {check});
}

// Splits at CR LF. A text that ends in a line end gives no extra entry, while an empty line inside
// it is kept as "": "a\r\n\r\nb" gives "a", "" and "b<no line end>".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            // The mark makes a missing final line end visible: the entry then differs from the
            // expected line instead of passing as equal.
            lines.push_back(text.substr(at) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The tickets of a search text: "T: " and p numbers of 3 characters, numbered from 1 on.
std::vector<Numbers> Tickets(const std::string& text) {
    std::vector<Numbers> tickets;
    for (const std::string& line : Lines(text)) {
        const std::size_t colon = line.find(": ");
        // Skips the lines that hold no ticket: the empty line, the total and the store's refusal,
        // none of which contains a colon and a space.
        if (colon == std::string::npos) continue;
        // The ticket is pushed only at the end of the pass, so its own number is the count so far
        // plus one.
        EXPECT_EQ(line.substr(0, colon), std::to_string(tickets.size() + 1)) << line;
        const std::string body = line.substr(colon + 2);
        EXPECT_EQ(body.size() % 3, 0u) << line;
        Numbers t;
        // Columns are cut by width, not at spaces, because numbers of three digits would leave no
        // space between them. stoi skips the leading blanks: "  5 10" would lose its second
        // number, "  5 10" padded to "  5  10" its alignment, so the length check above comes
        // first.
        for (std::size_t i = 0; i + 3 <= body.size(); i += 3) t.push_back(std::stoi(body.substr(i, 3)));
        tickets.push_back(t);
    }
    return tickets;
}

// A ticket of distinct numbers of the list as a set of list positions.
unsigned PositionsOf(const Numbers& numbers, const Numbers& ticket) {
    // Bit 0 stands for the first entry of the list. With the list {7, 9, 5}, the ticket {5, 7}
    // sets bits 2 and 0, giving 0b101. The find stops at the first match, so a repeated value
    // would always land on the same bit.
    unsigned set = 0;
    for (int x : ticket) {
        const auto at = std::find(numbers.begin(), numbers.end(), x);
        EXPECT_NE(at, numbers.end()) << x << " is not a wheeled number";
        // A number outside the list has already failed the test above; leaving it out keeps the
        // shift within the list.
        if (at != numbers.end()) set |= 1u << (at - numbers.begin());
    }
    return set;
}

// For distinct numbers: the tickets hold p numbers of the list, ascending; every choice of p
// numbers shares at least g with some ticket; and each ticket the search found shares fewer
// than g with every earlier one.
void ExpectCoveringWheel(const Numbers& numbers, int p, int g, const WheelSearchResult& r) {
    // Works from the written text rather than from r.tickets, so the numbering and the columns are
    // checked along with the cover. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    const std::vector<Numbers> tickets = Tickets(WheelSearchText(r));
    ASSERT_EQ(tickets.size(), r.tickets.size());
    std::vector<unsigned> sets;
    for (const Numbers& t : tickets) {
        ASSERT_EQ(static_cast<int>(t.size()), p);
        EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
        sets.push_back(PositionsOf(numbers, t));
        // Fewer than p bits means the ticket repeats a number or holds one from outside the list;
        // the size check alone would not notice.
        ASSERT_EQ(std::popcount(sets.back()), p);
    }
    const int n = static_cast<int>(numbers.size());
    long uncovered = 0;
    // Runs through all 2^n sets of positions and keeps those with p bits: for n 14 and p 6 that is
    // 16384 sets, of which 3003 count. The shift needs n below the width of unsigned.
    for (unsigned choice = 0; choice < (1u << n); ++choice) {
        if (std::popcount(choice) != p) continue;
        if (std::none_of(sets.begin(), sets.end(),
                         [&](unsigned t) { return std::popcount(t & choice) >= g; }))
            ++uncovered;
    }
    EXPECT_EQ(uncovered, 0) << "n " << n << " p " << p << " g " << g;
    // Built-in rows come first and may overlap each other by g or more, so the pair check starts
    // after them. Each found ticket is still compared with all earlier ones, the built-in rows
    // included.
    const std::size_t seeds = SeedWheel(n, p, g).size();
    for (std::size_t i = seeds; i < sets.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_LT(std::popcount(sets[i] & sets[j]), g) << "tickets " << j + 1 << " and " << i + 1;
}

long Binomial(int n, int k) {
    long c = 1;
    // Multiplying before dividing keeps each division exact, since c is itself a binomial after
    // every step. For C(5, 2) it goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Distinct numbers in no order, so positions and values differ.
Numbers Scrambled(int n) {
    Numbers r;
    // 97 is prime, so the values differ for every k up to 96 and stay within two digits. The list
    // starts 38, 75, 15.
    for (int k = 1; k <= n; ++k) r.push_back((k * 37) % 97 + 1);
    return r;
}

TEST(WheelSearch, TenNumbersPickSixGuaranteeFour) {
    // Ticket 1 is the first candidate and ticket 2 its mirror, where position k becomes 11 - k;
    // they share only 5 and 6. Ticket 3 shares 8 9 10 with the first and 2 3 4 with the second,
    // three each and so below the guarantee of 4. 210 is C(10, 6).
    const WheelSearchResult r = Search(Range(1, 10), 6, 4);
    EXPECT_EQ(WheelSearchText(r), "1:   5  6  7  8  9 10\r\n"
                                  "2:   1  2  3  4  5  6\r\n"
                                  "3:   2  3  4  8  9 10\r\n"
                                  "\r\n"
                                  "Total 210 combinations checked\r\n");
    EXPECT_EQ(r.tickets.size(), 3u);
    EXPECT_EQ(r.candidates, 210);
    EXPECT_FALSE(r.interrupted);
}

// The same positions hold other numbers: tickets are the numbers at the positions, ascending.
TEST(WheelSearch, TicketsHoldTheNumbersAtThePositionsAscending) {
    // Position k now holds 11 - k. The third ticket's positions 2 3 4 8 9 10 therefore hold 9 8 7
    // 3 2 1, which is written as 1 2 3 7 8 9.
    Numbers reversed = Range(1, 10);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(WheelSearchText(Search(reversed, 6, 4)), "1:   1  2  3  4  5  6\r\n"
                                                       "2:   5  6  7  8  9 10\r\n"
                                                       "3:   1  2  3  7  8  9\r\n"
                                                       "\r\n"
                                                       "Total 210 combinations checked\r\n");
}

TEST(WheelSearch, FullWheelWritesEveryCombinationInOrderAndNoTotal) {
    // With g equal to p only the choice itself covers a choice, so all C(5, 3) = 10 combinations
    // become tickets. They run from the last combination back to the first, and none is put in the
    // store.
    const WheelSearchResult r = Search(Range(1, 5), 3, 3);
    EXPECT_EQ(WheelSearchText(r),
              "1:   3  4  5\r\n2:   2  4  5\r\n3:   2  3  5\r\n4:   2  3  4\r\n5:   1  4  5\r\n"
              "6:   1  3  5\r\n7:   1  3  4\r\n8:   1  2  5\r\n9:   1  2  4\r\n10:   1  2  3\r\n\r\n");
    EXPECT_EQ(r.stored, 0);
}

// Pair counts, not shared values: ticket 5 7 8 and the mirror candidate 5 6 5 make two equal
// pairs (the ticket's 5 with both 5s), enough for a guarantee of 2, so the mirror is covered.
// Every later candidate shares two numbers with the first ticket too.
TEST(WheelSearch, RepeatedNumberCountsEveryEqualPair) {
    const WheelSearchResult r = Search({5, 6, 5, 7, 8}, 3, 2);
    EXPECT_EQ(WheelSearchText(r), "1:   5  7  8\r\n\r\nTotal 10 combinations checked\r\n");
}

TEST(WheelSearch, RepeatedNumberTakesThePairCountWhateverCheckIsAsked) {
    // The ticket 5 7 8 stands at positions 3 4 5 and the mirror at 1 2 3. Comparing positions
    // would find one in common, below the guarantee of 2, and keep the mirror; so each requested
    // check must give the pair count's result here.
    for (CoverCheck check : {CoverCheck::Fastest, CoverCheck::TicketMasks, CoverCheck::SubsetBitmap})
        EXPECT_EQ(WheelSearchText(Search({5, 6, 5, 7, 8}, 3, 2, check)),
                  WheelSearchText(Search({5, 6, 5, 7, 8}, 3, 2, CoverCheck::PairCount)));
}

TEST(WheelSearch, BuiltInWheelThenTheSearch) {
    // The first seven lines are the built-in rows, and the search adds only 7 8 9 10 11 12, which
    // shares at most three numbers with each of them. The total counts the C(12, 6) = 924
    // candidates, not the rows.
    const WheelSearchResult r = Search(Range(1, 12), 6, 4);
    EXPECT_EQ(WheelSearchText(r),
              "1:   1  2  3  4  5  6\r\n2:   1  2  3  8  9 12\r\n3:   1  2  3  7 10 11\r\n"
              "4:   1  3  5  7  9 11\r\n5:   2  4  6  8 10 12\r\n6:   4  5  6  7 10 11\r\n"
              "7:   4  5  6  8  9 12\r\n8:   7  8  9 10 11 12\r\n\r\nTotal 924 combinations checked\r\n");
}

// Table C names positions 1..12 only; for 14 numbers the search appends what the wheel still
// needs after its 38 rows, numbering on from 39.
TEST(WheelSearch, FourteenNumbersContinueTableC) {
    const Numbers numbers = Range(1, 14);
    const WheelSearchResult r = Search(numbers, 6, 5);
    const std::vector<std::string> lines = Lines(WheelSearchText(r));
    // 38 rows, the empty line and the total make 40 lines, so a longer text proves that the search
    // added at least one ticket and that lines[38] is one.
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0], "1:   1  2  3  4  7  9");
    EXPECT_EQ(lines[21], "22:   2  3  4  5  6 10");
    EXPECT_EQ(lines[37], "38:   3  7  8  9 10 12");
    EXPECT_EQ(lines[38].substr(0, 4), "39: ");
    EXPECT_EQ(lines.back(), "Total 3003 combinations checked");
    ExpectCoveringWheel(numbers, 6, 5, r);
}

// Every cover check gives the same wheel as the pair count, on distinct numbers.
TEST(WheelSearch, CoverChecksAgree) {
    struct Set {
        int n, p, g;
    };
    std::vector<Set> sets;
    // g stays below p here, as a full wheel stores nothing that a cover check could look at.
    for (int n = 3; n <= 12; ++n)
        for (int p = 2; p < n && p <= 9; ++p)
            for (int g = 1; g < p; ++g) sets.push_back({n, p, g});
    // Larger sets: some start from a built-in wheel (14 6 5, 15 6 4, 18 6 4), some run without the
    // mirror (16 5 3 has its like in 16 4 4, a full wheel), and 18 is the largest n accepted.
    for (Set s : std::vector<Set>{{14, 6, 5},
                                  {15, 6, 4},
                                  {16, 5, 4},
                                  {16, 4, 4},
                                  {17, 5, 3},
                                  {18, 6, 4},
                                  {18, 3, 2},
                                  {16, 8, 6},
                                  {15, 7, 6},
                                  {18, 9, 5}})
        sets.push_back(s);
    test::ForEachCase(sets, [&](const Set& s) {
        const Numbers numbers = Scrambled(s.n);
        // The pair count serves as the reference, computed once per set; the other checks must
        // match its text byte for byte, order and numbering included.
        const std::string exact = WheelSearchText(Search(numbers, s.p, s.g, CoverCheck::PairCount));
        for (CoverCheck check : {CoverCheck::Fastest, CoverCheck::TicketMasks, CoverCheck::SubsetBitmap})
            ASSERT_EQ(WheelSearchText(Search(numbers, s.p, s.g, check)), exact)
                << "n " << s.n << " p " << s.p << " g " << s.g << " check " << static_cast<int>(check);
    });
}

TEST(WheelSearch, EveryWheelCoversEveryChoice) {
    for (int n = 2; n <= 12; ++n)
        for (int p = 1; p < n && p <= 9; ++p)
            for (int g = 1; g <= p; ++g) {
                const Numbers numbers = Scrambled(n);
                const WheelSearchResult r = Search(numbers, p, g);
                ExpectCoveringWheel(numbers, p, g, r);
                // Every combination counts once, whether it became a ticket or was already
                // covered; neither the mirror nor the built-in rows change this number.
                EXPECT_EQ(r.candidates, Binomial(n, p));
                if (g == p) {
                    EXPECT_EQ(static_cast<long>(r.tickets.size()), Binomial(n, p));
                }
            }
}

// The largest store any parameter set needs, over 18 numbers at most. A kept ticket shares fewer
// than g positions with every earlier found ticket, so at most C(n, g) / C(p, g) are found
// (4862 for 18 numbers, p 9, g 8) besides at most 39 built-in ones: repeated numbers cannot
// need more either.
TEST(WheelSearch, TicketStoreNeverFills) {
    int largest = 0;
    std::string where;
    for (int p = 2; p <= 9; ++p)
        for (int g = 1; g < p; ++g)
            for (int n = p + 1; n <= 18; ++n) {
                const WheelSearchResult r = Search(Range(1, n), p, g);
                ASSERT_FALSE(r.storeFull);
                // With g below p each ticket is kept in the store, built-in rows as well as found
                // ones, so the two counts must agree.
                ASSERT_EQ(static_cast<std::size_t>(r.stored), r.tickets.size());
                // Strictly greater, so among equal sizes the set met first is the one named.
                if (r.stored > largest) {
                    largest = r.stored;
                    where =
                        std::to_string(n) + " numbers, p " + std::to_string(p) + ", g " + std::to_string(g);
                }
            }
    std::cout << "largest ticket store: " << largest << " tickets (" << where << ") of "
              << kTicketStoreCapacity << "\n";
    EXPECT_EQ(largest, 2041);
    EXPECT_EQ(where, "18 numbers, p 8, g 7");
    // The set with the highest bound does not need the largest store: 2022 tickets here against
    // 2041 for p 8, g 7.
    EXPECT_EQ(Search(Range(1, 18), 9, 8).stored, 2022);
    // 39 of these 42 are built-in rows; the search adds three.
    EXPECT_EQ(Search(Range(1, 18), 6, 4).stored, 42);
}

// A store too small for the wheel ends the search with a line saying so, never past its end.
TEST(WheelSearch, FullStoreEndsTheSearchWithItsLine) {
    const Numbers numbers = Range(1, 10);
    const std::vector<std::string> full = Lines(WheelSearchText(Search(numbers, 3, 2)));
    const WheelSearchResult r =
        WheelSearch(10, 3, 2, Digits(numbers), nullptr, nullptr, {CoverCheck::Fastest, 4});
    // The refusal takes the place of everything after the fourth ticket, so neither the empty line
    // nor the total follows it.
    std::vector<std::string> expected(full.begin(), full.begin() + 4);
    expected.push_back("Too many tickets to keep! The wheel is not complete.");
    EXPECT_EQ(Lines(WheelSearchText(r)), expected);
    EXPECT_TRUE(r.storeFull);
    EXPECT_EQ(r.stored, 4);
    EXPECT_EQ(r.tickets.size(), 4u);
}

TEST(WheelSearch, FullStoreDuringTheBuiltInWheel) {
    // The wheel has seven built-in rows but there is room for two, so the run ends before the
    // first candidate is tried and the count stays 0.
    const WheelSearchResult r =
        WheelSearch(12, 6, 4, Digits(Range(1, 12)), nullptr, nullptr, {CoverCheck::Fastest, 2});
    EXPECT_EQ(WheelSearchText(r), "1:   1  2  3  4  5  6\r\n2:   1  2  3  8  9 12\r\n"
                                  "Too many tickets to keep! The wheel is not complete.\r\n");
    EXPECT_EQ(r.candidates, 0);
}

// The stop poll ends the search after the candidate it follows: the tickets so far, no empty
// line, no total.
TEST(WheelSearch, StopPollEndsTheSearch) {
    const Numbers numbers = Range(1, 18);
    const WheelSearchResult full = Search(numbers, 6, 4);
    int polls = 0;
    std::vector<std::string> shown;
    // The second poll answers true, so the search has done at most two polls' worth of candidates.
    // The lines shown on the way are collected to compare them with the text.
    const WheelSearchResult r = WheelSearch(
        18, 6, 4, Digits(numbers), [&](std::string_view line) { shown.emplace_back(line); },
        [&] { return ++polls == 2; });
    EXPECT_TRUE(r.interrupted);
    EXPECT_EQ(polls, 2);
    EXPECT_LT(r.candidates, full.candidates);
    EXPECT_LE(r.candidates, 2 * kWheelPollWork);
    const std::vector<std::string> lines = Lines(WheelSearchText(r));
    EXPECT_EQ(lines, shown);
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> fullLines = Lines(WheelSearchText(full));
    // A complete text ends with the empty line and the total; subtracting both limits the stopped
    // text to ticket lines, which must then be a prefix of the full ones.
    ASSERT_LE(lines.size(), fullLines.size() - 2); // neither the empty line nor the total
    EXPECT_NE(lines.back().find(": "), std::string::npos) << lines.back();
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), fullLines.begin()));
}

// The largest search is polled all along, at least every kWheelPollWork candidates.
TEST(WheelSearch, PollsThroughoutTheLargestSearch) {
    long polls = 0;
    const WheelSearchResult r = WheelSearch(18, 9, 8, Digits(Range(1, 18)), nullptr, [&] {
        ++polls;
        return false;
    });
    EXPECT_FALSE(r.interrupted);
    EXPECT_EQ(r.candidates, 48620);
    // 48620 is C(18, 9). Polls may come more often than this, but not less.
    EXPECT_GE(polls, r.candidates / kWheelPollWork);
}

// The tickets come back as positions of the wheeled numbers, in the order they were found.
TEST(WheelSearch, TicketsArePositionsOfTheNumbersInTheOrderFound) {
    Numbers reversed = Range(1, 10);
    std::reverse(reversed.begin(), reversed.end());
    const WheelSearchResult r = Search(reversed, 6, 4);
    EXPECT_EQ(r.numbers, reversed);
    // The lowest bit is position 1. 0b1111110000 is positions 5 to 10, which in the reversed list
    // hold 6 down to 1, hence the first ticket 1 2 3 4 5 6.
    EXPECT_EQ(r.tickets, (std::vector<WheelMask>{0b1111110000, 0b0000111111, 0b1110001110}));
    EXPECT_EQ(TicketNumbers(r.numbers, r.tickets),
              (std::vector<Numbers>{{1, 2, 3, 4, 5, 6}, {5, 6, 7, 8, 9, 10}, {1, 2, 3, 7, 8, 9}}));
    EXPECT_TRUE(r.completed);
    EXPECT_FALSE(r.fullWheel);
}

// The screen is shown each line of the text as it is found: the tickets, and the store's refusal.
TEST(WheelSearch, ScreenGetsTheLinesOfTheText) {
    struct Case {
        int n, p, g, capacity;
    };
    // In order: a built-in wheel, a full wheel, a store that fills during the search, one that
    // fills during the built-in rows, and a long built-in wheel that the search continues.
    const Case cases[] = {{12, 6, 4, kTicketStoreCapacity},
                          {6, 3, 3, kTicketStoreCapacity},
                          {10, 3, 2, 4},
                          {12, 6, 4, 2},
                          {14, 6, 5, kTicketStoreCapacity}};
    test::ForEachCase(cases, [](const Case& c) {
        const Numbers numbers = Scrambled(c.n);
        std::vector<std::string> shown;
        const WheelSearchResult r = WheelSearch(c.n, c.p, c.g, Digits(numbers),
                                                [&](std::string_view line) { shown.emplace_back(line); },
                                                nullptr, {CoverCheck::Fastest, c.capacity});
        std::vector<std::string> lines = Lines(WheelSearchText(r));
        // The empty line and any total after it belong to the text only. A run cut short by the
        // store has neither, and its refusal line is shown on the screen too.
        if (r.completed) lines.erase(std::find(lines.begin(), lines.end(), ""), lines.end());
        EXPECT_EQ(shown, lines) << c.n << " " << c.p << " " << c.g << " " << c.capacity;
        EXPECT_EQ(r.completed, !r.storeFull);
    });
}

TEST(WheelSearch, ScreenGetsTheTicketLines) {
    std::vector<std::string> shown;
    WheelSearch(
        10, 6, 4, Digits(Range(1, 10)), [&](std::string_view line) { shown.emplace_back(line); }, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"1:   5  6  7  8  9 10", "2:   1  2  3  4  5  6",
                                               "3:   2  3  4  8  9 10"}));
}

// No picks: the one way of choosing no numbers is the only ticket, and the search ends.
TEST(WheelSearch, NoPicksGiveOneEmptyTicket) {
    // p and g are both 0, so this counts as a full wheel and has no total. The line keeps the
    // space after its colon although no number follows.
    const WheelSearchResult r = Search(Range(1, 7), 0, 0);
    EXPECT_EQ(WheelSearchText(r), "1: \r\n\r\n");
    EXPECT_EQ(r.candidates, 1);
}

TEST(WheelSearch, NoGuaranteeOneTicketCoversAll) {
    // Any ticket shares at least 0 numbers with any choice, so the first candidate covers
    // everything. The other 55 of C(8, 5) = 56 are still counted.
    const WheelSearchResult r = Search(Range(1, 8), 5, 0);
    EXPECT_EQ(WheelSearchText(r), "1:   4  5  6  7  8\r\n\r\nTotal 56 combinations checked\r\n");
}

TEST(WheelSearch, ParametersOutsideTheirRangesGiveNothing) {
    struct Case {
        int n, p, g;
    };
    // One bound is broken at a time: n over 18, p over n, p of 10, g over p, and negative values.
    // All 18 slots are filled, so empty slots cannot be the reason for the empty result.
    for (Case c : {Case{19, 6, 4}, Case{5, 6, 4}, Case{10, 10, 4}, Case{10, 6, 7}, Case{10, -1, 0},
                   Case{10, 6, -1}, Case{-1, 0, 0}}) {
        const WheelSearchResult r = WheelSearch(c.n, c.p, c.g, Digits(Range(1, 18)), nullptr, nullptr);
        EXPECT_EQ(WheelSearchText(r), "") << c.n << " " << c.p << " " << c.g;
        EXPECT_EQ(r.candidates, 0);
    }
}

TEST(WheelSearch, MirrorExceptions) {
    struct Case {
        int n, p, g;
        bool mirror;
    };
    // Neighbouring values of n stand on both sides of a change: for p 5 and g 4 the mirror is used
    // at 13 and 16 but not at 12 or 17.
    const Case cases[] = {{9, 6, 4, false},  {10, 6, 4, true},  {14, 6, 5, true}, {15, 6, 5, false},
                          {15, 6, 4, true},  {12, 5, 4, false}, {13, 5, 4, true}, {16, 5, 4, true},
                          {17, 5, 4, false}, {16, 5, 3, false}, {15, 5, 3, true}, {16, 4, 4, false},
                          {16, 4, 3, true},  {9, 5, 4, true},   {18, 9, 8, true}, {7, 6, 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(UsesMirror(c.n, c.p, c.g), c.mirror) << c.n << " " << c.p << " " << c.g;
}

TEST(TicketLines, AsTheWheelReportWritesThem) {
    const std::vector<int> numbers = {5, 12, 33, 7, 41, 19, 28};
    // The first mask takes positions 1 to 5, which hold 5 12 33 7 41, and the second positions 3
    // to 7; each is sorted before it is written.
    const std::vector<WheelMask> tickets = {0b0011111, 0b1111100};
    EXPECT_EQ(TicketLines(numbers, tickets), "1:   5  7 12 33 41\r\n2:   7 19 28 33 41\r\n");
}

TEST(TicketLines, NumbersInColumnsOfThree) {
    struct Case {
        Numbers numbers;
        std::string columns;
    };
    // Three is a minimum width: 1234 is written whole and pushes the rest along, and numbers of
    // three digits touch, as in "100255".
    const Case cases[] = {{{3, 17, 40}, "  3 17 40"}, {{}, ""},
                          {{0, 99}, "  0 99"},        {{100, 255}, "100255"},
                          {{1234, 5}, "1234  5"},     {{-4}, " -4"}};
    test::ForEachCase(cases, [](const Case& c) { EXPECT_EQ(NumberColumns(c.numbers), c.columns); });
}

TEST(TicketLines, ALineIsItsNumberAColonAndTheColumns) {
    // The x shows that the line is appended to what the string already holds; a caller that reuses
    // the string has to clear it first.
    std::string line = "x";
    AppendTicketLine(line, 12, Numbers{1, 22, 3});
    EXPECT_EQ(line, "x12:   1 22  3");
    line.clear();
    AppendTicketLine(line, 1, Numbers{});
    EXPECT_EQ(line, "1: ");
}

// A ticket's numbers are those at its positions, ascending; positions past the list hold none.
TEST(TicketLines, TicketNumbersAscendingFromThePositions) {
    const Numbers numbers = {40, 3, 17, 8};
    // Bits 0, 1 and 3 select 40, 3 and 8. In the next mask bits 4 and 5 lie past the four numbers,
    // so only bit 2, the 17, remains.
    EXPECT_EQ(TicketNumbers(numbers, WheelMask{0b1011}), (Numbers{3, 8, 40}));
    EXPECT_EQ(TicketNumbers(numbers, WheelMask{0b110100}), (Numbers{17}));
    EXPECT_EQ(TicketNumbers(numbers, WheelMask{0}), Numbers{});
}

// The sizes of the wheels the mirror exceptions give, as the table beside UsesMirror states them.
TEST(WheelSearch, WheelsWithoutTheMirror) {
    struct Case {
        int n, p, g;
        std::size_t tickets;
    };
    // These sizes depend on the order of candidates, so they shift if a set gains the mirror. 16 4
    // 4 is a full wheel, and its 1820 is C(16, 4).
    const Case cases[] = {{9, 6, 5, 8},    {15, 6, 5, 315}, {16, 6, 5, 504}, {17, 6, 5, 588},
                          {18, 6, 5, 756}, {12, 5, 4, 54},  {17, 5, 4, 308}, {18, 5, 4, 364},
                          {16, 5, 3, 34},  {16, 4, 4, 1820}};
    test::ForEachCase(cases, [](const Case& c) {
        EXPECT_FALSE(UsesMirror(c.n, c.p, c.g));
        EXPECT_EQ(Search(Range(1, c.n), c.p, c.g).tickets.size(), c.tickets)
            << c.n << " " << c.p << " " << c.g;
    });
}

TEST(SeedWheel, RowsUsedPerParameterSet) {
    struct Case {
        int n, p, g;
        std::size_t rows;
        int highest; // the largest position the rows name
    };
    // 14 6 5 has the same row count and highest position as 12 6 5: its rows never name 13 or 14,
    // which are left to the search.
    const Case cases[] = {{10, 6, 5, 16, 10}, {11, 6, 5, 20, 11}, {12, 6, 4, 7, 12},
                          {12, 6, 5, 38, 12}, {14, 6, 5, 38, 12}, {15, 6, 4, 22, 15},
                          {16, 6, 4, 19, 16}, {17, 6, 4, 28, 17}, {18, 6, 4, 39, 18}};
    test::ForEachCase(cases, [&](const Case& c) {
        const auto rows = SeedWheel(c.n, c.p, c.g);
        EXPECT_EQ(rows.size(), c.rows) << c.n << " " << c.p << " " << c.g;
        int highest = 0;
        for (const SeedRow& row : rows) {
            EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
            EXPECT_GE(row[0], 1);
            // A row ascends, so its sixth entry is its largest position and its first the
            // smallest; checking these two bounds the whole row.
            highest = std::max(highest, static_cast<int>(row[5]));
        }
        EXPECT_EQ(highest, c.highest) << c.n << " " << c.p << " " << c.g;
    });
    // Sets next to those with rows can have none: 13 6 5 lies between 12 and 14, yet its wheel
    // comes from the search alone.
    EXPECT_TRUE(SeedWheel(13, 6, 5).empty());
    EXPECT_TRUE(SeedWheel(12, 6, 3).empty());
    EXPECT_TRUE(SeedWheel(12, 5, 4).empty());
}

// The built-in wheels with the search's additions cover every choice of their parameter sets.
TEST(SeedWheel, SeededWheelsCover) {
    ExpectCoveringWheel(Range(1, 10), 6, 5, Search(Range(1, 10), 6, 5));
    ExpectCoveringWheel(Range(1, 11), 6, 5, Search(Range(1, 11), 6, 5));
    ExpectCoveringWheel(Range(1, 12), 6, 5, Search(Range(1, 12), 6, 5));
    // 15 numbers lie beyond the 12 at which EveryWheelCoversEveryChoice stops, so this built-in
    // wheel is covered only here.
    ExpectCoveringWheel(Range(1, 15), 6, 4, Search(Range(1, 15), 6, 4));
}

TEST(WheelNumbers, CompactKeepsTheOrderAndEmptiesTheRest) {
    WheelSettings w;
    const int filled[] = {2, 5, 6, 9, 18};
    const std::uint8_t values[] = {40, 3, 17, 3, 99};
    // The filled slots are scattered, and 3 appears twice: compacting moves values to the front in
    // slot order, neither sorting them nor dropping the repeat, and returns how many there are.
    for (int i = 0; i < 5; ++i) w.wheelNumbers[filled[i]] = values[i];
    EXPECT_EQ(CompactWheelNumbers(w), 5);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(w.wheelNumbers[k], values[k - 1]);
    for (int k = 6; k <= 18; ++k) EXPECT_EQ(w.wheelNumbers[k], 0);
    // Two digits for each of the 18 slots, 36 in all: 40 03 17 03 99 and then thirteen empty slots
    // as 00.
    EXPECT_EQ(WheelDigits(w), "400317039900000000000000000000000000");
}

TEST(WheelNumbers, Heading) {
    // The heading starts with three spaces and carries no line end; zeros are written like other
    // values.
    EXPECT_EQ(WheelHeading(10, 6, 4), "   Wheel 10 numbers to pick 6, guarantee 4");
    EXPECT_EQ(WheelHeading(7, 0, 0), "   Wheel 7 numbers to pick 0, guarantee 0");
}

} // namespace
} // namespace qv
