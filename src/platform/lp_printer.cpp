#include "platform/lp_printer.h"

#include "platform/failure.h"
#include "platform/fd_write.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv {

namespace {

// Runs `lp` with the job on its standard input; its exit status, or -1 when it did not run or
// did not take the whole job.
int RunLp(std::string_view text) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // lp's own chatter would land on the full-screen display.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Fixed arguments only: the text of the job, which comes from files and from what the user
    // typed, travels on standard input.
    char name[] = "lp";
    char silent[] = "-s";
    char* argv[] = {name, silent, nullptr};
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, "lp", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (spawnError != 0) {
        ::close(fds[1]);
        return -1;
    }
    // An lp that stops reading early must not take the program down with SIGPIPE.
    sigset_t pipeSignal, oldMask;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);
    const bool written = WriteAll(fds[1], text);
    ::close(fds[1]);
    if (!written) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0 || !written || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

void LpPrinter::printJob(std::string_view text) {
    if (RunLp(text) != 0) throw IoFailure{failure::DeviceWriteFault};
}

} // namespace qv
