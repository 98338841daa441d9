#include "platform/interrupt_watch.h"

namespace qv {
namespace {

// A signal handler can reach nothing but variables of static duration, and lock-free atomics are
// safe to store from it.
std::atomic<bool> stopRequested{false};
std::atomic<int> stopSignal{0};
// A watch is installed: the reads of the input consult the flag only then.
std::atomic<bool> watching{false};

extern "C" void OnStopSignal(int signal) {
    int none = 0;
    stopSignal.compare_exchange_strong(none, signal); // the first signal names the stop
    stopRequested.store(true);
}

bool Install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // a second one of the same signal takes the default action
    return ::sigaction(signal, &action, &previous) == 0;
}

} // namespace

InterruptWatch::InterruptWatch() {
    stopRequested.store(false);
    stopSignal.store(0);
    interruptInstalled_ = Install(SIGINT, previousInterrupt_);
    terminateInstalled_ = Install(SIGTERM, previousTerminate_);
    watching.store(true);
}

InterruptWatch::~InterruptWatch() {
    watching.store(false);
    if (interruptInstalled_) ::sigaction(SIGINT, &previousInterrupt_, nullptr);
    if (terminateInstalled_) ::sigaction(SIGTERM, &previousTerminate_, nullptr);
}

const std::atomic<bool>* InterruptWatch::flag() const { return StopFlag(); }

const std::atomic<bool>* StopFlag() { return &stopRequested; }

int InterruptWatch::caught() const { return stopSignal.load(); }

bool StopAsked() { return watching.load() && stopRequested.load(); }

void ThrowIfStopAsked() {
    if (StopAsked()) throw StopRequested{};
}

} // namespace qv
