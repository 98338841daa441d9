/*
 * Keeps numbered blocks in a scratch file that has no directory entry once the constructor
 * returns, so closing the descriptor also frees its space. The block calls turn an index into a
 * byte offset and hand it to positional loops, which carry on after short transfers and
 * interrupted calls. Since pread and pwrite leave the file position alone, blocks may be written
 * and read in any order.
 */
#include "platform/spill_file.h"

#include "platform/failure.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

// A name of its own in `folder`, unlinked as soon as it is open.
UniqueFd NamedThenUnlinked(const std::string& folder) {
    // mkostemp needs the six X at the end and overwrites them in place, so path then holds the
    // real name for unlink.
    std::string path = folder + "/.quorvane-spill-XXXXXX";
    UniqueFd fd{::mkostemp(path.data(), O_CLOEXEC)};
    if (!fd.valid()) FailFromErrno(errno, true);
    if (::unlink(path.c_str()) != 0) FailFromErrno(errno, true);
    return fd;
}

// The file systems that cannot make a file without a name say so with one of these.
bool NoUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

} // namespace

std::string ScratchFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

SpillFile::SpillFile(const std::string& folder, bool unnamedFirst) {
    const std::string where = folder.empty() ? ScratchFolder() : folder;
    if (unnamedFirst) {
        fd_ = UniqueFd{::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)};
        // Only the refusals listed above fall through to the named way; a missing folder, for
        // instance, throws here.
        if (!fd_.valid() && !NoUnnamedFiles(errno)) FailFromErrno(errno, true);
    }
    if (!fd_.valid()) fd_ = NamedThenUnlinked(where);
}

void SpillFile::writeBlock(std::size_t index, std::span<const std::byte> bytes) {
    // The offset comes from the length of this span, so every call must pass the same size: index
    // 3 with 4096 bytes starts at 12288.
    WriteAt(static_cast<std::uint64_t>(index) * bytes.size(), bytes);
}

void SpillFile::readBlock(std::size_t index, std::span<std::byte> bytes) {
    ReadAt(static_cast<std::uint64_t>(index) * bytes.size(), bytes);
}

void SpillFile::WriteAt(std::uint64_t offset, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd_.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) FailFromErrno(errno, true);
        // Without this a write that makes no progress would loop forever.
        if (n == 0) FailFromErrno(ENOSPC, true);
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
}

void SpillFile::ReadAt(std::uint64_t offset, std::span<std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::pread(fd_.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) FailFromErrno(errno, false);
        if (n == 0) throw IoFailure{failure::DiskRead};
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
}

} // namespace qv
