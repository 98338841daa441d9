// The wheel's slots filled from a method: the method's numbers for the drawing to predict, in
// order, with the slots of the numbers it cannot give left as they were.
#include "analysis/hit_count.h"
#include "analysis/method_text.h"
#include "analysis/methods.h"
#include "wheeling/method_fill.h"

#include "support/analysis_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

// Not zero, so a slot left alone (77) can be told from one that was emptied (0).
constexpr std::uint8_t kBefore = 77; // what a slot held before the fill

WheelSlots FilledSlots(std::uint8_t value) {
    WheelSlots slots;
    slots.Fill(value);
    return slots;
}

// The drawing to predict is the one after the last in the table, so every drawing is history to
// the method.
AnalysisSettings Settings(const DrawTable& draws, int numbersPerMethod) {
    AnalysisSettings s;
    s.numbersPerMethod = numbersPerMethod;
    s.predictFor = draws.drawCount + 1;
    return s;
}

// The method's own numbers for the drawing to predict, repeats removed unless the game has them.
MethodOutput Expected(const DrawTable& draws, const AnalysisSettings& s, const MethodId& m) {
    MethodOutput out;
    // The window starts `depth` drawings before the one to predict: with D drawings and depth 10
    // it starts at D + 1 - 10 = D - 9, which leaves the last ten drawings.
    RunMethod(draws, s.numbersPerMethod, m, s.predictFor - m.depth, out);
    if (!draws.hasRepeats) RemoveRepeats(s.numbersPerMethod, out);
    return out;
}

DrawTable Lotto() { return test::ParseDraws(test::ReadTestData("lotto649_recent40.txt")); }

// Eight numbers are asked for, so slots 1 to 8 take them and slots 9 to 18 must go from 77 to 0,
// not stay as they were.
TEST(MethodFill, TheFirstNumbersFillTheSlotsAndTheRestAreEmptied) {
    const DrawTable draws = Lotto();
    const AnalysisSettings s = Settings(draws, 8);
    const MethodId method{'G', 10};
    WheelSlots slots = FilledSlots(kBefore);
    MethodOutput out;
    ASSERT_TRUE(FillFromMethod(draws, s, method, slots, out));
    const MethodOutput expected = Expected(draws, s, method);
    for (int i = 1; i <= 8; ++i) {
        // The test needs a method that gives all eight numbers; an entry below 1 would leave its
        // slot at 77 and belongs to another test.
        ASSERT_GE(expected.entries[i], 1) << "entry " << i;
        EXPECT_EQ(slots[i], expected.entries[i]) << "slot " << i;
        EXPECT_EQ(out.entries[i], expected.entries[i]) << "the output holds the method's numbers";
    }
    for (int i = 9; i <= 18; ++i) EXPECT_EQ(slots[i], 0) << "slot " << i;
}

TEST(MethodFill, AtMostEighteenSlotsWithoutARepeat) {
    const DrawTable draws = Lotto();
    ASSERT_FALSE(draws.hasRepeats);
    // Asks for more numbers than the 18 slots can take, so the fill has to stop at the last slot.
    const AnalysisSettings s = Settings(draws, 24);
    for (char letter = kFirstFamily; letter <= kLastFamily; ++letter) {
        SCOPED_TRACE(letter);
        // Starts from 0 so that a slot with no number is skipped below; a shared filler such as 77
        // would be counted as a repeat.
        WheelSlots slots = FilledSlots(0);
        MethodOutput out;
        ASSERT_TRUE(FillFromMethod(draws, s, MethodId{letter, 6}, slots, out));
        std::set<int> seen;
        for (int i = 1; i <= 18; ++i)
            if (slots[i] != 0) {
                EXPECT_TRUE(seen.insert(slots[i]).second) << "slot " << i << " repeats";
            }
        EXPECT_FALSE(seen.empty());
    }
}

TEST(MethodFill, AnEntryThatIsNoNumberLeavesItsSlotAsItWas) {
    const DrawTable draws = Lotto();
    // With 18 numbers asked for, every slot has an entry of its own and none is in the emptied
    // tail, so a slot without a number must still hold 77.
    const AnalysisSettings s = Settings(draws, 18);
    int leftAsTheyWere = 0;
    for (char letter = kFirstFamily; letter <= kLastFamily; ++letter)
        for (int depth = 1; depth <= 30; ++depth) {
            const MethodId method{letter, depth};
            WheelSlots slots = FilledSlots(kBefore);
            MethodOutput out;
            ASSERT_TRUE(FillFromMethod(draws, s, method, slots, out)) << MethodName(method);
            const MethodOutput expected = Expected(draws, s, method);
            for (int i = 1; i <= 18; ++i) {
                const int v = expected.entries[i];
                // Both ends matter: an entry below 1 or above `kLargestWheelNumber` is no number a
                // slot can take.
                const bool number = v >= 1 && v <= kLargestWheelNumber;
                EXPECT_EQ(slots[i], number ? v : kBefore) << MethodName(method) << " slot " << i;
                if (!number) ++leftAsTheyWere;
            }
        }
    // Without this the test would pass even if every method filled every slot, and the rule it is
    // named for would go unchecked.
    EXPECT_GT(leftAsTheyWere, 0) << "some method gives an entry that is no number";
}

TEST(MethodFill, ADigitGameKeepsItsRepeats) {
    // Every drawing holds a digit twice, so the game repeats numbers; D1 names the last drawing.
    const DrawTable draws = test::MakeDraws(9, {{3, 3, 7}, {5, 5, 1}, {2, 2, 9}});
    ASSERT_TRUE(draws.hasRepeats);
    const AnalysisSettings s = Settings(draws, 3);
    const MethodId method{'D', 1};
    WheelSlots slots = FilledSlots(kBefore);
    MethodOutput out;
    ASSERT_TRUE(FillFromMethod(draws, s, method, slots, out));
    const MethodOutput expected = Expected(draws, s, method);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(slots[i], expected.entries[i]) << "slot " << i;
    // The last drawing is 2 2 9, so the first two slots both hold 2; removing repeats, as is done
    // for a lotto, would lose one of them.
    EXPECT_EQ(slots[1], slots[2]) << "the repeated digit stays twice";
}

TEST(MethodFill, NoMethodOrAWindowBeforeTheFirstDrawingFillsNothing) {
    const DrawTable draws = Lotto();
    const AnalysisSettings s = Settings(draws, 6);
    // With D drawings the one to predict is D + 1, so depth D + 1 starts the window at 0, before
    // the first drawing. Depth D, tried after the loop, starts it at 1 and is the deepest that
    // fits.
    for (const MethodId method : {MethodId{}, MethodId{'A', draws.drawCount + 1}}) {
        WheelSlots slots = FilledSlots(kBefore);
        MethodOutput out;
        // A mark to show that a refused fill returns before anything is written to the output.
        out.entries.Fill(-3);
        EXPECT_FALSE(FillFromMethod(draws, s, method, slots, out)) << MethodName(method);
        for (int i = 1; i <= 18; ++i) EXPECT_EQ(slots[i], kBefore) << "slot " << i;
        EXPECT_EQ(out.entries[1], -3) << "the method did not run";
    }
    WheelSlots slots = FilledSlots(kBefore);
    MethodOutput out;
    EXPECT_TRUE(FillFromMethod(draws, s, MethodId{'A', draws.drawCount}, slots, out))
        << "a window from the first drawing on";
}

} // namespace
} // namespace qv
