#include "cli/history_options.h"

#include "platform/path_files.h"

namespace qv {

namespace {

constexpr std::size_t kSourceLimit = 256u << 20; // far beyond any published history
constexpr std::size_t kNotesShown = 10;          // of each kind; the rest are counted

void ShowNotes(const CommandLine& line, std::string_view command, const std::vector<ImportNote>& notes,
               std::string_view kind, std::string_view rest) {
    for (std::size_t i = 0; i < notes.size() && i < kNotesShown; ++i) {
        const ImportNote& n = notes[i];
        const std::string where = n.line > 0 ? "line " + std::to_string(n.line) : "";
        line.Complain(command, where.empty() ? n.text : where + std::string(kind) + n.text);
    }
    if (notes.size() > kNotesShown)
        line.Complain(command,
                      "... and " + std::to_string(notes.size() - kNotesShown) + " " + std::string(rest));
}

} // namespace

void HistoryReadArguments::Apply() {
    if (dateOrder == "dmy") options.dateOrder = DateOrder::DayFirst;
    if (dateOrder == "mdy") options.dateOrder = DateOrder::MonthFirst;
    if (dropLast) options.lastNumber = ImportOptions::LastNumber::Drop;
    if (keepLast) options.lastNumber = ImportOptions::LastNumber::Keep;
}

void AddHistoryReadOptions(CLI::App& cmd, HistoryReadArguments& a, bool numbersNamesColumns) {
    cmd.add_option("--date-column", a.options.dateColumn,
                   "The column of the dates: its header name or number")
        ->type_name("NAME|N");
    cmd.add_option(numbersNamesColumns ? "--numbers,--number-columns" : "--number-columns", a.options.numbers,
                   "The columns of the numbers: header names separated by commas, or numbers N-M")
        ->type_name("NAMES|N-M");
    cmd.add_option("--date-order", a.dateOrder, "Day first or month first, for dates such as 02/03/2026")
        ->check(CLI::IsMember({"dmy", "mdy"}).description(""))
        ->type_name("dmy|mdy");
    auto* drop = cmd.add_flag("--drop-last", a.dropLast,
                              "Leave out the last number of each drawing (a bonus ball "
                              "packed with the main numbers)");
    auto* keep =
        cmd.add_flag("--keep-last", a.keepLast, "Keep the last number of a packed field as a main number");
    drop->excludes(keep);
    cmd.add_option("--since", a.options.since, "Keep only the drawings on or after this date (2024-01-31)")
        ->type_name("DATE");
}

std::string ReadHistorySource(const std::string& path, std::istream& in) {
    return ReadPathOrInput(path, in, kSourceLimit);
}

void ShowImportNotes(const CommandLine& line, std::string_view command, const ImportReport& report) {
    ShowNotes(line, command, report.refused, " left out: ", "rows left out");
    ShowNotes(line, command, report.warnings, ": ", "more remarks");
}

} // namespace qv
