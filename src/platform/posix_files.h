#pragma once
// The files of the current directory as the program sees them (the Files device). The lock of the
// folder, which the program takes at start before it opens any of them, comes with it.
#include "platform/devices.h"
#include "platform/folder_lock.h"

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

} // namespace qv
