// The reader and the writers must not cut values without a word: a byte-order mark, numbers of
// three digits, and dates longer than the table shows.
#include "results/results_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The unnamed namespace keeps this helper local to its file, so another test file may define the
// same name without a clash at link time.
std::vector<int> Numbers(const DrawTable& t, int slot) {
    std::vector<int> v;
    for (int p = 1; p <= t.picksPerDraw; ++p) v.push_back(t.number(p, slot));
    return v;
}

TEST(ResultsLoaderFaults, ALeadingByteOrderMarkIsSkipped) {
    DrawTable t;
    // The literal is split after the mark because the "3" of the date is a hex digit and would
    // become part of the last escape.
    ASSERT_EQ(ParseResultsText("\xEF\xBB\xBF"
                               "3/24/93 3 10 7\r\n3/31/93 1 2 3\r\n",
                               t),
              LoadOutcome::Loaded);
    EXPECT_EQ(t.drawCount, 2);
    EXPECT_EQ(t.date(1), "3/24/93");
    EXPECT_EQ(t.fileDate(1), "3/24/93");
    EXPECT_EQ(Numbers(t, 1), (std::vector<int>{3, 10, 7}));
    // The rewrite starts with the date: the mark is dropped on reading and not written back.
    EXPECT_EQ(RewriteText(t), "3/24/93 3 10 7\r\n3/31/93 1 2 3\r\n");
}

// If just one mark were skipped, the second would become part of the first date. A rewrite would
// then put it at the start of the file, where the next read would skip it, and the date would
// change between two loads.
TEST(ResultsLoaderFaults, RepeatedLeadingByteOrderMarksAreAllSkippedSoARewriteReadsTheSame) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("\xEF\xBB\xBF\xEF\xBB\xBF"
                               "2/1 1 2\n",
                               t),
              LoadOutcome::Loaded);
    EXPECT_EQ(t.fileDate(1), "2/1");
    const std::string again = RewriteText(t);
    DrawTable back;
    ASSERT_EQ(ParseResultsText(again, back), LoadOutcome::Loaded);
    EXPECT_EQ(back.fileDate(1), "2/1");
    EXPECT_EQ(RewriteText(back), again);
}

// Once the mark is skipped no text remains, which gives the same result as a file of no bytes:
// loaded, no drawings, "NextTime" in slot 1.
TEST(ResultsLoaderFaults, AByteOrderMarkAloneIsAnEmptyFile) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("\xEF\xBB\xBF", t), LoadOutcome::Loaded);
    EXPECT_EQ(t.drawCount, 0);
    EXPECT_EQ(t.date(1), "NextTime");
}

TEST(ResultsLoaderFaults, AByteOrderMarkAfterTheStartIsPartOfTheText) {
    DrawTable t;
    // Only the very first bytes may be a mark; elsewhere the bytes are the date's.
    ASSERT_EQ(ParseResultsText("a 1 2\r\n\xEF\xBB\xBF"
                               "b 3 4\r\n",
                               t),
              LoadOutcome::Loaded);
    EXPECT_EQ(t.fileDate(2), "\xEF\xBB\xBF"
                             "b");
}

struct BadNumberCase {
    const char* name;
    std::string text;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as the struct. It prints the case name in place of the object's raw bytes.
void PrintTo(const BadNumberCase& c, std::ostream* os) { *os << c.name; }

class ThreeDigits : public ::testing::TestWithParam<BadNumberCase> {};

// The whole file is refused, not just the line: in "OnALaterLine" the first drawing is good, yet
// drawCount must be 0.
TEST_P(ThreeDigits, MakeTheLineABadLine) {
    DrawTable t;
    EXPECT_EQ(ParseResultsText(GetParam().text, t), LoadOutcome::BadLine);
    EXPECT_EQ(t.drawCount, 0);
}

// A third digit is refused wherever the number stands, even when the value would fit in a byte, as
// 255 does. Reading "100" as the field "10" with "0" as separator would silently change the
// number.
INSTANTIATE_TEST_SUITE_P(Numbers, ThreeDigits,
                         ::testing::Values(BadNumberCase{"Hundred", "1/1/93 100 5\r\n"},
                                           BadNumberCase{"LastOnTheLine", "1/1/93 5 255\r\n"},
                                           BadNumberCase{"LastWithTrailingBlank", "1/1/93 5 255 \r\n"},
                                           BadNumberCase{"FourDigits", "1/1/93 1234 5\r\n"},
                                           BadNumberCase{"OnALaterLine", "1/1/93 1 2\r\n1/8/93 3 100\r\n"},
                                           BadNumberCase{"AfterTheBlankOfAnAlignedField",
                                                         "1/1/93  5 100\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsLoaderFaults, TwoDigitsAndTheFormatsShiftsStillRead) {
    DrawTable t;
    // A blank and two digits is the aligned field " 1" then the separator "0": the format's own
    // shift, not a cut number.
    ASSERT_EQ(ParseResultsText("d 99 10 5\r\ne 3  10 7\r\n", t), LoadOutcome::Loaded);
    EXPECT_EQ(Numbers(t, 1), (std::vector<int>{99, 10, 5}));
    EXPECT_EQ(Numbers(t, 2), (std::vector<int>{3, 1, 7}));
}

// The table holds the date twice over: date gives the first 8 characters, fileDate all of them.
// Cut to 8, the drawings of 2024 and 2025 both read "01/15/20", so writing from date would lose
// the year.
TEST(ResultsLoaderFaults, ARewriteKeepsLongDatesWhole) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("01/15/2024 1 2 3\r\n01/15/2025 4 5 6\r\n3/1/93 7 8 9\r\n", t),
              LoadOutcome::Loaded);
    // The screens see 8 characters; the file keeps all of them.
    EXPECT_EQ(t.date(1), "01/15/20");
    EXPECT_EQ(t.date(2), "01/15/20");
    EXPECT_EQ(t.fileDate(2), "01/15/2025");
    EXPECT_EQ(RewriteText(t), "01/15/2024 1 2 3\r\n01/15/2025 4 5 6\r\n3/1/93 7 8 9\r\n");
    EXPECT_EQ(AppendLine(t, 1), "01/15/2024 1 2 3 \r\n");
}

TEST(ResultsLoaderFaults, EditingADrawingsNumbersKeepsItsDate) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("01/15/2024 1 2 3\r\n01/15/2025 4 5 6\r\n", t), LoadOutcome::Loaded);
    // The arguments are pick, slot and value: pick 2 of drawing 1 changes from 2 to 40.
    t.setNumber(2, 1, 40);
    EXPECT_EQ(RewriteText(t), "01/15/2024 1 40 3\r\n01/15/2025 4 5 6\r\n");
}

// The long dates have to move down with their drawings. If just the short ones moved, the rewrite
// would join the numbers of one drawing to the year of another.
TEST(ResultsLoaderFaults, DeletingADrawingMovesTheLaterDatesWhole) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("01/15/2023 1 2\r\n01/15/2024 3 4\r\n01/15/2025 5 6\r\n", t),
              LoadOutcome::Loaded);
    t.RemoveDrawing(1);
    EXPECT_EQ(RewriteText(t), "01/15/2024 3 4\r\n01/15/2025 5 6\r\n");
    // Two drawings are left, so this clears from slot 3 on, where the third drawing stood before
    // the removal.
    t.ClearSlotsFrom(t.drawCount + 1);
    EXPECT_EQ(t.fileDate(3), "");
}

// A drawing is added by hand in the slot after the last one, which held "NextTime" until now.
// setDate must replace the whole date as well as the shown one, because both writers use the whole
// one. The pick count stays at the 2 of the loaded file, so two numbers fill the drawing.
TEST(ResultsLoaderFaults, ATypedDateIsWrittenAsTyped) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("01/15/2024 1 2\r\n", t), LoadOutcome::Loaded);
    t.drawCount = 2;
    t.setDate(2, "1/22/24");
    t.setNumber(1, 2, 7);
    t.setNumber(2, 2, 8);
    EXPECT_EQ(AppendLine(t, 2), "1/22/24 7 8 \r\n");
    EXPECT_EQ(RewriteText(t), "01/15/2024 1 2\r\n1/22/24 7 8\r\n");
}

} // namespace
} // namespace qv
