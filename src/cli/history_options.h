#pragma once
// How the commands that read a downloaded drawing history (import, backtest) read it: the one set
// of options that steers the import reader, the reading of the source as a stream (a file, a
// FIFO or standard input, within a fixed bound) and the showing of the reader's notes.
// FailureWords (cli/command_input.h) words its failures.
#include "cli/command_input.h"
#include "cli/commands.h"
#include "results/history_import.h"

#include <string>
#include <vector>

namespace qv {

struct HistoryReadArguments {
    ImportOptions options;
    std::string dateOrder;
    bool dropLast = false;
    bool keepLast = false;
    bool oldNumbersName = false; // the columns were named with --numbers, the former name

    // The choices of the flags, put into `options`.
    void Apply();
};

// Registers --date-column, --number-columns, --date-order, --drop-last, --keep-last and --since.
// `numbersNamesColumns`: --numbers, the former name of --number-columns, is kept out of the help
// (a command whose --numbers means something else passes false).
void AddHistoryReadOptions(CLI::App& command, HistoryReadArguments& args, bool numbersNamesColumns);

// Reads the source ("-" is `in`) piece by piece into the import reader; more than 256 MiB is
// refused as it arrives. Throws IoFailure.
ImportReport ReadHistory(const std::string& path, std::istream& in, const ImportOptions& options);

// The rows the reader left out or remarked on, the first ten of each kind, the rest counted.
void ShowImportNotes(const CommandLine& line, std::string_view command, const ImportReport& report);

} // namespace qv
