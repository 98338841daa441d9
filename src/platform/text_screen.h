#pragma once
// The 80 x 25 text-mode screen everything draws on: a code page 437 byte and an attribute byte per
// cell (bits 0-3 text colour, bits 4-6 background, bit 7 blink). Pure and deterministic; the
// terminal presenter shows it, the tests read it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

constexpr int kColumns = 80;
constexpr int kRows = 25;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

struct Rect {
    int left = 1, top = 1, right = kColumns, bottom = kRows;
    bool operator==(const Rect&) const = default;
};

class TextScreen {
public:
    TextScreen();

    // Makes (l, t)-(r, b) current and homes the cursor; a rectangle that does not fit is ignored.
    void window(int l, int t, int r, int b);
    void window(const Rect& r) { window(r.left, r.top, r.right, r.bottom); }
    Rect currentWindow() const { return win_; }

    void gotoXY(int x, int y);
    int whereX() const { return cx_; }
    int whereY() const { return cy_; }

    void write(std::string_view text);
    void write(char c);
    // Writes a printable character at the cursor and leaves the cursor on it: the window's last
    // cell is so written without scrolling the window.
    void writeInPlace(char c);
    void writeLine(std::string_view text = {});
    void clearWindow();
    void clearToEndOfRow();

    void textColour(int c);
    void textBackground(int b);
    std::uint8_t attribute() const { return attr_; }
    void setAttribute(std::uint8_t a) { attr_ = a; }

    // Screen coordinates, 1-based.
    const Cell& cell(int column, int row) const { return cells_[row - 1][column - 1]; }
    // The characters of one screen row (80 bytes, code page 437).
    std::string rowText(int row) const;
    // Screen position of the cursor.
    int cursorColumn() const { return win_.left + cx_ - 1; }
    int cursorRow() const { return win_.top + cy_ - 1; }

    // Counts every change to a cell; the presenter uses it to skip work when nothing changed.
    std::uint64_t revision() const { return revision_; }
    void onBell(std::function<void()> bell) { bell_ = std::move(bell); }

private:
    void put(std::uint8_t ch);
    void newLine();
    void scrollUp();
    int width() const { return win_.right - win_.left + 1; }
    int height() const { return win_.bottom - win_.top + 1; }

    std::array<std::array<Cell, kColumns>, kRows> cells_{};
    Rect win_{};
    int cx_ = 1, cy_ = 1;
    std::uint8_t attr_ = 0x07;
    std::uint64_t revision_ = 0;
    std::function<void()> bell_;
};

} // namespace qv
