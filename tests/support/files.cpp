/*
 * Reads and writes whole files byte for byte, and provides two guards that clean up when they go
 * out of scope: a scratch directory that is deleted and a change of current directory that is
 * undone.
 */
#include "support/files.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace qv::test {

std::string ReadWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends and Ctrl-Z as they are. A file that cannot be opened reads as an
    // empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string ReadTestData(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(QV_DATA_DIR) / name;
    // Checked here because ReadWholeFile would pass a missing file off as an empty one.
    if (!std::filesystem::exists(path)) throw std::runtime_error("missing test data " + name);
    return ReadWholeFile(path);
}

ScratchDir::ScratchDir() {
    // The process id and a random number keep test programs run side by side apart.
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("quorvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        // False means the name is already taken, so the loop draws another number.
        if (std::filesystem::create_directory(path_)) break;
    }
}

ScratchDir::~ScratchDir() {
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, std::string_view content) const {
    WriteWholeFile(path_ / name, content);
}

std::string ScratchDir::read(const std::string& name) const { return ReadWholeFile(path_ / name); }

bool ScratchDir::has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

CurrentDirectory::CurrentDirectory(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    // The old directory is already stored by now, so the destructor can go back to it.
    std::filesystem::current_path(folder);
}

CurrentDirectory::~CurrentDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

} // namespace qv::test
