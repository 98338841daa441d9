// Printouts through `lp`, tried against a stand-in `lp` placed first on PATH.
#include "platform/failure.h"
#include "platform/lp_printer.h"
#include "platform/signals.h"

#include "support/cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using test::ReadWholeFile;

class LpPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        bin_ = dir_.path() / "bin";
        jobs_ = dir_.path() / "jobs";
        fs::create_directory(bin_);
        fs::create_directory(jobs_);
    }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

    // An `lp` that runs `body` (a shell fragment); only our directory and the system's are on PATH.
    void FakeLp(const std::string& body) {
        const fs::path lp = bin_ / "lp";
        test::WriteWholeFile(lp, "#!/bin/sh\n" + body + "\n");
        fs::permissions(lp, fs::perms::owner_all);
        ::setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
    }
    // An `lp` that keeps each job and its arguments, one pair of files per run, and chatters.
    void RecordingLp() {
        FakeLp("/bin/cat > \"" + jobs_.string() + "/job.$$\"\n" + "printf '%s\\n' \"$@\" > \"" +
               jobs_.string() + "/args.$$\"\n" +
               "echo 'request id is desk-1 (1 file(s))'; echo 'lp: chatter' >&2");
    }
    std::vector<fs::path> Runs(const std::string& prefix) const {
        std::vector<fs::path> runs;
        for (const auto& e : fs::directory_iterator(jobs_))
            if (e.path().filename().string().rfind(prefix, 0) == 0) runs.push_back(e.path());
        std::sort(runs.begin(), runs.end());
        return runs;
    }
    // The failure code printJob raised, 0 if none.
    static int FailureOf(std::string_view job, std::chrono::milliseconds allowed = LpPrinter::kTimeAllowed) {
        try {
            LpPrinter(allowed).printJob(job);
        } catch (const IoFailure& f) {
            return f.code;
        }
        return 0;
    }

    test::TempDir dir_;
    fs::path bin_, jobs_;
    std::string oldPath_;
};

TEST_F(LpPrinterTest, TheJobReceivesExactlyTheBytesSent) {
    RecordingLp();
    std::string job = "LOTTO.TXT  past results\r\n\f\t\xC4\xCD\xBA end\r\n";
    job += std::string(1, '\0');
    job += std::string(200000, 'x'); // more than a pipe holds at once
    job += "\r\n";

    // lp's own output must not land on the screen: catch what reaches our stdout and stderr.
    const fs::path caught = dir_.path() / "caught";
    const int sink = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(sink, 0);
    const int out = ::dup(1), err = ::dup(2);
    ::dup2(sink, 1);
    ::dup2(sink, 2);
    const int code = FailureOf(job);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::close(out);
    ::close(err);
    ::close(sink);

    EXPECT_EQ(code, 0);
    const auto runs = Runs("job.");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(ReadWholeFile(runs[0]) == job)
        << "the job differs from what was sent (" << ReadWholeFile(runs[0]).size() << " bytes arrived of "
        << job.size() << ")";
    EXPECT_EQ(ReadWholeFile(caught), "");
}

TEST_F(LpPrinterTest, OneJobPerPrintoutWithTheSameFixedArguments) {
    RecordingLp();
    ASSERT_EQ(FailureOf("first printout naming LOTTO.TXT\r\n"), 0);
    ASSERT_EQ(FailureOf("second printout naming -d evil\r\n"), 0);
    const auto jobs = Runs("job.");
    const auto args = Runs("args.");
    ASSERT_EQ(jobs.size(), 2u);
    ASSERT_EQ(args.size(), 2u);
    const std::string first = ReadWholeFile(args[0]), second = ReadWholeFile(args[1]);
    EXPECT_EQ(first, second) << "the arguments do not depend on the job";
    for (const char* word : {"LOTTO", "printout", "evil"})
        EXPECT_EQ(first.find(word), std::string::npos) << word;
}

TEST_F(LpPrinterTest, AFailingOrMissingLpIsAPrinterFault) {
    const struct {
        const char* what;
        std::string script; // empty: no lp on PATH at all
    } cases[] = {
        {"lp exits 1", "/bin/cat > /dev/null; exit 1"},
        {"lp dies from a signal", "/bin/cat > /dev/null; kill -9 $$"},
        {"lp quits without reading the job", "exit 0"},
        {"no lp on PATH", ""},
    };
    const std::string bigJob(1 << 20, 'y'); // so that a reader that quits is noticed for sure
    test::ForEachCase(cases, [&](const auto& c) {
        fs::remove(bin_ / "lp");
        if (c.script.empty())
            ::setenv("PATH", bin_.c_str(), 1);
        else
            FakeLp(c.script);
        EXPECT_EQ(FailureOf(bigJob), failure::DeviceWriteFault) << c.what;
    });
}

// The pid a stand-in lp left in `file`, once it is there (0 after 10 s without).
pid_t PidIn(const fs::path& file) {
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline) {
        std::ifstream in(file);
        pid_t pid = 0;
        if (in >> pid && pid > 0) return pid;
        std::this_thread::sleep_for(10ms);
    }
    return 0;
}

// A process that no longer runs (gone, or a zombie waiting for whoever inherited it).
bool Gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto close = line.rfind(')');
    return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z';
}

TEST_F(LpPrinterTest, AnLpThatHangsIsAPrinterFaultOnceTheTimeIsUpAndIsKilled) {
    const fs::path pidFile = dir_.path() / "hanging";
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        // Never reads: the job fills the pipe and the program must not wait on it for good.
        {"lp never reads its input", "exec /bin/sleep 1000"},
        {"lp takes the job and never ends", "/bin/cat > /dev/null; exec /bin/sleep 1000"},
        // What lp started goes with it.
        {"lp leaves a process behind",
         "/bin/sleep 1000 & echo $! > \"" + pidFile.string() + ".child\"; wait"},
    };
    const std::string bigJob(1 << 20, 'y');
    for (const auto& c : cases) {
        fs::remove(pidFile.string() + ".child");
        FakeLp("echo $$ > \"" + pidFile.string() + "\"\n" + c.script);
        const auto start = Clock::now();
        EXPECT_EQ(FailureOf(bigJob, 300ms), failure::DeviceWriteFault) << c.what;
        const auto took = Clock::now() - start;
        EXPECT_GE(took, 300ms) << c.what;
        EXPECT_LT(took, 5s) << c.what << ": the wait is bounded";
        const pid_t lp = PidIn(pidFile);
        ASSERT_GT(lp, 0) << c.what;
        EXPECT_TRUE(Gone(lp)) << c.what << ": lp is killed";
        if (fs::exists(pidFile.string() + ".child")) {
            const pid_t child = PidIn(pidFile.string() + ".child");
            const auto deadline = Clock::now() + 5s;
            while (!Gone(child) && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
            EXPECT_TRUE(Gone(child)) << c.what << ": what lp started is killed too";
        }
        fs::remove(pidFile);
    }
}

TEST_F(LpPrinterTest, AJobDoneInTimeIsNoFaultAtAShortTimeLimit) {
    RecordingLp();
    EXPECT_EQ(FailureOf("a short job\r\n", 5s), 0);
    EXPECT_EQ(Runs("job.").size(), 1u);
}

// A termination request or a hang-up while lp hangs ends the program at once by that signal, and
// the print job goes with it.
TEST_F(LpPrinterTest, TerminationWhilePrintingEndsTheProgramAtOnceAndTheJobWithIt) {
    const fs::path pidFile = dir_.path() / "hanging";
    FakeLp("echo $$ > \"" + pidFile.string() + "\"\nexec /bin/sleep 1000");
    for (int sig : {SIGTERM, SIGHUP}) {
        fs::remove(pidFile);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            signals::Install();
            try {
                LpPrinter(60s).printJob("a job that is never printed\r\n");
            } catch (const IoFailure&) {
            }
            ::_exit(0);
        }
        const pid_t lp = PidIn(pidFile);
        ASSERT_GT(lp, 0);
        const auto start = Clock::now();
        ::kill(program, sig);
        int status = 0;
        pid_t waited = 0;
        while ((waited = ::waitpid(program, &status, WNOHANG)) == 0 && Clock::now() - start < 10s)
            std::this_thread::sleep_for(10ms);
        if (waited == 0) {
            ::kill(program, SIGKILL);
            ::waitpid(program, &status, 0);
        }
        EXPECT_LT(Clock::now() - start, 5s) << "signal " << sig << ": at once, not after the time allowed";
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << ": status " << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        const auto deadline = Clock::now() + 5s;
        while (!Gone(lp) && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(Gone(lp)) << "signal " << sig << ": the print job is killed";
    }
}

} // namespace
} // namespace qv
