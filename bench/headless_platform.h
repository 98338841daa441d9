#pragma once
// Devices for running screens headless in the benchmarks: the real screen model and files, a
// silent speaker, no pauses, no printer, no terminal.
#include "platform/devices.h"
#include "platform/posix_files.h"
#include "platform/text_screen.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace qv::bench {

class Silent : public Speaker {
public:
    void tone(int, int) override {}
};
class NoPause : public Clock {
public:
    void delay(int) override {}
};
class NoPrinter : public Printer {
public:
    void printJob(std::string_view) override {}
};
class NoDisplay : public Display {
public:
    bool monochrome() const override { return false; }
    void present() override {}
    void presentSoon() override {}
    void restore(const TextScreen*, int) override {}
    void notice(std::string_view) override {}
};

// A fresh temporary directory that is the current directory while it lives.
class ScratchDir {
public:
    ScratchDir()
        : previous_(std::filesystem::current_path()),
          path_(std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

private:
    std::filesystem::path previous_, path_;
};

} // namespace qv::bench
