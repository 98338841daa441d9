#include "platform/signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace qv::signals {

namespace {

// Signals others send to end the program: they end it once the terminal is given back.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals of a fault in the program itself: the terminal is given back, then whatever handled
// them before (a sanitizer's report) runs, and the fault ends the process.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

// What the handlers need, set up before they can run and only read by them.
volatile std::sig_atomic_t gBreak = 0;
volatile std::sig_atomic_t gStop = 0;
volatile std::sig_atomic_t gHeld = 0;
volatile std::sig_atomic_t gChildGroup = 0;
int gFd = -1;
termios gModes{};
char gLeave[512];
std::size_t gLeaveLength = 0;
bool gInstalled = false;
bool gStopAllowed = true;
struct sigaction gPrevious[NSIG];

void GiveBackTerminal() {
    if (!gHeld) return;
    gHeld = 0;
    const char* p = gLeave;
    std::size_t left = gLeaveLength;
    while (left > 0) {
        const ssize_t n = ::write(gFd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::tcsetattr(gFd, TCSANOW, &gModes);
}

void KillChild() {
    const pid_t group = gChildGroup;
    if (group > 0) ::kill(-group, SIGKILL);
}

[[noreturn]] void DieBy(int sig) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(sig, &byDefault, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

void OnEnd(int sig) {
    GiveBackTerminal();
    KillChild();
    DieBy(sig);
}

void OnFault(int sig, siginfo_t* info, void* context) {
    GiveBackTerminal();
    KillChild();
    const struct sigaction& before = gPrevious[sig];
    if ((before.sa_flags & SA_SIGINFO) != 0) {
        if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(sig);
    }
    DieBy(sig);
}

void OnBreak(int) { gBreak = 1; }
void OnStop(int) { gStop = 1; }

bool IgnoredAtStart(int sig) {
    struct sigaction old {};
    return ::sigaction(sig, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
           old.sa_handler == SIG_IGN;
}

void Catch(int sig, void (*handler)(int)) {
    if (IgnoredAtStart(sig)) return;
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // File and pipe I/O go on undisturbed; the wait for a key (poll) wakes up all the same.
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, nullptr);
}

void CatchFault(int sig) {
    struct sigaction sa {};
    sa.sa_sigaction = OnFault;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    ::sigaction(sig, &sa, &gPrevious[sig]);
}

} // namespace

void Install() {
    if (gInstalled) return;
    gInstalled = true;
    Catch(SIGINT, OnBreak);
    gStopAllowed = !IgnoredAtStart(SIGTSTP);
    Catch(SIGTSTP, OnStop);
    std::signal(SIGXFSZ, SIG_IGN);
    for (int sig : kEndingSignals) Catch(sig, OnEnd);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Catch(sig, OnEnd);
    for (int sig : kFaultSignals) CatchFault(sig);
}

void HoldTerminal(int fd, const termios& modes, std::string_view leave) {
    gHeld = 0;
    gFd = fd;
    gModes = modes;
    gLeaveLength = std::min(leave.size(), sizeof gLeave);
    std::memcpy(gLeave, leave.data(), gLeaveLength);
    gHeld = 1;
}

void ReleaseTerminal() { gHeld = 0; }

void SetChildGroup(pid_t group) { gChildGroup = group; }

bool TakeBreak() {
    if (!gBreak) return false;
    gBreak = 0;
    return true;
}

bool TakeStop() {
    if (!gStop) return false;
    gStop = 0;
    return true;
}

bool StopAllowed() { return gStopAllowed; }

void StopProcess() {
    struct sigaction byDefault {
    }, before{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGTSTP, &byDefault, &before);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP); // the process stands still here until it is continued
    ::sigaction(SIGTSTP, &before, nullptr);
}

void EndBy(int sig) {
    GiveBackTerminal();
    KillChild();
    DieBy(sig);
}

} // namespace qv::signals
