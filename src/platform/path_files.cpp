#include "platform/path_files.h"

#include "platform/failure.h"
#include "platform/posix_files.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

[[noreturn]] void Fail(bool writing) { throw IoFailure{FailureCodeFromErrno(errno, writing)}; }

struct Descriptor {
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

} // namespace

std::string ReadPathFile(const std::string& path, std::size_t limit) {
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) Fail(false);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) Fail(false);
    if (S_ISDIR(st.st_mode)) throw IoFailure{failure::AccessDenied};
    // A pipe or a terminal is read as it comes; only the blocking flag was in the way.
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    std::string data;
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(false);
        if (n == 0) return data;
        if (data.size() + static_cast<std::size_t>(n) > limit) throw IoFailure{failure::TooLarge};
        data.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

std::string ReadPathOrInput(const std::string& path, std::istream& in, std::size_t limit) {
    if (path != "-") return ReadPathFile(path, limit);
    std::string data;
    std::array<char, 64 * 1024> buffer;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        if (data.size() + n > limit) throw IoFailure{failure::TooLarge};
        data.append(buffer.data(), n);
    }
    if (in.bad()) throw IoFailure{failure::DiskRead};
    return data;
}

std::string OperandName(const std::string& path) { return path == "-" ? "standard input" : path; }

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void WritePathAtomically(const std::string& path, std::string_view data) { ReplaceFileAtPath(path, data); }

} // namespace qv
