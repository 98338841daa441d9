#include "platform/interrupt_watch.h"

namespace qv {
namespace {

// A signal handler can reach nothing but a variable of static duration, and a lock-free atomic is
// safe to store from it.
std::atomic<bool> interruptRequested{false};

extern "C" void OnInterrupt(int) { interruptRequested.store(true); }

} // namespace

InterruptWatch::InterruptWatch() {
    interruptRequested.store(false);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // a second Ctrl-C takes the default action
    installed_ = ::sigaction(SIGINT, &action, &previous_) == 0;
}

InterruptWatch::~InterruptWatch() {
    if (installed_) ::sigaction(SIGINT, &previous_, nullptr);
}

const std::atomic<bool>* InterruptWatch::flag() const { return &interruptRequested; }

} // namespace qv
