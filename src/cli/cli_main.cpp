/*
 * Turns the program's arguments into a help or version text, the run of one command, or the start
 * of the full-screen program. RunCommandLine builds a CLI11 parser, lets the functions in
 * kCommands add their commands through a CommandLine, parses, and then asks that CommandLine which
 * command was parsed. CommandLine keeps each command's CLI::App beside its action and flags, so
 * questions about the chosen command have an answer only after the parse. The action runs inside
 * RunCommandAction, which watches for signals, and RunHandled, which turns exceptions and failed
 * output into a message and an exit code.
 */
#include "cli/cli_main.h"

#include "cli/command_input.h"
#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/line_ends.h"
#include "platform/failure.h"
#include "platform/interrupt_watch.h"
#include "platform/path_files.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>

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
    "Exit codes: 0 done, 1 bad data or a failed file, 2 bad usage, 130 or 143 stopped by Ctrl-C or\n"
    "SIGTERM.";

using Registration = void (*)(CommandLine&);
// RunCommandLine calls these once per run, before the parse; a command left out of the array is
// unknown to the parser, the help and the spelling hints.
constexpr std::array kCommands{&RegisterImportCommand, &RegisterAnalyzeCommand,   &RegisterPredictCommand,
                               &RegisterWheelCommand,  &RegisterCheckCommand,     &RegisterBacktestCommand,
                               &RegisterStatsCommand,  &RegisterCompletionCommand};

// The characters of a usage complaint shown: the parser's messages echo what was typed.
constexpr std::size_t kUsageLength = 400;

// A fault of the command line as the parser or the program found it.
int UsageError(CommandIo io, std::string_view command, std::string_view message) {
    // The message is cut to kUsageLength before UsageLine adds the hint, so a very long argument
    // cannot push the "try ... --help" part out.
    io.err << UsageLine(command, EchoValue(message, kUsageLength));
    return exitcode::BadUsage;
}
int UsageError(CommandIo io, std::string_view message) { return UsageError(io, "", message); }

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    // CLI11 lists all registered subcommands only when given a filter; without one it returns just
    // those parsed, which is no use after a failed parse.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(sub->get_name());
    return names;
}

// The command of that name or alias ("analyse" is "analyze").
CLI::App* CommandNamed(CLI::App& app, std::string_view name) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        if (sub->check_name(std::string(name))) return sub;
    return nullptr;
}

// The command the arguments name: the first that is one, by its own name (empty when none is).
std::string CommandOf(CLI::App& app, const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (const CLI::App* sub = CommandNamed(app, a)) return sub->get_name();
    return {};
}

// A word the line does not know, said plainly with the nearest known one ("no command
// 'anlyze'; did you mean 'analyze'?"); empty when every command and option is known.
std::string UnknownWord(CLI::App& app, const std::string& command, const std::vector<std::string>& args) {
    const auto meant = [](const std::string& near) {
        return near.empty() ? std::string() : "; did you mean '" + near + "'?";
    };
    if (command.empty()) {
        // With no command on the line, a first word such as "--hlep" is an option, so the empty
        // result leaves the parser's own message standing.
        if (args.empty() || args.front().starts_with("-")) return {};
        return "no command '" + args.front() + "'" + meant(NearestWord(args.front(), CommandNames(app)));
    }
    const CLI::App* sub = CommandNamed(app, command);
    std::vector<std::string> options;
    // CLI11 keeps long names without their dashes; they are put back so that the names compare
    // directly with what was typed.
    for (const CLI::Option* o : sub->get_options())
        for (const std::string& n : o->get_lnames()) options.push_back("--" + n);
    // The typed word may be an alias, hence check_name again rather than a comparison with the
    // command's name.
    const auto named =
        std::find_if(args.begin(), args.end(), [&](const std::string& a) { return sub->check_name(a); });
    // The search starts at the command word, since options before it belong to the main program,
    // and ends at a bare "--", after which words are plain arguments.
    for (auto a = named; a != args.end() && *a != "--"; ++a) {
        if (!a->starts_with("--")) continue;
        // The value is cut off before the comparison: "--bset=5" is looked up as "--bset". Without
        // "=", find gives npos and substr keeps the whole word.
        const std::string name = a->substr(0, a->find('='));
        if (std::find(options.begin(), options.end(), name) != options.end()) continue;
        return "no option '" + name + "'" + meant(NearestWord(name, options));
    }
    // Nothing unknown was found, so the fault is of another kind, such as a bad value or a missing
    // argument, and the parser's message says more.
    return {};
}

// "quorvane help" and "quorvane help COMMAND": the help, as --help gives it.
int ShowHelpOf(CLI::App& app, CommandIo io, const std::vector<std::string>& args) {
    // args[0] is the word "help" itself, so one element asks for the general help and two name a
    // command. Three or more leave sub null below and end as bad usage.
    if (args.size() == 1) {
        io.out << app.help();
        return exitcode::Done;
    }
    CLI::App* sub = args.size() == 2 ? CommandNamed(app, args[1]) : nullptr;
    if (!sub) {
        const std::string near = args.size() == 2 ? NearestWord(args[1], CommandNames(app)) : "";
        return UsageError(io, args.size() == 2 ? "help: no command '" + args[1] + "'" +
                                                     (near.empty() ? "" : "; did you mean '" + near + "'?")
                                               : "help takes the name of one command");
    }
    // The argument is the prefix of the usage line, which then reads "quorvane analyze" rather
    // than "analyze" alone.
    io.out << sub->help("quorvane");
    return exitcode::Done;
}

// Everything written to the standard output reached it: flushed, and no write failed.
bool OutputWritten(std::ostream& out) {
    // Buffered text may fail only when it is pushed out, for example on a full disk, so the state
    // is read after the flush.
    out.flush();
    return !out.fail();
}

// A help or version text, then the check that it was written.
int WriteInfo(CommandIo io, const std::string& text) {
    // Help and version texts asked for by flags do not pass through RunCommandAction, so a failed
    // write has to be reported here.
    io.out << text;
    if (OutputWritten(io.out)) return exitcode::Done;
    io.err << "quorvane: cannot write the standard output\n";
    return exitcode::BadData;
}

// QUORVANE_PRINT_TO, or nothing when it is unset or empty.
std::string PrintTargetOfEnvironment() {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv("QUORVANE_PRINT_TO");
    return value ? value : "";
}

} // namespace

// Registers a command and remembers its action without running it. The main program's help flag is
// removed before registration, so each command gets its own here. The returned CLI::App belongs to
// the parser; the caller adds options to it but must not delete it.
CLI::App* CommandLine::AddCommand(const std::string& name, const std::string& description,
                                  std::function<int()> action) {
    CLI::App* command = app_.add_subcommand(name, description);
    command->set_help_flag("-h,--help", "Show the options of this command and end");
    command->group("Commands");
    commands_.emplace_back(command, std::move(action));
    return command;
}

// For the command "check" and the message "x" this gives "quorvane check: x; try 'quorvane check
// --help'"; without a command both places read just "quorvane".
std::string UsageLine(std::string_view command, std::string_view message) {
    const std::string name = command.empty() ? std::string("quorvane") : "quorvane " + std::string(command);
    return name + ": " + EscapeForTerminal(message) + "; try '" + name + " --help'\n";
}

void CommandLine::Complain(std::string_view command, std::string_view message) const {
    io.err << "quorvane " << command << ": " << EscapeForTerminal(message) << "\n";
}

// Hands back the exit code so that an action can report and leave in one statement: return
// line.Usage(...).
int CommandLine::Usage(std::string_view command, std::string_view message) const {
    io.err << UsageLine(command, message);
    return exitcode::BadUsage;
}

// Quiet looks at the parsed command, so a note written before the parse would not be held back.
void CommandLine::Note(std::string_view command, std::string_view message) const {
    if (!Quiet()) Complain(command, message);
}

void CommandLine::AddQuietOption(CLI::App& command) {
    static const std::string help =
        "No progress line and no notes on standard error (faults are still named)";
    // Each command has its own Option object for -q, stored with its command so that ChosenFlag
    // can later pick the one that counts.
    quietFlags_.emplace_back(&command, command.add_flag("-q,--quiet", help));
}

void CommandLine::AddLineEndOption(CLI::App& command) {
    static const std::string help =
        "End the text's lines with CR LF, as the program's report files do (default: LF)";
    crlfFlags_.emplace_back(&command, command.add_flag("--crlf", help));
}

// Null before the parse and when no command was given. RunCommandLine allows at most one command,
// so the first parsed one is the only one.
const CLI::App* CommandLine::Chosen() const {
    for (const auto& [command, action] : commands_)
        if (command->parsed()) return command;
    return nullptr;
}

const CLI::Option*
CommandLine::ChosenFlag(const std::vector<std::pair<CLI::App*, CLI::Option*>>& flags) const {
    // When no command was chosen this is null and equals no stored command, so the result is null,
    // the same as for a command that never added the flag.
    const CLI::App* chosen = Chosen();
    for (const auto& [command, flag] : flags)
        if (command == chosen) return flag;
    return nullptr;
}

bool CommandLine::Quiet() const {
    const CLI::Option* quiet = ChosenFlag(quietFlags_);
    return quiet && quiet->count() > 0;
}

// True only for a command that has --crlf and was not given it. A command without the option gets
// false, and its output is left as it writes it.
bool CommandLine::ChosenWritesLf() const {
    const CLI::Option* crlf = ChosenFlag(crlfFlags_);
    return crlf && crlf->count() == 0;
}

// Points at the stored function, not at a copy, so it is usable only while this CommandLine lives.
const std::function<int()>* CommandLine::ChosenAction() const {
    for (const auto& [command, action] : commands_)
        if (command->parsed()) return &action;
    return nullptr;
}

// Gives the command's own name even when an alias was typed, so messages name it the same way.
std::string CommandLine::ChosenName() const {
    for (const auto& [command, action] : commands_)
        if (command->parsed()) return command->get_name();
    return {};
}

// The qv:: is needed: inside the class the bare name finds this member first, and the call would
// go round without end. The same holds for StopAsked.
const std::atomic<bool>* CommandLine::StopFlag() const { return qv::StopFlag(); }

bool CommandLine::StopAsked() const { return qv::StopAsked(); }

namespace {

// The action inside the handler of its faults (RunCommandAction).
int RunHandled(CommandIo io, std::string_view command, const std::function<int()>& action) {
    std::string fault;
    try {
        const int code = action();
        // A command that wrote its output through WriteOutput has said so when it failed; any
        // other write that failed, or the last flush, must not end as a success.
        if (OutputWritten(io.out) || code == exitcode::BadData || code == exitcode::BadUsage) return code;
        fault = "cannot write the standard output";
    } catch (const StopRequested&) {
        return exitcode::Done; // cut short with nothing to print: RunCommandAction says so
    } catch (const CommandFailure& f) {
        fault = f.what();
    } catch (const IoFailure& f) {
        fault = "a file failed: " + FailureWords(f.code);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come before the general one
        // to keep this advice.
        fault = "out of memory: try fewer drawings or a smaller job";
    } catch (const std::exception& e) {
        fault = std::string("unexpected failure: ") + e.what();
    } catch (...) {
        fault = "unexpected failure";
    }
    // What the command wrote before the fault is passed on whole, then the fault is named.
    OutputWritten(io.out);
    io.err << "quorvane " << command << ": " << EscapeForTerminal(fault) << "\n";
    return exitcode::BadData;
}

} // namespace

int RunCommandAction(CommandIo io, std::string_view command, const std::function<int()>& action,
                     const std::string* stopNote) {
    // Created before the action and kept until its signal has been read, so the whole run is
    // covered.
    const InterruptWatch watch;
    // A fault is already printed when this returns; if a signal came as well, the "interrupted"
    // line follows it and the signal's status replaces the code.
    const int code = RunHandled(io, command, action);
    const int signal = watch.caught();
    if (signal == 0) return code;
    // A script must never take what an interrupted command printed for a whole result.
    io.err << "quorvane " << command << ": interrupted"
           << (stopNote && !stopNote->empty() ? ": " + EscapeForTerminal(*stopNote) : std::string()) << "\n";
    io.err.flush();
    return StoppedBySignalStatus(signal);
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
    // No command is allowed, because that starts the full-screen program; more than one is not.
    app.require_subcommand(0, 1);
    // Has to come before the registrations: a CLI11 subcommand takes over its parent's formatter
    // when it is created.
    app.formatter(std::make_shared<HelpFormatter>());
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    CommandLine line(app, io);
    for (const Registration registration : kCommands) registration(line);
    // Answered before the parse, which has no command of this name from here. It still goes
    // through RunCommandAction, so a failed write of the help is reported.
    if (!args.empty() && args.front() == "help")
        return RunCommandAction(io, "help", [&] { return ShowHelpOf(app, io, args); });
    // CLI11's parse of a vector takes the arguments from the back, so they must be handed over in
    // reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Comes from a command's own --help. CLI11 passes help() on to the selected subcommand, so
        // this shows that command's options. CallForHelp is itself a ParseError and must be caught
        // first.
        return WriteInfo(io, app.help());
    } catch (const CLI::ParseError& e) {
        const std::string command = CommandOf(app, args);
        const std::string unknown = UnknownWord(app, command, args);
        return UsageError(io, command, unknown.empty() ? std::string(e.what()) : unknown);
    }
    const std::function<int()>* action = line.ChosenAction();
    // "quorvane --help check" and "-h -V" both end here, before an action can run.
    if ((help || version) && (action || (help && version)))
        return UsageError(io, "--help and --version stand alone");
    if (help) return WriteInfo(io, app.help());
    if (version) return WriteInfo(io, std::string(kVersion) + "\n");
    // The parser accepts --print-to before a command because it belongs to the main program, so
    // the pair is refused here. The environment variable is not looked at for a command.
    if (action && printTo->count() > 0)
        return UsageError(io, "--print-to is an option of the full-screen program");
    if (action) {
        // Declared outside the if so that it lives through the action and the last flush in
        // RunHandled.
        std::optional<LfOutput> lf;
        if (line.ChosenWritesLf()) lf.emplace(io.out);
        // The note goes in as a pointer because it is read after the action, which may have
        // changed it while running.
        return RunCommandAction(io, line.ChosenName(), *action, &line.StopNote());
    }
    // The option wins over the environment. An empty name typed on the line is refused, since an
    // empty printTo means the print queue and would silently drop the request.
    if (printTo->count() == 0)
        options.printTo = PrintTargetOfEnvironment();
    else if (options.printTo.empty())
        return UsageError(io, "--print-to needs the name of a file");
    return fullScreen(options);
}

int RunCommandLine(const std::vector<std::string>& args, CommandIo io,
                   const PlainFullScreenProgram& fullScreen) {
    // Wraps the function in one that ignores the options; the reference it holds is good for the
    // length of this call.
    return RunCommandLine(
        args, io, FullScreenProgram([&fullScreen](const FullScreenOptions&) { return fullScreen(); }));
}

int RunCommandLine(int argc, char** argv, const FullScreenProgram& fullScreen) {
    KeepStandardStreamsOpen();
    // Skips the program's name, and copes with an argc of 0, where there is no name to skip and
    // the list stays empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunCommandLine(args, CommandIo{std::cin, std::cout, std::cerr}, fullScreen);
}

} // namespace qv
