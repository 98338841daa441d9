#include "platform/posix_files.h"

#include "platform/atomic_replace.h"
#include "platform/failure.h"
#include "platform/fd.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

[[noreturn]] void Fail(bool writing) { FailFromErrno(errno, writing); }

bool ValidName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool IsRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens a file for reading without ever waiting (a FIFO would wait for a writer) and only when it
// is a regular file: anything else (a FIFO, a folder, a device) is refused like a file the user
// may not read. None with errno set on failure.
UniqueFd OpenForReading(const std::string& path, struct stat& st) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return fd;
    int err = 0;
    if (::fstat(fd.get(), &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = EACCES;
    if (err == 0) return fd;
    fd.close();
    errno = err;
    return UniqueFd();
}

// FNV-1a: a change of the content shows in the hash (it guards against accidents, not attacks).
std::uint64_t ContentHash(std::string_view data) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : data) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

FileStamp StampOf(const struct stat& st, std::string_view content) {
    FileStamp s;
    s.present = s.readable = true;
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.contentHash = ContentHash(content);
    return s;
}

std::string ReadTarget(const ChangeTarget& t) {
    struct stat st {};
    const UniqueFd fd(OpenForReading(t.path, st));
    if (!fd.valid()) Fail(false);
    return ReadAllFrom(fd.get());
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

std::string PosixFiles::readStamped(std::string_view name, FileStamp& stamp) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    struct stat st {};
    const UniqueFd fd(OpenForReading(resolve(name), st));
    if (!fd.valid()) Fail(false);
    std::string data = ReadAllFrom(fd.get());
    if (::fstat(fd.get(), &st) != 0) Fail(false);
    stamp = StampOf(st, data);
    return data;
}

FileStamp PosixFiles::stamp(std::string_view name) {
    FileStamp missing;
    if (!ValidName(name)) return missing;
    const std::string path = resolve(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return missing;
    FileStamp unreadable;
    unreadable.present = true;
    const UniqueFd fd(OpenForReading(path, st));
    if (!fd.valid()) {
        if (errno == EACCES || errno == EPERM || errno == ELOOP || errno == ENOENT) return unreadable;
        Fail(false);
    }
    const std::string data = ReadAllFrom(fd.get());
    if (::fstat(fd.get(), &st) != 0) Fail(false);
    return StampOf(st, data);
}

void PosixFiles::readChunks(std::string_view name, const std::function<bool(std::string_view)>& chunk) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    struct stat st {};
    // Closed however the reading ends, a reader's own exception included.
    const UniqueFd fd(OpenForReading(resolve(name), st));
    if (!fd.valid()) Fail(false);
    ReadChunksFrom(fd.get(), chunk);
}

void PosixFiles::writeAll(std::string_view name, std::string_view data) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    ReplaceContent(TargetOfChange(resolve(name)), data);
}

void PosixFiles::append(std::string_view name, std::string_view data) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    const ChangeTarget t = TargetOfChange(resolve(name));
    if (t.exists && data.empty()) return;
    // The whole file is written anew, so a failure (a full disk, a size limit) or a kill never
    // leaves half a line at its end.
    std::string content = t.exists ? ReadTarget(t) : std::string();
    content += data;
    ReplaceContent(t, content);
}

void PosixFiles::remove(std::string_view name) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    const std::string path = resolve(name);
    // The file the name stands for must be one the user may change; the name itself goes (a
    // symlink's target stays, as other names may still use it).
    TargetOfChange(path);
    if (::unlink(path.c_str()) != 0) Fail(true);
}

} // namespace qv
