#include "platform/lp_printer.h"

#include "platform/failure.h"
#include "platform/fd.h"
#include "platform/signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv {

namespace {

using Deadline = std::chrono::steady_clock::time_point;

// The longest single wait, so that a deadline is kept closely.
constexpr int kWaitStepMs = 50;

int MsUntil(Deadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    return static_cast<int>(std::clamp<long long>(left, 0, kWaitStepMs));
}

bool Expired(Deadline deadline) { return std::chrono::steady_clock::now() >= deadline; }

// Starts `lp -s` in a process group of its own (so that it can be killed with whatever it
// started), reading the pipe `input`, its own output thrown away. Its pid, or -1.
pid_t SpawnLp(int input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    // lp's own chatter would land on the full-screen display.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    // lp starts with every signal in its default state and none blocked, whatever the program
    // ignores or blocks itself.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // Fixed arguments only: the text of the job, which comes from files and from what the user
    // typed, travels on standard input.
    char name[] = "lp";
    char silent[] = "-s";
    char* argv[] = {name, silent, nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "lp", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Writes the whole job into the pipe by the deadline, never blocking on a reader that stopped
// reading; false when the reader went away or time ran out.
bool Feed(int fd, std::string_view text, Deadline deadline) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (Expired(deadline)) return false;
        pollfd out{fd, POLLOUT, 0};
        ::poll(&out, 1, MsUntil(deadline));
    }
    return true;
}

// Waits by the deadline for the child to end: true once it is reaped, with its exit status in
// `status` (-1 when a signal ended it).
bool AwaitExit(pid_t pid, Deadline deadline, int& status) {
    for (;;) {
        int raw = 0;
        const pid_t waited = ::waitpid(pid, &raw, WNOHANG);
        if (waited == pid) {
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            return true;
        }
        if ((waited < 0 && errno != EINTR) || Expired(deadline)) return false;
        ::poll(nullptr, 0, MsUntil(deadline));
    }
}

// Runs `lp` with the job on its standard input; its exit status, or -1 when it did not run, did
// not take the whole job or was not done in time.
int RunLp(std::string_view text, std::chrono::milliseconds timeAllowed) {
    const Deadline deadline = std::chrono::steady_clock::now() + timeAllowed;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
    // A signal that ends the program takes the print job with it: no signal is taken between the
    // start of lp and the moment its process group is known.
    sigset_t all, mask;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &mask);
    const pid_t pid = SpawnLp(readEnd.get());
    if (pid > 0) signals::SetChildGroup(pid);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    readEnd.close();
    if (pid < 0) return -1;
    ::fcntl(writeEnd.get(), F_SETFL, O_NONBLOCK);
    // An lp that stops reading early must not take the program down with SIGPIPE.
    sigset_t pipeSignal, oldMask;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);
    const bool written = Feed(writeEnd.get(), text, deadline);
    writeEnd.close();
    if (!written) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    int status = -1;
    const bool ended = written && AwaitExit(pid, deadline, status);
    if (!ended || status != 0) {
        // Nothing of a job that failed or hangs may come out later: lp and all it started go.
        ::kill(-pid, SIGKILL);
        if (!ended)
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
    }
    signals::SetChildGroup(0);
    return written ? status : -1;
}

} // namespace

void LpPrinter::printJob(std::string_view text) {
    if (RunLp(text, timeAllowed_) != 0) throw IoFailure{failure::DeviceWriteFault};
}

} // namespace qv
