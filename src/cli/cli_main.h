#pragma once
// The command line: `quorvane` alone starts the full-screen program; `quorvane COMMAND ...` runs
// one headless command and ends with its exit code (0 done, 1 bad data or a failed file,
// 2 bad usage, 130 or 143 when SIGINT or SIGTERM stopped it).
//
// Adding a command (analyze, predict, wheel, check, backtest ...) takes one new file and two lines:
//   1. src/cli/<name>_command.cpp defines `void Register<Name>Command(CommandLine& line)`. It calls
//      `line.AddCommand("<name>", "one-line description", action)` and adds its options and
//      arguments to the CLI::App that AddCommand returns. `action` runs only when the command line
//      was read without fault; it does the work through line.io (never std::cout directly) and
//      returns the exit code. Messages go to line.io.err through line.Complain, which names the
//      command and escapes control characters; a value from outside goes into a message through
//      EchoValue (platform/echo_text.h), which cuts a long one to a readable length. A usage
//      fault goes through line.Usage, a remark that is no fault through line.Note (which
//      line.AddQuietOption's -q keeps back); a command whose text is one of the program's report
//      files calls line.AddLineEndOption, so that it prints LF line ends unless given --crlf.
//   2. Declare the function in src/cli/commands.h and add it to kCommands in cli_main.cpp.
// The command's own --help (and -h) is set up by AddCommand; `quorvane --help` lists every command.
#include "platform/echo_text.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct CommandIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// What the command line asks of the full-screen program.
struct FullScreenOptions {
    // Where the printouts go: empty for the print queue, else a file they are appended to
    // (--print-to FILE, or the environment variable QUORVANE_PRINT_TO).
    std::string printTo;
};

// Starts the full-screen program and returns its exit code (main passes it in, so the commands
// never depend on the terminal).
using FullScreenProgram = std::function<int(const FullScreenOptions&)>;
// One that takes no options (the tests of the commands).
using PlainFullScreenProgram = std::function<int()>;

int RunCommandLine(int argc, char** argv, const FullScreenProgram& fullScreen);
// The same on given arguments (without the program's name) and streams, for the tests.
int RunCommandLine(const std::vector<std::string>& args, CommandIo io, const FullScreenProgram& fullScreen);
int RunCommandLine(const std::vector<std::string>& args, CommandIo io,
                   const PlainFullScreenProgram& fullScreen);

// Runs the action of `command` inside the one handler of every command: a CommandFailure, an
// IoFailure, an exhausted memory or any other exception ends it as "quorvane COMMAND: what went
// wrong" on io.err and exit code 1, never as an abort. Otherwise the action's own exit code,
// unless the standard output failed (a write or the last flush) where the action claimed no fault:
// then "cannot write the standard output" and exit code 1.
// The action runs under the watch of SIGINT and SIGTERM (platform/interrupt_watch.h): once one
// came, whatever the action returned or threw, the command ends with "quorvane COMMAND:
// interrupted" (and `*stopNote`, what its output holds, when given and not empty) and the exit
// code of that signal, 130 or 143.
int RunCommandAction(CommandIo io, std::string_view command, const std::function<int()>& action,
                     const std::string* stopNote = nullptr);

} // namespace qv
