#include "platform/path_files.h"

#include "platform/failure.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr int kTooLarge = 8; // the failure code of an exhausted memory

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

// The file a name stands for once its symbolic links are followed; a name that does not exist yet
// stands for itself.
std::string Target(const std::string& path) {
    std::array<char, PATH_MAX> real{};
    if (::realpath(path.c_str(), real.data())) return real.data();
    if (errno != ENOENT) Fail(true);
    return path;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void WriteFully(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(true);
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The new content in a fresh temporary file beside `target`; returns its name.
std::string WriteTemporary(const std::string& target, std::string_view data, const struct stat* old) {
    std::string temp = Folder(target) + "/.quorvane-XXXXXX";
    const Descriptor file{::mkostemp(temp.data(), O_CLOEXEC)};
    if (file.fd < 0) Fail(true);
    try {
        if (old) {
            if (::fchown(file.fd, old->st_uid, old->st_gid) != 0) {
                // Another owner cannot be given by an ordinary user; the group may still be.
                [[maybe_unused]] const int ignored = ::fchown(file.fd, static_cast<uid_t>(-1), old->st_gid);
            }
            if (::fchmod(file.fd, old->st_mode & 07777) != 0) Fail(true);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            if (::fchmod(file.fd, 0666 & ~mask) != 0) Fail(true);
        }
        WriteFully(file.fd, data);
        if (::fsync(file.fd) != 0) Fail(true);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    return temp;
}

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
        if (data.size() + static_cast<std::size_t>(n) > limit) throw IoFailure{kTooLarge};
        data.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void WritePathAtomically(const std::string& path, std::string_view data) {
    const std::string target = Target(path);
    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) throw IoFailure{failure::AccessDenied};
    if (existed && (st.st_mode & 0222) == 0) throw IoFailure{failure::WriteProtected};
    const std::string temp = WriteTemporary(target, data, existed ? &st : nullptr);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        Fail(true);
    }
}

} // namespace qv
