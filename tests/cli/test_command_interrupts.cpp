// A command that SIGINT or SIGTERM reaches ends the same way whatever it is doing: what it printed
// is whole, "quorvane COMMAND: interrupted" follows on standard error, and the exit code is the
// signal's (130 or 143), never 0. The signals are raised in the process, while it writes its
// output or reads its input.
#include "cli/cli_main.h"
#include "cli/commands.h"
#include "cli_run.h"
#include "platform/interrupt_watch.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <streambuf>
#include <utility>

namespace qv {
namespace {

using test::CliRun;

// An output that raises `signal` at its first write, then keeps what it is given.
class SignallingOutput : public std::stringbuf {
public:
    explicit SignallingOutput(int signal) : signal_(signal) {}

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        RaiseOnce();
        return std::stringbuf::xsputn(s, n);
    }
    int_type overflow(int_type c) override {
        RaiseOnce();
        return std::stringbuf::overflow(c);
    }

private:
    void RaiseOnce() {
        if (signal_ != 0) std::raise(std::exchange(signal_, 0));
    }
    int signal_;
};

// An input that gives `first`, then raises `signal` where it would read more, as a pipe whose
// writer is still at work when the signal comes (the read then ends as at the end of the input).
class SignallingInput : public std::streambuf {
public:
    SignallingInput(std::string first, int signal) : first_(std::move(first)), signal_(signal) {
        setg(first_.data(), first_.data(), first_.data() + first_.size());
    }

protected:
    int_type underflow() override {
        if (signal_ != 0) std::raise(std::exchange(signal_, 0));
        return traits_type::eof();
    }

private:
    std::string first_;
    int signal_;
};

struct Stop {
    int signal;
    int status;
};
constexpr Stop kStops[] = {{SIGINT, 130}, {SIGTERM, 143}};

struct CommandInterrupts : CliRun {
    // The command run with the signal raised at its first write: its exit code, output kept.
    int RunSignalledWhileWriting(const std::vector<std::string>& args, int signal) {
        std::istringstream in;
        SignallingOutput buffer(signal);
        std::ostream o(&buffer);
        std::ostringstream e;
        const int code = RunCommandLine(args, CommandIo{in, o, e}, [] { return 99; });
        out = buffer.str();
        err = e.str();
        return code;
    }

    int RunSignalledWhileReading(const std::vector<std::string>& args, const std::string& first, int signal) {
        SignallingInput buffer(first, signal);
        std::istream in(&buffer);
        std::ostringstream o, e;
        const int code = RunCommandLine(args, CommandIo{in, o, e}, [] { return 99; });
        out = o.str();
        err = e.str();
        return code;
    }
};

// A short command has done its work by the time the signal is seen: it prints it whole and
// still ends as interrupted.
TEST_F(CommandInterrupts, AShortCommandPrintsItsWholeOutputAndEndsWithTheSignal) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string note = {}; // what the message says the output holds
    };
    const std::string tickets = Write("tickets.txt", "1 2 3 4 5 6\n2 3 4 5 6 7\n");
    const Case cases[] = {
        {"wheel", {"wheel", "--pick", "6", "--guarantee", "4", "1-10"}},
        {"check", {"check", tickets, "--draw", "1 2 3 4 5 6"}, ": the drawings checked so far are printed"},
        {"completion", {"completion", "bash"}},
        {"help", {"help", "check"}},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        ASSERT_EQ(Run(c.args), 0) << err;
        const std::string whole = out, said = err;
        ASSERT_FALSE(whole.empty());
        for (const Stop& stop : kStops) {
            EXPECT_EQ(RunSignalledWhileWriting(c.args, stop.signal), stop.status) << err;
            EXPECT_EQ(out, whole);
            EXPECT_EQ(err, said + "quorvane " + c.name + ": interrupted" + c.note + "\n");
        }
    });
}

// The history read from standard input, cut short by the signal: nothing is written, the
// folder is free for the next import.
TEST_F(CommandInterrupts, AnImportCutShortWritesNothing) {
    const std::string start = "Date,N1,N2,N3,N4,N5,N6\n2024-01-03,1,2,3,4,5,6\n2024-01-06,7,8,9,10,11,12\n";
    for (const Stop& stop : kStops) {
        EXPECT_EQ(RunSignalledWhileReading({"import", "-", At("NEW.TXT")}, start, stop.signal), stop.status);
        EXPECT_EQ(err, "quorvane import: interrupted: nothing written\n");
        EXPECT_EQ(out, "");
        EXPECT_TRUE(Files().empty()) << "no working file, no temporary, no lock left";
    }
    ASSERT_EQ(Run({"import", "-", At("NEW.TXT")}, start), 0) << err;
    EXPECT_EQ(Files(), std::set<std::string>{"NEW.TXT"});
}

// The one rule, on an action of its own: the signal's code whatever the action returned or
// threw, and what its output holds when it said so.
TEST(CommandInterruptRule, TheSignalDecidesTheEndAndTheNoteSaysWhatWasKept) {
    struct Case {
        const char* name;
        std::function<int()> action;
        std::string note;
        std::string said;
    };
    const auto raised = [](int code) {
        return [code] {
            std::raise(SIGTERM);
            return code;
        };
    };
    const Case cases[] = {
        {"done", raised(0), "", "quorvane demo: interrupted\n"},
        {"a fault", raised(1), "the rows read so far are printed",
         "quorvane demo: interrupted: the rows read so far are printed\n"},
        {"cut short",
         [] {
             std::raise(SIGTERM);
             ThrowIfStopAsked();
             return 0;
         },
         "", "quorvane demo: interrupted\n"},
    };
    test::ForEachCase(cases, [](const Case& c) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandAction(CommandIo{in, out, err}, "demo", c.action, &c.note), 143);
        EXPECT_EQ(err.str(), c.said);
    });
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandAction(CommandIo{in, out, err}, "demo", [] { return 0; }), 0)
        << "no signal, no change";
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(StopAsked()) << "no watch outlives its command";
}

} // namespace
} // namespace qv
