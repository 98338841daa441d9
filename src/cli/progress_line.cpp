/*
 * Redraws one line of text on standard error, no more often than the interval allows, and erases
 * or ends it once, when the caller or the destructor runs Finish.
 */
#include "cli/progress_line.h"

#include <iostream>
#include <unistd.h>

namespace qv {

bool IsTerminal(const std::ostream& err) { return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1; }

ProgressLine::ProgressLine(std::ostream& err, bool wanted, Ending ending, std::chrono::milliseconds interval)
    : err_(err), on_(wanted && IsTerminal(err)), ending_(ending), interval_(interval) {}

ProgressLine::~ProgressLine() { Finish(); }

void ProgressLine::Show(std::string_view text, bool last) {
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first drawing has no earlier one to wait for, hence the test of `drawn_`.
    if (!last && drawn_ && now - shown_ < interval_) return;
    shown_ = now;
    err_ << '\r' << text << std::flush;
    drawn_ = true;
}

void ProgressLine::Finish() {
    if (!on_) return;
    if (ending_ == Ending::NewLine)
        err_ << "\n";
    else if (drawn_)
        err_ << "\r\x1b[K" << std::flush;
    // Turns a second Finish, such as the destructor's, into a no-op.
    on_ = false;
}

} // namespace qv
