#pragma once
// Ctrl-C (SIGINT) or SIGTERM during a long command: the first one asks the work to stop (it keeps
// what it has found so far, and the command prints it), a second one of the same signal ends the
// process as usual.
#include <atomic>
#include <csignal>

namespace qv {

class InterruptWatch {
public:
    // Installs the handlers of SIGINT and SIGTERM for the life of the watch; the previous ones
    // come back after.
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Set once either signal came; the work polls it as its stop flag.
    const std::atomic<bool>* flag() const;
    // The signal that asked the stop (SIGINT or SIGTERM), 0 while none came.
    int caught() const;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
    bool interruptInstalled_ = false;
    bool terminateInstalled_ = false;
};

// The exit status of a command that a signal stopped, as a shell reports a program the signal
// ended: 128 + the signal (130 for SIGINT, 143 for SIGTERM).
constexpr int StoppedBySignalStatus(int signal) { return 128 + signal; }

} // namespace qv
