#include "platform/posix_files.h"

#include "platform/failure.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

int FailureCodeFromErrno(int err, bool writing) {
    switch (err) {
    case ENOENT: return failure::FileNotFound;
    case EMFILE:
    case ENFILE: return failure::TooManyOpenFiles;
    case EACCES:
    case EPERM: return failure::AccessDenied;
    case EIO: return writing ? failure::DiskWrite : failure::DiskRead;
    case ENOSPC:
    case EDQUOT: return failure::DiskWrite;
    case EROFS: return failure::WriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return failure::DriveNotReady;
    default: return err > 0 ? 100 + (err % 100) + 1 : failure::Unexpected;
    }
}

namespace {

[[noreturn]] void Fail(bool writing) { throw IoFailure{FailureCodeFromErrno(errno, writing)}; }

// The size of one piece a file is read in.
constexpr std::size_t kReadChunk = 64 * 1024;

struct FileCloser {
    explicit FileCloser(int f) : fd(f) {}
    ~FileCloser() { ::close(fd); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    int fd;
};

bool ValidName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool IsRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void WriteFully(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            errno = err;
            Fail(true);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

} // namespace

std::vector<std::string> PosixFiles::list() {
    std::vector<std::string> names;
    DIR* dir = ::opendir(".");
    if (!dir) Fail(false);
    while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(std::move(n));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string PosixFiles::resolve(std::string_view name) {
    std::string wanted(name);
    if (!ValidName(name) || IsRegular(wanted)) return wanted;
    DIR* dir = ::opendir(".");
    if (!dir) return wanted;
    std::string found;
    while (dirent* e = ::readdir(dir)) {
        if (::strcasecmp(e->d_name, wanted.c_str()) == 0 && IsRegular(e->d_name)) {
            // Several spellings of one name: take the first in name order, so the choice is stable.
            if (found.empty() || found > e->d_name) found = e->d_name;
        }
    }
    ::closedir(dir);
    return found.empty() ? wanted : found;
}

bool PosixFiles::exists(std::string_view name) {
    if (!ValidName(name)) return false;
    return IsRegular(resolve(name));
}

std::string PosixFiles::readAll(std::string_view name) {
    std::string data;
    readChunks(name, [&](std::string_view piece) {
        data.append(piece);
        return true;
    });
    return data;
}

void PosixFiles::readChunks(std::string_view name, const std::function<bool(std::string_view)>& chunk) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    std::string path = resolve(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(false);
    // Closed however the reading ends, a reader's own exception included.
    const FileCloser closer{fd};
    std::array<char, kReadChunk> buf;
    for (;;) {
        ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(false); // the failure code is taken from errno before the file is closed
        }
        if (n == 0 || !chunk(std::string_view(buf.data(), static_cast<std::size_t>(n)))) return;
    }
}

void PosixFiles::writeAll(std::string_view name, std::string_view data) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    std::string path = resolve(name);
    struct stat st {};
    mode_t mode = 0644;
    bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed) mode = st.st_mode & 07777;
    std::string temp = "." + path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, existed ? mode : 0666);
    if (fd < 0) Fail(true);
    if (existed) ::fchmod(fd, mode);
    try {
        WriteFully(fd, data);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        Fail(true);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        Fail(true);
    }
}

void PosixFiles::append(std::string_view name, std::string_view data) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    std::string path = resolve(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) Fail(true);
    WriteFully(fd, data);
    if (::close(fd) != 0) Fail(true);
}

void PosixFiles::remove(std::string_view name) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    std::string path = resolve(name);
    if (::unlink(path.c_str()) != 0) Fail(true);
}

} // namespace qv
