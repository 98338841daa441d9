#pragma once
// What every command's file uses, and the registration function of each command.
#include "cli/cli_main.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// Exit codes of every command.
namespace exitcode {
constexpr int Done = 0;
constexpr int BadData = 1;
constexpr int BadUsage = 2;
} // namespace exitcode

// A fault that ends a command, worded for the user: the value at fault and what to do. Thrown
// anywhere in a command's action, it ends the command as "quorvane COMMAND: what" on the error
// stream with exit code 1, as every other exception does (RunCommandAction).
struct CommandFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    CommandLine(CLI::App& app, CommandIo io) : app_(app), io(io) {}

    // A command of the program, with its -h/--help; `action` does its work after the parsing.
    CLI::App* AddCommand(const std::string& name, const std::string& description,
                         std::function<int()> action);

    // "quorvane NAME: message" on the error stream, control characters escaped.
    void Complain(std::string_view command, std::string_view message) const;

    // The action of the command the user named, if any (after a successful parse).
    const std::function<int()>* ChosenAction() const;
    // The name of that command ("" when none was named).
    std::string ChosenName() const;

    // The whole command line, every command registered (for the completion scripts).
    const CLI::App& Root() const { return app_; }

private:
    CLI::App& app_;
    std::vector<std::pair<CLI::App*, std::function<int()>>> commands_;

public:
    CommandIo io;
};

void RegisterImportCommand(CommandLine& line);
void RegisterAnalyzeCommand(CommandLine& line);
void RegisterPredictCommand(CommandLine& line);
void RegisterWheelCommand(CommandLine& line);
void RegisterCheckCommand(CommandLine& line);
void RegisterBacktestCommand(CommandLine& line);
void RegisterStatsCommand(CommandLine& line);
void RegisterCompletionCommand(CommandLine& line);

} // namespace qv
