/*
 * Text goes byte by byte through write(char), which acts on control bytes and hands the rest to
 * put. The cursor counts from 1 inside the current window, and newLine scrolls only that window
 * once its bottom row is reached. Colour calls affect later writes, while writes, scrolls and
 * clears raise the revision.
 */
#include "platform/text_screen.h"

namespace qv {

TextScreen::TextScreen() {
    for (auto& row : cells_) row.fill(Cell{});
}

void TextScreen::window(int l, int t, int r, int b) {
    if (l < 1 || t < 1 || r > kColumns || b > kRows || l > r || t > b) return;
    win_ = Rect{l, t, r, b};
    cx_ = cy_ = 1;
}

void TextScreen::gotoXY(int x, int y) {
    if (x < 1 || y < 1 || x > width() || y > height()) return;
    cx_ = x;
    cy_ = y;
}

void TextScreen::write(std::string_view text) {
    for (char c : text) write(c);
}

void TextScreen::write(char c) {
    switch (static_cast<std::uint8_t>(c)) {
    case 13: cx_ = 1; break;
    case 10: newLine(); break;
    case 8:
        if (cx_ > 1) --cx_;
        break;
    case 7:
        if (bell_) bell_();
        break;
    default: put(static_cast<std::uint8_t>(c)); break;
    }
}

void TextScreen::writeLine(std::string_view text) {
    write(text);
    write('\r');
    write('\n');
}

void TextScreen::writeInPlace(char c) {
    // Window edge and cursor both count from 1, so 2 comes off: top 3 with cy_ 1 gives index 2,
    // screen row 3.
    cells_[win_.top + cy_ - 2][win_.left + cx_ - 2] = Cell{static_cast<std::uint8_t>(c), attr_};
    ++revision_;
}

void TextScreen::put(std::uint8_t ch) {
    Cell& cell = cells_[win_.top + cy_ - 2][win_.left + cx_ - 2];
    cell = Cell{ch, attr_};
    ++revision_;
    // The wrap comes as soon as the last column is filled, so writeLine of 80 characters from
    // column 1 of the full window leaves an empty row below them.
    if (++cx_ > width()) {
        cx_ = 1;
        newLine();
    }
}

void TextScreen::newLine() {
    if (cy_ < height())
        ++cy_;
    else
        scrollUp();
}

void TextScreen::scrollUp() {
    // Top to bottom, so each row is read before it is overwritten.
    for (int y = win_.top; y < win_.bottom; ++y)
        for (int x = win_.left; x <= win_.right; ++x) cells_[y - 1][x - 1] = cells_[y][x - 1];
    for (int x = win_.left; x <= win_.right; ++x) cells_[win_.bottom - 1][x - 1] = Cell{' ', attr_};
    ++revision_;
}

void TextScreen::clearWindow() {
    for (int y = win_.top; y <= win_.bottom; ++y)
        for (int x = win_.left; x <= win_.right; ++x) cells_[y - 1][x - 1] = Cell{' ', attr_};
    ++revision_;
    cx_ = cy_ = 1;
}

void TextScreen::clearToEndOfRow() {
    int y = win_.top + cy_ - 1;
    for (int x = win_.left + cx_ - 1; x <= win_.right; ++x) cells_[y - 1][x - 1] = Cell{' ', attr_};
    ++revision_;
}

void TextScreen::textColour(int c) {
    int colour = c % 16;
    bool blink = c >= 16;
    // From attribute 0x07, colour 20 gives 4 plus blink, 0x84; the mask keeps the background bits.
    attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | colour | (blink ? 0x80 : 0));
}

void TextScreen::textBackground(int b) { attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((b & 7) << 4)); }

std::string TextScreen::rowText(int row) const {
    std::string s(kColumns, ' ');
    for (int x = 0; x < kColumns; ++x) s[x] = static_cast<char>(cells_[row - 1][x].ch);
    return s;
}

} // namespace qv
