#pragma once
// Ctrl-C (SIGINT) or SIGTERM during a command: the first one asks the work to stop (it keeps
// what it has found so far, and the command prints it), a second one of the same signal ends the
// process as usual. Reads of the input end on the stop too, so a command waiting for data (a pipe
// or a FIFO held open) is stopped as promptly as one that computes.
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

// Thrown by work that a stop ended before it had anything whole to keep (a read of the input cut
// short): the command ends as interrupted, having printed nothing.
struct StopRequested {};

// Whether a signal asked the work under the installed watch to stop; false while no watch is.
bool StopAsked();
// The flag a watch sets, for the work that polls one (the same as InterruptWatch::flag()).
const std::atomic<bool>* StopFlag();
// Throws StopRequested when StopAsked().
void ThrowIfStopAsked();

// The exit status of a command that a signal stopped, as a shell reports a program the signal
// ended: 128 + the signal (130 for SIGINT, 143 for SIGTERM).
constexpr int StoppedBySignalStatus(int signal) { return 128 + signal; }

} // namespace qv
