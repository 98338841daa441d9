#pragma once
// What the commands that work on a working file share: the file read with the program's own
// loader, the settings of quorvane.cfg (or the program's start-up defaults) with the options laid
// over them, and the one buffered write of the command's output.
#include "analysis/analysis_settings.h"
#include "cli/commands.h"
#include "prediction/chosen_methods.h"
#include "results/draw_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The options that change the analysis settings; each one left out keeps the value of
// quorvane.cfg, or the start-up default.
struct SettingOptions {
    std::optional<int> numbers;      // numbers per method
    std::optional<int> minimumHits;  // 1..8
    std::string predictFor;          // "next", or the start of a drawing's date; empty: the next drawing
    std::string startMethod;         // A..I; empty: A
    std::optional<bool> showNumbers; // list each hitting method's numbers
    std::optional<int> bestMethods;  // best-rated methods the predictions use, 0..99
    std::string configPath;          // --config FILE; empty: quorvane.cfg of the current directory
    bool noConfig = false;           // --no-config: the start-up defaults alone
};

struct CommandInput {
    std::string path; // the working file as named on the command line
    DrawTable draws;
    AnalysisSettings settings;
    ChosenMethods chosen;
    bool configRead = false; // a settings file (quorvane.cfg, or --config) gave the settings
    std::string configPath;  // that file as named: quorvane.cfg, or the FILE of --config
};

// The working file argument, and the options of the analysis settings (--best only when
// `withBest`).
void AddWorkingFileArgument(CLI::App& cmd, std::string& path);
void AddSettingOptions(CLI::App& cmd, SettingOptions& options, bool withBest);

// --config FILE and --no-config, for every command that reads the settings.
void AddConfigOptions(CLI::App& cmd, SettingOptions& options);

// The check of a family letter option (--start): one letter A..I in either case.
CLI::Validator FamilyLetterCheck();

// Reads the settings and the working file ("-" is standard input) and lays the options over
// them; the settings file read is named in a note. Returns
// exitcode::Done, or the exit code after a message on the error stream naming the fault:
// BadData for a file that cannot be read or that the loader refuses, BadUsage for an option
// this file does not allow.
int ReadCommandInput(const CommandLine& line, std::string_view command, const std::string& path,
                     const SettingOptions& options, CommandInput& input);

// Reads `text`, the working file at `path`, into `draws` with the program's loader. Empty when it
// loaded, else the message that names the line at fault.
std::string LoadWorkingText(const std::string& path, std::string_view text, DrawTable& draws);

// The words for a failure code of the file layer ("no such file", "access denied" ...).
std::string FailureWords(int code);

// The whole output in one write, then one flush. False (after a message) when it failed.
bool WriteOutput(const CommandLine& line, std::string_view command, std::string_view text);

} // namespace qv
