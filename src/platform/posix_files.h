#pragma once
#include "platform/devices.h"

#include <functional>
#include <string>

namespace qv {

// The files of the process's current directory.
//
// A change is made on the file a name points at (symlinks followed). It goes into a temporary
// file beside that file, created exclusively under an unpredictable name and never through a
// link, flushed and renamed over the file with its owner, group and permissions kept. A file
// with other hard links, one whose owner cannot be kept, or one in a folder where no file can be
// created is instead updated in place, so every name keeps seeing it and its owner stays; a
// failure there puts the old content back.
class PosixFiles : public Files {
public:
    bool exists(std::string_view name) override;
    std::string resolve(std::string_view name) override;
    std::string readAll(std::string_view name) override;
    std::string readStamped(std::string_view name, FileStamp& stamp) override;
    FileStamp stamp(std::string_view name) override;
    void readChunks(std::string_view name, const std::function<bool(std::string_view)>& chunk) override;
    void writeAll(std::string_view name, std::string_view data) override;
    void append(std::string_view name, std::string_view data) override;
    void remove(std::string_view name) override;
    std::vector<std::string> list() override;
};

// The change PosixFiles::writeAll makes, for a file named by a path in any folder (the import's
// target): created when missing; symlinks followed, owner, group, mode and hard links kept, a
// file without write permission write-protected, the temporary file made exclusively beside it.
void ReplaceFileAtPath(const std::string& path, std::string_view data);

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
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

// Called once at start, before anything else touches the folder: takes the folder's lock and,
// once it is held, removes what interrupted saves left there. Keep the lock for the whole run;
// when its state() is HeldElsewhere another instance works in the folder and nothing was removed.
FolderLock ClaimFolder(const std::string& folder = ".");

// The temporary files an interrupted save left in `folder`: only names of the program's own
// pattern (".<name>.qvtmp-" and 8 letters or digits), only regular files with a single link,
// owned by this user and not held open by a save in progress. Returns how many were removed.
int RemoveInterruptedSaves(const std::string& folder = ".");

// The temporary-file step of a change, open for the tests: creates a new file in `folder` for a
// change of the file `base`, named by the pattern above with a suffix from `suffix`, exclusively
// and never through an existing name or link (a name taken is skipped for the next suffix).
// Returns the descriptor and sets `path`; -1 with errno set when no file could be created.
int CreateTempFile(const std::string& folder, const std::string& base, int mode, std::string& path,
                   const std::function<std::string()>& suffix);
// An unpredictable suffix of 8 letters and digits.
std::string RandomTempSuffix();

} // namespace qv
