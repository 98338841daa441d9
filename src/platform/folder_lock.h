#pragma once
// The lock that keeps a second instance of the program out of a folder.
#include "platform/fd.h"

#include <string>

namespace qv {

// Held while the program runs in a folder, so that a second instance there is refused. It is an
// advisory lock on the folder itself: it goes away with the process, so a crash never leaves
// the folder locked, and it leaves no file behind.
class FolderLock {
public:
    enum class State {
        Held,          // this process holds the folder
        HeldElsewhere, // another process holds it
        Unavailable,   // the folder cannot be locked (cannot be opened, or no locks there)
    };
    explicit FolderLock(const std::string& folder = ".");
    FolderLock(FolderLock&& other) noexcept = default;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State state() const { return state_; }

private:
    UniqueFd fd_;
    State state_ = State::Unavailable;
};

// Called once at start, before anything else touches the folder: takes the folder's lock and,
// once it is held, removes what interrupted saves left there. Keep the lock for the whole run;
// when its state() is HeldElsewhere another instance works in the folder and nothing was removed.
FolderLock ClaimFolder(const std::string& folder = ".");

} // namespace qv
