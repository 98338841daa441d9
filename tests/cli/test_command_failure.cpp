// The one handler around every command's action: whatever a command throws ends it with
// "quorvane COMMAND: what went wrong" and exit code 1, never with an abort; and the progress
// line of the long commands stays off where nobody watches a terminal.
#include "cli/cli_main.h"
#include "cli/commands.h"
#include "cli/progress_line.h"
#include "platform/failure.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

namespace qv {
namespace {

// Captures a handled action's exit code and both output texts, so that tests can check how
// exceptions become messages and codes. RunAction puts string streams in place of the real ones
// and passes the action to RunCommandAction under the name "demo". The progress line is tested
// separately, directly on a string stream.
struct Ran {
    int code;
    std::string out, err;
};

Ran RunAction(const std::function<int(std::ostream&)>& action) {
    std::istringstream in;
    std::ostringstream out, err;
    const int code = RunCommandAction(CommandIo{in, out, err}, "demo", [&] { return action(out); });
    return {code, out.str(), err.str()};
}

TEST(CommandFailure, EveryExceptionEndsTheCommandWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string message;
    } cases[] = {
        {"CommandFailure", [] { throw CommandFailure("LOTTO.TXT: no drawings (give a working file)"); },
         "quorvane demo: LOTTO.TXT: no drawings (give a working file)\n"},
        {"IoFailure", [] { throw IoFailure{failure::DiskRead}; },
         "quorvane demo: a file failed: read error\n"},
        {"bad_alloc", [] { throw std::bad_alloc(); },
         "quorvane demo: out of memory: try fewer drawings or a smaller job\n"},
        {"std::exception", [] { throw std::logic_error("vector::at"); },
         "quorvane demo: unexpected failure: vector::at\n"},
        {"anything else", [] { throw 42; }, "quorvane demo: unexpected failure\n"},
        {"control characters", [] { throw CommandFailure("bad \x1b[2J name"); },
         "quorvane demo: bad \\x1b[2J name\n"},
    };
    test::ForEachCase(cases, [](const Case& c) {
        // The text is written before the throw, so the test also sees whether earlier output
        // survives. The return is reached only if `fail` does not throw, and its 0 would then fail
        // the exit code check.
        const Ran r = RunAction([&](std::ostream& out) {
            out << "partial";
            c.fail();
            return 0;
        });
        EXPECT_EQ(r.code, exitcode::BadData);
        // In the last case the ESC byte must come out as the four visible characters \x1b, so a
        // terminal does not act on it.
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "partial") << "what was written before the fault stays";
    });
}

TEST(CommandFailure, AnActionThatEndsByItselfKeepsItsExitCode) {
    const Ran r = RunAction([](std::ostream& out) {
        out << "done";
        return exitcode::BadUsage;
    });
    // Without an exception the action's own return value passes through and nothing is added to
    // standard error.
    EXPECT_EQ(r.code, exitcode::BadUsage);
    EXPECT_EQ(r.out, "done");
    EXPECT_EQ(r.err, "");
}

TEST(ProgressLine, NoLineOnAStreamThatIsNotTheTerminal) {
    for (const ProgressLine::Ending ending : {ProgressLine::Ending::Erase, ProgressLine::Ending::NewLine}) {
        std::ostringstream err;
        {
            // The line is asked for with `true`, yet has to stay off because a string stream is no
            // terminal. The inner block ends its life before `err` is checked, so anything its
            // destructor wrote would be caught too.
            ProgressLine line(err, true, ending);
            EXPECT_FALSE(line.on());
            line.Show("1 of 2", true);
            line.Finish();
        }
        EXPECT_EQ(err.str(), "");
    }
}

} // namespace
} // namespace qv
