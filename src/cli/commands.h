#pragma once
// What every command's file uses, and the registration function of each command.
#include "cli/cli_main.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// Exit codes of every command (a command a signal stopped: 128 + the signal, 130 or 143).
namespace exitcode {
constexpr int Done = 0;
constexpr int BadData = 1;
constexpr int BadUsage = 2;
} // namespace exitcode

// The line of a usage fault: "quorvane COMMAND: message; try 'quorvane COMMAND --help'" (the
// program's own name alone when `command` is empty). `message` is escaped for the terminal.
std::string UsageLine(std::string_view command, std::string_view message);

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
    // A usage fault the command finds itself, in the voice of the parser's: "quorvane NAME:
    // message; try 'quorvane NAME --help'". Returns exitcode::BadUsage.
    int Usage(std::string_view command, std::string_view message) const;
    // A remark that is no fault (a setting raised, the settings file read, a summary): said as
    // Complain does, unless the command was given --quiet.
    void Note(std::string_view command, std::string_view message) const;

    // -q, --quiet on `command`: no progress line and no notes on the error stream.
    void AddQuietOption(CLI::App& command);
    // --crlf on `command`, whose text is a report file of the program: without it the command's
    // standard output ends its lines with LF, with it the report's own CR LF bytes.
    void AddLineEndOption(CLI::App& command);
    // Whether the chosen command was given --quiet.
    bool Quiet() const;
    // Whether the chosen command's standard output has its CR LF line ends turned into LF.
    bool ChosenWritesLf() const;

    // The stop flag of the running command, set by its first SIGINT or SIGTERM (a second one of
    // the same ends the process): a long loop polls it and ends with what it has whole, and
    // RunCommandAction ends the command as interrupted.
    const std::atomic<bool>* StopFlag() const;
    bool StopAsked() const;
    // What the command's output holds should a signal stop it, said on standard error after
    // "interrupted: " ("the best wheel found so far is printed"); empty, "interrupted" alone.
    void SayWhenStopped(std::string kept) const { stopNote_ = std::move(kept); }
    const std::string& StopNote() const { return stopNote_; }

    // The action of the command the user named, if any (after a successful parse).
    const std::function<int()>* ChosenAction() const;
    // The name of that command ("" when none was named).
    std::string ChosenName() const;

    // The whole command line, every command registered (for the completion scripts).
    const CLI::App& Root() const { return app_; }

private:
    const CLI::App* Chosen() const;
    // The flag of `flags` that belongs to the chosen command, if it has one.
    const CLI::Option* ChosenFlag(const std::vector<std::pair<CLI::App*, CLI::Option*>>& flags) const;

    CLI::App& app_;
    std::vector<std::pair<CLI::App*, std::function<int()>>> commands_;
    std::vector<std::pair<CLI::App*, CLI::Option*>> quietFlags_;
    std::vector<std::pair<CLI::App*, CLI::Option*>> crlfFlags_;
    mutable std::string stopNote_;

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
