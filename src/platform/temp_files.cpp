/*
 * Creates the hidden temporary files of saves and clears away those that a killed save left
 * behind. The two sides meet in the name pattern and in a lock: the creator locks the descriptor
 * it returns, and the kernel drops that lock when the last copy of the descriptor is closed,
 * however the process ends. The clean-up therefore deletes only matching files whose lock it can
 * take itself.
 */
#include "platform/temp_files.h"

#include "platform/fd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qv {

namespace {

// Temporary files are ".<name>" + kTempMark + kSuffixLength letters and digits.
constexpr std::string_view kTempMark = ".qvtmp-";
constexpr std::size_t kSuffixLength = 8;
constexpr int kTempAttempts = 100;

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsTempName(std::string_view name) {
    // The tail is 7 + 8 = 15 characters, so the shortest match has 17: the dot, one character of
    // name, then the tail. Counting from the end lets the name itself contain the mark.
    const std::size_t tail = kTempMark.size() + kSuffixLength;
    if (name.size() < 2 + tail || name[0] != '.') return false;
    const std::size_t mark = name.size() - tail;
    return name.substr(mark, kTempMark.size()) == kTempMark &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark + kTempMark.size()), name.end(),
                       IsAsciiAlnum);
}

} // namespace

std::string RandomTempSuffix() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, kSuffixLength> bytes{};
    // A failed or short read makes the fallback refill every byte.
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string suffix;
    // Byte 200 gives 200 % 62 = 14, the letter O. The alphabet must stay within what IsAsciiAlnum
    // accepts, or the clean-up would miss these files.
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
        // Only a taken name is worth another suffix; for other errors the caller finds the cause
        // in errno.
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

int RemoveInterruptedSaves(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    // Names are gathered first, so the folder is not changed while readdir walks it.
    std::vector<std::string> candidates;
    while (dirent* e = ::readdir(dir))
        if (IsTempName(e->d_name)) candidates.emplace_back(e->d_name);
    // This descriptor belongs to dir, so closedir has to wait until the loop is done.
    const int dfd = ::dirfd(dir);
    int removed = 0;
    for (const std::string& name : candidates) {
        // Never through a link, never waiting on a FIFO.
        const UniqueFd fd(
            ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue; // a save in progress
        // The name must still be the file just looked at.
        struct stat now {};
        // The lock holds the file, not its name: a save may have renamed its file away since the
        // open, and the name could now belong to another.
        if (::fstatat(dfd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != st.st_dev ||
            now.st_ino != st.st_ino)
            continue;
        if (::unlinkat(dfd, name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace qv
