#include "cli/cli_main.h"

#include "cli/command_input.h"
#include "cli/commands.h"
#include "platform/failure.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>

namespace qv {

namespace {

constexpr const char* kVersion = "Quorvane version 2.0";

constexpr const char* kDescription =
    "Quorvane keeps a file of past lottery drawings, tests nine families of prediction\n"
    "methods against every past drawing and rates them, predicts the next drawing from the\n"
    "best-rated methods, and wheels up to 18 chosen numbers into tickets that guarantee a\n"
    "number of hits. Without a command it runs full screen in a terminal of at least 80 x 25.\n";

constexpr const char* kFooter =
    "The full-screen program works in the current directory:\n"
    "  the working file     your results file, one drawing per line (date, then numbers)\n"
    "  quorvane.cfg         the settings and the last working file, saved at the end\n"
    "  analysis.lot         the hits of the last analysis\n"
    "  predict.lot          the last predictions\n"
    "  wheel.lot            the last wheeled tickets\n"
    "\n"
    "Keys: arrows, Home, End, PgUp, PgDn move; a digit picks a menu item; ENTER or the space\n"
    "bar opens; ESC goes back (TAB too inside a window); CTRL+P prints the window's content;\n"
    "F1 and F2 fill the wheel numbers. Leave from the main menu with ESC, then ENTER.\n"
    "\n"
    "Without a printer: --print-to FILE, or QUORVANE_PRINT_TO=FILE in the environment, appends every\n"
    "CTRL+P printout to FILE, byte for byte what the print queue would get, instead of calling lp.\n"
    "\n"
    "Run 'quorvane COMMAND --help' for the options of a command, 'man quorvane' for the manual.\n"
    "Exit codes: 0 done, 1 bad data or a failed file, 2 bad usage.";

using Registration = void (*)(CommandLine&);
constexpr std::array kCommands{&RegisterImportCommand, &RegisterAnalyzeCommand, &RegisterPredictCommand,
                               &RegisterWheelCommand,  &RegisterCheckCommand,   &RegisterBacktestCommand,
                               &RegisterStatsCommand};

int UsageError(CommandIo io, std::string_view message) {
    io.err << "quorvane: " << EscapeForTerminal(message) << " (try quorvane --help)\n";
    return exitcode::BadUsage;
}

// The length of the UTF-8 sequence at `i`, or 0 when the bytes there are not one or stand for a
// control character (C1 included).
std::size_t PrintableSequence(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7f) return 0;
    if (b < 0x80) return 1;
    const std::size_t n = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
    if (b == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0) return 0;
    return n;
}

// QUORVANE_PRINT_TO, or nothing when it is unset or empty.
std::string PrintTargetOfEnvironment() {
    const char* value = std::getenv("QUORVANE_PRINT_TO");
    return value ? value : "";
}

} // namespace

std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = PrintableSequence(text, i);
        if (n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        std::array<char, 8> hex{};
        std::snprintf(hex.data(), hex.size(), "\\x%02x", static_cast<unsigned char>(text[i++]));
        out += hex.data();
    }
    return out;
}

CLI::App* CommandLine::AddCommand(const std::string& name, const std::string& description,
                                  std::function<int()> action) {
    CLI::App* command = app_.add_subcommand(name, description);
    command->set_help_flag("-h,--help", "Show the options of this command and end");
    command->group("Commands");
    commands_.emplace_back(command, std::move(action));
    return command;
}

void CommandLine::Complain(std::string_view command, std::string_view message) const {
    io.err << "quorvane " << command << ": " << EscapeForTerminal(message) << "\n";
}

const std::function<int()>* CommandLine::ChosenAction() const {
    for (const auto& [command, action] : commands_)
        if (command->parsed()) return &action;
    return nullptr;
}

std::string CommandLine::ChosenName() const {
    for (const auto& [command, action] : commands_)
        if (command->parsed()) return command->get_name();
    return {};
}

int RunCommandAction(CommandIo io, std::string_view command, const std::function<int()>& action) {
    std::string fault;
    try {
        return action();
    } catch (const CommandFailure& f) {
        fault = f.what();
    } catch (const IoFailure& f) {
        fault = "a file failed: " + FailureWords(f.code);
    } catch (const std::bad_alloc&) {
        fault = "out of memory: try fewer drawings or a smaller job";
    } catch (const std::exception& e) {
        fault = std::string("unexpected failure: ") + e.what();
    } catch (...) {
        fault = "unexpected failure";
    }
    // What the command wrote before the fault is passed on whole, then the fault is named.
    io.out.flush();
    io.err << "quorvane " << command << ": " << EscapeForTerminal(fault) << "\n";
    return exitcode::BadData;
}

int RunCommandLine(const std::vector<std::string>& args, CommandIo io, const FullScreenProgram& fullScreen) {
    CLI::App app{kDescription, "quorvane"};
    // The program's own help and version flags: they must not hide a stray argument beside them.
    app.set_help_flag();
    bool help = false, version = false;
    app.add_flag("-h,--help", help, "Show this help and end");
    app.add_flag("-V,--version", version, "Show the version and end");
    FullScreenOptions options;
    CLI::Option* printTo =
        app.add_option("--print-to", options.printTo,
                       "Append every CTRL+P printout of the full-screen program to FILE instead of "
                       "printing it with lp (also QUORVANE_PRINT_TO)")
            ->type_name("FILE");
    app.footer(kFooter);
    app.require_subcommand(0, 1);
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    CommandLine line(app, io);
    for (const Registration registration : kCommands) registration(line);
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        io.out << app.help();
        return exitcode::Done;
    } catch (const CLI::ParseError& e) {
        return UsageError(io, e.what());
    }
    const std::function<int()>* action = line.ChosenAction();
    if ((help || version) && (action || (help && version)))
        return UsageError(io, "--help and --version stand alone");
    if (help) {
        io.out << app.help();
        return exitcode::Done;
    }
    if (version) {
        io.out << kVersion << "\n";
        return exitcode::Done;
    }
    if (action && printTo->count() > 0)
        return UsageError(io, "--print-to is an option of the full-screen program");
    if (action) return RunCommandAction(io, line.ChosenName(), *action);
    if (printTo->count() == 0)
        options.printTo = PrintTargetOfEnvironment();
    else if (options.printTo.empty())
        return UsageError(io, "--print-to needs the name of a file");
    return fullScreen(options);
}

int RunCommandLine(const std::vector<std::string>& args, CommandIo io,
                   const PlainFullScreenProgram& fullScreen) {
    return RunCommandLine(
        args, io, FullScreenProgram([&fullScreen](const FullScreenOptions&) { return fullScreen(); }));
}

int RunCommandLine(int argc, char** argv, const FullScreenProgram& fullScreen) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunCommandLine(args, CommandIo{std::cin, std::cout, std::cerr}, fullScreen);
}

} // namespace qv
