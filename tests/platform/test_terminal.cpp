// The terminal's fixed translations: code page 437 characters, colours and attributes, keys.
#include "platform/code_page.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_keys.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

// This must stand before curses.h, which otherwise defines function-like macros under ordinary
// names such as erase and move, and these would rewrite C++ code that uses the same names.
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace qv {
namespace {

// The range stops before 127, which the code page draws as a little house instead of a control
// character.
TEST(Cp437, PrintableAsciiIsItself) {
    for (int c = 32; c < 127; ++c)
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c)), static_cast<char32_t>(c));
}

TEST(Cp437, GraphicCharacters) {
    const struct {
        int code;
        char32_t ch;
    } cases[] = {
        {0, U' '},        {1, U'\u263A'},   {3, U'\u2665'},   {24, U'\u2191'},  {25, U'\u2193'},
        {26, U'\u2192'},  {27, U'\u2190'},  {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'},
        {156, U'\u00A3'}, {176, U'\u2591'}, {179, U'\u2502'}, {186, U'\u2551'}, {187, U'\u2557'},
        {188, U'\u255D'}, {191, U'\u2510'}, {192, U'\u2514'}, {196, U'\u2500'}, {200, U'\u255A'},
        {201, U'\u2554'}, {205, U'\u2550'}, {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'},
        {224, U'\u03B1'}, {225, U'\u00DF'}, {227, U'\u03C0'}, {254, U'\u25A0'}, {255, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.ch) << "code " << c.code;
}

TEST(Cp437, EveryCodeHasItsOwnCharacterAndMapsBack) {
    std::set<char32_t> seen;
    // Code 0 is left out because it shows as a blank, like code 32; it would fail both the
    // uniqueness check and the way back.
    for (int code = 1; code < 256; ++code) {
        const char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(seen.insert(ch).second) << "code " << code << " repeats a character";
        EXPECT_EQ(UnicodeToCp437(ch), code);
    }
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1) << "the euro sign is not in the code page";
}

// The attribute is a text-mode byte: the low four bits are the foreground, the next three the
// background, and the top bit blinks. Kept as an int, it prints as a number when a case fails.
struct StyleCase {
    int attribute;
    ColourMode mode;
    CellStyle style;
};

CellStyle Colours(int fg, int bg) {
    CellStyle s;
    s.fg = fg;
    s.bg = bg;
    return s;
}

// The style is taken by value and returned changed, so calls can be nested to set several flags,
// and the style passed in keeps its own.
CellStyle With(CellStyle s, bool CellStyle::*flag) {
    s.*flag = true;
    return s;
}

TEST(CellStyle, TextModeColoursInAnsiOrder) {
    using enum ColourMode;
    // ANSI swaps the red and blue bits of text mode, while the bright bit adds 8: 0x4A has
    // background 4, which becomes 1, and foreground 10, green with the bright bit, which stays 10.
    // With eight colours the bright bit turns into bold, so 0x19 is bold blue on blue and stays
    // visible, whereas 0x11, the same colour twice, is hidden. Dark grey, 0x08, would be black on
    // black in bold, so it is dim white instead.
    const StyleCase cases[] = {
        // Sixteen colours: text-mode 1 blue -> ANSI 4, 3 cyan -> 6, 4 red -> 1, 6 brown -> 3.
        {0x17, Sixteen, Colours(7, 4)},
        {0x1F, Sixteen, Colours(15, 4)},
        {0x2F, Sixteen, Colours(15, 2)},
        {0x03, Sixteen, Colours(6, 0)},
        {0x04, Sixteen, Colours(1, 0)},
        {0x06, Sixteen, Colours(3, 0)},
        {0x05, Sixteen, Colours(5, 0)},
        {0x09, Sixteen, Colours(12, 0)},
        {0x0C, Sixteen, Colours(9, 0)},
        {0x0E, Sixteen, Colours(11, 0)},
        {0x4A, Sixteen, Colours(10, 1)},
        {0x60, Sixteen, Colours(0, 3)},
        {0x8C, Sixteen, With(Colours(9, 0), &CellStyle::blink)},
        // Eight colours: the bright half in bold.
        {0x1F, Eight, With(Colours(7, 4), &CellStyle::bold)},
        {0x17, Eight, Colours(7, 4)},
        {0x0E, Eight, With(Colours(3, 0), &CellStyle::bold)},
        {0x19, Eight, With(Colours(4, 4), &CellStyle::bold)},
        {0x08, Eight, With(Colours(7, 0), &CellStyle::dim)},
        {0x00, Eight, With(Colours(7, 0), &CellStyle::hidden)},
        {0x11, Eight, With(Colours(4, 4), &CellStyle::hidden)},
        {0xCE, Eight, With(With(Colours(3, 1), &CellStyle::bold), &CellStyle::blink)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleOf(static_cast<std::uint8_t>(c.attribute), c.mode), c.style)
            << "attribute " << std::hex << c.attribute << " mode " << static_cast<int>(c.mode);
}

TEST(CellStyle, MonochromeIsAttributesOnly) {
    const CellStyle plain;
    // Both colours stay at their defaults here. A bright foreground gives bold whatever its hue, a
    // background other than black gives reverse, and the top bit gives blink: 0x2A is bold and
    // reverse together.
    const StyleCase cases[] = {
        {0x07, ColourMode::Monochrome, plain},
        {0x0F, ColourMode::Monochrome, With(plain, &CellStyle::bold)},
        {0x0A, ColourMode::Monochrome, With(plain, &CellStyle::bold)},
        {0x27, ColourMode::Monochrome, With(plain, &CellStyle::reverse)},
        {0x2A, ColourMode::Monochrome, With(With(plain, &CellStyle::bold), &CellStyle::reverse)},
        {0x87, ColourMode::Monochrome, With(plain, &CellStyle::blink)},
        {0x00, ColourMode::Monochrome, With(plain, &CellStyle::hidden)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleOf(static_cast<std::uint8_t>(c.attribute), c.mode), c.style)
            << "attribute " << std::hex << c.attribute;
}

// Each sequence begins with 0, which clears what an earlier one left on, then come the flags and
// last the colours. For 0x1E, foreground 14 becomes ANSI 11 and is written as 90 + 3 = 93, and
// background 1 becomes 4, written as 44. Monochrome sends no colour numbers at all.
TEST(CellStyle, EscapeSequences) {
    EXPECT_EQ(SgrOf(StyleOf(0x0F, ColourMode::Sixteen)), "\x1b[0;97;40m");
    EXPECT_EQ(SgrOf(StyleOf(0x1E, ColourMode::Sixteen)), "\x1b[0;93;44m");
    EXPECT_EQ(SgrOf(StyleOf(0x0F, ColourMode::Eight)), "\x1b[0;1;37;40m");
    EXPECT_EQ(SgrOf(StyleOf(0x0F, ColourMode::Monochrome)), "\x1b[0;1m");
    EXPECT_EQ(SgrOf(StyleOf(0xA7, ColourMode::Monochrome)), "\x1b[0;5;7m");
    EXPECT_EQ(SgrOf(StyleOf(0x08, ColourMode::Eight)), "\x1b[0;2;37;40m");
}

// With functionKey set, code is a curses KEY_ value; otherwise it is a character's Unicode number.
// Empty bytes mean that the key is dropped.
struct KeyCase {
    int code;
    bool functionKey;
    std::vector<int> bytes;
};

TEST(PcKey, KeysArriveAsAPcKeyboardGivesThem) {
    // Extended keys give two bytes, a 0 and then the scan code. Line feed and carriage return both
    // arrive as 13, and 127 as backspace, 8. Other characters go through the code page, so 0x00E9
    // gives 130. The smiling face 0x263A has code 1 there, but it is dropped and does not pass for
    // a control key.
    const KeyCase cases[] = {
        {KEY_UP, true, {0, 72}},
        {KEY_DOWN, true, {0, 80}},
        {KEY_LEFT, true, {0, 75}},
        {KEY_RIGHT, true, {0, 77}},
        {KEY_HOME, true, {0, 71}},
        {KEY_END, true, {0, 79}},
        {KEY_PPAGE, true, {0, 73}},
        {KEY_NPAGE, true, {0, 81}},
        {KEY_IC, true, {0, 82}},
        {KEY_DC, true, {0, 83}},
        {KEY_F(1), true, {0, 59}},
        {KEY_F(2), true, {0, 60}},
        {KEY_F(10), true, {0, 68}},
        {KEY_BACKSPACE, true, {8}},
        {KEY_ENTER, true, {13}},
        {KEY_F(11), true, {}},
        {KEY_MOUSE, true, {}},
        {10, false, {13}},
        {13, false, {13}},
        {127, false, {8}},
        {8, false, {8}},
        {9, false, {9}},
        {27, false, {27}},
        {16, false, {16}},
        {'a', false, {'a'}},
        {'#', false, {'#'}},
        {3, false, {}},
        {0x00E9, false, {130}},
        {0x2591, false, {176}},
        {0x263A, false, {}},
        {0x20AC, false, {}},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        const PcKey key = PcKeyOf(c.code, c.functionKey);
        // Only the first count bytes belong to the key; a count of 0 makes an empty vector.
        std::vector<int> bytes(key.bytes, key.bytes + key.count);
        EXPECT_EQ(bytes, c.bytes) << "code " << c.code << (c.functionKey ? " (function key)" : "");
    });
}

TEST(Cp437, LinesAndBlocksComeFromTheLineDrawingSet) {
    // The letters are those of the VT100 line-drawing set, which has no double lines, so 201 and
    // 218 share the corner 'l'. A 0 means that the set offers nothing for the code.
    const struct {
        int code;
        char line;
    } cases[] = {
        {201, 'l'}, {205, 'q'}, {187, 'k'}, {186, 'x'}, {200, 'm'}, {188, 'j'}, {218, 'l'}, {196, 'q'},
        {191, 'k'}, {179, 'x'}, {192, 'm'}, {217, 'j'}, {195, 't'}, {180, 'u'}, {194, 'w'}, {193, 'v'},
        {197, 'n'}, {206, 'n'}, {204, 't'}, {185, 'u'}, {203, 'w'}, {202, 'v'}, {176, 'a'}, {178, 'a'},
        {219, '0'}, {223, '0'}, {65, 0},    {24, 0},    {130, 0},   {254, 0},   {175, 0},   {224, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp437LineDrawing(static_cast<std::uint8_t>(c.code)), c.line) << "code " << c.code;
}

TEST(Cp437, EveryCharacterHasAPrintableAsciiStandIn) {
    for (int code = 0; code < 256; ++code) {
        const char c = Cp437ToAscii(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(c >= ' ' && c <= '~') << "code " << code;
        if (code >= 32 && code < 127) {
            EXPECT_EQ(c, code) << "ASCII is itself";
        }
    }
    // Accented letters lose their accent, single and double lines look alike, and the corners
    // become plus signs.
    const struct {
        int code;
        char ascii;
    } cases[] = {
        {24, '^'},  {25, 'v'},  {26, '>'},  {27, '<'},  {16, '>'},  {17, '<'},  {0, ' '},   {255, ' '},
        {128, 'C'}, {130, 'e'}, {142, 'A'}, {154, 'U'}, {164, 'n'}, {156, 'L'}, {225, 'B'}, {227, 'p'},
        {241, '+'}, {248, 'o'}, {179, '|'}, {186, '|'}, {196, '-'}, {205, '-'}, {201, '+'}, {217, '+'},
        {219, '#'}, {176, '#'}, {254, '#'}, {171, '2'}, {174, '<'}, {175, '>'}, {168, '?'}, {250, '.'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(c.code)), c.ascii) << "code " << c.code;
}

TEST(PcKey, AltAndAKeyGiveTheKeysScanCode) {
    // Shift makes no difference: 'q' and 'Q' both give scan code 16, and '1' and '!' both give
    // 120. The digits run from 120 for '1' to 129 for '0'. Alt with a space is just the space, and
    // a character without an entry, such as 200, gives no bytes.
    const struct {
        int ch;
        std::vector<int> bytes;
    } cases[] = {
        {'q', {0, 16}},  {'Q', {0, 16}},  {'p', {0, 25}},  {'a', {0, 30}},  {'l', {0, 38}},  {'z', {0, 44}},
        {'m', {0, 50}},  {'1', {0, 120}}, {'!', {0, 120}}, {'0', {0, 129}}, {'-', {0, 130}}, {'=', {0, 131}},
        {'+', {0, 131}}, {'[', {0, 26}},  {'}', {0, 27}},  {';', {0, 39}},  {'"', {0, 40}},  {'`', {0, 41}},
        {'\\', {0, 43}}, {'|', {0, 43}},  {',', {0, 51}},  {'>', {0, 52}},  {'/', {0, 53}},  {' ', {' '}},
        {'\t', {}},      {127, {}},       {200, {}},
    };
    for (const auto& c : cases) {
        const PcKey key = AltKeyOf(c.ch);
        EXPECT_EQ(std::vector<int>(key.bytes, key.bytes + key.count), c.bytes) << "Alt and " << c.ch;
    }
}

} // namespace
} // namespace qv
