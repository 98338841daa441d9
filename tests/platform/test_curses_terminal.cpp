// The real terminal on a pseudo-terminal: a child process runs CursesTerminal the way a screen or a
// long computation does, the test types at it and reads what the terminal receives.
#include "platform/curses_terminal.h"
#include "platform/text_screen.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

// A child process that owns the terminal of a fresh 80 x 25 pseudo-terminal.
class PtyChild {
public:
    // body runs in the child with the terminal set up; its result is the child's exit code.
    explicit PtyChild(const std::function<int(TextScreen&, CursesTerminal&)>& body) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("NO_COLOR");
            ::unsetenv("ESCDELAY");
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore); // SIGQUIT leaves no core file behind
            TextScreen screen;
            CursesTerminal terminal(screen);
            const int code = body(screen, terminal);
            terminal.restore(nullptr, 0);
            ::_exit(code);
        }
    }
    ~PtyChild() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }

    bool started() const { return pid_ > 0; }
    void Signal(int sig) { ::kill(pid_, sig); }
    void Type(std::string_view keys) {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size()));
    }
    // Reads until text has arrived (true) or 10 s passed (false).
    bool WaitFor(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (output_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Read(50);
        }
        return true;
    }
    // Waits for the child to end, reading all it writes meanwhile; its wait status.
    int End() {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            Read(20);
        }
        while (Read(0)) {
        }
        waited_ = true;
        return status;
    }
    const std::string& output() const { return output_; }

private:
    bool Read(int ms) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, ms) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool waited_ = false;
    std::string output_;
};

// xterm's sequences for leaving the full-screen screen and the keypad mode.
constexpr std::string_view kLeaveFullScreen = "\x1b[?1049l";
constexpr std::string_view kKeypadOff = "\x1b[?1l";

// A long computation: it writes a mark and then only polls the keyboard.
int Compute(TextScreen& screen, CursesTerminal& terminal) {
    screen.write("BUSY");
    while (!terminal.keyPressed()) {
    }
    return terminal.readChar();
}

TEST(CursesTerminal, AComputationThatPollsIsShownAndAKeyStopsIt) {
    PtyChild child(Compute);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.WaitFor("BUSY")) << "polling the keyboard presents the screen";
    child.Type("\x03"); // Ctrl-C: the break beep, no key
    ASSERT_TRUE(child.WaitFor("\a"));
    child.Type("k");
    const int status = child.End();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 'k') << "the first key after Ctrl-C is the key the computation sees";
}

TEST(CursesTerminal, TerminationAndHangUpRestoreTheTerminalAndEndByTheSignal) {
    const auto waitForKey = [](TextScreen& s, CursesTerminal& t) {
        s.write("BUSY");
        return t.readChar();
    };
    const auto pause = [](TextScreen& s, CursesTerminal& t) {
        s.write("BUSY");
        t.delay(60000);
        return 0;
    };
    const struct {
        const char* what;
        int signal;
        std::function<int(TextScreen&, CursesTerminal&)> body;
    } cases[] = {
        {"SIGTERM while computing", SIGTERM, Compute},
        {"SIGHUP while computing", SIGHUP, Compute},
        {"SIGTERM while waiting for a key", SIGTERM, waitForKey},
        {"SIGHUP during a pause", SIGHUP, pause},
        {"SIGQUIT while computing", SIGQUIT, Compute},
        {"SIGUSR1 while waiting for a key", SIGUSR1, waitForKey},
        {"SIGUSR2 during a pause", SIGUSR2, pause},
        {"SIGALRM while computing", SIGALRM, Compute},
        {"SIGPIPE while waiting for a key", SIGPIPE, waitForKey},
        {"SIGVTALRM while computing", SIGVTALRM, Compute},
        {"a real-time signal while waiting for a key", SIGRTMIN + 2, waitForKey},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        PtyChild child(c.body);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.WaitFor("BUSY")) << c.what;
        const std::size_t shown = child.output().size();
        child.Signal(c.signal);
        const int status = child.End();
        ASSERT_TRUE(WIFSIGNALED(status)) << c.what << ": ends by the signal (exit status " << status << ")";
        EXPECT_EQ(WTERMSIG(status), c.signal) << c.what;
        const std::string after = child.output().substr(shown);
        EXPECT_NE(after.find(kLeaveFullScreen), std::string::npos) << c.what << ": leaves the full screen";
        EXPECT_NE(after.find(kKeypadOff), std::string::npos) << c.what << ": cursor keys back to normal";
    });
}

// The keys as ncurses decodes them from what xterm sends, with the program's keypad mode on.
TEST(CursesTerminal, KeysArriveAsAPcKeyboardGivesThem) {
    const struct {
        const char* sent;
        std::vector<int> bytes;
    } keys[] = {
        {"\x1bOA", {0, 72}},   {"\x1bOB", {0, 80}},  {"\x1bOD", {0, 75}},  {"\x1bOC", {0, 77}},
        {"\x1bOH", {0, 71}},   {"\x1bOF", {0, 79}},  {"\x1b[5~", {0, 73}}, {"\x1b[6~", {0, 81}},
        {"\x1b[2~", {0, 82}},  {"\x1b[3~", {0, 83}}, {"\x1bOP", {0, 59}},  {"\x1bOQ", {0, 60}},
        {"\x1b[21~", {0, 68}}, {"\r", {13}},         {"\n", {13}},         {"\x7f", {8}},
        {"\b", {8}},           {"\t", {9}},          {"\x10", {16}},       {"y", {'y'}},
        {"\xc3\xa9", {130}},   {"\x1b", {27}},
    };
    std::vector<int> expected;
    for (const auto& k : keys) expected.insert(expected.end(), k.bytes.begin(), k.bytes.end());
    const std::size_t count = expected.size();
    int results[2];
    ASSERT_EQ(::pipe(results), 0);
    PtyChild child([&](TextScreen& s, CursesTerminal& t) {
        s.write("READY");
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char b = static_cast<unsigned char>(t.readChar());
            if (::write(results[1], &b, 1) != 1) return 1;
        }
        return 0;
    });
    ASSERT_TRUE(child.started());
    ::close(results[1]);
    ASSERT_TRUE(child.WaitFor("READY"));
    for (const auto& k : keys) {
        child.Type(k.sent);
        std::this_thread::sleep_for(60ms); // keys a person types, not one burst: ESC stands alone
    }
    const int status = child.End();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::vector<int> got;
    unsigned char b = 0;
    while (::read(results[0], &b, 1) == 1) got.push_back(b);
    ::close(results[0]);
    EXPECT_EQ(got, expected);
}

// Runs `body` in a child that owns a pseudo-terminal and reads `count` bytes from the keyboard
// after typing `typed` at it (each string sent in one piece, 60 ms apart); the bytes it read.
std::vector<int> BytesRead(const std::vector<std::string>& typed, std::size_t count) {
    int results[2];
    if (::pipe(results) != 0) return {};
    PtyChild child([&](TextScreen& s, CursesTerminal& t) {
        s.write("READY");
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char b = static_cast<unsigned char>(t.readChar());
            if (::write(results[1], &b, 1) != 1) return 1;
        }
        return 0;
    });
    ::close(results[1]);
    std::vector<int> got;
    if (child.started() && child.WaitFor("READY")) {
        for (const std::string& keys : typed) {
            child.Type(keys);
            std::this_thread::sleep_for(60ms);
        }
        child.End();
        unsigned char b = 0;
        while (::read(results[0], &b, 1) == 1) got.push_back(b);
    }
    ::close(results[0]);
    return got;
}

// A terminal sends Alt and a key as ESC and the key at once; an ESC typed on its own stays ESC.
TEST(CursesTerminal, AnEscWithACharacterAtOnceIsThatAltKey) {
    const struct {
        const char* what;
        std::vector<std::string> typed;
        std::vector<int> bytes;
    } cases[] = {
        {"Alt+Q acts as CTRL+P", {"\x1bq"}, {0, 16}},
        {"Alt+Shift+Q is Alt+Q", {"\x1bQ"}, {0, 16}},
        {"Alt+M", {"\x1bm"}, {0, 50}},
        {"Alt+1",
         {"\x1b"
          "1"},
         {0, 120}},
        {"ESC, then Q a moment later", {"\x1b", "q"}, {27, 'q'}},
        {"ESC and Alt+Q at once", {"\x1b\x1bq"}, {27, 0, 16}},
        {"ESC before an arrow key", {"\x1b\x1bOA"}, {27, 0, 72}},
        {"ESC before ENTER", {"\x1b\r"}, {27, 13}},
    };
    for (const auto& c : cases) EXPECT_EQ(BytesRead(c.typed, c.bytes.size()), c.bytes) << c.what;
}

// Over the file-size limit a write fails (EFBIG) instead of SIGXFSZ ending the program.
TEST(CursesTerminal, AWriteOverTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    char path[] = "/tmp/qv-fsize-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    PtyChild child([&](TextScreen& s, CursesTerminal&) {
        const rlimit limit{4096, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string data(8192, 'x');
        const bool wrote = ::write(fd, data.data(), data.size()) == ssize_t(data.size());
        const bool over = ::write(fd, data.data(), data.size()) < 0 && errno == EFBIG;
        s.write(over ? "REFUSED" : "OTHER");
        return wrote ? 1 : over ? 7 : 2;
    });
    ASSERT_TRUE(child.started());
    const int status = child.End();
    ::close(fd);
    ::unlink(path);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 7) << "the write over the limit fails with EFBIG";
}

} // namespace
} // namespace qv
