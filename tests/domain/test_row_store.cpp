// The paged row store against a plain vector: the same rows after every change, whether its blocks
// stay in memory or go to a spill and come back.
#include "memory_spill.h"
#include "results/row_store.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv {
namespace {

// The row depends on k alone, so the store and the vector can be given equal rows without sharing
// them. Rows 0 and 1009 both get date 0, and then only the draw number tells them apart.
ImportRow RowNumber(int k) {
    ImportRow row;
    row.line = k + 2;
    row.date = (k * 7919) % 1009; // spread, with repeats
    row.sortDate = row.date;
    row.drawNumber = k;
    // The offsets run from 0 to 40, less than 49, so the six numbers differ and lie in 1..49. Row
    // 0 gets 1 9 17 25 33 41; row 10 wraps at the end and gets 11 19 27 35 43 2.
    for (int p = 0; p < 6; ++p) row.push((k + p * 8) % 49 + 1);
    return row;
}

// Compares field by field, so a field lost on the way to a spill and back shows. A field added to
// ImportRow needs a term here, or its loss would go unnoticed.
bool Same(const ImportRow& a, const ImportRow& b) {
    return a.line == b.line && a.date == b.date && a.sortDate == b.sortDate && a.drawNumber == b.drawNumber &&
           a.count == b.count && a.perCharacter == b.perCharacter && a.numbers == b.numbers;
}

// Takes the store as const, so the walk only reads. The test of written blocks relies on that: it
// repeats this walk and expects no further write.
void ExpectSame(const RowStore& store, const std::vector<ImportRow>& reference) {
    // The sizes come first, because the loop indexes both sides by the length of the vector.
    ASSERT_EQ(store.size(), reference.size());
    ASSERT_EQ(store.empty(), reference.empty());
    for (std::size_t i = 0; i < reference.size(); ++i)
        ASSERT_TRUE(Same(store[i], reference[i])) << "row " << i;
    // front() and back() of an empty vector are undefined.
    if (!reference.empty()) {
        EXPECT_TRUE(Same(store.front(), reference.front()));
        EXPECT_TRUE(Same(store.back(), reference.back()));
    }
}

// Date, then draw number: a total order, so an unstable sort gives one result.
bool Earlier(const ImportRow& a, const ImportRow& b) {
    // The order is total only while draw numbers differ within a store, so a test must not fill
    // the same k twice.
    return a.date != b.date ? a.date < b.date : a.drawNumber < b.drawNumber;
}

void Fill(RowStore& store, std::vector<ImportRow>& reference, int first, int count) {
    for (int k = first; k < first + count; ++k) {
        store.push_back(RowNumber(k));
        reference.push_back(RowNumber(k));
    }
}

TEST(RowStore, SortsReversesAndSearchesAcrossPagesAsAVectorDoes) {
    test::SpillCounts counts;
    RowStore store(test::TinyPaging(counts));
    std::vector<ImportRow> reference;
    // At four rows a block, 203 rows make 50 full blocks and one of three rows, so the tests also
    // cover a last block that is partly filled.
    Fill(store, reference, 0, 203);
    EXPECT_EQ(counts.spills, 1u);
    EXPECT_GT(counts.writes, 40u); // all but three of the 51 blocks went out
    ExpectSame(store, reference);

    // Reversing swaps the first row with the last and works inwards, so rows of two blocks far
    // apart are in use at the same moment while only three blocks may stay in memory.
    std::reverse(store.begin(), store.end());
    std::reverse(reference.begin(), reference.end());
    ExpectSame(store, reference);

    // Shows that the rows are out of order before the sort, so the same check after it means
    // something.
    EXPECT_FALSE(std::is_sorted(std::as_const(store).begin(), std::as_const(store).end(), Earlier));
    std::sort(store.begin(), store.end(), Earlier);
    std::sort(reference.begin(), reference.end(), Earlier);
    ExpectSame(store, reference);
    EXPECT_TRUE(std::is_sorted(std::as_const(store).begin(), std::as_const(store).end(), Earlier));

    auto byLine = [](const ImportRow& a, const ImportRow& b) { return a.line < b.line; };
    const auto highest = std::max_element(std::as_const(store).begin(), std::as_const(store).end(), byLine);
    EXPECT_EQ(highest->line, std::max_element(reference.begin(), reference.end(), byLine)->line);
    EXPECT_EQ(highest - std::as_const(store).begin(),
              std::max_element(reference.begin(), reference.end(), byLine) - reference.begin());
    EXPECT_GT(counts.reads, 0u);
}

TEST(RowStore, ErasesDropsAndShrinksAcrossPagesAsAVectorDoes) {
    test::SpillCounts counts;
    RowStore store(test::TinyPaging(counts));
    std::vector<ImportRow> reference;
    // 97 rows fill 24 blocks of four and leave one row in a 25th.
    Fill(store, reference, 0, 97);
    // Row 41 is the second of its block, so the rows after it move up by one across the later
    // block borders. The iterator returned stands at the row that followed, now itself row 41.
    const auto next = store.erase(store.begin() + 41);
    reference.erase(reference.begin() + 41);
    EXPECT_TRUE(Same(*next, reference[41]));
    ExpectSame(store, reference);
    store.pop_front(10); // past two blocks and into the third
    reference.erase(reference.begin(), reference.begin() + 10);
    ExpectSame(store, reference);
    store.pop_front();
    reference.erase(reference.begin());
    // 85 rows are left here, 97 less 1, 10 and 1, so the resize drops 35 from the back after the
    // front has already moved.
    store.resize(50);
    reference.resize(50);
    ExpectSame(store, reference);
    Fill(store, reference, 500, 23); // grows again over the blocks let go
    ExpectSame(store, reference);
    // The last row has none after it to move up.
    store.erase(store.end() - 1);
    reference.pop_back();
    ExpectSame(store, reference);
    store.pop_front(store.size());
    reference.clear();
    ExpectSame(store, reference);
    Fill(store, reference, 900, 30); // an emptied store starts again
    ExpectSame(store, reference);
}

// Random changes of every kind, the store checked against the vector after each.
TEST(RowStore, AnyMixOfChangesKeepsTheSameRowsAsAVector) {
    struct Budget {
        std::size_t rows, resident;
    };
    // Blocks of one row, where each step to a neighbour crosses a border, up to blocks of 64,
    // where three of them hold 192 rows.
    const std::vector<Budget> budgets = {{1, 3}, {4, 3}, {8, 5}, {64, 3}};
    test::ForEachCase(budgets, [](const Budget& b) {
        test::SpillCounts counts;
        RowStore store(test::TinyPaging(counts, b.rows, b.resident));
        std::vector<ImportRow> reference;
        // The standard fixes the numbers mt19937 gives for a seed, and they are used by remainder,
        // not through a distribution, so a failing step comes again on any platform.
        std::mt19937 random(7);
        int next = 0;
        for (int step = 0; step < 300; ++step) {
            const unsigned kind = random() % 6;
            const std::size_t n = reference.size();
            // Two kinds of six add rows, to make up for those that remove them. Fewer than two
            // rows also means adding, so the branches below have a row to work on.
            if (kind <= 1 || n < 2) {
                Fill(store, reference, next, static_cast<int>(random() % 20));
                // Moves on by 20 although at most 19 rows were added. The gaps do no harm, and no
                // draw number comes twice, which Earlier needs.
                next += 20;
            } else if (kind == 2) {
                const std::size_t at = random() % n;
                store.erase(store.begin() + static_cast<long>(at));
                reference.erase(reference.begin() + static_cast<long>(at));
            } else if (kind == 3) {
                // At most half of the rows go: of 9 rows, 0 to 4.
                const std::size_t count = random() % (n / 2 + 1);
                store.pop_front(count);
                reference.erase(reference.begin(), reference.begin() + static_cast<long>(count));
            } else if (kind == 4) {
                // At least two thirds stay: of 9 rows, 6 to 9.
                const std::size_t keep = n - random() % (n / 3 + 1);
                store.resize(keep);
                reference.resize(keep);
            } else {
                std::sort(store.begin(), store.end(), Earlier);
                std::sort(reference.begin(), reference.end(), Earlier);
                // Earlier does not look at the line, so this change leaves later sorts with one
                // result.
                store[n / 2].line = -step; // a change made in place goes out and comes back
                reference[n / 2].line = -step;
            }
            ExpectSame(store, reference);
            // A failed ASSERT in ExpectSame leaves only that function; without this the loop would
            // go on with rows that already differ.
            if (testing::Test::HasFatalFailure()) return;
        }
        // With blocks of 64 the rows may fit in the three resident blocks, so no read is asked
        // for.
        if (b.rows < 64) {
            EXPECT_GT(counts.reads, 0u);
        }
    });
}

TEST(RowStore, WritesBackOnlyTheBlocksThatChanged) {
    test::SpillCounts counts;
    RowStore store(test::TinyPaging(counts));
    std::vector<ImportRow> reference;
    Fill(store, reference, 0, 40);
    std::sort(store.begin(), store.end(), Earlier); // every block changed
    std::sort(reference.begin(), reference.end(), Earlier);
    ExpectSame(store, reference); // reads bring the changed blocks back and send them out once
    // Taken after one full walk, when the blocks the sort had left changed in memory have gone
    // out.
    const std::size_t written = counts.writes;
    for (int pass = 0; pass < 3; ++pass) ExpectSame(store, reference);
    EXPECT_EQ(counts.writes, written);
    // 40 rows are ten blocks and three stay in memory, so a pass has at least seven to fetch, 21
    // over the three passes.
    EXPECT_GT(counts.reads, 10u);
}

TEST(RowStore, MakesNoSpillWhileTheRowsFitOrWithoutOne) {
    test::SpillCounts counts;
    // Ten resident blocks of four hold exactly the 40 rows, so a full budget alone must not start
    // a spill.
    RowStore fits(test::TinyPaging(counts, 4, 10));
    std::vector<ImportRow> reference;
    Fill(fits, reference, 0, 40);
    std::reverse(fits.begin(), fits.end());
    std::reverse(reference.begin(), reference.end());
    ExpectSame(fits, reference);
    EXPECT_EQ(counts.spills, 0u);

    RowPaging plain;
    plain.rowsPerBlock = 4;
    plain.residentBlocks = 3; // no spill: the budget does not apply
    RowStore memory(plain);
    std::vector<ImportRow> again;
    // 400 rows are 100 blocks, far over the three named, and they stay in memory because there is
    // nowhere to send them.
    Fill(memory, again, 0, 400);
    std::sort(memory.begin(), memory.end(), Earlier);
    std::sort(again.begin(), again.end(), Earlier);
    ExpectSame(memory, again);
    EXPECT_EQ(memory.blocksWritten(), 0u);
}

TEST(RowStore, CountsItsBlocksAndRefusesABlockSizeThatIsNoPowerOfTwo) {
    test::SpillCounts counts;
    RowStore store(test::TinyPaging(counts));
    std::vector<ImportRow> reference;
    Fill(store, reference, 0, 30);
    ExpectSame(store, reference);
    // The store keeps its own counts, which have to agree with what the spill saw.
    EXPECT_EQ(store.blocksWritten(), counts.writes);
    EXPECT_EQ(store.blocksRead(), counts.reads);
    RowPaging odd;
    // 1, 4, 8 and 64 are accepted above; 3 is refused in the constructor, before a row is stored.
    odd.rowsPerBlock = 3;
    EXPECT_THROW(RowStore{odd}, std::invalid_argument);
}

} // namespace
} // namespace qv
