/*
 * Drives the parameters window through queued keys and checks the fields on the screen and the
 * values in App. Fields are numbered -1 for picks, 0 for guarantee and 1 to 18 for the slots, and
 * ValueAt turns such a number into a screen position. A test queues keys, calls run() and looks at
 * the result; when the keys run out, the window is abandoned where it stood, and the next run()
 * opens it again on picks with the values kept in App. Edits must also mark an existing wheel as
 * out of date, which expectStale checks.
 */
#include "wheeling/screens/wheel_parameters.h"

#include "support/analysis_tables.h"
#include "support/cases.h"
#include "support/screens/fakes.h"
#include "support/screens/row_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using test::Harness;

// Where each field's value stands on the screen: picks (34, 8), guarantee (50, 8), slots in
// three columns of six at 35, 50 and 65 on rows 10, 12, ..., 20.
struct ScreenPlace {
    int column, row;
};
// Slots run down a column before going on to the next: slot 7 gives 35 + 15 * 1 = 50 and row 10,
// slot 18 gives 35 + 15 * 2 = 65 and row 10 + 2 * 5 = 20.
ScreenPlace ValueAt(int field) {
    if (field == -1) return {34, 8};
    if (field == 0) return {50, 8};
    return {35 + 15 * ((field - 1) / 6), 10 + 2 * ((field - 1) % 6)};
}

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int v = from; v <= to; ++v) r.push_back(v);
    return r;
}

// The member h must be declared before app, because members are initialised in order of
// declaration and app refers into h.
struct WheelParametersTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    // Several tests also call this by hand at the start of each case, to put back the values an
    // earlier case changed.
    void SetUp() override {
        h.startLikeProgram();
        app.wheel.picksPerTicket = 6;
        app.wheel.guarantee = 4;
        app.ticketsWindow.done = true;
        app.ticketsWindow.top = 9;
    }
    // True when the window was left before the keys ran out.
    bool run() {
        // False means the window was still waiting for a key. What it drew and stored until then
        // stays in place for the checks.
        return !h.runUntilKeysExhausted([&] { RunWheelParameters(app); });
    }
    void setSlots(const std::vector<int>& values) {
        // Slots past the given values become empty, so an empty list clears all 18.
        app.wheel.wheelNumbers.Fill(0);
        for (std::size_t i = 0; i < values.size(); ++i)
            app.wheel.wheelNumbers[static_cast<long>(i + 1)] = static_cast<std::uint8_t>(values[i]);
    }
    std::vector<int> slots() const {
        std::vector<int> v;
        for (int i = 1; i <= 18; ++i) v.push_back(app.wheel.wheelNumbers[i]);
        return v;
    }
    // The field whose value is drawn light grey on red; 99 when none is.
    int highlighted() const {
        // 99 cannot be mistaken for a field, as those end at 18.
        int found = 99;
        for (int f = -1; f <= 18; ++f) {
            const ScreenPlace p = ValueAt(f);
            // The first character of the value is enough to tell, and the scan goes on after a hit
            // so that a second highlighted field is reported.
            if (h.bg(p.column, p.row) == 4) {
                EXPECT_EQ(found, 99) << "two fields highlighted";
                found = f;
            }
        }
        return found;
    }
    std::string help() const { return test::HelpShown(h); }
    void expectStale() const {
        EXPECT_FALSE(app.ticketsWindow.done);
        EXPECT_EQ(app.ticketsWindow.top, 1);
    }
};

TEST_F(WheelParametersTest, LayoutOfTheWindow) {
    setSlots({5, 0, 42});
    app.wheel.wheelNumbers[18] = 99;
    // No keys are queued, so the window is drawn once and then waits.
    EXPECT_FALSE(run());
    // The box around columns 25..70, rows 7..20.
    EXPECT_EQ(h.text(24, 6, 1), "\xDA");
    // With the corner at column 24, row 6, this one closes the frame just outside the area it
    // surrounds.
    EXPECT_EQ(h.text(71, 21, 1), "\xD9");
    EXPECT_EQ(h.text(27, 8, 8), "Picks: 6");
    EXPECT_EQ(h.text(39, 8, 12), "Guarantee: 4");
    EXPECT_EQ(h.text(27, 10, 10), "Number: 5 ");
    EXPECT_EQ(h.text(27, 12, 10), "Number:   ") << "an empty slot shows a blank";
    EXPECT_EQ(h.text(27, 14, 10), "Number: 42");
    // Labels start 8 columns before their values: 42 for the slots at 50, 57 for those at 65.
    EXPECT_EQ(h.text(42, 10, 8), "Number: ");
    EXPECT_EQ(h.text(57, 20, 10), "Number: 99");
    EXPECT_EQ(h.fg(27, 8), 15);
    EXPECT_EQ(h.bg(27, 8), 1);
    EXPECT_EQ(h.fg(35, 10), 7);
    EXPECT_EQ(h.bg(35, 10), 1);
    EXPECT_EQ(highlighted(), -1);
    EXPECT_EQ(h.fg(34, 8), 7);
    EXPECT_EQ(h.screen.cursorColumn(), 34);
    EXPECT_EQ(h.screen.cursorRow(), 8);
    // 34 characters of function keys, 24 blanks and 22 characters of other keys fill the 80
    // columns.
    EXPECT_EQ(h.row(24),
              "F1= FILL/CLEAR   F2= FILL W/METHOD" + std::string(24, ' ') + "ARROWS DIGITS TAB ESC ");
    EXPECT_EQ(help(), "Enter number of picks for each ticket");
    EXPECT_TRUE(app.ticketsWindow.done) << "looking changes nothing";
}

// The preview draws the same values without a selected field, and its help line speaks of opening
// the window, not of a field.
TEST_F(WheelParametersTest, PreviewHighlightsNothing) {
    setSlots({7});
    ShowWheelParametersPreview(app);
    EXPECT_EQ(highlighted(), 99);
    EXPECT_EQ(h.text(27, 10, 9), "Number: 7");
    EXPECT_EQ(help(), "Press ENTER to Choose Parameters for wheeling");
}

TEST_F(WheelParametersTest, HelpFollowsTheField) {
    h.keys.down();
    EXPECT_FALSE(run());
    EXPECT_EQ(help(), "Enter how many hits you want to be guaranteed");
    h.keys.down().down(); // the window starts again on "Picks: "
    EXPECT_FALSE(run());
    EXPECT_EQ(help(), "Enter number to wheel");
}

// Right and Left move by one column, which is six slots, as long as there is one: 1 goes to 7 and
// 12 to 18. In the last column Right goes on to the next slot (13 to 14), and in the first Left
// goes back one (6 to 5). Nothing wraps at either end. Typed, | and ~ also move six slots forward
// and back, while x does nothing.
TEST_F(WheelParametersTest, NavigationKeys) {
    struct Case {
        int from;
        const char* keyName;
        int to;
    } cases[] = {
        {-1, "Down", 0},   {18, "Down", 18},  {-1, "Up", -1},    {5, "Up", 4},     {9, "Home", -1},
        {3, "End", 18},    {-1, "Right", 0},  {0, "Right", 1},   {1, "Right", 7},  {12, "Right", 18},
        {13, "Right", 14}, {17, "Right", 18}, {18, "Right", 18}, {-1, "Left", -1}, {0, "Left", -1},
        {1, "Left", 0},    {6, "Left", 5},    {7, "Left", 1},    {18, "Left", 12}, {4, "|", 10},
        {10, "~", 4},      {2, "x", 2},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        // A window opens on field -1, so c.from + 1 presses of Down reach the starting field.
        for (int f = -1; f < c.from; ++f) fresh.keys.down();
        const std::string name = c.keyName;
        if (name == "Down") fresh.keys.down();
        if (name == "Up") fresh.keys.up();
        if (name == "Home") fresh.keys.home();
        if (name == "End") fresh.keys.end();
        if (name == "Right") fresh.keys.right();
        if (name == "Left") fresh.keys.left();
        // One-character names are typed as they are; the names of real keys are longer.
        if (name.size() == 1) fresh.keys.type(name);
        EXPECT_TRUE(fresh.runUntilKeysExhausted([&] { RunWheelParameters(*fresh.app); }));
        const ScreenPlace p = ValueAt(c.to);
        EXPECT_EQ(fresh.bg(p.column, p.row), 4) << c.keyName << " from " << c.from;
        EXPECT_EQ(fresh.screen.cursorColumn(), p.column) << c.keyName << " from " << c.from;
        EXPECT_EQ(fresh.screen.cursorRow(), p.row) << c.keyName << " from " << c.from;
    });
}

TEST_F(WheelParametersTest, EscAndTabLeave) {
    h.keys.esc();
    EXPECT_TRUE(run());
    h.keys.tab();
    EXPECT_TRUE(run());
    // Leaving without an edit keeps the finished wheel valid.
    EXPECT_TRUE(app.ticketsWindow.done);
}

// Slot 18 alone decides. If it is empty, F1 fills 1 to 18 over whatever is there, as in the third
// case; if it holds a number, F1 empties the list, even when the other 17 slots are empty already.
TEST_F(WheelParametersTest, F1FillsOrClears) {
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
    } cases[] = {
        {{}, Range(1, 18)},
        {Range(1, 18), std::vector<int>(18, 0)},
        {{70, 71, 0, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 0}, Range(1, 18)},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, std::vector<int>(18, 0)},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        // F1 arrives as extended scan code 59, which is also the character code of the semicolon,
        // and both must act alike.
        for (bool typedSemicolon : {false, true}) {
            SetUp();
            setSlots(c.before);
            if (typedSemicolon)
                h.keys.type(";");
            else
                h.keys.f1();
            EXPECT_FALSE(run());
            EXPECT_EQ(slots(), c.after);
            expectStale();
        }
    });
}

TEST_F(WheelParametersTest, F1TwiceFillsThenEmptiesOnScreen) {
    h.keys.f1();
    EXPECT_FALSE(run());
    EXPECT_EQ(h.text(27, 10, 9), "Number: 1");
    EXPECT_EQ(h.text(57, 20, 10), "Number: 18");
    // The first F1 put 18 into slot 18, so this one clears.
    h.keys.f1();
    EXPECT_FALSE(run());
    EXPECT_EQ(slots(), std::vector<int>(18, 0));
    EXPECT_EQ(h.text(27, 10, 10), "Number:   ");
    EXPECT_EQ(h.text(57, 20, 10), "Number:   ");
    EXPECT_EQ(highlighted(), -1);
}

// Typed on slot 1, which held 1, followed by ENTER unless ESC is given.
TEST_F(WheelParametersTest, TypedSlotValues) {
    struct Case {
        const char* typed;
        bool esc;
        int value;
        const char* shown;
    } cases[] = {
        {"75", false, 75, "75"},  {"0", false, 0, "  "}, {"07", false, 7, "7 "},
        {"123", false, 12, "12"}, {"5", true, 0, "  "},  {"00", false, 0, "  "},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        SetUp();
        setSlots(Range(1, 18));
        // Two steps down from picks, past guarantee, lie slot 1.
        h.keys.down().down().type(c.typed);
        if (c.esc)
            h.keys.esc();
        else
            h.keys.enter();
        EXPECT_FALSE(run()) << c.typed;
        EXPECT_EQ(app.wheel.wheelNumbers[1], c.value) << c.typed;
        EXPECT_EQ(h.text(35, 10, 2), c.shown) << c.typed;
        EXPECT_EQ(highlighted(), 2) << "the selection moves to the next slot";
        expectStale();
    });
}

TEST_F(WheelParametersTest, SlotsTypedOneAfterAnother) {
    // ENTER moves on to the next slot, so a list can be typed without arrow keys; the 0 skips over
    // slot 2 and leaves it empty.
    h.keys.down().down().type("75").enter().type("0").enter().type("9").enter();
    EXPECT_FALSE(run());
    std::vector<int> expected = {75, 0, 9};
    expected.resize(18, 0);
    EXPECT_EQ(slots(), expected);
    EXPECT_EQ(highlighted(), 4);
}

// The keys end while the editor is still open. It owns columns 35 to 39 of slot 1, and the next
// label at column 42 must survive.
TEST_F(WheelParametersTest, EditorClearsFiveColumnsWhileTyping) {
    setSlots({5, 6});
    h.keys.down().down().type("8");
    EXPECT_FALSE(run());
    EXPECT_EQ(h.text(35, 10, 5), "8    ");
    EXPECT_EQ(h.bg(39, 10), 1);
    EXPECT_EQ(h.text(40, 10, 1), " ");
    EXPECT_EQ(h.text(42, 10, 8), "Number: ");
}

TEST_F(WheelParametersTest, TypingOnTheLastSlotStaysThere) {
    h.keys.end().type("44").enter();
    EXPECT_FALSE(run());
    EXPECT_EQ(app.wheel.wheelNumbers[18], 44);
    EXPECT_EQ(highlighted(), 18);
}

// Both fields take a single digit, so 23 becomes 2. Picks refuses 0 and 1, guarantee only 0; a
// refused digit or ESC keeps the old value, unlike in a slot. A guarantee of 9 above 6 picks is
// accepted here and turned down only by GenerateWheel.
TEST_F(WheelParametersTest, PicksAndGuarantee) {
    struct Case {
        int field;
        const char* typed;
        bool enter;
        int picks, guarantee;
    } cases[] = {
        {-1, "7", true, 7, 4}, {-1, "1", true, 6, 4}, {-1, "0", true, 6, 4}, {-1, "9", false, 6, 4},
        {0, "1", true, 6, 1},  {0, "9", true, 6, 9},  {0, "0", true, 6, 4},  {-1, "23", true, 2, 4},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        SetUp();
        if (c.field == 0) h.keys.down();
        h.keys.type(c.typed);
        if (c.enter)
            h.keys.enter();
        else
            h.keys.esc();
        EXPECT_FALSE(run()) << c.typed;
        EXPECT_EQ(app.wheel.picksPerTicket, c.picks) << c.typed;
        EXPECT_EQ(app.wheel.guarantee, c.guarantee) << c.typed;
        EXPECT_EQ(highlighted(), c.field) << "the selection stays";
        // Holds for refused and abandoned input as well: opening the editor is enough to make the
        // wheel stale.
        expectStale();
    });
}

// The refused digit is not echoed, so the editor stays blank. The second run opens the window
// again, where ENTER alone leaves 6 in place.
TEST_F(WheelParametersTest, OneOnPicksShowsNothingAndKeepsTheValue) {
    h.keys.type("1");
    EXPECT_FALSE(run());
    EXPECT_EQ(h.text(34, 8, 5), "     ");
    h.keys.enter();
    EXPECT_FALSE(run());
    EXPECT_EQ(app.wheel.picksPerTicket, 6);
    EXPECT_EQ(h.text(27, 8, 8), "Picks: 6");
}

// F2's field starts as "A": ENTER alone, a method whose window would begin before drawing 1, or
// ESC leave the window with the list as it was.
TEST_F(WheelParametersTest, F2WithoutAUsableMethodLeaves) {
    struct Case {
        const char* typed;
        bool esc;
    } cases[] = {{"", false}, {"5", false}, {"1", true}, {"3", false}};
    // With drawing 3 to predict, A5 would begin at 3 - 5 = -2 and A3 at 0, both before drawing 1.
    // A1 would be usable, but ESC drops it.
    test::ForEachCase(cases, [&](const Case& c) {
        SetUp();
        app.draws = test::MakeDraws(49, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
        app.settings.numbersPerMethod = 6;
        app.settings.predictFor = 3;
        setSlots(Range(11, 28));
        h.keys.f2().type(c.typed);
        if (c.esc)
            h.keys.esc();
        else
            h.keys.enter();
        EXPECT_TRUE(run()) << c.typed;
        EXPECT_EQ(slots(), Range(11, 28)) << c.typed;
        EXPECT_TRUE(app.ticketsWindow.done) << c.typed;
    });
    // Shows the last case of the table, whose 3 was added to the A already in the field.
    EXPECT_EQ(h.text(27, 22, 17), "Enter Method: A3 ");
    EXPECT_EQ(h.fg(27, 22), 15);
    EXPECT_EQ(h.bg(27, 22), 1);
}

TEST_F(WheelParametersTest, F2FieldStartsWithA) {
    h.keys.f2();
    EXPECT_FALSE(run());
    // The prompt has 14 characters from column 27, so the method itself starts at column 41.
    EXPECT_EQ(h.text(27, 22, 16), "Enter Method: A ");
    EXPECT_EQ(h.fg(41, 22), 7);
}

// D1 for drawing 4 repeats drawing 3, then drawing 2 (numbersPerMethod 12 of six picks).
// Drawing 2 holds 22 as drawing 3 does: the earlier entry becomes no number, and its slot keeps
// what it held. Slots past the twelfth are emptied.
TEST_F(WheelParametersTest, F2FillsFromTheMethod) {
    struct Case {
        bool hasRepeats;
        int second;
    } cases[] = {{false, 2}, {true, 22}};
    // When the draws may hold repeats, both 22s stay and slot 2 becomes 22. Otherwise slot 2 keeps
    // the 2 it had before.
    test::ForEachCase(cases, [&](const Case& c) {
        SetUp();
        app.draws =
            test::MakeDraws(49, {{1, 2, 3, 4, 5, 6}, {10, 22, 12, 13, 14, 15}, {21, 22, 23, 24, 25, 26}});
        app.draws.hasRepeats = c.hasRepeats;
        app.settings.numbersPerMethod = 12;
        app.settings.predictFor = 4;
        setSlots(Range(1, 18));
        // The character < has code 60, the scan code of F2, and opens the same field.
        h.keys.type("<").press(8).type("D1").enter(); // Backspace takes the A away
        EXPECT_FALSE(run());
        std::vector<int> expected = {21, c.second, 23, 24, 25, 26, 10, 22, 12, 13, 14, 15};
        expected.resize(18, 0);
        EXPECT_EQ(slots(), expected);
        expectStale();
        EXPECT_EQ(h.text(27, 10, 10), "Number: 21");
        // Slot 13 is the first one past the method's twelve numbers.
        EXPECT_EQ(h.text(57, 10, 10), "Number:   ");
        EXPECT_EQ(highlighted(), -1) << "the window goes on";
    });
}

// A2 averages drawings 1 and 2: position 1 holds 99 twice, so its neighbours are 100 and 98;
// the 100 is no number to wheel and its slot keeps what it held.
TEST_F(WheelParametersTest, F2KeepsSlotsOfEntriesAbove99) {
    app.draws = test::MakeDraws(99, {{99, 10, 30, 40, 50, 60}, {99, 20, 31, 41, 51, 61}});
    app.settings.numbersPerMethod = 12;
    app.settings.predictFor = 3;
    // Slot 7 belongs to the second entry for position 1, the 100. It holds 7 before and must still
    // hold it afterwards.
    setSlots(Range(1, 18));
    h.keys.f2().type("2").enter();
    EXPECT_FALSE(run());
    // Averages 99, 15, 30.5, 40.5, 50.5, 60.5: halves go to the even number.
    std::vector<int> expected = {99, 15, 30, 40, 50, 60, 7, 16, 31, 41, 51, 61};
    expected.resize(18, 0);
    EXPECT_EQ(slots(), expected);
}

TEST_F(WheelParametersTest, F2WithMoreNumbersThanSlotsKeepsSlotsOfMissingEntries) {
    app.draws = test::MakeDraws(
        49, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}, {19, 20, 21, 22, 23, 24}});
    // The method gives more entries than the list has slots, so only the first 18 can be stored.
    app.settings.numbersPerMethod = 24;
    app.settings.predictFor = 5;
    setSlots(Range(31, 48));
    // D3 for drawing 5 starts at 5 - 3 = 2.
    h.keys.f2().press(8).type("D3").enter(); // window 2..4: drawing 2, then 1; no block before 1
    EXPECT_FALSE(run());
    // Entries 13..18 are no numbers: those slots keep theirs.
    const std::vector<int> expected = {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 43, 44, 45, 46, 47, 48};
    EXPECT_EQ(slots(), expected);
}

// No family answers to Z, so its eight entries are no numbers and slots 1 to 8 keep 31 to 38,
// while 9 to 18 are emptied. Unlike a method that lacks drawings, this one leaves the window open
// and makes the wheel stale.
TEST_F(WheelParametersTest, F2WithALetterOfNoFamilyEmptiesTheSlotsPastTheMethod) {
    app.draws = test::MakeDraws(49, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    app.settings.numbersPerMethod = 8;
    app.settings.predictFor = 3;
    setSlots(Range(31, 48));
    h.keys.f2().press(8).type("Z1").enter();
    EXPECT_FALSE(run());
    std::vector<int> expected = Range(31, 38);
    expected.resize(18, 0);
    EXPECT_EQ(slots(), expected);
    expectStale();
}

} // namespace
} // namespace qv
