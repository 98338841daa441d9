#pragma once
// The real terminal: presents the screen model with ncursesw and reads the keyboard the way a PC
// keyboard BIOS delivers keys. Also the terminal's speaker (the bell) and the wall clock.
#include "platform/devices.h"
#include "platform/text_screen.h"

#include <array>
#include <cstdint>
#include <memory>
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

// The bytes a PC keyboard BIOS gives for one key read from ncurses (`functionKey` when ncurses
// reported a KEY_ code): a character, or 0 and a scan code; none for keys it does not know.
struct PcKey {
    int count = 0;
    std::uint8_t bytes[2]{};
};
PcKey PcKeyOf(int code, bool functionKey);
// The bytes of Alt and the key that types character `ch` (an ESC followed at once by `ch`):
// 0 and the key's scan code (Alt+Q is 0, 16); none for a character without such a key.
PcKey AltKeyOf(int ch);

class CursesTerminal : public Display, public Keyboard, public Speaker, public Clock {
public:
    // Takes over the terminal. Without a terminal on standard input and output the process ends
    // at once with exit code 1 and a message on standard error.
    explicit CursesTerminal(TextScreen& screen);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    bool monochrome() const override;
    void present() override;
    void presentSoon() override;
    void restore(const TextScreen* farewell, int rows) override;
    void notice(std::string_view line) override;

    int readChar() override;
    bool keyPressed() override;

    // Tones of 100 ms or more ring the bell and take their time; shorter ones cannot be heard on
    // a terminal and cost nothing.
    void tone(int hz, int ms) override;
    void delay(int ms) override;

private:
    struct State;
    void PollInput(int waitMs);
    bool ReadOneKey();
    PcKey AfterEsc();
    void Suspend();
    void CheckSignals();
    void BreakBeep();
    void RingBell();
    void PresentTooSmall(int rows, int cols);
    void RowLooks(int y, std::array<std::uint8_t, kColumns>& looks) const;
    [[noreturn]] void EndBySignal(int sig);

    std::unique_ptr<State> state_;
    TextScreen& screen_;
};

} // namespace qv
