#include "platform/folder_lock.h"

#include "platform/temp_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace qv {

FolderLock::FolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!fd_.valid()) return;
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    fd_.close();
}

FolderLock ClaimFolder(const std::string& folder) {
    FolderLock lock(folder);
    // Only with the folder held is no save of another instance running here.
    if (lock.state() == FolderLock::State::Held) RemoveInterruptedSaves(folder);
    return lock;
}

} // namespace qv
