#include "platform/path_files.h"

#include "platform/atomic_replace.h"
#include "platform/failure.h"
#include "platform/fd.h"
#include "platform/interrupt_watch.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

std::string ReadPathFile(const std::string& path, std::size_t limit) {
    const UniqueFd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (!file.valid()) FailFromErrno(errno, false);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) FailFromErrno(errno, false);
    if (S_ISDIR(st.st_mode)) throw IoFailure{failure::AccessDenied};
    // A pipe or a terminal is read as it comes; only the blocking flag was in the way.
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    return ReadAllFrom(file.get(), limit);
}

std::string ReadPathOrInput(const std::string& path, std::istream& in, std::size_t limit) {
    if (path != "-") return ReadPathFile(path, limit);
    std::string data;
    std::array<char, 64 * 1024> buffer;
    while (in) {
        ThrowIfStopAsked();
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        if (data.size() + n > limit) throw IoFailure{failure::TooLarge};
        data.append(buffer.data(), n);
    }
    // A stream that a signal cut short looks like one at its end: the stop tells them apart.
    ThrowIfStopAsked();
    if (in.bad()) throw IoFailure{failure::DiskRead};
    return data;
}

void KeepStandardStreamsOpen() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is the one just found closed.
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened != fd && opened >= 0) ::close(opened);
    }
}

std::string OperandName(const std::string& path) { return path == "-" ? "standard input" : path; }

bool PathExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling one counts; any error gives false.
    return ::lstat(path.c_str(), &st) == 0;
}

void WritePathAtomically(const std::string& path, std::string_view data) { ReplaceFileAtPath(path, data); }

} // namespace qv
