#pragma once
// Ctrl-C during a long command: the first one asks the work to stop (it keeps what it has found
// so far), a second one ends the process as usual.
#include <atomic>
#include <csignal>

namespace qv {

class InterruptWatch {
public:
    // Installs the SIGINT handler for the life of the watch; the previous one comes back after.
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Set once Ctrl-C was pressed; the work polls it as its stop flag.
    const std::atomic<bool>* flag() const;

private:
    struct sigaction previous_ {};
    bool installed_ = false;
};

} // namespace qv
