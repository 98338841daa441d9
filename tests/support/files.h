#pragma once
// Whole files read and written in one call, the source tree's test data, and fresh temporary
// folders that are removed with all they hold.
#include <filesystem>
#include <string>
#include <string_view>

namespace qv::test {

// The bytes of a file, "" if it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// Replaces a file's bytes with `content`, making the file if needed.
void WriteWholeFile(const std::filesystem::path& path, std::string_view content);

// A file of the source tree's test data (tests/data/NAME); throws if it is missing.
std::string ReadTestData(const std::string& name);

// A fresh temporary folder, removed with everything in it when this goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The full name of `name` in the folder.
    std::string at(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, std::string_view content) const;
    std::string read(const std::string& name) const;
    bool has(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Makes a folder the current directory while it lives; the one before comes back after.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& folder);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// A fresh temporary folder that is the current directory while it lives, for code that names
// its files relative to it.
class TempDir : public ScratchDir {
private:
    CurrentDirectory current_{path()};
};

} // namespace qv::test
