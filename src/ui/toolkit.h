#pragma once
// The screen toolkit every screen is built from: logical colours, the remembered work window,
// frames, boxes and labels, menus, the status, message and help lines, and the key reader.
#include "platform/devices.h"
#include "platform/scan_codes.h"
#include "platform/text_screen.h"
#include "ui/texts.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv {

// Internal key codes: what ReadKeyCode returns for the keys that have no character of their own.
namespace key {
constexpr char Enter = ' ';
constexpr char Esc = 27;
constexpr char Tab = 9;
constexpr char Backspace = 8;
constexpr char CtrlP = 16;
constexpr char Up = '%';
constexpr char Down = '#';
constexpr char Left = '~';
constexpr char Right = '|';
constexpr char Home = '&';
constexpr char End = '_';
constexpr char PgUp = '@';
constexpr char PgDn = '!';
// F1 and F2 arrive as their scan codes (';' and '<').
constexpr char F1 = static_cast<char>(scan::F1);
constexpr char F2 = static_cast<char>(scan::F2);
} // namespace key

// The sixteen text-mode colours, as SetText and SetBack take them; a text colour plus Blink
// blinks.
namespace colour {
constexpr int Black = 0;
constexpr int Blue = 1;
constexpr int Green = 2;
constexpr int Cyan = 3;
constexpr int Red = 4;
constexpr int Magenta = 5;
constexpr int Brown = 6;
constexpr int LightGrey = 7;
constexpr int DarkGrey = 8;
constexpr int LightBlue = 9;
constexpr int LightGreen = 10;
constexpr int LightCyan = 11;
constexpr int LightRed = 12;
constexpr int LightMagenta = 13;
constexpr int Yellow = 14;
constexpr int White = 15;
constexpr int Blink = 128;
} // namespace colour

struct ColourMap {
    std::array<std::uint8_t, 16> entry{};
    static ColourMap Identity();
    static ColourMap Monochrome();
    int operator[](int c) const { return entry[static_cast<std::size_t>(c & 15)]; }
};

// Text colour of a count of k hits (k = 1..9); blinking colours carry +128.
struct HitColours {
    std::array<int, 10> entry{};
    static HitColours Colour();
    static HitColours Monochrome();
    int operator[](int hits) const {
        return hits >= 1 && hits <= 9 ? entry[static_cast<std::size_t>(hits)] : 7;
    }
};

class Tui {
public:
    Tui(TextScreen& screen, Keyboard& keyboard, Speaker& speaker, Clock& clock);

    TextScreen& screen() { return screen_; }
    Keyboard& keyboard() { return keyboard_; }
    Speaker& speaker() { return speaker_; }
    Clock& clock() { return clock_; }

    // Colours through the colour map.
    void SetText(int logical) { screen_.textColour(colourMap[logical] | (logical & ~15)); }
    void SetBack(int logical) { screen_.textBackground(colourMap[logical]); }

    char ReadKeyCode();
    char lastKey() const { return lastKey_; }
    void setLastKey(char k) { lastKey_ = k; }

    void ShowStatus(Status s);
    void ShowMessage(Message m, int tenths);
    void ShowHelp(Help h);
    void ShowHelpText(std::string_view text);

    void DrawTitleLine();
    void DrawScreenFrame();
    void DrawBox(int left, int top, int right, int bottom);
    void EraseBox(int left, int top, int right, int bottom);
    void DrawLabel(int column, int row, std::string_view text);
    void DrawMenuItem(int menu, int slot, int background, int text);
    void DrawMenu(int menu, int selected, int normalBack, int normalText, int highBack, int highText);
    void DrawMainMenuScreen();
    // The background of a menu screen: the work area cleared white on blue, its boxed title at
    // (column, row) of the work area, and the double frame unless `frame` is false. The work
    // area is the current window afterwards.
    void DrawMenuScreen(int column, int row, std::string_view title, bool frame = true);
    // A result window's introduction in the current window: `lines` in cyan from column 1 of
    // `firstRow`, then `prompt` in green at (`promptColumn`, 16), not ended.
    void WriteIntroduction(std::span<const std::string_view> lines, int firstRow, int promptColumn,
                           std::string_view prompt);
    // Writes text at a screen position (the whole screen becomes the current window).
    void WriteAtScreen(int column, int row, std::string_view text);

    // The window the current screen works in; status, message and help writes come back to it.
    void SetWorkWindow(int l, int t, int r, int b);
    void SetWorkWindow(const Rect& r) { SetWorkWindow(r.left, r.top, r.right, r.bottom); }
    void UseWorkWindow() { screen_.window(workWindow); }

    ColourMap colourMap = ColourMap::Identity();
    HitColours hitColours = HitColours::Colour();
    bool monoScreen = false;
    Rect workWindow{};

private:
    void WriteBoxFrame(int left, int top, int right, int bottom, bool blank);

    TextScreen& screen_;
    Keyboard& keyboard_;
    Speaker& speaker_;
    Clock& clock_;
    char lastKey_ = 0;
};

} // namespace qv
