#pragma once
// The real terminal: presents the screen model with ncursesw and reads the keyboard the way a PC
// keyboard BIOS delivers keys. Also the terminal's speaker (the bell) and the wall clock.
#include "platform/devices.h"
#include "platform/terminal_keys.h"
#include "platform/text_screen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qv {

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
