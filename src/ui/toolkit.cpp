/*
 * Draws the text-mode screens and reads keys through the screen, keyboard, speaker and clock
 * handed to the constructor, which are held by reference and must outlive the Tui. Drawing
 * positions are relative to the current window, so the routines first switch windows and then move
 * the cursor. The status, message and help lines borrow a row at the bottom and return to the
 * stored workWindow, but they leave their colours set, so a caller sets its own again before
 * writing.
 */
#include "ui/toolkit.h"

#include "platform/round.h"
#include "ui/texts.h"

#include <cmath>
#include <string>

namespace qv {

ColourMap ColourMap::Identity() {
    ColourMap m;
    for (int c = 0; c < 16; ++c) m.entry[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    return m;
}

// Colours not listed keep their own number. The map is applied once, not chained: 7 becomes 15 and
// stays 15, although 15 itself becomes 10.
ColourMap ColourMap::Monochrome() {
    ColourMap m = Identity();
    m.entry[1] = 0;
    m.entry[4] = 2;
    m.entry[5] = 0;
    m.entry[7] = 15;
    m.entry[9] = 10;
    m.entry[10] = 10;
    m.entry[11] = 10;
    m.entry[13] = 10;
    m.entry[15] = 10;
    return m;
}

// Index 0 is a filler, since the lookup answers 7 outside 1..9. Blinking starts at 6 hits here and
// at 5 in the monochrome set. SetText maps the low four bits and puts the 128 back, so 12 + 128
// still blinks.
HitColours HitColours::Colour() {
    return HitColours{{0, 7, 15, 14, 6, 1, 4 + 128, 12 + 128, 12 + 128, 12 + 128}};
}

HitColours HitColours::Monochrome() {
    return HitColours{{0, 2, 4, 6, 10, 2 + 128, 10 + 128, 10 + 128, 10 + 128, 10 + 128}};
}

Tui::Tui(TextScreen& screen, Keyboard& keyboard, Speaker& speaker, Clock& clock)
    : screen_(screen), keyboard_(keyboard), speaker_(speaker), clock_(clock) {}

// Reduces a key press to one character and remembers it for lastKey(). Enter becomes a blank, so
// callers cannot tell it from the space bar, and letters become capitals, so callers need to
// compare with capitals alone.
char Tui::ReadKeyCode() {
    int c = keyboard_.readChar();
    speaker_.tone(1000, 1);
    if (c == 13) c = ' ';
    // A zero announces a key without a character; its scan code is the next read. It must be taken
    // here, or it would pass for a separate key on the next call.
    if (c == 0) {
        int scan = keyboard_.readChar();
        switch (scan) {
        case scan::Home: c = key::Home; break;
        case scan::Up: c = key::Up; break;
        case scan::PgUp: c = key::PgUp; break;
        case scan::Left: c = key::Left; break;
        case scan::Right: c = key::Right; break;
        case scan::End: c = key::End; break;
        case scan::Down: c = key::Down; break;
        case scan::PgDn: c = key::PgDn; break;
        default: c = scan; break;
        }
    }
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    lastKey_ = static_cast<char>(c);
    return lastKey_;
}

// Stores the window as well as switching to it; a bare screen_.window call is temporary and is
// undone by UseWorkWindow.
void Tui::SetWorkWindow(int l, int t, int r, int b) {
    workWindow = Rect{l, t, r, b};
    screen_.window(workWindow);
}

void Tui::ShowStatus(Status s) {
    screen_.window(1, 24, 80, 24);
    SetBack(colour::Black);
    SetText(colour::LightGrey);
    screen_.gotoXY(1, 1);
    screen_.clearToEndOfRow();
    screen_.write(StatusText(s));
    UseWorkWindow();
}

void Tui::ShowMessage(Message m, int tenths) {
    screen_.window(1, 25, 80, 25);
    SetBack(colour::Black);
    SetText(colour::LightRed);
    screen_.clearWindow();
    screen_.write(MessageText(m));
    // Blank just clears the line, with no beep and no delay.
    if (m != Message::Blank) {
        speaker_.tone(800, 250);
        clock_.delay(tenths * 100);
        if (MessageWaitsForKey(m)) ReadKeyCode();
    }
    UseWorkWindow();
}

void Tui::ShowHelp(Help h) { ShowHelpText(HelpText(h)); }

void Tui::ShowHelpText(std::string_view text) {
    screen_.window(1, 25, 80, 25);
    SetBack(colour::Black);
    SetText(colour::LightGreen);
    screen_.gotoXY(1, 1);
    screen_.clearToEndOfRow();
    // The half of an odd difference goes to the even column.
    long column = RoundHalfEven((80.0 - static_cast<double>(text.size())) / 2.0);
    // A text of 61 characters gives 9.5 and starts at column 10; one of 63 gives 8.5 and starts at
    // column 8.
    screen_.gotoXY(static_cast<int>(column), 1);
    screen_.write(text);
    UseWorkWindow();
}

// Clears the whole screen, so it has to run before anything else is drawn. It also makes the whole
// screen the work window.
void Tui::DrawTitleLine() {
    SetWorkWindow(1, 1, 80, 25);
    SetBack(colour::Black);
    SetText(colour::Cyan);
    screen_.clearWindow();
    screen_.gotoXY(1, 1);
    screen_.write(kVersionTitle);
}

void Tui::DrawScreenFrame() {
    // This window has 23 rows but the frame uses 22, which keeps the bottom right corner off the
    // window's last cell.
    screen_.window(1, 2, 80, 24);
    screen_.gotoXY(1, 1);
    screen_.write(std::string("\xC9") + std::string(78, '\xCD') + "\xBB");
    for (int y = 2; y <= 21; ++y) {
        screen_.gotoXY(1, y);
        screen_.write('\xBA');
        screen_.gotoXY(80, y);
        screen_.write('\xBA');
    }
    screen_.gotoXY(1, 22);
    screen_.write(std::string("\xC8") + std::string(78, '\xCD') + "\xBC");
}

// The border lies just outside the given area. For (10, 5, 20, 8) the window starts at column 9,
// row 4; the sides fill its rows 2 to 5 and the bottom edge its row 6, which is screen row 9. With
// blank set, the border alone is overwritten and the inside is left as it was.
void Tui::WriteBoxFrame(int left, int top, int right, int bottom, bool blank) {
    SetBack(colour::Blue);
    SetText(colour::White);
    screen_.window(left - 1, top - 1, right + 1, bottom + 2);
    const int inner = right - left + 1;
    auto pick = [blank](char c) { return blank ? ' ' : c; };
    screen_.gotoXY(1, 1);
    screen_.write(std::string(1, pick('\xDA')) + std::string(static_cast<std::size_t>(inner), pick('\xC4')) +
                  std::string(1, pick('\xBF')));
    for (int y = 2; y <= bottom - top + 2; ++y) {
        screen_.gotoXY(1, y);
        screen_.write(pick('\xB3'));
        screen_.gotoXY(right - left + 3, y);
        screen_.write(pick('\xB3'));
    }
    screen_.gotoXY(1, bottom - top + 3);
    screen_.write(std::string(1, pick('\xC0')) + std::string(static_cast<std::size_t>(inner), pick('\xC4')) +
                  std::string(1, pick('\xD9')));
    // The inside of the box becomes current but is not stored in workWindow, so the next status or
    // help line switches away from it.
    screen_.window(left, top, right, bottom);
}

void Tui::DrawBox(int left, int top, int right, int bottom) {
    WriteBoxFrame(left, top, right, bottom, false);
}
void Tui::EraseBox(int left, int top, int right, int bottom) {
    WriteBoxFrame(left, top, right, bottom, true);
}

// The position is that of the first letter, so the frame needs two columns to the left and a row
// above. "MAIN MENU" at (31, 4) is framed in columns 29 to 41, rows 3 to 5.
void Tui::DrawLabel(int column, int row, std::string_view text) {
    const auto run = std::string(text.size() + 2, '\xC4');
    screen_.gotoXY(column - 2, row - 1);
    screen_.write("\xDA" + run + "\xBF");
    screen_.gotoXY(column - 2, row);
    screen_.write('\xB3');
    screen_.gotoXY(column + static_cast<int>(text.size()) + 1, row);
    screen_.write('\xB3');
    screen_.gotoXY(column - 2, row + 1);
    screen_.write("\xC0" + run + "\xD9");
    screen_.gotoXY(column, row);
    screen_.write(text);
}

// Takes final screen colours: unlike SetBack and SetText, it does not go through colourMap. The
// colours are set even when the slot is empty.
void Tui::DrawMenuItem(int menu, int slot, int background, int text) {
    const MenuSlot& item = MenuItem(menu, slot);
    screen_.textBackground(background);
    screen_.textColour(text);
    if (item.text.empty()) return;
    screen_.gotoXY(item.column, item.row);
    screen_.write(item.text);
}

void Tui::DrawMenu(int menu, int selected, int normalBack, int normalText, int highBack, int highText) {
    for (int slot = 1; slot <= kMenuSlots; ++slot) DrawMenuItem(menu, slot, normalBack, normalText);
    // Drawn last to cover the normal version. A selected number outside the slots highlights
    // nothing.
    DrawMenuItem(menu, selected, highBack, highText);
}

void Tui::DrawMainMenuScreen() {
    DrawTitleLine();
    DrawMenuScreen(31, 4, "MAIN MENU");
}

void Tui::DrawMenuScreen(int column, int row, std::string_view title, bool frame) {
    SetWorkWindow(1, 2, 80, 23);
    SetBack(colour::Blue);
    SetText(colour::White);
    screen_.clearWindow();
    DrawLabel(column, row, title);
    if (frame) DrawScreenFrame();
    // DrawScreenFrame leaves its own window current, hence the return to the work area.
    UseWorkWindow();
}

void Tui::WriteAtScreen(int column, int row, std::string_view text) {
    screen_.window(1, 1, 80, 25);
    screen_.gotoXY(column, row);
    screen_.write(text);
}

// The prompt row is fixed at 16, so the window needs at least 16 rows and the lines should end
// above that row.
void Tui::WriteIntroduction(std::span<const std::string_view> lines, int firstRow, int promptColumn,
                            std::string_view prompt) {
    SetText(colour::Cyan);
    screen_.gotoXY(1, firstRow);
    for (std::string_view line : lines) screen_.writeLine(line);
    SetText(colour::Green);
    screen_.gotoXY(promptColumn, 16);
    screen_.write(prompt);
}

} // namespace qv
