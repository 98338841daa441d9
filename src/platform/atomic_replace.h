#pragma once
// Replacing a file's content as one step: a new file beside it renamed over it, or an update in
// place that puts the old content back on failure.
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace qv {

// The change PosixFiles::writeAll makes, for a file named by a path in any folder (the import's
// target): created when missing; symlinks followed, owner, group, mode and hard links kept, a
// file without write permission write-protected, the temporary file made exclusively beside it.
void ReplaceFileAtPath(const std::string& path, std::string_view data);

// The file a change of a directory entry lands on, checked before anything is written.
struct ChangeTarget {
    std::string path; // the file itself, symlinks followed
    bool exists = false;
    struct stat st {};
};

// Where a change of the directory entry `found` lands: symlinks followed (a dangling link makes
// the file it names); only a regular file (or a new one) is changed, and one without write
// permission throws IoFailure WriteProtected.
ChangeTarget TargetOfChange(const std::string& found);

// Puts `data` in place of the target's content: a new file beside it, renamed over it, or an
// update in place where a new file would lose a hard link or the owner, or cannot be made.
void ReplaceContent(const ChangeTarget& target, std::string_view data);

} // namespace qv
