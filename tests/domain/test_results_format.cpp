// The results-file reader and writers on text: the format's rules, its limits and its faults.
#include "results/results_format.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// n drawings "d<k> <k mod 40 + 1> 2 3" ended by `end`.
std::string Drawings(int n, const std::string& end = "\r\n") {
    // The first number runs from 2 up to 40 at k = 39, falls to 1 at k = 40 and then starts again,
    // so the largest number is 40 once n reaches 39. With n = 0 the text is empty.
    std::string text;
    for (int k = 1; k <= n; ++k)
        text += "d" + std::to_string(k) + " " + std::to_string(k % 40 + 1) + " 2 3" + end;
    return text;
}

// Picks and slots both count from 1, and the picks come back in file order, so a zero from the
// file shows up here as 99.
std::vector<int> Numbers(const DrawTable& t, int slot) {
    std::vector<int> v;
    for (int p = 1; p <= t.picksPerDraw; ++p) v.push_back(t.number(p, slot));
    return v;
}

// The name becomes part of the test's name, so it may hold only letters and digits.
struct OneLineCase {
    const char* name;
    std::string text;
    std::string date;
    std::vector<int> numbers;
};

class OneLine : public ::testing::TestWithParam<OneLineCase> {};

// The load is asserted, not expected, because the checks after it mean nothing on a table that did
// not load. The line alone sets the picks per drawing.
TEST_P(OneLine, ReadsDateAndNumbers) {
    const OneLineCase& c = GetParam();
    DrawTable t;
    ASSERT_EQ(ParseResultsText(c.text, t), LoadOutcome::Loaded);
    EXPECT_EQ(t.drawCount, 1);
    EXPECT_EQ(t.date(1), c.date);
    EXPECT_EQ(Numbers(t, 1), c.numbers);
    EXPECT_EQ(t.picksPerDraw, static_cast<int>(c.numbers.size()));
}

// The cases fit fields of two characters with one separator after them, where a digit followed by
// a blank closes its field early. In "3/24/93 3  10 7" the fields are "3 ", " 1" and " 7". A date
// keeps its first 8 characters and the rest is skipped up to the blank. In the long line, 251
// letters and " 1 2" make exactly 255 characters, so " junk" is cut off.
INSTANTIATE_TEST_SUITE_P(
    Lines, OneLine,
    ::testing::Values(
        OneLineCase{"Compact", "3/24/93 3 10 7\r\n", "3/24/93", {3, 10, 7}},
        OneLineCase{"TrailingSpace", "3/24/93 3 10 7 \r\n", "3/24/93", {3, 10, 7}},
        OneLineCase{"Aligned", "3/24/93  3 10  7\r\n", "3/24/93", {3, 10, 7}},
        // The extra space makes " 1" the second field and the 0 a separator.
        OneLineCase{"ShiftedByExtraSpace", "3/24/93 3  10 7\r\n", "3/24/93", {3, 1, 7}},
        OneLineCase{"NoLineEnd", "3/24/93 3 10 7", "3/24/93", {3, 10, 7}},
        OneLineCase{"LongDateCut", "12/31/1993 1 2\r\n", "12/31/19", {1, 2}},
        OneLineCase{"PlusSign", "1/1/93 +5 6\r\n", "1/1/93", {5, 6}},
        OneLineCase{"MinusZeroIsZero", "1/1/93 -0 6\r\n", "1/1/93", {99, 6}},
        OneLineCase{"AnySeparator", "1/1/93 12x34\r\n", "1/1/93", {12, 34}},
        OneLineCase{"NinePicks", "d 1 2 3 4 5 6 7 8 9\r\n", "d", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // The first character never ends the date.
        OneLineCase{"LeadingBlank", " 3/24/9 1 2\r\n", " 3/24/9", {1, 2}},
        // Only the first 255 characters of a line are read.
        OneLineCase{"RestOfLongLineIgnored", std::string(251, 'x') + " 1 2 junk\r\n", "xxxxxxxx", {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The outcome tells a faulty line (BadLine) from sound lines that are too many (TooLarge).
struct RefusedCase {
    const char* name;
    std::string text;
    LoadOutcome outcome;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, LeavesTheTableEmpty) {
    const RefusedCase& c = GetParam();
    DrawTable t;
    // A good load comes first, so that the checks below prove the refused load clears the old
    // drawing. A fresh table could pass them without any clearing.
    ASSERT_EQ(ParseResultsText("old 1 2 3\r\n", t), LoadOutcome::Loaded);
    EXPECT_EQ(ParseResultsText(c.text, t), c.outcome);
    EXPECT_EQ(t.drawCount, 0);
    EXPECT_EQ(t.picksPerDraw, 0);
    EXPECT_EQ(t.largestNumber, 0);
    EXPECT_EQ(t.number(1, 1), 0);
    // A refused file leaves even the date of slot 1 empty, unlike an empty file, which loads and
    // puts "NextTime" there.
    EXPECT_EQ(t.date(1), "");
}

// The first line fixes how many numbers the later lines must have, and nine is the most a line can
// hold. A file with both faults is reported as BadLine: the "x" after 200 good drawings is the
// 201st line, yet the outcome is not TooLarge.
INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    ::testing::Values(RefusedCase{"FewerNumbersThanFirstLine", "a 1 2 3 4 5 6\r\nb 1 2 3 4 5\r\n",
                                  LoadOutcome::BadLine},
                      RefusedCase{"MoreNumbersThanFirstLine", "a 1 2\r\nb 1 2 3\r\n", LoadOutcome::BadLine},
                      RefusedCase{"EmptyLineInside", "a 1 2\r\n\r\nb 1 2\r\n", LoadOutcome::BadLine},
                      RefusedCase{"EmptyLastLine", "a 1 2\r\nb 1 2\r\n\r\n", LoadOutcome::BadLine},
                      RefusedCase{"NoSpaceAfterDate", "3/24/93\r\n", LoadOutcome::BadLine},
                      RefusedCase{"DateWithoutNumbers", "3/24/93 \r\n", LoadOutcome::BadLine},
                      RefusedCase{"Letter", "a 1 x\r\n", LoadOutcome::BadLine},
                      RefusedCase{"BlankField", "a 1  \r\n", LoadOutcome::BadLine},
                      RefusedCase{"SignAlone", "a 1 +\r\n", LoadOutcome::BadLine},
                      // Its low 8 bits would read as 251.
                      RefusedCase{"Negative", "a 1 -5\r\n", LoadOutcome::BadLine},
                      RefusedCase{"TenNumbers", "a 1 2 3 4 5 6 7 8 9 10\r\n", LoadOutcome::BadLine},
                      RefusedCase{"TwoHundredOne", Drawings(201), LoadOutcome::TooLarge},
                      // Lines past the 200th are still checked: a bad one is a bad file.
                      RefusedCase{"BadLineAfterTwoHundred", Drawings(200) + "x\r\n", LoadOutcome::BadLine}),
    [](const auto& info) { return std::string(info.param.name); });

// 200 drawings are the most that load, and the slot after the last drawing carries "NextTime",
// which makes 201 the highest slot in use. Drawing 200 starts with 200 % 40 + 1 = 1.
TEST(ResultsFormat, TwoHundredDrawingsLoadWithNextTimeInSlot201) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText(Drawings(200), t), LoadOutcome::Loaded);
    EXPECT_EQ(t.drawCount, 200);
    EXPECT_EQ(t.date(200), "d200");
    EXPECT_EQ(t.number(1, 200), 200 % 40 + 1);
    EXPECT_EQ(t.date(201), "NextTime");
    EXPECT_EQ(t.largestNumber, 40);
}

TEST(ResultsFormat, EmptyFileLoadsWithNoDrawings) {
    // The end mark is split from "a 1 2" because a hex escape takes in every hex digit after it,
    // and "a" is one. Reading stops at the mark, so the line behind it adds no drawing.
    for (const std::string& text : {std::string(), std::string("\x1a"),
                                    std::string("\x1a"
                                                "a 1 2\r\n")}) {
        DrawTable t;
        ASSERT_EQ(ParseResultsText(text, t), LoadOutcome::Loaded);
        EXPECT_EQ(t.drawCount, 0);
        EXPECT_EQ(t.picksPerDraw, 0);
        EXPECT_EQ(t.date(1), "NextTime");
    }
}

// What may go from the disk as holding nothing: no byte, or the end mark with only padding and line
// ends after it; anything else after the mark, or before it, is kept.
TEST(ResultsFormat, OnlyTheEndMarkWithPaddingAndLineEndsHoldsNothing) {
    // The length limit counts the first mark too: kLongestEndMarkOnly marks in a row still hold
    // nothing, one more does not. A blank does not count as padding, and line ends without a mark
    // are kept.
    struct Case {
        const char* name;
        std::string text;
        bool nothing;
    } cases[] = {
        {"Empty", "", true},
        {"CtrlZ", "\x1a", true},
        {"CtrlZCrLf", "\x1a\r\n", true},
        {"CtrlZLf", "\x1a\n", true},
        {"CtrlZCr", "\x1a\r", true},
        {"CtrlZPadding", std::string(kLongestEndMarkOnly, '\x1a'), true},
        {"PaddingTooLong", std::string(kLongestEndMarkOnly + 1, '\x1a'), false},
        {"DataAfterCtrlZ",
         "\x1a"
         "a 1 2\r\n",
         false},
        {"BlankAfterCtrlZ", "\x1a ", false},
        {"LineEndBeforeCtrlZ", "\r\n\x1a", false},
        {"ByteOrderMark", "\xEF\xBB\xBF", false},
        {"LineEndOnly", "\r\n", false},
    };
    test::ForEachCase(cases, [](const Case& c) { EXPECT_EQ(HoldsOnlyEndMark(c.text), c.nothing); });
}

// "\r\n" must count as one line end although "\r" alone is one as well. Taken as two, it would put
// an empty line between drawings, and the load would fail with BadLine.
TEST(ResultsFormat, AllLineEndsReadAlike) {
    for (const std::string& end : {std::string("\r\n"), std::string("\r"), std::string("\n")}) {
        DrawTable t;
        ASSERT_EQ(ParseResultsText(Drawings(3, end), t), LoadOutcome::Loaded) << int(end.back());
        EXPECT_EQ(t.drawCount, 3);
        EXPECT_EQ(t.date(3), "d3");
        EXPECT_EQ(Numbers(t, 2), (std::vector<int>{3, 2, 3}));
    }
}

TEST(ResultsFormat, CtrlZEndsTheFileWhereverItStands) {
    DrawTable t;
    // The mark also closes a line that has no line end, so "b 3 4" is a full drawing. If "c 5"
    // were read, its single number against two in the first line would refuse the file.
    ASSERT_EQ(ParseResultsText("a 1 2\r\nb 3 4\x1a"
                               "c 5\r\n",
                               t),
              LoadOutcome::Loaded);
    EXPECT_EQ(t.drawCount, 2);
    EXPECT_EQ(Numbers(t, 2), (std::vector<int>{3, 4}));
    // The line end after the mark is not taken as an empty last line, which would be refused.
    ASSERT_EQ(ParseResultsText("a 1 2\r\n\x1a\r\n", t), LoadOutcome::Loaded);
    EXPECT_EQ(t.drawCount, 1);
}

// A zero is stored as 99, and a separate flag for the pick and slot remembers it. The largest
// number skips it, giving 7 here and not 99, and FileNumber uses the flag to give the 0 back.
TEST(ResultsFormat, ZeroIsHeldAs99WithoutRaisingTheRange) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("a 5 0 7\r\n", t), LoadOutcome::Loaded);
    EXPECT_EQ(Numbers(t, 1), (std::vector<int>{5, 99, 7}));
    EXPECT_EQ(t.largestNumber, 7);
    EXPECT_TRUE(t.readAsZero(2, 1));
    EXPECT_FALSE(t.readAsZero(1, 1));
    EXPECT_EQ(FileNumber(t, 2, 1), 0);
}

TEST(ResultsFormat, RepeatScanLeavesTheLastDrawingOut) {
    // Only repeats inside one drawing count, and the last drawing is not scanned. In the first
    // case the two 4s stand in drawing 2 of 2, so the result is false.
    struct Case {
        std::string text;
        bool repeats;
    } cases[] = {
        {"a 1 2 3\r\nb 4 5 4\r\n", false}, // only the last drawing repeats
        {"a 1 2 1\r\nb 4 5 6\r\n", true},
        {"a 0 2 0\r\nb 4 5 6\r\n", true}, // two zeros are both 99
        {"a 7 7 7\r\n", false},           // a single drawing is the last one
    };
    test::ForEachCase(cases, [&](const Case& c) {
        DrawTable t;
        ASSERT_EQ(ParseResultsText(c.text, t), LoadOutcome::Loaded);
        EXPECT_EQ(t.hasRepeats, c.repeats) << c.text;
    });
}

TEST(ResultsFormat, EveryLoadStartsFromAnEmptyTable) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("a 1 2 3 4 5 6 7\r\nb 1 2 3 4 5 6 0\r\nc 9 9 9 9 9 9 9\r\n", t),
              LoadOutcome::Loaded);
    // Set by hand, because the file above repeats a number only in its last drawing, which the
    // scan skips. Without this the later check could not show that a load resets the flag.
    t.hasRepeats = true;
    ASSERT_EQ(ParseResultsText("x 4 5\r\n", t), LoadOutcome::Loaded);
    // Two slots of the old file are checked: slot 2 now follows the only drawing and becomes
    // "NextTime", while slot 3 must be blank again.
    EXPECT_EQ(t.date(2), "NextTime");
    EXPECT_EQ(t.date(3), "");
    EXPECT_EQ(t.number(7, 1), 0) << "a pick the new file does not have";
    EXPECT_EQ(t.number(1, 2), 0);
    EXPECT_EQ(t.number(1, 3), 0);
    // The old file had its zero at pick 7 of slot 2, so a flag left behind would show here.
    EXPECT_FALSE(t.readAsZero(7, 2));
    EXPECT_FALSE(t.hasRepeats);
    EXPECT_EQ(t.largestNumber, 5);
}

// The amount is raised to at least the picks per drawing and cut to four times the picks, then
// held to the largest number drawn. With 7 picks up to 49, an amount of 30 becomes 4 * 7 = 28, or
// 25 when typed. With 6 picks up to 5, an amount of 3 would rise to 6 but ends at 5.
TEST(ResultsFormat, ClampOfTheAmountOfNumbers) {
    struct Case {
        std::string text;
        int amount, expected, typedExpected;
    } cases[] = {
        {"a 1 2 3 4 5 49\r\n", 30, 24, 24},
        {"a 1 2 3 4 5 49\r\n", 3, 6, 6},
        {"a 1 2 3 4 5 20\r\n", 24, 20, 20},
        {"a 1 2 3 4 5 49\r\n", 12, 12, 12},
        {"a 1 2 3 4 5 5\r\n", 3, 5, 5},       // the range wins over the picks
        {"a 1 2 3 4 5 6 49\r\n", 30, 28, 25}, // only a typed amount stops at 25
        {"a 1 2 3 4 5 6 7 8 49\r\n", 3, 9, 9},
        {"a 1 2 3 4 5 6 7 8 20\r\n", 40, 20, 20}, // the range below 25 wins for both
    };
    test::ForEachCase(cases, [&](const Case& c) {
        DrawTable t;
        ASSERT_EQ(ParseResultsText(c.text, t), LoadOutcome::Loaded);
        EXPECT_EQ(ClampNumbersPerMethod(c.amount, t), c.expected) << c.text << " " << c.amount;
        EXPECT_EQ(ClampNumbersPerMethod(c.amount, t, kMostTypedNumbersPerMethod), c.typedExpected)
            << c.text << " " << c.amount << " typed";
    });
}

// The two writers differ by one blank: AppendLine leaves one before the line end, RewriteText does
// not. Both drop the padding used for aligned columns.
TEST(ResultsFormat, RewriteAndAppendLayouts) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("3/24/93  3 10  7\r\n", t), LoadOutcome::Loaded);
    EXPECT_EQ(RewriteText(t), "3/24/93 3 10 7\r\n");
    EXPECT_EQ(AppendLine(t, 1), "3/24/93 3 10 7 \r\n");
}

// The 0 and the 99 are the same number in the table, and only the flag set on reading tells them
// apart when they are written.
TEST(ResultsFormat, RewriteWritesAZeroBackAsZero) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("a 5 0 7\r\nb 99 1 2\r\n", t), LoadOutcome::Loaded);
    EXPECT_EQ(RewriteText(t), "a 5 0 7\r\nb 99 1 2\r\n");
    EXPECT_EQ(AppendLine(t, 1), "a 5 0 7 \r\n");
}

// The sample holds what could get lost on the way: a date that is cut, aligned columns, and a 0
// beside a real 99. The cut date has 8 characters, so a second reading does not shorten it
// further.
TEST(ResultsFormat, BothLayoutsReadBackToTheSameDrawings) {
    DrawTable t, back;
    ASSERT_EQ(ParseResultsText("12/31/1993  1 22  3\r\n1/1/94 0 9 99\n", t), LoadOutcome::Loaded);
    ASSERT_EQ(ParseResultsText(RewriteText(t), back), LoadOutcome::Loaded);
    std::string appended;
    // Stops at drawCount, since the slot after it holds "NextTime" and is no drawing.
    for (int s = 1; s <= t.drawCount; ++s) appended += AppendLine(t, s);
    DrawTable back2;
    ASSERT_EQ(ParseResultsText(appended, back2), LoadOutcome::Loaded);
    for (const DrawTable* b : {&back, &back2}) {
        ASSERT_EQ(b->drawCount, 2);
        for (int s = 1; s <= 2; ++s) {
            EXPECT_EQ(b->date(s), t.date(s));
            EXPECT_EQ(Numbers(*b, s), Numbers(t, s));
            for (int p = 1; p <= 3; ++p) EXPECT_EQ(b->readAsZero(p, s), t.readAsZero(p, s));
        }
    }
    EXPECT_EQ(back.date(1), "12/31/19");
}

// With atEnd set, the plan's text is to be added behind the current content; otherwise it is the
// whole new content. A line placed behind an end mark would not be read, so a file with a mark
// needs the second form.
TEST(ResultsFormat, AppendPlans) {
    const std::string line = "b 3 4 \r\n";
    // The mark stands 201 characters before the end here, which is too far back to count as an
    // ending that may be written over.
    const std::string farTail = "\x1a" + std::string(200, 'z');
    struct Case {
        const char* name;
        std::string current;
        bool atEnd;
        std::string text;
    } cases[] = {
        {"NewFile", "", true, line},
        {"EndedLastLine", "a 1 2\r\n", true, line},
        {"CrOnlyLastLine", "a 1 2\r", true, line},
        {"UnendedLastLine", "a 1 2", true, "\r\n" + line},
        {"CtrlZAtEndWrittenOver", "a 1 2\r\n\x1a", false, "a 1 2\r\n" + line},
        {"CtrlZWithPaddingWrittenOver", "a 1 2\r\n\x1a\x1a\x1a", false, "a 1 2\r\n" + line},
        {"CtrlZAfterUnendedLine", "a 1 2\x1a", false, "a 1 2\r\n" + line},
        // Far from the end the marker and what follows it stay behind the new line.
        {"CtrlZFarFromEndKept", "a 1 2\r\n" + farTail, false, "a 1 2\r\n" + line + farTail},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        const AppendPlan plan = PlanAppend(c.current, line);
        EXPECT_EQ(plan.atEnd, c.atEnd) << c.name;
        EXPECT_EQ(plan.text, c.text) << c.name;
        // Whatever the plan, the new drawing is read back after the old one.
        const std::string result = plan.atEnd ? c.current + plan.text : plan.text;
        DrawTable t;
        ASSERT_EQ(ParseResultsText(result, t), LoadOutcome::Loaded) << c.name;
        // For the mark kept far from the end, this also shows that the new line went in before it,
        // since reading stops there.
        EXPECT_EQ(t.date(t.drawCount), "b") << c.name;
    });
}

// The flag for a zero has to move down with its drawing. If it stayed behind in slot 2, "b 0 4"
// would be written back with 99.
TEST(DrawTable, RemoveDrawingMovesLaterDrawingsDown) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("a 1 2\r\nb 0 4\r\nc 5 6\r\n", t), LoadOutcome::Loaded);
    t.RemoveDrawing(1);
    EXPECT_EQ(t.drawCount, 2);
    EXPECT_EQ(RewriteText(t), "b 0 4\r\nc 5 6\r\n");
    // Removing the last drawing has nothing to move and just shortens the table.
    t.RemoveDrawing(2);
    EXPECT_EQ(RewriteText(t), "b 0 4\r\n");
    t.RemoveDrawing(5); // no such drawing
    EXPECT_EQ(t.drawCount, 1);
}

// Picks run from 1 to 9 and slots from 1 to 201, the last being the "NextTime" slot of a full
// table. The reads here lie one step outside each end and give 0 or an empty date.
TEST(DrawTable, ReadsOutsideTheSlotsGiveZero) {
    DrawTable t;
    ASSERT_EQ(ParseResultsText("a 1 2\r\n", t), LoadOutcome::Loaded);
    EXPECT_EQ(t.number(0, 1), 0);
    EXPECT_EQ(t.number(10, 1), 0);
    EXPECT_EQ(t.number(1, 0), 0);
    EXPECT_EQ(t.number(1, 202), 0);
    EXPECT_EQ(t.date(0), "");
    EXPECT_EQ(t.date(202), "");
}

} // namespace
} // namespace qv
