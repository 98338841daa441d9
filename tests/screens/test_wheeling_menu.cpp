/*
 * Drives the wheeling menu from its first screen to the tickets window with queued keys. The items
 * are Enter Parameters, Wheel and Exit, and the highlighted one shows a preview beside the menu.
 * What ENTER does on Wheel depends on ticketsWindow.done: without a finished wheel it generates
 * one, with one it opens the pages of wheel.lot. Changed parameters clear that flag, so the next
 * ENTER generates again. Each run() starts a new menu on item 1 over the same App, which is why
 * many tests type 2 before each ENTER.
 */
#include "wheeling/screens/wheeling_menu.h"

#include "support/cases.h"
#include "support/screens/analysis_setup.h"
#include "support/screens/fakes.h"
#include "support/screens/row_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using test::Harness;
using test::Tone;

// Entry 0 is a filler, so that items 1 to 3 index their own rows.
constexpr int kItemRows[] = {0, 9, 13, 17};

// The member h comes before app because app refers into it and members are initialised in that
// order.
struct WheelingMenuTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override { h.startLikeProgram(); }
    // True when the menu was left before the keys ran out.
    bool run() {
        // The helper reports true when the menu still waited for a key, hence the negation.
        return !h.runUntilKeysExhausted([&] { RunWheelingMenu(app); });
    }
    // Stores the numbers 1 to count, so a slot's number and its content agree.
    void setNumbers(int count, int p, int g) {
        app.wheel.wheelNumbers.Fill(0);
        for (int k = 1; k <= count; ++k) app.wheel.wheelNumbers[k] = static_cast<std::uint8_t>(k);
        app.wheel.picksPerTicket = p;
        app.wheel.guarantee = g;
    }
    // A wheel as a generation leaves it.
    void wheelOf(const std::vector<std::string>& lines) {
        // Puts the file, the flag and the line count in place by hand, so paging can be tested on
        // short lines with known text. All three must agree, as they do after a generation.
        h.dir.write("wheel.lot", test::ReportText(lines));
        app.ticketsWindow.done = true;
        app.ticketsWindow.lineCount = static_cast<int>(lines.size());
    }
    int highlightedItem() const {
        // Stays 0 when no item has the highlight.
        int found = 0;
        for (int item = 1; item <= 3; ++item)
            if (h.bg(4, kItemRows[item]) == 4) found = item;
        return found;
    }
    std::string help() const { return test::HelpShown(h); }
    // The text of tickets-window row r (1..17), without trailing blanks.
    std::string ticketsRow(int r) const {
        std::string t = h.text(22, 5 + r, 54);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
        // empty string.
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
};

// Both status lines fill all 80 columns: 57 blanks and 23 characters here, 15 + 28 + 37 below. The
// codes 18 and 19 hex show as the up and down arrow.
const std::string kMenuStatus = std::string(57, ' ') + "Keys: \x18\x19 ENTER TAB ESC ";
const std::string kReportStatus =
    "CTRL+P to Print" + std::string(28, ' ') + "Keys: \x18\x19 PgDn, PgUp Home End TAB ESC ";

TEST_F(WheelingMenuTest, MenuScreen) {
    EXPECT_FALSE(run());
    EXPECT_EQ(h.text(29, 4, 17), "\xB3 WHEELING MENU \xB3");
    EXPECT_EQ(h.text(1, 2, 1), "\xC9");
    EXPECT_EQ(h.text(80, 23, 1), "\xBC");
    EXPECT_EQ(h.text(4, 9, 16), "Enter Parameters");
    EXPECT_EQ(h.text(4, 13, 16), "Wheel           ");
    EXPECT_EQ(h.text(4, 17, 16), "Exit            ");
    EXPECT_EQ(highlightedItem(), 1);
    EXPECT_EQ(h.fg(4, 9), 15);
    // The highlight covers the full item width of 16 columns, 4 to 19, and not just its text.
    EXPECT_EQ(h.fg(19, 9), 15);
    EXPECT_EQ(h.fg(4, 13), 11);
    EXPECT_EQ(h.bg(4, 13), 1);
    EXPECT_EQ(h.row(24), kMenuStatus);
    // Drawing the menu makes no sound; tones come with keys.
    EXPECT_TRUE(h.speaker.tones.empty());
}

// The menu needs no working file; without one the parameters are 0 picks and 0 guarantee.
TEST_F(WheelingMenuTest, ParametersPreview) {
    EXPECT_TRUE(app.workingFileName.empty());
    EXPECT_FALSE(run());
    EXPECT_EQ(h.text(24, 6, 1), "\xDA");
    EXPECT_EQ(h.text(27, 8, 8), "Picks: 0");
    EXPECT_EQ(h.text(39, 8, 12), "Guarantee: 0");
    EXPECT_EQ(h.text(27, 10, 8), "Number: ");
    // The value of picks has the plain background here. Once the window is open the same spot
    // turns red.
    EXPECT_EQ(h.bg(34, 8), 1) << "nothing highlighted";
    EXPECT_EQ(help(), "Press ENTER to Choose Parameters for wheeling");
}

TEST_F(WheelingMenuTest, TicketsPreviewBeforeAWheel) {
    h.keys.type("2");
    EXPECT_FALSE(run());
    EXPECT_EQ(ticketsRow(4), " When active, this window will display different");
    EXPECT_EQ(ticketsRow(5), " tickets created from numbers in Enter Parameters");
    EXPECT_EQ(ticketsRow(6), " window.");
    EXPECT_EQ(h.fg(23, 9), 3);
    EXPECT_EQ(h.bg(23, 9), 0) << "dark grey shows black as a background";
    EXPECT_EQ(h.text(31, 21, 28), "Press ENTER to wheel numbers");
    EXPECT_EQ(h.fg(31, 21), 2);
    EXPECT_EQ(ticketsRow(1), "");
    EXPECT_EQ(h.bg(75, 22), 0);
    EXPECT_EQ(help(), "Press ENTER to wheel numbers");
}

TEST_F(WheelingMenuTest, ExitPreview) {
    h.keys.type("3");
    EXPECT_FALSE(run());
    EXPECT_EQ(h.text(35, 17, 9), "MAIN MENU");
    EXPECT_EQ(h.text(33, 16, 1), "\xDA");
    EXPECT_EQ(h.bg(28, 16), 1);
    EXPECT_EQ(h.bg(59, 18), 1);
    EXPECT_EQ(help(), "Press ENTER to return to the MAIN MENU");
}

// Up and Down stop at the ends: three times Down from item 1 gives 3, and Up on item 1 stays
// there. Digits choose an item directly, but 4 has none and changes nothing. Keys without effect
// sound the same pair of tones as the others.
TEST_F(WheelingMenuTest, KeysMoveTheHighlightAndSoundTheTone) {
    struct Case {
        std::vector<int> keys; // scan codes above 255 stand for extended keys
        int item;
    } cases[] = {
        {{'2'}, 2},           {{'3'}, 3},      {{'4'}, 1},
        {{'3', '1'}, 1},      {{80 + 256}, 2}, {{80 + 256, 80 + 256, 80 + 256}, 3},
        {{72 + 256}, 1},      {{79 + 256}, 3}, {{79 + 256, 71 + 256}, 1},
        {{'3', 72 + 256}, 2}, {{'#'}, 2},      {{'x'}, 1},
        {{'_', '%'}, 2},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        // Each case needs its own harness, because the recorded tones are compared from the first
        // one on.
        Harness fresh;
        fresh.startLikeProgram();
        for (int k : c.keys)
            if (k > 255)
                fresh.keys.extended(k - 256);
            else
                fresh.keys.press(k);
        // None of these keys leaves the menu.
        EXPECT_TRUE(fresh.runUntilKeysExhausted([&] { RunWheelingMenu(*fresh.app); }));
        int found = 0;
        for (int item = 1; item <= 3; ++item)
            if (fresh.bg(4, kItemRows[item]) == 4) found = item;
        EXPECT_EQ(found, c.item) << c.keys.size() << " keys, first " << c.keys[0];
        std::vector<Tone> tones;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            tones.push_back({1000, 1});
            tones.push_back({330, 5});
        }
        EXPECT_EQ(fresh.speaker.tones, tones);
    });
}

TEST_F(WheelingMenuTest, EscAndExitLeave) {
    h.keys.esc();
    EXPECT_TRUE(run());
    h.keys.type("3").enter();
    EXPECT_TRUE(run());
    h.keys.type("3").tab(); // TAB acts as ENTER in the menu
    EXPECT_TRUE(run());
}

TEST_F(WheelingMenuTest, EnterParametersAndBack) {
    h.keys.enter();
    EXPECT_FALSE(run());
    EXPECT_EQ(h.row(24).substr(0, 14), "F1= FILL/CLEAR");
    EXPECT_EQ(h.bg(34, 8), 4) << "picks selected";
    EXPECT_EQ(help(), "Enter number of picks for each ticket");
    // In the new run TAB opens the parameters window again and ESC closes it, after which the menu
    // waits with its own status line.
    h.keys.tab().esc();
    EXPECT_FALSE(run());
    EXPECT_EQ(h.row(24), kMenuStatus);
    EXPECT_EQ(highlightedItem(), 1);
    EXPECT_EQ(help(), "Press ENTER to Choose Parameters for wheeling");
}

// Tickets 1 and 16 of the wheel of 12 numbers, pick 6, guarantee 5 are rows 1 and 16 of its
// built-in wheel; line 3 of wheel.lot holds ticket 1, so line 18 holds ticket 16.
TEST_F(WheelingMenuTest, EnterGeneratesThenPages) {
    setNumbers(12, 6, 5);
    // The first ENTER on Wheel generates and then returns to the menu, which shows the start of
    // the finished file as a preview.
    h.keys.type("2").enter();
    EXPECT_FALSE(run());
    EXPECT_TRUE(app.ticketsWindow.done);
    EXPECT_GE(app.ticketsWindow.lineCount, 42);
    EXPECT_EQ(ticketsRow(1), "   Wheel 12 numbers to pick 6, guarantee 5");
    EXPECT_EQ(ticketsRow(2), "");
    EXPECT_EQ(ticketsRow(3), "1:   1  2  3  4  7  9");
    EXPECT_EQ(h.fg(22, 8), 7);
    EXPECT_EQ(help(), "Press ENTER to review wheeled numbers");
    EXPECT_EQ(h.row(24), kMenuStatus);
    EXPECT_EQ(highlightedItem(), 2);

    // Now that the wheel is done, the same keys open it for paging and do not generate again.
    h.keys.type("2").enter();
    EXPECT_FALSE(run());
    EXPECT_EQ(h.row(24), kReportStatus);
    EXPECT_EQ(help(), "Press ESC to return to the WHEELING MENU");
    EXPECT_FALSE(app.ticketsWindow.preview);
    const std::string before = h.row(6);
    h.keys.type("2").enter().enter(); // a second ENTER does nothing
    EXPECT_FALSE(run());
    EXPECT_EQ(h.row(6), before);
    EXPECT_EQ(h.row(24), kReportStatus);

    h.keys.type("2").enter().pgDn();
    EXPECT_FALSE(run());
    EXPECT_EQ(app.ticketsWindow.top, 18);
    EXPECT_EQ(ticketsRow(1), "16:   1  3  6 10 11 12");
}

TEST_F(WheelingMenuTest, LeavingTheTicketsWindowReturnsToTheMenu) {
    wheelOf(test::NumberedLines(20));
    for (bool tab : {false, true}) {
        h.keys.type("2").enter().end();
        if (tab)
            h.keys.tab();
        else
            h.keys.esc();
        EXPECT_FALSE(run());
        EXPECT_TRUE(app.ticketsWindow.preview);
        EXPECT_EQ(h.row(24), kMenuStatus);
        EXPECT_EQ(help(), "Press ENTER to review wheeled numbers");
        EXPECT_EQ(ticketsRow(1), "line 4") << "the page stays where it was";
        EXPECT_EQ(highlightedItem(), 2);
    }
}

TEST_F(WheelingMenuTest, EveryEntryStartsAtTheTop) {
    wheelOf(test::NumberedLines(20));
    // Leftovers of an earlier visit: the menu must reset both the page and the preview flag when
    // it starts.
    app.ticketsWindow.top = 5;
    app.ticketsWindow.preview = false;
    h.keys.type("2");
    EXPECT_FALSE(run());
    EXPECT_EQ(app.ticketsWindow.top, 1);
    EXPECT_EQ(ticketsRow(1), "line 1");
    EXPECT_EQ(ticketsRow(17), "line 17");
    EXPECT_EQ(help(), "Press ENTER to review wheeled numbers");
}

// A wheel.lot of 20 lines: the last page starts at line 4, and pages step by 17.
TEST_F(WheelingMenuTest, PagingKeys) {
    // The codes are 71 Home, 72 Up, 73 PgUp, 79 End, 80 Down and 81 PgDn. Positions are held
    // between 1 and 4: PgDn from 1 would reach 18 and stops at 4, PgUp from 4 stops at 1. ENTER
    // does nothing while paging.
    struct Case {
        std::vector<int> keys; // extended scan codes, or ENTER (13)
        int top;
    } cases[] = {
        {{79}, 4}, {{81}, 4},     {{81, 81}, 4}, {{80}, 2},     {{80, 80, 80, 80, 80}, 4},
        {{72}, 1}, {{79, 72}, 3}, {{79, 73}, 1}, {{79, 71}, 1}, {{13}, 1},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        SetUp();
        wheelOf(test::NumberedLines(20));
        h.keys.type("2").enter();
        for (int k : c.keys)
            if (k == 13)
                h.keys.enter();
            else
                h.keys.extended(k);
        EXPECT_FALSE(run());
        EXPECT_EQ(app.ticketsWindow.top, c.top) << c.keys.size() << " keys, first " << c.keys[0];
        EXPECT_EQ(ticketsRow(1), "line " + std::to_string(c.top));
        const int last = std::min(c.top + 16, 20);
        EXPECT_EQ(ticketsRow(last - c.top + 1), "line " + std::to_string(last));
        for (int r = last - c.top + 2; r <= 17; ++r) EXPECT_EQ(ticketsRow(r), "") << r;
    });
}

TEST_F(WheelingMenuTest, PrintsTheTickets) {
    setNumbers(10, 6, 4);
    // The first ENTER generates, the second opens the pages, and only there does CTRL+P print.
    h.keys.type("2").enter().enter().ctrlP();
    EXPECT_FALSE(run());
    const std::string file = h.dir.read("wheel.lot");
    ASSERT_EQ(file, "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n"
                    "1:   5  6  7  8  9 10\r\n2:   1  2  3  4  5  6\r\n3:   2  3  4  8  9 10\r\n"
                    "\r\nTotal 210 combinations checked\r\n");
    ASSERT_EQ(h.printer.jobs.size(), 1u);
    // The job holds the whole file with a title before it and two line ends after it, whatever
    // page is on the screen.
    EXPECT_EQ(h.printer.jobs[0],
              "Quorvane version 2.0\r\n\r\nWHEELING of numbers: \r\n\r\n" + file + "\r\n\r\n");
    EXPECT_EQ(h.row(24), kReportStatus) << "the window goes on";
    EXPECT_EQ(ticketsRow(3), "1:   5  6  7  8  9 10");
}

// A key that stops the generation is the menu's next key.
TEST_F(WheelingMenuTest, KeyThatInterruptsTheWheelIsReadByTheMenu) {
    enum class Then { Exit, Leaves, Opens };
    struct Case {
        int key;
        Then then;
    } cases[] = {{'3', Then::Exit}, {27, Then::Leaves}, {13, Then::Opens}};
    test::ForEachCase(cases, [&](const Case& c) {
        Harness fresh;
        fresh.startLikeProgram();
        App& a = *fresh.app;
        for (int k = 1; k <= 18; ++k) a.wheel.wheelNumbers[k] = static_cast<std::uint8_t>(k);
        a.wheel.picksPerTicket = 6;
        a.wheel.guarantee = 4;
        fresh.keys.type("2").enter().press(c.key);
        // Two polls let the search get under way before the key is seen.
        fresh.keys.keyArrivesAfterPolls(2);
        const bool waits = fresh.runUntilKeysExhausted([&] { RunWheelingMenu(a); });
        EXPECT_EQ(fresh.keys.polls(), 2) << c.key;
        EXPECT_TRUE(a.ticketsWindow.done) << c.key;
        const std::string partial = fresh.dir.read("wheel.lot");
        EXPECT_EQ(partial.find("Total"), std::string::npos) << c.key;
        // The last tone is the one the menu sounds for a key it reads, so the key did reach the
        // menu.
        EXPECT_EQ(fresh.speaker.tones.back(), (Tone{330, 5})) << c.key;
        switch (c.then) {
        case Then::Exit:
            EXPECT_TRUE(waits);
            EXPECT_EQ(fresh.bg(4, 17), 4);
            EXPECT_EQ(fresh.text(35, 17, 9), "MAIN MENU");
            break;
        case Then::Leaves: EXPECT_FALSE(waits); break;
        case Then::Opens:
            EXPECT_TRUE(waits);
            EXPECT_EQ(fresh.row(24), kReportStatus);
            EXPECT_EQ(fresh.text(22, 6, 42), "   Wheel 18 numbers to pick 6, guarantee 4");
            EXPECT_EQ(fresh.text(22, 8, 4), "1:  ");
            break;
        }
    });
}

TEST_F(WheelingMenuTest, RefusedParametersLeaveNoWheel) {
    // Six numbers for six picks are too few, since there must be more numbers than picks.
    setNumbers(6, 6, 5);
    h.keys.type("2").enter();
    EXPECT_FALSE(run());
    EXPECT_FALSE(app.ticketsWindow.done);
    EXPECT_EQ(h.clock.pauses, std::vector<int>{2200});
    // The explanation shown before a first wheel is back, and ENTER would try to generate again.
    EXPECT_EQ(ticketsRow(4), " When active, this window will display different");
    EXPECT_EQ(highlightedItem(), 2);
}

// A change of the parameters makes the next ENTER on "Wheel" generate anew.
TEST_F(WheelingMenuTest, ChangedParametersWheelAnew) {
    setNumbers(10, 6, 4);
    h.keys.type("2").enter();
    EXPECT_FALSE(run());
    ASSERT_TRUE(app.ticketsWindow.done);
    // ENTER opens the parameters on picks, 5 and ENTER store the new value, and ESC returns to the
    // menu.
    h.keys.enter().type("5").enter().esc(); // picks 5
    EXPECT_FALSE(run());
    EXPECT_FALSE(app.ticketsWindow.done);
    h.keys.type("2");
    EXPECT_FALSE(run());
    // With the flag cleared, the help offers wheeling and no longer a review.
    EXPECT_EQ(help(), "Press ENTER to wheel numbers");
    h.keys.type("2").enter();
    EXPECT_FALSE(run());
    EXPECT_TRUE(app.ticketsWindow.done);
    // The heading with pick 5 shows that the file was written anew and the old wheel was not just
    // opened.
    EXPECT_EQ(ticketsRow(1), "   Wheel 10 numbers to pick 5, guarantee 4");
}

} // namespace
} // namespace qv
