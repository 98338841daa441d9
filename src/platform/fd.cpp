#include "platform/fd.h"

#include "platform/failure.h"
#include "platform/interrupt_watch.h"

#include <array>
#include <cerrno>
#include <unistd.h>

namespace qv {

namespace {

// The size of one piece a descriptor is read in.
constexpr std::size_t kReadChunk = 64 * 1024;

} // namespace

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool UniqueFd::close() { return ::close(release()) == 0; }

void ReadChunksFrom(int fd, const std::function<bool(std::string_view)>& piece) {
    std::array<char, kReadChunk> buffer;
    for (;;) {
        // Before every read: a large file is given up between two pieces, and a signal that cut
        // a read short (a pipe or a FIFO waiting for data) asked the command to stop.
        ThrowIfStopAsked();
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            FailFromErrno(errno, false);
        }
        if (n == 0 || !piece(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return;
    }
}

std::string ReadAllFrom(int fd, std::size_t limit) {
    std::string data;
    ReadChunksFrom(fd, [&](std::string_view piece) {
        if (piece.size() > limit - data.size()) throw IoFailure{failure::TooLarge};
        data.append(piece);
        return true;
    });
    return data;
}

} // namespace qv
