/*
 * Types into the "Best: " count and the ten method slots, then checks what reaches app.chosen,
 * where the highlight lands and when the screen is left. Keys are queued first, and
 * RunChooseMethods runs until they are used up or it returns. A run begins on "Best: ", so a key
 * sequence has to reach its slot from there.
 */
#include "prediction/screens/choose_methods.h"

#include "support/cases.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Harness;

// The field shown highlighted (red behind its value): 0 is "Best: ", 1 to 10 the method slots;
// -1 when none or more than one is.
int HighlightedRow(const Harness& h) {
    int found = -1;
    for (int row = 0; row <= 10; ++row) {
        const int column = row == 0 ? 33 : row <= 5 ? 35 : 51;
        const int line = row == 0 ? 8 : 10 + 2 * ((row - 1) % 5);
        if (h.bg(column, line) != 4) continue;
        if (found != -1) return -1;
        found = row;
    }
    return found;
}

struct ChooseMethodsTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override {
        h.startLikeProgram();
        // Set beforehand so that a test can see whether the keys cleared it: edits do, moves do
        // not.
        app.predictionsWindow.done = true;
    }
    void run() {
        h.runUntilKeysExhausted([&] { RunChooseMethods(app); });
    }
};

TEST_F(ChooseMethodsTest, TypedMethodTexts) {
    // A single character leaves the slot empty, be it "B" or "7". In longer texts the first
    // character is the letter and the rest the depth: "B07" gives 7, and "BX", without a number,
    // gives 0.
    struct Case {
        std::string typed;
        MethodId slot;
    } cases[] = {
        {"B", {}}, {"B7", {'B', 7}},   {"B07", {'B', 7}}, {"BX", {'B', 0}},
        {"7", {}}, {"Z99", {'Z', 99}}, {"J5", {'J', 5}},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        // Starting from Q3 shows that an empty result really replaced the old method.
        fresh.app->chosen.methodSlots[1] = MethodId{'Q', 3};
        fresh.keys.down().type(c.typed).enter();
        fresh.runUntilKeysExhausted([&] { RunChooseMethods(*fresh.app); });
        EXPECT_EQ(fresh.app->chosen.methodSlots[1], c.slot) << c.typed;
        EXPECT_EQ(HighlightedRow(fresh), 1) << "the row stays where it was";
    });
}

TEST_F(ChooseMethodsTest, EscapeEmptiesASlotAndZeroesTheCount) {
    app.chosen.methodSlots[3] = MethodId{'C', 4};
    // ESC during an edit clears the field but keeps both the screen and the highlight, so the
    // three downs that follow count from "Best: " to slot 3.
    h.keys.type("4").esc();                      // "Best: " edited, then ESC
    h.keys.down().down().down().type("D").esc(); // slot 3
    run();
    EXPECT_EQ(app.chosen.bestMethodCount, 0);
    EXPECT_EQ(app.chosen.methodSlots[3], MethodId{});
    EXPECT_FALSE(app.predictionsWindow.done);
}

TEST_F(ChooseMethodsTest, CountFieldTakesTwoDigits) {
    // The third digit is dropped, giving 12 and not 23.
    h.keys.type("123").enter();
    run();
    EXPECT_EQ(app.chosen.bestMethodCount, 12);
}

TEST_F(ChooseMethodsTest, NavigationAndLayout) {
    app.chosen.methodSlots[6] = MethodId{'A', 12};
    h.keys.right(); // "Best: " jumps to slot 6, not slot 1
    run();
    EXPECT_EQ(HighlightedRow(h), 6);
    EXPECT_EQ(h.text(43, 10, 11), "Method: A12");
    EXPECT_EQ(h.bg(51, 10), 4);
    EXPECT_EQ(h.fg(51, 10), 7);
    EXPECT_EQ(h.fg(43, 10), 15);
    EXPECT_EQ(h.text(27, 8, 8), "Best: 10");
    EXPECT_EQ(h.text(27, 18, 10), "Method:  0") << "an empty slot shows a blank and its depth";
    EXPECT_EQ(h.screen.cursorColumn(), 51);
    EXPECT_EQ(h.screen.cursorRow(), 10);
    EXPECT_EQ(h.text(24, 6, 1), "\xDA");
    EXPECT_EQ(h.text(19, 25, 42), "ENTER method to to be used for predictions");

    // Each sequence starts afresh on "Best: ".
    struct Sequence {
        std::function<void(test::ScriptedKeyboard&)> keys;
        int row;
    } sequences[] = {
        {[](auto& k) { k.down().left(); }, 1},         {[](auto& k) { k.right().left(); }, 1},
        {[](auto& k) { k.down().down().right(); }, 7}, {[](auto& k) { k.right().right(); }, 6},
        {[](auto& k) { k.end().down(); }, 10},         {[](auto& k) { k.end().left(); }, 5},
        {[](auto& k) { k.end().home(); }, 0},          {[](auto& k) { k.up(); }, 0},
        {[](auto& k) { k.down().enter(); }, 1},        {[](auto& k) { k.left(); }, 0},
    };
    // Left and Right step between slots five apart, such as 2 to 7 or 10 to 5, while Up and Left
    // on "Best: " stay there.
    for (auto& q : sequences) {
        q.keys(h.keys);
        run();
        EXPECT_EQ(HighlightedRow(h), q.row);
    }
    EXPECT_TRUE(app.predictionsWindow.done) << "moving and ENTER change nothing";
}

TEST_F(ChooseMethodsTest, EscAndTabLeave) {
    for (bool tab : {false, true}) {
        Harness fresh;
        fresh.startLikeProgram();
        if (tab)
            fresh.keys.tab();
        else
            fresh.keys.esc();
        // With no edit open, the first ESC or Tab makes RunChooseMethods return, hence false.
        EXPECT_FALSE(fresh.runUntilKeysExhausted([&] { RunChooseMethods(*fresh.app); }));
    }
}

} // namespace
} // namespace qv
