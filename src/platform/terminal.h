#pragma once
// The real terminal: presents the screen model with ncursesw and reads the keyboard the way a PC
// keyboard BIOS delivers keys. Also the terminal's speaker (the bell) and the wall clock.
#include "platform/devices.h"
#include "platform/text_screen.h"

namespace qv {

class CursesTerminal : public Display, public Keyboard, public Speaker, public Clock {
public:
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

    void tone(int hz, int ms) override;
    void delay(int ms) override;

private:
    struct State;
    State* state_;
    TextScreen& screen_;
};

// Printouts go to the system print queue through `lp`, the text on its standard input.
class LpPrinter : public Printer {
public:
    void printJob(std::string_view text) override;
};

} // namespace qv
