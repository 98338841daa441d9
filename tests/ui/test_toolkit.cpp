/*
 * Checks the toolkit's visible and audible effects on headless devices: key codes, the text rows
 * at the foot of the screen, boxes, colour maps and rounding. Scripted keys go in through the
 * keyboard, and the results are read back from the screen cells, the speaker's tones and the
 * clock's pauses. The tests that draw build their own harness, so nothing carries over between
 * them; within a test the order counts, because the toolkit remembers the work window and the last
 * key.
 */
#include "platform/round.h"
#include "ui/texts.h"
#include "ui/toolkit.h"

#include "support/cases.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Tone;
using test::UiHarness;

// Different keys share a code, and a caller cannot tell them apart: Enter and the space bar both
// give ' ', Down and a typed '#' both give '#', PgUp and F6 both give '@'.
TEST(ReadKeyCode, TranslationTable) {
    struct Case {
        std::function<void(test::ScriptedKeyboard&)> key;
        char code;
    } cases[] = {
        {[](auto& k) { k.enter(); }, ' '},      {[](auto& k) { k.type(" "); }, ' '},
        {[](auto& k) { k.esc(); }, 27},         {[](auto& k) { k.tab(); }, 9},
        {[](auto& k) { k.press(8); }, 8},       {[](auto& k) { k.ctrlP(); }, 16},
        {[](auto& k) { k.up(); }, '%'},         {[](auto& k) { k.down(); }, '#'},
        {[](auto& k) { k.left(); }, '~'},       {[](auto& k) { k.right(); }, '|'},
        {[](auto& k) { k.home(); }, '&'},       {[](auto& k) { k.end(); }, '_'},
        {[](auto& k) { k.pgUp(); }, '@'},       {[](auto& k) { k.pgDn(); }, '!'},
        {[](auto& k) { k.f1(); }, ';'},         {[](auto& k) { k.f2(); }, '<'},
        {[](auto& k) { k.extended(64); }, '@'}, // F6 acts as PgUp
        {[](auto& k) { k.extended(16); }, 16},  // Alt+Q acts as CTRL+P
        {[](auto& k) { k.extended(83); }, 'S'}, // Delete arrives as S
        {[](auto& k) { k.type("y"); }, 'Y'},    {[](auto& k) { k.type("#"); }, '#'},
        {[](auto& k) { k.type("7"); }, '7'},
    };
    for (auto& c : cases) {
        UiHarness h;
        c.key(h.keys);
        EXPECT_EQ(h.ui.ReadKeyCode(), c.code);
        EXPECT_EQ(h.ui.lastKey(), c.code);
        // Exactly one click for a key, also for an extended one, which must leave nothing behind
        // in the queue.
        EXPECT_EQ(h.speaker.tones, (std::vector<Tone>{Tone{1000, 1}}));
        EXPECT_EQ(h.keys.pending(), 0u);
    }
}

// The columns follow 40 - length / 2 with halves going to the even number: 39 gives 20.5 and so
// 20, 37 gives 21.5 and so 22.
TEST(ShowHelp, CentresWithTheHalfGoingToTheEvenColumn) {
    struct Case {
        int length, column;
    } cases[] = {{72, 4}, {39, 20}, {37, 22}, {34, 23}, {1, 40}};
    test::ForEachCase(cases, [&](const Case& c) {
        UiHarness h;
        const std::string text(static_cast<std::size_t>(c.length), 'x');
        h.ui.ShowHelpText(text);
        const std::string row = h.row(25);
        EXPECT_EQ(static_cast<int>(row.find('x')) + 1, c.column) << c.length;
        EXPECT_EQ(h.fg(c.column, 25), 10);
    });
    UiHarness h;
    h.ui.ShowHelp(Help::ConfirmExit);
    h.ui.ShowHelp(Help::Blank);
    EXPECT_EQ(h.row(25), std::string(80, ' ')) << "the blank help text empties the row";
}

// A blank message neither beeps nor pauses, even with a pause of 20 asked for. With a real text
// the same 20 reaches the clock as 2000.
TEST(ShowMessage, BeepsPausesAndWaitsOnlyWhereItShould) {
    UiHarness h;
    Tui& ui = h.ui;
    ui.ShowMessage(Message::Blank, 20);
    EXPECT_TRUE(h.speaker.tones.empty());
    EXPECT_TRUE(h.clock.pauses.empty());

    ui.ShowMessage(Message::FileTooLarge, 20);
    EXPECT_EQ(h.row(25).substr(0, 69),
              std::string(11, ' ') + "File to large! Up to 200 drawings allowed in this version!");
    EXPECT_EQ(h.fg(12, 25), 12);
    EXPECT_EQ(h.speaker.tones, (std::vector<Tone>{Tone{800, 250}}));
    EXPECT_EQ(h.clock.pauses, std::vector<int>{2000});

    // These messages are questions: ShowMessage itself reads the answer, although the pause is 0.
    // Without a queued key there would be nothing to read.
    for (Message m : {Message::CreateFile, Message::Restart, Message::KnownDrawing}) {
        h.keys.type("n");
        ui.ShowMessage(m, 0);
        EXPECT_EQ(ui.lastKey(), 'N') << static_cast<int>(m);
        EXPECT_EQ(h.keys.pending(), 0u);
    }
}

// A new box is drawn before each call, so that each has a wrong current window to leave. The
// window restored is the one given to SetWorkWindow, not the one that was current.
TEST(Toolkit, StatusMessageAndHelpComeBackToTheWorkWindow) {
    UiHarness h;
    Tui& ui = h.ui;
    ui.SetWorkWindow(22, 6, 76, 22);
    ui.DrawBox(30, 10, 40, 12); // a box made current but not recorded as the work window
    ui.ShowStatus(Status::MenuKeys);
    EXPECT_EQ(h.screen.currentWindow(), (Rect{22, 6, 76, 22}));
    ui.DrawBox(30, 10, 40, 12);
    ui.ShowHelp(Help::Analyze);
    EXPECT_EQ(h.screen.currentWindow(), (Rect{22, 6, 76, 22}));
    ui.DrawBox(30, 10, 40, 12);
    ui.ShowMessage(Message::NoFileSelected, 0);
    EXPECT_EQ(h.screen.currentWindow(), (Rect{22, 6, 76, 22}));
    // The text has 79 characters, so the last cell of row 24 stays blank.
    EXPECT_EQ(h.row(24), std::string(StatusText(Status::MenuKeys)) + " ");
    EXPECT_EQ(h.text(58, 24, 8), "Keys: \x18\x19");
}

TEST(Toolkit, StatusTextsAreSeventyNineCharacters) {
    for (Status s : {Status::MenuKeys, Status::PageKeys, Status::UpDownKeys, Status::EntryKeys})
        EXPECT_EQ(StatusText(s).size(), 79u) << static_cast<int>(s);
    EXPECT_EQ(StatusText(Status::Blank).size(), 77u);
    EXPECT_EQ(MessageText(Message::Blank).size(), 76u);
    EXPECT_EQ(HelpText(Help::Blank).size(), 72u);
}

// The coordinates name the inside of the box; the frame lies one cell further out. Inside 25 to 28
// by 7 to 8 gives a frame over columns 24 to 29 and rows 6 to 9.
TEST(Toolkit, BoxFrameAndLabel) {
    UiHarness h;
    Tui& ui = h.ui;
    ui.DrawBox(25, 7, 28, 8);
    EXPECT_EQ(h.text(24, 6, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(h.text(24, 7, 1), "\xB3");
    EXPECT_EQ(h.text(29, 8, 1), "\xB3");
    EXPECT_EQ(h.text(24, 9, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(h.row(10), std::string(80, ' ')) << "the spare row below stays untouched";
    EXPECT_EQ(h.screen.currentWindow(), (Rect{25, 7, 28, 8}));
    EXPECT_EQ(h.bg(24, 6), 1);
    EXPECT_EQ(h.fg(24, 6), 15);
    ui.EraseBox(25, 7, 28, 8);
    EXPECT_EQ(h.text(24, 6, 6), "      ");
    EXPECT_EQ(h.text(24, 9, 6), "      ");

    h.screen.window(1, 1, 80, 25);
    // Dots on the first three rows show which cells the label leaves alone. Setting the window
    // again afterwards puts the full screen back in force before the label is drawn.
    h.screen.write(std::string(80 * 3, '.'));
    h.screen.window(1, 1, 80, 25);
    ui.DrawLabel(5, 2, "AB");
    // Text at column 5 has one free cell on each side, so the frame runs from column 3 to 8.
    EXPECT_EQ(h.text(3, 1, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(h.text(3, 2, 6), "\xB3.AB.\xB3") << "the cells beside the text are not written";
    EXPECT_EQ(h.text(3, 3, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
}

TEST(Toolkit, MonochromeMaps) {
    const ColourMap m = ColourMap::Monochrome();
    const int expected[16] = {0, 0, 2, 3, 2, 0, 6, 15, 8, 10, 10, 10, 12, 10, 14, 10};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(m[c], expected[c]) << c;
    const ColourMap id = ColourMap::Identity();
    for (int c = 0; c < 16; ++c) EXPECT_EQ(id[c], c);
    const HitColours colour = HitColours::Colour(), mono = HitColours::Monochrome();
    const int colourHits[9] = {7, 15, 14, 6, 1, 132, 140, 140, 140};
    const int monoHits[9] = {2, 4, 6, 10, 130, 138, 138, 138, 138};
    // Hit colours are indexed from 1 to 9, the expected tables from 0.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(colour[k], colourHits[k - 1]);
        EXPECT_EQ(mono[k], monoHits[k - 1]);
    }
}

// Ties go to the even neighbour, so 2.5 falls and 3.5 rises; 11.67 is no tie and goes to the
// nearest.
TEST(Toolkit, RoundHalfEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(11.67), 12);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

} // namespace
} // namespace qv
