#include "platform/posix_files.h"

#include "platform/failure.h"
#include "platform/fd_write.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <strings.h>
#include <sys/file.h>
#include <sys/random.h>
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
    case EDQUOT:
    case EFBIG: return failure::DiskWrite; // a file-size limit is a full disk for that file
    case EROFS: return failure::WriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return failure::DriveNotReady;
    default: return err > 0 ? 100 + (err % 100) + 1 : failure::Unexpected;
    }
}

namespace {

[[noreturn]] void FailWith(int err, bool writing) { throw IoFailure{FailureCodeFromErrno(err, writing)}; }
[[noreturn]] void Fail(bool writing) { FailWith(errno, writing); }

// The size of one piece a file is read in.
constexpr std::size_t kReadChunk = 64 * 1024;
// Symlinks followed from a name to the file it stands for before giving up (as the system does).
constexpr int kLinkHops = 40;
// Temporary files are ".<name>" + kTempMark + kSuffixLength letters and digits.
constexpr std::string_view kTempMark = ".qvtmp-";
constexpr std::size_t kSuffixLength = 8;
constexpr int kTempAttempts = 100;

// A descriptor closed however the operation ends.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now; false (errno set) when the close reports a failure. The descriptor is gone
    // either way.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A temporary file removed again unless kept.
class TempName {
public:
    explicit TempName(std::string path) : path_(std::move(path)) {}
    ~TempName() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TempName(const TempName&) = delete;
    TempName& operator=(const TempName&) = delete;
    const std::string& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    std::string path_;
};

bool ValidName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool IsRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsTempName(std::string_view name) {
    const std::size_t tail = kTempMark.size() + kSuffixLength;
    if (name.size() < 2 + tail || name[0] != '.') return false;
    const std::size_t mark = name.size() - tail;
    return name.substr(mark, kTempMark.size()) == kTempMark &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark + kTempMark.size()), name.end(),
                       IsAsciiAlnum);
}

std::string DirOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes all of `data` from offset `at`; 0, or the errno of the failure.
int WriteFully(int fd, std::string_view data, off_t at) {
    if (::lseek(fd, at, SEEK_SET) < 0 || !WriteAll(fd, data)) return errno != 0 ? errno : EIO;
    return 0;
}

// The whole content of `fd` from its beginning; 0, or the errno of the failure.
int ReadFully(int fd, std::string& out) {
    out.clear();
    std::array<char, kReadChunk> buf;
    for (;;) {
        const ssize_t n = ::pread(fd, buf.data(), buf.size(), static_cast<off_t>(out.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        out.append(buf.data(), static_cast<std::size_t>(n));
    }
}

// Flushes to the disk and closes; the descriptor is closed even when the flush fails.
int FlushAndClose(Fd& fd) {
    int err = ::fsync(fd.get()) != 0 ? errno : 0;
    if (!fd.close() && err == 0) err = errno;
    return err;
}

// Makes a rename in `folder` last over a power cut; a folder that cannot be flushed is no failure.
void FlushFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// Opens a file for reading without ever waiting (a FIFO would wait for a writer) and only when it
// is a regular file: anything else (a FIFO, a folder, a device) is refused like a file the user
// may not read. -1 with errno set on failure.
int OpenForReading(const std::string& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = EACCES;
    if (err == 0) return fd;
    ::close(fd);
    errno = err;
    return -1;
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

// The file a change of `path` lands on: symlinks followed to what they name. That may not exist
// yet: a dangling link then makes the file it names, as a shell's redirection would.
std::string FollowLinks(std::string path) {
    std::array<char, 4096> target;
    for (int hop = 0; hop < kLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) Fail(true);
        if (static_cast<std::size_t>(n) == target.size()) FailWith(ENAMETOOLONG, true);
        const std::string next(target.data(), static_cast<std::size_t>(n));
        path = next.front() == '/' ? next : DirOf(path) + "/" + next;
    }
    FailWith(ELOOP, true);
}

// A file without write permission: for root (who may write anything) one without any write bit;
// for everyone else one the system would not let them open for writing.
bool WriteProtected(const std::string& path, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

struct Target {
    std::string path; // the file itself, symlinks followed
    bool exists = false;
    struct stat st {};
};

// Where a change of the directory entry `found` lands, checked before anything is written: only a
// regular file (or a new one) is changed, and one without write permission is write-protected.
Target ChangeTarget(const std::string& found) {
    Target t;
    t.path = FollowLinks(found);
    if (::lstat(t.path.c_str(), &t.st) != 0) {
        if (errno != ENOENT) Fail(true);
        return t;
    }
    t.exists = true;
    if (!S_ISREG(t.st.st_mode)) throw IoFailure{failure::AccessDenied};
    if (WriteProtected(t.path, t.st)) throw IoFailure{failure::WriteProtected};
    return t;
}

// Gives the new file the old one's owner and group as far as this user may; true when both are
// kept.
bool KeepOwner(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        return false;
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// After a failed update in place: the old content back, as far as the disk lets.
void PutBack(int fd, std::string_view old) {
    if (WriteFully(fd, old, 0) == 0 && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0) ::fsync(fd);
}

// Rewrites the file itself, so every hard link sees the change and its owner stays. Room for a
// longer content is taken first, so a full disk or a size limit shows before a byte changes; any
// later failure puts the old content back.
void ReplaceInPlace(const Target& t, std::string_view data) {
    Fd fd(::open(t.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) Fail(true);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail(true);
    if (!S_ISREG(st.st_mode)) throw IoFailure{failure::AccessDenied};
    std::string old;
    if (const int err = ReadFully(fd.get(), old)) FailWith(err, false);
    if (data.size() > old.size() && ::fallocate(fd.get(), 0, 0, static_cast<off_t>(data.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        const int err = errno;
        PutBack(fd.get(), old);
        FailWith(err, true);
    }
    int err = WriteFully(fd.get(), data, 0);
    if (err == 0 && ::ftruncate(fd.get(), static_cast<off_t>(data.size())) != 0) err = errno;
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    if (err != 0) {
        PutBack(fd.get(), old);
        FailWith(err, true);
    }
    if (!fd.close()) Fail(true);
}

// Puts `data` in place of the target's content: a new file beside it, renamed over it, or an
// update in place where a new file would lose a hard link, the owner, or cannot be made.
void Replace(const Target& t, std::string_view data) {
    if (t.exists && t.st.st_nlink > 1) return ReplaceInPlace(t, data);
    const std::string folder = DirOf(t.path);
    std::string path;
    Fd fd(CreateTempFile(folder, BaseOf(t.path), t.exists ? 0600 : 0666, path, RandomTempSuffix));
    if (fd.get() < 0) {
        // A folder where no file may be made: a file the user may write is still changed.
        if (t.exists && (errno == EACCES || errno == EPERM)) return ReplaceInPlace(t, data);
        Fail(true);
    }
    TempName temp(path);
    if (t.exists) {
        if (!KeepOwner(fd.get(), t.st)) return ReplaceInPlace(t, data);
        if (::fchmod(fd.get(), t.st.st_mode & 07777) != 0) Fail(true);
    }
    if (const int err = WriteFully(fd.get(), data, 0)) FailWith(err, true);
    if (const int err = FlushAndClose(fd)) FailWith(err, true);
    if (::rename(temp.path().c_str(), t.path.c_str()) != 0) Fail(true);
    temp.keep();
    FlushFolder(folder);
}

std::string ReadTarget(const Target& t) {
    struct stat st {};
    Fd fd(OpenForReading(t.path, st));
    if (fd.get() < 0) Fail(false);
    std::string data;
    if (const int err = ReadFully(fd.get(), data)) FailWith(err, false);
    return data;
}

} // namespace

std::string RandomTempSuffix() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, kSuffixLength> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string suffix;
    for (const unsigned char b : bytes) suffix += kAlphabet[b % kAlphabet.size()];
    return suffix;
}

int CreateTempFile(const std::string& folder, const std::string& base, int mode, std::string& path,
                   const std::function<std::string()>& suffix) {
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        path = folder + "/." + base + std::string(kTempMark) + suffix();
        // O_EXCL with O_CREAT never opens an existing name, a symlink included.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                              static_cast<mode_t>(mode));
        if (fd >= 0) {
            // Held while the save runs, so a clean-up at another start never takes it for a leftover.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

int RemoveInterruptedSaves(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> candidates;
    while (dirent* e = ::readdir(dir))
        if (IsTempName(e->d_name)) candidates.emplace_back(e->d_name);
    const int dfd = ::dirfd(dir);
    int removed = 0;
    for (const std::string& name : candidates) {
        // Never through a link, never waiting on a FIFO.
        Fd fd(::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue; // a save in progress
        // The name must still be the file just looked at.
        struct stat now {};
        if (::fstatat(dfd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != st.st_dev ||
            now.st_ino != st.st_ino)
            continue;
        if (::unlinkat(dfd, name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

FolderLock::FolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_), state_(other.state_) { other.fd_ = -1; }

FolderLock ClaimFolder(const std::string& folder) {
    FolderLock lock(folder);
    // Only with the folder held is no save of another instance running here.
    if (lock.state() == FolderLock::State::Held) RemoveInterruptedSaves(folder);
    return lock;
}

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
    Fd fd(OpenForReading(resolve(name), st));
    if (fd.get() < 0) Fail(false);
    std::string data;
    if (const int err = ReadFully(fd.get(), data)) FailWith(err, false);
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
    Fd fd(OpenForReading(path, st));
    if (fd.get() < 0) {
        if (errno == EACCES || errno == EPERM || errno == ELOOP || errno == ENOENT) return unreadable;
        Fail(false);
    }
    std::string data;
    if (const int err = ReadFully(fd.get(), data)) FailWith(err, false);
    if (::fstat(fd.get(), &st) != 0) Fail(false);
    return StampOf(st, data);
}

void PosixFiles::readChunks(std::string_view name, const std::function<bool(std::string_view)>& chunk) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    struct stat st {};
    // Closed however the reading ends, a reader's own exception included.
    const Fd fd(OpenForReading(resolve(name), st));
    if (fd.get() < 0) Fail(false);
    std::array<char, kReadChunk> buf;
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(false); // the failure code is taken from errno before the file is closed
        }
        if (n == 0 || !chunk(std::string_view(buf.data(), static_cast<std::size_t>(n)))) return;
    }
}

void ReplaceFileAtPath(const std::string& path, std::string_view data) {
    if (path.empty()) throw IoFailure{failure::FileNotFound};
    Replace(ChangeTarget(path), data);
}

void PosixFiles::writeAll(std::string_view name, std::string_view data) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    Replace(ChangeTarget(resolve(name)), data);
}

void PosixFiles::append(std::string_view name, std::string_view data) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    const Target t = ChangeTarget(resolve(name));
    if (t.exists && data.empty()) return;
    // The whole file is written anew, so a failure (a full disk, a size limit) or a kill never
    // leaves half a line at its end.
    std::string content = t.exists ? ReadTarget(t) : std::string();
    content += data;
    Replace(t, content);
}

void PosixFiles::remove(std::string_view name) {
    if (!ValidName(name)) throw IoFailure{failure::FileNotFound};
    const std::string path = resolve(name);
    // The file the name stands for must be one the user may change; the name itself goes (a
    // symlink's target stays, as other names may still use it).
    ChangeTarget(path);
    if (::unlink(path.c_str()) != 0) Fail(true);
}

} // namespace qv
