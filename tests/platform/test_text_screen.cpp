/*
 * Exercises an in-memory text screen by writing to it and reading back its cells, attributes and
 * cursor. The window and the colours are state that later writes use, so each test sets them
 * first. gotoXY, whereX and whereY count from 1 inside the window, whereas cell, rowText and the
 * cursorColumn and cursorRow pair count from 1 on the whole screen.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Window position (3, 2) is screen column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6.
TEST(TextScreen, WritesAtTheCursorAndAdvances) {
    TextScreen s;
    s.window(10, 5, 20, 8);
    s.textColour(14);
    s.textBackground(1);
    s.gotoXY(3, 2);
    s.write("AB");
    EXPECT_EQ(s.cell(12, 6).ch, 'A');
    EXPECT_EQ(s.cell(13, 6).ch, 'B');
    EXPECT_EQ(s.cell(12, 6).attr, 0x1E);
    EXPECT_EQ(s.whereX(), 5);
    EXPECT_EQ(s.whereY(), 2);
    EXPECT_EQ(s.cursorColumn(), 14);
    EXPECT_EQ(s.cursorRow(), 6);
}

// There is no pending wrap: after "abcd" the cursor already stands on row 2, and 'h' scrolls
// "abcd" away at once.
TEST(TextScreen, WritingTheLastColumnWrapsAtOnceAndTheBottomRightScrolls) {
    TextScreen s;
    s.window(1, 1, 4, 2);
    s.write("abcd");
    EXPECT_EQ(s.whereX(), 1);
    EXPECT_EQ(s.whereY(), 2);
    s.textBackground(2);
    s.write("efgh"); // bottom-right cell: the window scrolls up one row
    EXPECT_EQ(s.rowText(1).substr(0, 4), "efgh");
    EXPECT_EQ(s.rowText(2).substr(0, 4), "    ");
    EXPECT_EQ((s.cell(1, 2).attr >> 4) & 7, 2) << "the new row takes the current attribute";
    EXPECT_EQ(s.whereY(), 2);
    EXPECT_EQ(s.rowText(3)[0], ' ') << "nothing outside the window moves";
}

// Seven letters leave the cursor on the last cell, (4, 2), where write would scroll.
TEST(TextScreen, WritingInPlaceFillsTheBottomRightWithoutScrolling) {
    TextScreen s;
    s.window(2, 1, 5, 2);
    s.write("abcdefg");
    s.writeInPlace('h');
    EXPECT_EQ(s.rowText(1).substr(0, 6), " abcd ");
    EXPECT_EQ(s.rowText(2).substr(0, 6), " efgh ");
    EXPECT_EQ(s.whereX(), 4);
    EXPECT_EQ(s.whereY(), 2);
}

// X replaces a, LF goes down in column 2, and Z replaces Y after the backspace.
TEST(TextScreen, ControlCharacters) {
    TextScreen s;
    int bells = 0;
    s.onBell([&] { ++bells; });
    s.window(1, 1, 10, 3);
    s.write("abc\rX\nY\bZ\a");
    EXPECT_EQ(s.rowText(1).substr(0, 3), "Xbc");
    EXPECT_EQ(s.rowText(2).substr(0, 3), " Z ") << "LF keeps the column, BS steps back one";
    EXPECT_EQ(bells, 1);
    s.gotoXY(1, 3);
    s.writeLine("last");
    EXPECT_EQ(s.rowText(2).substr(0, 4), "last") << "a line end on the last row scrolls";
}

// The bad rectangles break one bound each: left 0, right 81, bottom 26, then left past right and
// top past bottom.
TEST(TextScreen, IgnoresWindowsAndPositionsThatDoNotFit) {
    TextScreen s;
    s.window(5, 5, 10, 10);
    const Rect before = s.currentWindow();
    for (Rect bad :
         {Rect{0, 1, 10, 10}, Rect{1, 1, 81, 10}, Rect{1, 1, 10, 26}, Rect{10, 1, 9, 5}, Rect{1, 6, 5, 5}}) {
        s.window(bad);
        EXPECT_EQ(s.currentWindow(), before);
    }
    s.gotoXY(2, 3);
    s.gotoXY(7, 1); // outside the 6 x 6 window
    s.gotoXY(0, 1);
    EXPECT_EQ(s.whereX(), 2);
    EXPECT_EQ(s.whereY(), 3);
}

// substr(75) starts at column 76, so two x's remain before the cleared columns 78 to 80.
TEST(TextScreen, ClearsWindowAndRowInTheCurrentAttribute) {
    TextScreen s;
    s.window(1, 1, 80, 25);
    s.write(std::string(80 * 3, 'x'));
    s.window(3, 1, 6, 2);
    s.textBackground(4);
    s.clearWindow();
    EXPECT_EQ(s.rowText(1).substr(0, 8), "xx    xx");
    EXPECT_EQ((s.cell(3, 1).attr >> 4) & 7, 4);
    EXPECT_EQ(s.whereX(), 1);
    s.window(1, 3, 80, 3);
    s.gotoXY(78, 1);
    s.clearToEndOfRow();
    EXPECT_EQ(s.rowText(3).substr(75), "xx   ");
    EXPECT_EQ(s.whereX(), 78) << "the cursor stays";
}

// The mask 0x8F leaves out the background bits. Setting colour 12 also drops the earlier blink.
TEST(TextScreen, ColoursBlinkAndBackgroundBits) {
    TextScreen s;
    s.textColour(4 + 128);
    EXPECT_EQ(s.attribute() & 0x8F, 0x84);
    s.textColour(20); // 16 or more blinks colour c mod 16
    EXPECT_EQ(s.attribute() & 0x8F, 0x84);
    s.textColour(12);
    s.textBackground(9); // backgrounds take b & 7
    EXPECT_EQ(s.attribute(), 0x1C);
}

} // namespace
} // namespace qv
