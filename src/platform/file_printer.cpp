#include "platform/file_printer.h"

#include "platform/failure.h"
#include "platform/fd.h"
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
UniqueFd OpenForAppending(const std::string& path) {
    UniqueFd fd;
    do {
        fd = UniqueFd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
    } while (!fd.valid() && errno == EINTR);
    if (!fd.valid()) return fd;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return UniqueFd();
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
    UniqueFd fd = OpenForAppending(path_);
    if (!fd.valid()) throw IoFailure{failure::DeviceWriteFault};
    const bool written = WriteJob(fd.get(), text);
    const bool closed = fd.close() || errno == EINTR;
    if (!written || !closed) throw IoFailure{failure::DeviceWriteFault};
}

} // namespace qv
