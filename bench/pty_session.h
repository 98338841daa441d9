#pragma once
// The real binary on a pseudo-terminal of 80 x 25: keys in, the bytes the terminal receives out.
// Shared by the benchmarks that measure what a user's terminal sees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qv::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The binary: the first argument left after the benchmark's own flags, else `quorvane` beside the
// benchmark executable (both are built into the same directory).
inline std::string BinaryPath(int argc, char** argv) {
    if (argc > 1) return argv[1];
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvane").string();
}

// The benchmark's main: the benchmark flags, then the binary (see BinaryPath) into `binary`.
inline int RunBenchmarks(int argc, char** argv, std::string& binary) {
    benchmark::Initialize(&argc, argv);
    binary = BinaryPath(argc, argv);
    std::printf("binary: %s\n", binary.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A fresh empty working directory while it lives, so that no settings of an earlier run are read.
class WorkDir {
public:
    WorkDir() : path_((std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string()) {
        if (!::mkdtemp(path_.data())) throw std::runtime_error("mkdtemp failed");
    }
    ~WorkDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class PtySession {
public:
    PtySession(const std::string& binary, const std::string& workDir) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        started_ = Clock::now();
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) throw std::runtime_error("forkpty failed");
        if (pid_ == 0) {
            if (::chdir(workDir.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("NO_COLOR");
            ::unsetenv("ESCDELAY");
            ::unsetenv("LINES");
            ::unsetenv("COLUMNS");
            ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtySession() {
        ::kill(pid_, SIGTERM);
        // Keep reading so that the program can write its last bytes and end.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            ReadFor(20);
        }
        ::close(master_);
    }
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    Clock::time_point started() const { return started_; }
    const std::string& output() const { return output_; }
    Clock::time_point lastByte() const { return lastByte_; }

    void Send(std::string_view keys) {
        if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("writing to the terminal failed");
    }

    // Reads until `text` has arrived at or after output offset `from`; the moment it arrived.
    Clock::time_point WaitFor(std::string_view text, std::size_t from = 0, int timeoutMs = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (output_.find(text, from) == std::string::npos) {
            if (Clock::now() > deadline)
                throw std::runtime_error("timed out waiting for " + std::string(text));
            ReadFor(50);
        }
        return lastByte_;
    }

    // Reads until nothing has arrived for quietMs.
    void WaitQuiet(int quietMs) {
        while (ReadFor(quietMs)) {
        }
    }

private:
    // Reads what arrives within ms; false when nothing did.
    bool ReadFor(int ms) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, ms) <= 0) return false;
        char buffer[65536];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        lastByte_ = Clock::now();
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string output_;
    Clock::time_point started_{};
    Clock::time_point lastByte_{};
};

} // namespace qv::bench
