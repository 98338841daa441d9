// quorvane import SOURCE [WORKING-FILE]: a downloaded drawing history becomes a working file.
// The reading and its rules are the domain's; here are the options, the lock on the working
// file's folder, the writing and the messages.
#include "cli/commands.h"
#include "cli/history_options.h"
#include "platform/failure.h"
#include "platform/folder_lock.h"
#include "platform/path_files.h"
#include "prediction/config_record.h"
#include "results/history_import.h"
#include "results/pool_file.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace qv {

namespace {

// Both readings of the working file, in ReadExisting and in Unchanged, use this one limit of
// 1,048,576 bytes, so they accept the same files.
constexpr std::size_t kWorkingFileLimit = 1u << 20;

// Two or more blanks set an explanation apart from its command; by that gap WrapLines
// (help_format.h) finds the second column and starts continuations under it.
constexpr const char* kExamples =
    "Examples:\n"
    "  quorvane import lotto649.csv LOTTO649.TXT\n"
    "  quorvane import --last 100 --since 2024-01-01 history.csv LOTTO.TXT\n"
    "  quorvane import --update history.csv LOTTO.TXT       add the drawings after the file's last date\n"
    "  quorvane import --number-columns \"Bonus Ball\" uk.csv BONUS.TXT\n"
    "  quorvane import --drop-last powerball.csv POWER.TXT   leave out the packed field's last number\n"
    "  curl -s URL | quorvane import - - > LOTTO.TXT         - as the working file is standard output\n"
    "  quorvane import --pool-file MEGA.TXT megamillions.csv MAIN.TXT   the separate pool as its own file\n";

// The parser writes straight into these fields through references, so one instance has to outlive
// both the registration and the parsing.
struct ImportArguments {
    std::string source;
    std::string target;
    HistoryReadArguments read;
    bool update = false;
    bool force = false;
    bool dryRun = false;
    std::string poolFile;
};

// One import from checked arguments to written files. Its methods print their own complaints and
// return false or an empty optional, which Run turns into the exit code.
class ImportRun {
public:
    ImportRun(const CommandLine& line, ImportArguments& args) : line_(line), args_(args) {}

    // Everything that can refuse the import without the source (usage, target, lock, old contents)
    // comes before the reading, and both pools are read before the first write, so a source
    // without a usable pool leaves the working file as it was.
    int Run() {
        // From here on an empty target is the one sign of standard output. That is why "--update"
        // with "-" is refused below just as it is with no target.
        if (args_.target == "-") args_.target.clear();
        if (args_.read.oldNumbersName)
            Complain("note: --numbers is now called --number-columns; the old name goes in a later release");
        if (args_.update && args_.target.empty()) return Usage("--update needs the WORKING-FILE to update");
        if (!args_.poolFile.empty() && args_.source == "-")
            return Usage("--pool-file reads the SOURCE a second time: give it as a file, not -");
        // The order matters: CheckTarget sets existed_, which ReadExisting relies on, and the lock
        // is taken before the old contents are read, so another quorvane that honours the lock
        // cannot change them in between.
        if (!CheckTarget() || !LockFolder() || !ReadExisting()) return exitcode::BadData;
        // A stop during the reading ends the import before anything is written (the read throws
        // StopRequested; the lock is let go as the run unwinds).
        line_.SayWhenStopped("nothing written");
        ImportReport report;
        try {
            report = ReadHistory(args_.source, line_.io.in, args_.read.options);
        } catch (const IoFailure& f) {
            Complain("cannot read " + OperandName(args_.source) + ": " + FailureWords(f.code));
            return exitcode::BadData;
        }
        // Shown before the status is looked at, so that a failed reading still tells which rows
        // were left out.
        ShowImportNotes(line_, "import", report);
        if (report.status == ImportStatus::BadUsage) return Usage(report.error);
        if (report.status != ImportStatus::Done) {
            Complain(report.error);
            return exitcode::BadData;
        }
        std::optional<ImportReport> pool;
        // The assignment inside the condition leaves `pool` empty when no pool file was asked for;
        // the test before WritePool depends on that.
        if (!args_.poolFile.empty() && !(pool = ReadPool(report))) return exitcode::BadData;
        // The last look for a stop before the first write.
        if (line_.StopAsked()) return exitcode::Done;
        if (!Write(report.text)) return exitcode::BadData;
        // The working file is now written, so a later stop may no longer say "nothing written".
        line_.SayWhenStopped({});
        const std::string name = args_.target.empty() ? "standard output" : args_.target;
        // The summary goes to standard error because standard output may be carrying the working
        // file itself.
        line_.io.err << EscapeForTerminal(ImportSummary(report, name))
                     << (args_.dryRun ? " (dry run: nothing written)" : "") << "\n";
        if (pool && !WritePool(*pool)) return exitcode::BadData;
        return exitcode::Done;
    }

private:
    int Usage(std::string_view message) const { return line_.Usage("import", message); }
    void Complain(std::string_view message) const { line_.Complain("import", message); }

    // Refuses an existing file without --update or --force, and a missing one with --update;
    // --force on a missing file simply creates it. Also records existed_ for ReadExisting and
    // Unchanged.
    bool CheckTarget() {
        if (args_.target.empty()) return true;
        existed_ = PathExists(args_.target);
        if (existed_ && !args_.update && !args_.force) {
            Complain(args_.target +
                     " exists: add --update to add the newer drawings to it, or --force to replace it");
            return false;
        }
        if (!existed_ && args_.update) {
            Complain("no working file " + args_.target + " to update (leave out --update to create it)");
            return false;
        }
        // Only the last part of the path counts: "data/LOTTO649.TXT" gives "LOTTO649.TXT", 12
        // characters. A longer name brings a note, not a refusal.
        const std::size_t slash = args_.target.rfind('/');
        const std::string base = slash == std::string::npos ? args_.target : args_.target.substr(slash + 1);
        if (base.size() > kWorkingFileNameLength)
            line_.Note("import",
                       "note: the full-screen program opens working files of up to 12 characters; " + base +
                           " is longer");
        return true;
    }

    // The lock the full-screen program holds on its folder: while another quorvane works there
    // (the program, or another import), the working file is left alone.
    bool LockFolder() {
        // Neither standard output nor a dry run touches the working file, so no lock is needed.
        if (args_.target.empty() || args_.dryRun) return true;
        const std::size_t slash = args_.target.rfind('/');
        // The slash stays on the folder: "data/LOTTO.TXT" gives "data/" and "/LOTTO.TXT" gives
        // "/", where cutting before the slash would leave an empty name. A bare name means the
        // current folder.
        const std::string folder = slash == std::string::npos ? "." : args_.target.substr(0, slash + 1);
        // Kept in a member, not a local, so that the lock lasts through the reading and the
        // writing until the run is destroyed.
        lock_.emplace(folder);
        // Only a lock held elsewhere stops the import; any other state lets it go on.
        if (lock_->state() != FolderLock::State::HeldElsewhere) return true;
        Complain(
            "another quorvane works in the folder of " + args_.target +
            " (the full-screen program or another import): nothing written; run the import again when it "
            "ends");
        return false;
    }

    // The old contents are read under --force as well, because Unchanged compares against them
    // later. A file that cannot be read therefore ends the import even when it was to be replaced.
    bool ReadExisting() {
        if (!existed_) return true;
        try {
            existing_ = ReadPathFile(args_.target, kWorkingFileLimit);
        } catch (const IoFailure& f) {
            Complain("cannot read " + args_.target + ": " + FailureWords(f.code));
            return false;
        }
        if (!args_.update) return true;
        // The table only proves that the old text loads as a working file; the reader is given the
        // text, not the table.
        DrawTable table;
        if (const std::string why = LoadWorkingText(args_.target, existing_, table); !why.empty()) {
            Complain(why);
            return false;
        }
        args_.read.options.existing = existing_;
        return true;
    }

    // The working file is still what was read before the history: an edit made meanwhile is not
    // overwritten.
    bool Unchanged() {
        // A file that appeared or vanished since CheckTarget counts as changed, just like one with
        // other contents.
        if (PathExists(args_.target) != existed_) return false;
        if (!existed_) return true;
        try {
            return ReadPathFile(args_.target, kWorkingFileLimit) == existing_;
        } catch (const IoFailure&) {
            // What cannot be read again cannot be shown to be the same, so it counts as changed.
            return false;
        }
    }

    // A dry run reports success before any check, so that Run goes on to the summary. For a file,
    // the comparison comes directly before the write to keep the gap between them short.
    bool Write(const std::string& text) {
        if (args_.dryRun) return true;
        if (args_.target.empty()) return WriteOutput(line_, "import", text);
        if (!Unchanged()) {
            Complain(args_.target +
                     " changed while the history was read: nothing written; run the import again");
            return false;
        }
        try {
            WritePathAtomically(args_.target, text);
        } catch (const IoFailure& f) {
            Complain("cannot write " + args_.target + ": " + FailureWords(f.code));
            return false;
        }
        return true;
    }

    // The separate pool of the same source, on the dates of the main working file.
    std::optional<ImportReport> ReadPool(const ImportReport& main) {
        // The options for the pool are derived from the main report, so the main reading must have
        // succeeded first.
        const std::optional<ImportOptions> options = PoolImportOptions(args_.read.options, main);
        if (!options) {
            Complain("--pool-file: " + OperandName(args_.source) +
                     " shows no separate pool (no column such as \"Mega Ball\" or \"Bonus\", no packed last "
                     "number of a pool)");
            return std::nullopt;
        }
        ImportReport pool;
        try {
            // This reads the whole source again from its path; `in` is passed but not used, since
            // Run refuses "-" together with --pool-file.
            pool = ReadHistory(args_.source, line_.io.in, *options);
        } catch (const IoFailure& f) {
            Complain("--pool-file: cannot read " + OperandName(args_.source) + ": " + FailureWords(f.code));
            return std::nullopt;
        }
        if (pool.status != ImportStatus::Done) {
            Complain("--pool-file: " + pool.error);
            return std::nullopt;
        }
        // Packed digits are refused only when the main numbers are not a digit game themselves; if
        // both are, the pool passes.
        if (pool.digitGame && !main.digitGame) {
            Complain("--pool-file: the pool's column of " + OperandName(args_.source) +
                     " reads as packed digits, not as numbers of a pool: nothing written");
            return std::nullopt;
        }
        int missing = 0;
        // The text is replaced by one laid on the main file's dates, and `missing` receives the
        // number of dates without pool numbers. Those bring a note and do not stop the import.
        pool.text = PoolOnMainDates(pool.text, main.text, missing);
        if (missing > 0)
            Complain("note: " + std::to_string(missing) +
                     " drawings of the working file have no pool numbers");
        return pool;
    }

    // A dry run skips the check for an existing file as well as the write, but still prints the
    // summary.
    bool WritePool(const ImportReport& pool) {
        if (!args_.dryRun) {
            // --update is enough here too: the pool file is replaced as a whole, not added to.
            if (PathExists(args_.poolFile) && !args_.update && !args_.force) {
                Complain(args_.poolFile + " exists: add --force to replace it");
                return false;
            }
            try {
                WritePathAtomically(args_.poolFile, pool.text);
            } catch (const IoFailure& f) {
                Complain("cannot write " + args_.poolFile + ": " + FailureWords(f.code));
                return false;
            }
        }
        // Counted from the final text, after the dates were matched, so the number is that of the
        // lines in the file. It relies on each drawing ending in a newline.
        const std::size_t lines =
            static_cast<std::size_t>(std::count(pool.text.begin(), pool.text.end(), '\n'));
        line_.io.err << EscapeForTerminal(args_.poolFile) << ": the separate pool, " << lines
                     << " drawings of " << pool.picks << (pool.picks == 1 ? " number" : " numbers")
                     << " from 1 to " << pool.largest << (args_.dryRun ? " (dry run: nothing written)" : "")
                     << "\n";
        return true;
    }

    const CommandLine& line_;
    // Not const: Run clears a "-" target and ReadExisting puts the old text into the reading
    // options.
    ImportArguments& args_;
    // Stays false for standard output, so ReadExisting then returns at once.
    bool existed_ = false;
    std::string existing_;
    std::optional<FolderLock> lock_;
};

void AddOptions(CLI::App& cmd, ImportArguments& a) {
    cmd.add_option("SOURCE", a.source,
                   "The downloaded history (comma, semicolon or tab separated); - reads "
                   "standard input")
        ->required();
    cmd.add_option("WORKING-FILE", a.target,
                   "The working file to write; without it, or as -, the working file goes to "
                   "standard output");
    AddHistoryReadOptions(cmd, a.read, true);
    // Values such as 0 or 201 are refused by the parser. The empty description keeps its range
    // notation out of the help.
    cmd.add_option("--last", a.read.options.last, "How many of the latest drawings to keep (at most 200)")
        ->check(CLI::Range(1, 200).description(""))
        ->type_name("N")
        ->default_val(200);
    auto* update = cmd.add_flag("--update", a.update,
                                "Add the drawings after the working file's last date to it, "
                                "keeping the latest 200");
    auto* force = cmd.add_flag("--force", a.force, "Replace an existing working file");
    // The parser rejects the two together, so the checks in ImportRun never have to rank one above
    // the other.
    update->excludes(force);
    cmd.add_flag("--dry-run", a.dryRun, "Read and report, write nothing");
    cmd.add_option(
           "--pool-file", a.poolFile,
           "Also write the separate pool (a column such as Mega Ball or Bonus, or a packed last number) "
           "as its own working file, with the same dates")
        ->type_name("FILE");
    cmd.footer(kExamples);
}

} // namespace

void RegisterImportCommand(CommandLine& line) {
    // Shared with the callback, which runs after this function has returned; its copy of the
    // pointer keeps alive the fields that the options are bound to.
    auto args = std::make_shared<ImportArguments>();
    CLI::App* cmd =
        line.AddCommand("import", "Turn a downloaded drawing history into a working file", [&line, args]() {
            ImportArguments& a = *args;
            // The reader sees only `options`, so the update flag and the choices folded in by
            // Apply must be there before the run starts.
            a.read.options.update = a.update;
            a.read.Apply();
            return ImportRun(line, a).Run();
        });
    AddOptions(*cmd, *args);
    line.AddQuietOption(*cmd);
}

} // namespace qv
