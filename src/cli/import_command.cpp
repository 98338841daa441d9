// quorvane import SOURCE [WORKING-FILE]: a downloaded drawing history becomes a working file.
#include "cli/commands.h"
#include "platform/failure.h"
#include "platform/path_files.h"
#include "results/history_import.h"

#include <iostream>
#include <iterator>
#include <memory>

namespace qv {

namespace {

constexpr std::size_t kSourceLimit = 256u << 20; // far beyond any published history
constexpr std::size_t kWorkingFileLimit = 1u << 20;
constexpr std::size_t kNotesShown = 10;            // of each kind; the rest are counted
constexpr std::size_t kWorkingFileNameLength = 12; // what the full-screen program opens

constexpr const char* kExamples =
    "Examples:\n"
    "  quorvane import lotto649.csv LOTTO649.TXT\n"
    "  quorvane import --last 100 --since 2024-01-01 history.csv LOTTO.TXT\n"
    "  quorvane import --update history.csv LOTTO.TXT       add the drawings after the file's last date\n"
    "  quorvane import --numbers \"Bonus Ball\" uk.csv BONUS.TXT\n"
    "  quorvane import --drop-last powerball.csv POWER.TXT   leave out the packed field's last number\n"
    "  curl -s URL | quorvane import - > LOTTO.TXT\n";

struct ImportArguments {
    std::string source;
    std::string target;
    ImportOptions options;
    std::string dateOrder;
    bool dropLast = false;
    bool keepLast = false;
    bool update = false;
    bool force = false;
    bool dryRun = false;
};

std::string FailureWords(int code) {
    switch (code) {
    case failure::FileNotFound: return "no such file";
    case failure::AccessDenied: return "access denied (or not a regular file)";
    case failure::WriteProtected: return "write-protected";
    case failure::DiskRead: return "read error";
    case failure::DiskWrite: return "write error (disk full?)";
    case failure::DriveNotReady: return "device not ready";
    case failure::TooManyOpenFiles: return "too many open files";
    case 8: return "too large";
    default: return "failure code " + std::to_string(code);
    }
}

class ImportRun {
public:
    ImportRun(const CommandLine& line, ImportArguments& args) : line_(line), args_(args) {}

    int Run() {
        if (args_.update && args_.target.empty()) return Usage("--update needs the WORKING-FILE to update");
        if (!CheckTarget() || !ReadInputs()) return exitcode::BadData;
        const ImportReport report = ImportHistory(source_, args_.options);
        ShowNotes(report.refused, " left out: ", "rows left out");
        ShowNotes(report.warnings, ": ", "more remarks");
        if (report.status != ImportStatus::Done) {
            Complain(report.error);
            return report.status == ImportStatus::BadUsage ? exitcode::BadUsage : exitcode::BadData;
        }
        if (!Write(report.text)) return exitcode::BadData;
        const std::string name = args_.target.empty() ? "standard output" : args_.target;
        line_.io.err << EscapeForTerminal(ImportSummary(report, name))
                     << (args_.dryRun ? " (dry run: nothing written)" : "") << "\n";
        return exitcode::Done;
    }

private:
    int Usage(std::string_view message) {
        Complain(message);
        return exitcode::BadUsage;
    }
    void Complain(std::string_view message) const { line_.Complain("import", message); }

    bool CheckTarget() {
        if (args_.target.empty()) return true;
        const bool exists = PathExists(args_.target);
        if (exists && !args_.update && !args_.force) {
            Complain(args_.target +
                     " exists: add --update to add the newer drawings to it, or --force to replace it");
            return false;
        }
        if (!exists && args_.update) {
            Complain("no working file " + args_.target + " to update (leave out --update to create it)");
            return false;
        }
        const std::size_t slash = args_.target.rfind('/');
        const std::string base = slash == std::string::npos ? args_.target : args_.target.substr(slash + 1);
        if (base.size() > kWorkingFileNameLength)
            Complain("note: the full-screen program opens working files of up to 12 characters; " + base +
                     " is longer");
        return true;
    }

    bool ReadInputs() {
        try {
            if (args_.source == "-") {
                source_.assign(std::istreambuf_iterator<char>(line_.io.in), std::istreambuf_iterator<char>());
                if (source_.size() > kSourceLimit) throw IoFailure{8};
            } else {
                source_ = ReadPathFile(args_.source, kSourceLimit);
            }
        } catch (const IoFailure& f) {
            Complain("cannot read " + args_.source + ": " + FailureWords(f.code));
            return false;
        }
        if (!args_.update) return true;
        try {
            args_.options.existing = ReadPathFile(args_.target, kWorkingFileLimit);
        } catch (const IoFailure& f) {
            Complain("cannot read " + args_.target + ": " + FailureWords(f.code));
            return false;
        }
        return true;
    }

    void ShowNotes(const std::vector<ImportNote>& notes, std::string_view kind, std::string_view rest) const {
        for (std::size_t i = 0; i < notes.size() && i < kNotesShown; ++i) {
            const ImportNote& n = notes[i];
            const std::string where = n.line > 0 ? "line " + std::to_string(n.line) : "";
            Complain(where.empty() ? n.text : where + std::string(kind) + n.text);
        }
        if (notes.size() > kNotesShown)
            Complain("... and " + std::to_string(notes.size() - kNotesShown) + " " + std::string(rest));
    }

    bool Write(const std::string& text) {
        if (args_.dryRun) return true;
        if (args_.target.empty()) {
            line_.io.out << text;
            line_.io.out.flush();
            return true;
        }
        try {
            WritePathAtomically(args_.target, text);
        } catch (const IoFailure& f) {
            Complain("cannot write " + args_.target + ": " + FailureWords(f.code));
            return false;
        }
        return true;
    }

    const CommandLine& line_;
    ImportArguments& args_;
    std::string source_;
};

void AddOptions(CLI::App& cmd, ImportArguments& a) {
    cmd.add_option("SOURCE", a.source,
                   "The downloaded history (comma, semicolon or tab separated); - reads "
                   "standard input")
        ->required();
    cmd.add_option("WORKING-FILE", a.target,
                   "The working file to write; without it the working file goes to "
                   "standard output");
    cmd.add_option("--date-column", a.options.dateColumn,
                   "The column of the dates: its header name or number")
        ->type_name("NAME|N");
    cmd.add_option("--numbers", a.options.numbers,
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
    cmd.add_option("--last", a.options.last, "How many of the latest drawings to keep (at most 200)")
        ->check(CLI::Range(1, 200).description(""))
        ->type_name("N")
        ->default_val(200);
    cmd.add_option("--since", a.options.since, "Keep only the drawings on or after this date (2024-01-31)")
        ->type_name("DATE");
    auto* update = cmd.add_flag("--update", a.update,
                                "Add the drawings after the working file's last date to it, "
                                "keeping the latest 200");
    auto* force = cmd.add_flag("--force", a.force, "Replace an existing working file");
    update->excludes(force);
    cmd.add_flag("--dry-run", a.dryRun, "Read and report, write nothing");
    cmd.footer(kExamples);
}

} // namespace

void RegisterImportCommand(CommandLine& line) {
    auto args = std::make_shared<ImportArguments>();
    CLI::App* cmd =
        line.AddCommand("import", "Turn a downloaded drawing history into a working file", [&line, args]() {
            ImportArguments& a = *args;
            a.options.update = a.update;
            if (a.dateOrder == "dmy") a.options.dateOrder = DateOrder::DayFirst;
            if (a.dateOrder == "mdy") a.options.dateOrder = DateOrder::MonthFirst;
            if (a.dropLast) a.options.lastNumber = ImportOptions::LastNumber::Drop;
            if (a.keepLast) a.options.lastNumber = ImportOptions::LastNumber::Keep;
            return ImportRun(line, a).Run();
        });
    AddOptions(*cmd, *args);
}

} // namespace qv
