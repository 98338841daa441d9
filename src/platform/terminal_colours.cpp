#include "platform/terminal_colours.h"

#include <cstdlib>

// ncurses' function-like macros (move, clear, ...) would clash with the standard library.
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace qv {

namespace {

// Text-mode colour order (black, blue, green, cyan, red, magenta, brown, light grey) -> ANSI order.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

} // namespace

CellStyle StyleOf(std::uint8_t attribute, ColourMode mode) {
    const int fg = attribute & 15;
    const int bg = (attribute >> 4) & 7;
    CellStyle s;
    s.blink = (attribute & 0x80) != 0;
    s.hidden = fg == bg;
    switch (mode) {
    case ColourMode::Monochrome:
        s.bold = fg >= 8;
        s.reverse = bg != 0;
        break;
    case ColourMode::Sixteen:
        s.fg = kAnsi[fg & 7] + (fg >= 8 ? 8 : 0);
        s.bg = kAnsi[bg];
        break;
    case ColourMode::Eight:
        s.fg = kAnsi[fg & 7];
        s.bg = kAnsi[bg];
        s.bold = fg >= 8;
        if (s.fg == 0 && s.bg == 0) {
            // No pair is left for black on black: the text is invisible there anyway (drawn as a
            // blank), and dark grey on black becomes dim light grey.
            s.fg = 7;
            s.dim = s.bold;
            s.bold = false;
        }
        break;
    }
    return s;
}

std::string SgrOf(const CellStyle& s) {
    std::string out = "\x1b[0";
    if (s.bold) out += ";1";
    if (s.dim) out += ";2";
    if (s.blink) out += ";5";
    if (s.reverse) out += ";7";
    if (s.fg >= 8)
        out += ";9" + std::to_string(s.fg - 8);
    else if (s.fg >= 0)
        out += ";3" + std::to_string(s.fg);
    if (s.bg >= 0) out += ";4" + std::to_string(s.bg);
    return out + "m";
}

ColourMode ChooseColourMode() {
    const char* noColour = std::getenv("NO_COLOR");
    if ((noColour && *noColour) || !has_colors() || start_color() != OK) return ColourMode::Monochrome;
    if (COLORS >= 16 && COLOR_PAIRS > 16 * 8) return ColourMode::Sixteen;
    if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) return ColourMode::Eight;
    return ColourMode::Monochrome;
}

// Colour pair numbers: sixteen text colours on eight backgrounds, or eight on eight where pair 0
// (the terminal's own colours) is never used; StyleOf keeps black on black out of that scheme.
short PairOf(const CellStyle& s, ColourMode mode) {
    switch (mode) {
    case ColourMode::Sixteen: return static_cast<short>(1 + s.bg * 16 + s.fg);
    case ColourMode::Eight: return static_cast<short>(s.bg * 8 + s.fg);
    case ColourMode::Monochrome: break;
    }
    return 0;
}

void InitPairs(ColourMode mode) {
    if (mode == ColourMode::Sixteen) {
        for (short bg = 0; bg < 8; ++bg)
            for (short fg = 0; fg < 16; ++fg) init_pair(static_cast<short>(1 + bg * 16 + fg), fg, bg);
    } else if (mode == ColourMode::Eight) {
        for (short bg = 0; bg < 8; ++bg)
            for (short fg = 0; fg < 8; ++fg)
                if (bg * 8 + fg != 0) init_pair(static_cast<short>(bg * 8 + fg), fg, bg);
    }
}

} // namespace qv
