#pragma once
// The colours of the terminal: how each attribute byte of the screen model is drawn in the
// colours the terminal has, its escape sequence, and the colour pairs ncurses draws with.
#include <cstdint>
#include <string>

namespace qv {

// What the terminal can show: attributes only, eight colours (bright text in bold) or sixteen.
enum class ColourMode { Monochrome, Eight, Sixteen };

// How one attribute byte of the screen model is drawn. Colours are ANSI numbers (0..15 for the
// text, 0..7 for the background); -1 is the terminal's own colour (monochrome).
struct CellStyle {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool dim = false;
    bool blink = false;
    bool reverse = false;
    bool hidden = false; // the character cannot be seen (same colour as its background): draw a blank
    bool operator==(const CellStyle&) const = default;
};

CellStyle StyleOf(std::uint8_t attribute, ColourMode mode);
// The escape sequence that sets a style from scratch (used on the normal screen after restore).
std::string SgrOf(const CellStyle& style);

// The colours the terminal offers (none when NO_COLOR is set); starts ncurses' colours.
ColourMode ChooseColourMode();
// The ncurses colour pair a style is drawn with, and the set-up of all pairs of a mode.
short PairOf(const CellStyle& style, ColourMode mode);
void InitPairs(ColourMode mode);

} // namespace qv
