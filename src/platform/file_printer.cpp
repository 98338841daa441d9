#include "platform/file_printer.h"

#include "platform/failure.h"
#include "platform/fd_write.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

// Opens the file for appending. Without a waiting reader a named pipe fails at once instead of
// hanging the program; the descriptor then blocks again, so a pipe takes the whole job.
int OpenForAppending(const std::string& path) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Writes the job; a pipe whose reader went away must not take the program down with SIGPIPE.
bool WriteJob(int fd, std::string_view text) {
    sigset_t pipeSignal, oldMask;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);
    const bool written = WriteAll(fd, text);
    if (!written) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    return written;
}

} // namespace

void FilePrinter::printJob(std::string_view text) {
    const int fd = OpenForAppending(path_);
    if (fd < 0) throw IoFailure{failure::DeviceWriteFault};
    const bool written = WriteJob(fd, text);
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    if (!written || !closed) throw IoFailure{failure::DeviceWriteFault};
}

} // namespace qv
