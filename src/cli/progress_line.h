#pragma once
// The progress line of a long command (backtest, wheel --optimise): one line on the error stream,
// redrawn in place with "\r", and only where a person watches it.
#include <chrono>
#include <iosfwd>
#include <string_view>

namespace qv {

class ProgressLine {
public:
    // What is left of the line at the end: nothing (it is erased) or the last text, ended.
    enum class Ending { Erase, NewLine };

    // The line is drawn only when `wanted` (no --quiet, no --json) and `err` is the program's
    // standard error on a terminal; a redraw comes at most once per `interval`, the last always.
    ProgressLine(std::ostream& err, bool wanted, Ending ending,
                 std::chrono::milliseconds interval = std::chrono::milliseconds::zero());
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool on() const { return on_; }
    // Draws `text` over the line; `last` draws it whatever the interval.
    void Show(std::string_view text, bool last = false);
    // Erases or ends the line; nothing is drawn after it.
    void Finish();

private:
    std::ostream& err_;
    bool on_;
    Ending ending_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point shown_{};
    bool drawn_ = false;
};

// The program's standard error is a terminal and `err` is it.
bool IsTerminal(const std::ostream& err);

} // namespace qv
