#include "platform/atomic_replace.h"

#include "platform/failure.h"
#include "platform/fd.h"
#include "platform/fd_write.h"
#include "platform/temp_files.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

[[noreturn]] void Fail(bool writing) { FailFromErrno(errno, writing); }

// Symlinks followed from a name to the file it stands for before giving up (as the system does).
constexpr int kLinkHops = 40;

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

// Flushes to the disk and closes; the descriptor is closed even when the flush fails.
int FlushAndClose(UniqueFd& fd) {
    int err = ::fsync(fd.get()) != 0 ? errno : 0;
    if (!fd.close() && err == 0) err = errno;
    return err;
}

// Makes a rename in `folder` last over a power cut; a folder that cannot be flushed is no failure.
void FlushFolder(const std::string& folder) {
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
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
        if (static_cast<std::size_t>(n) == target.size()) FailFromErrno(ENAMETOOLONG, true);
        const std::string next(target.data(), static_cast<std::size_t>(n));
        path = next.front() == '/' ? next : DirOf(path) + "/" + next;
    }
    FailFromErrno(ELOOP, true);
}

// A file without write permission: for root (who may write anything) one without any write bit;
// for everyone else one the system would not let them open for writing.
bool WriteProtected(const std::string& path, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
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
void ReplaceInPlace(const ChangeTarget& t, std::string_view data) {
    UniqueFd fd(::open(t.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) Fail(true);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail(true);
    if (!S_ISREG(st.st_mode)) throw IoFailure{failure::AccessDenied};
    const std::string old = ReadAllFrom(fd.get());
    if (data.size() > old.size() && ::fallocate(fd.get(), 0, 0, static_cast<off_t>(data.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        const int err = errno;
        PutBack(fd.get(), old);
        FailFromErrno(err, true);
    }
    int err = WriteFully(fd.get(), data, 0);
    if (err == 0 && ::ftruncate(fd.get(), static_cast<off_t>(data.size())) != 0) err = errno;
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    if (err != 0) {
        PutBack(fd.get(), old);
        FailFromErrno(err, true);
    }
    if (!fd.close()) Fail(true);
}

} // namespace

ChangeTarget TargetOfChange(const std::string& found) {
    ChangeTarget t;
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

void ReplaceContent(const ChangeTarget& t, std::string_view data) {
    if (t.exists && t.st.st_nlink > 1) return ReplaceInPlace(t, data);
    const std::string folder = DirOf(t.path);
    std::string path;
    UniqueFd fd(CreateTempFile(folder, BaseOf(t.path), t.exists ? 0600 : 0666, path, RandomTempSuffix));
    if (!fd.valid()) {
        // A folder where no file may be made: a file the user may write is still changed.
        if (t.exists && (errno == EACCES || errno == EPERM)) return ReplaceInPlace(t, data);
        Fail(true);
    }
    TempName temp(path);
    if (t.exists) {
        if (!KeepOwner(fd.get(), t.st)) return ReplaceInPlace(t, data);
        if (::fchmod(fd.get(), t.st.st_mode & 07777) != 0) Fail(true);
    }
    if (const int err = WriteFully(fd.get(), data, 0)) FailFromErrno(err, true);
    if (const int err = FlushAndClose(fd)) FailFromErrno(err, true);
    if (::rename(temp.path().c_str(), t.path.c_str()) != 0) Fail(true);
    temp.keep();
    FlushFolder(folder);
}

void ReplaceFileAtPath(const std::string& path, std::string_view data) {
    if (path.empty()) throw IoFailure{failure::FileNotFound};
    ReplaceContent(TargetOfChange(path), data);
}

} // namespace qv
