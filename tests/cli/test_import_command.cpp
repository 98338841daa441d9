// quorvane import as a user runs it: exit codes, what is written and what never is.
#include "cli/cli_main.h"
#include "cli/history_options.h"
#include "cli_run.h"
#include "platform/folder_lock.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::ReadWholeFile;
using test::WriteWholeFile;

// QV_DATA_DIR is a macro that must be a string literal or convert to a std::string; the fixtures
// are read from its import folder.
std::string Fixture(const std::string& name) { return std::string(QV_DATA_DIR) + "/import/" + name; }

// The full-screen program's stand-in ends well here, as the program would.
struct ImportCommandTest : test::CliRun {
    ImportCommandTest() { fullScreenExit = 0; }
};

// The working file that the UK fixture becomes: oldest drawing first, dates as month/day/year, and
// CRLF line ends. Several tests compare with it byte for byte, so a change in the written format
// shows up in all of them.
constexpr const char* kUk = "2/11/26 2 11 19 27 30 45\r\n2/14/26 1 2 3 4 5 6\r\n2/18/26 3 8 17 22 31 49\r\n";

TEST_F(ImportCommandTest, WritesTheWorkingFileAndReportsOneLine) {
    EXPECT_EQ(Run({"import", Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 0) << err;
    EXPECT_EQ(ReadWholeFile(dir / "LOTTO.TXT"), kUk);
    // The report goes to standard error even when the drawings go to a file, so standard output
    // holds drawings or nothing.
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, At("LOTTO.TXT") + ": 3 of 3 drawings, 6 numbers from 1 to 49, 2/11/26 to 2/18/26\n");
    EXPECT_FALSE(fullScreenStarted);
}

TEST_F(ImportCommandTest, StandardInputToStandardOutput) {
    const std::string csv = ReadWholeFile(Fixture("uk_newest_first.csv"));
    // Without a target the drawings go to standard output, and the report names that in place of a
    // file.
    EXPECT_EQ(Run({"import", "-"}, csv), 0) << err;
    EXPECT_EQ(out, kUk);
    EXPECT_NE(err.find("standard output: 3 of 3 drawings"), std::string::npos) << err;
}

TEST_F(ImportCommandTest, DashAsTheWorkingFileIsStandardOutput) {
    EXPECT_EQ(Run({"import", Fixture("uk_newest_first.csv"), "-"}), 0) << err;
    EXPECT_EQ(out, kUk);
    // A dash taken as a file name would have left a file called "-" in the current directory.
    EXPECT_FALSE(fs::exists("-"));
}

// Another process holds the folder, as the full-screen program or a running import does: the
// update is refused and the file keeps what it had.
TEST_F(ImportCommandTest, AnUpdateWaitsForNoOtherProcessAndLosesNothing) {
    WriteWholeFile(dir / "LOTTO.TXT", "2/11/26 2 11 19 27 30 45\r\n");
    // The pipe tells the parent when the lock is taken. Without that wait the update could run
    // before the child holds the folder, and would then succeed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The lock is held in a child process because the case is about two processes. The child stays
    // in pause with the lock in scope and must never return into the test runner, hence _exit.
    const pid_t holder = ::fork();
    if (holder == 0) {
        const FolderLock lock(dir.string());
        // The child reports how the locking went, so a lock that it failed to get stops the test
        // at the parent's check of the byte, not later with a misleading refusal.
        const char byte = lock.state() == FolderLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    // The refusal comes at once with exit code 1; the holder is still paused, so an update that
    // waited for the folder would hang here.
    EXPECT_EQ(Run({"import", "--update", Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 1);
    EXPECT_NE(err.find("another quorvane works in the folder"), std::string::npos) << err;
    ::kill(holder, SIGTERM);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(ReadWholeFile(dir / "LOTTO.TXT"), "2/11/26 2 11 19 27 30 45\r\n");
    // The same command goes through once the holder has been killed and reaped, which shows that
    // the refusal came from the lock and not from the files.
    EXPECT_EQ(Run({"import", "--update", Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 0) << err;
    EXPECT_EQ(ReadWholeFile(dir / "LOTTO.TXT"), kUk);
}

TEST_F(ImportCommandTest, AnUpdateGivesTheLoadersReason) {
    std::string big;
    // 201 rows are one more than the 200 that the message names. The day is d % 28 + 1, so it runs
    // from 2 to 28 and back to 1 and stays a real date in January: the number of rows is what the
    // loader objects to.
    for (int d = 1; d <= 201; ++d) big += "1/" + std::to_string(d % 28 + 1) + "/26 1 2 3\r\n";
    WriteWholeFile(dir / "LOTTO.TXT", big);
    EXPECT_EQ(Run({"import", "--update", Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 1);
    EXPECT_NE(err.find("more than 200 drawings"), std::string::npos) << err;
}

TEST_F(ImportCommandTest, AFifoIsReadAsAStream) {
    const fs::path fifo = dir / "history.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer needs a process of
    // its own. The import sees the end of its input when that process exits and its end of the
    // FIFO closes.
    const pid_t writer = ::fork();
    if (writer == 0) {
        const std::string csv = ReadWholeFile(Fixture("uk_newest_first.csv"));
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        (void)!::write(fd, csv.data(), csv.size());
        ::_exit(0);
    }
    EXPECT_EQ(Run({"import", fifo.string()}), 0) << err;
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(out, kUk);
}

TEST_F(ImportCommandTest, NeverOverwritesWithoutBeingTold) {
    WriteWholeFile(dir / "LOTTO.TXT", "1/1/26 1 2 3\r\n");
    // An existing target is refused with code 1 and a hint at --update. With --force the file is
    // replaced, not merged: the row of 1/1/26 is gone afterwards.
    EXPECT_EQ(Run({"import", Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 1);
    EXPECT_NE(err.find("--update"), std::string::npos) << err;
    EXPECT_EQ(ReadWholeFile(dir / "LOTTO.TXT"), "1/1/26 1 2 3\r\n");
    EXPECT_EQ(Run({"import", "--force", Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 0) << err;
    EXPECT_EQ(ReadWholeFile(dir / "LOTTO.TXT"), kUk);
}

TEST_F(ImportCommandTest, UpdateAddsTheNewerDrawingsInPlace) {
    // The row ends in a space before its CRLF, which kUk does not have: an update writes the rows
    // it keeps in the normal form too.
    WriteWholeFile(dir / "LOTTO.TXT", "2/11/26 2 11 19 27 30 45 \r\n");
    // The mode is set by hand to 0640 so that the check after the update can tell whether the
    // rewritten file kept it.
    fs::permissions(dir / "LOTTO.TXT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Run({"import", "--update", Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 0) << err;
    EXPECT_EQ(ReadWholeFile(dir / "LOTTO.TXT"), kUk);
    EXPECT_EQ(fs::status(dir / "LOTTO.TXT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The source has three drawings and the file already holds that of 2/11/26, which leaves two
    // to add.
    EXPECT_NE(err.find("2 new"), std::string::npos) << err;
    // A single entry also means that the folder's lock leaves no file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1); // no temporary left
}

TEST_F(ImportCommandTest, DryRunWritesNothing) {
    // A dry run still reads and counts the whole source, so its report and exit code are those of
    // a real import, with the note that nothing was written.
    EXPECT_EQ(Run({"import", "--dry-run", Fixture("uk_newest_first.csv"), At("LOTTO.TXT")}), 0) << err;
    EXPECT_FALSE(fs::exists(dir / "LOTTO.TXT"));
    EXPECT_NE(err.find("3 of 3 drawings"), std::string::npos) << err;
    EXPECT_NE(err.find("nothing written"), std::string::npos) << err;
}

struct FailureCase {
    std::vector<std::string> args; // "@" stands for the target in the test's folder
    int code;
    std::string words;
};

TEST_F(ImportCommandTest, FailuresWriteNothingAndExitWithTheirCode) {
    // Exit code 1 is for a source or target that cannot be used as it stands, 2 for a command line
    // that has to change. A column name that the source lacks counts as the second kind. The words
    // are the part of the message that helps the user, often the option to add.
    const std::vector<FailureCase> cases = {
        {{"import", Fixture("ambiguous_dates.csv"), "@"}, 1, "--date-order"},
        {{"import", Fixture("packed_unclear.csv"), "@"}, 1, "--drop-last"},
        {{"import", Fixture("no-such-file.csv"), "@"}, 1, "cannot read"},
        {{"import", "--update", Fixture("bom.csv"), "@"}, 1, "to update"},
        {{"import", "--update", Fixture("bom.csv")}, 2, "--update needs"},
        {{"import", "--bogus", Fixture("bom.csv"), "@"}, 2, "--bogus"},
        {{"import", "--last", "0", Fixture("bom.csv"), "@"}, 2, "--last"},
        {{"import", "--date-order", "ymd", Fixture("bom.csv"), "@"}, 2, "ymd"},
        {{"import", "--update", "--force", Fixture("bom.csv"), "@"}, 2, "excludes"},
        {{"import", "--since", "02/03/2020", Fixture("bom.csv"), "@"}, 2, "YYYY-MM-DD"},
        {{"import", "--numbers", "Powerball", Fixture("bom.csv"), "@"}, 2, "no such column"},
        {{"import"}, 2, "SOURCE"},
    };
    for (const FailureCase& c : cases) {
        std::vector<std::string> args = c.args;
        for (auto& a : args)
            if (a == "@") a = At("LOTTO.TXT");
        EXPECT_EQ(Run(args), c.code) << args[1] << ": " << err;
        EXPECT_NE(err.find(c.words), std::string::npos) << args[1] << ": " << err;
        EXPECT_EQ(out, "");
        // This also keeps the cases apart: a target left by one of them would change the next,
        // such as the --update case that needs a missing file.
        EXPECT_FALSE(fs::exists(dir / "LOTTO.TXT")) << args[1];
    }
}

TEST_F(ImportCommandTest, DoubleDashEndsTheOptions) {
    fs::copy_file(Fixture("bom.csv"), dir / "-odd.csv");
    // What follows the double dash is still taken in order, first the source and then the target.
    EXPECT_EQ(Run({"import", "--", At("-odd.csv"), At("LOTTO.TXT")}), 0) << err;
    EXPECT_EQ(ReadWholeFile(dir / "LOTTO.TXT"), "11/15/25 1 5 8 25 42 47\r\n11/19/25 14 17 28 31 42 48\r\n");
}

TEST_F(ImportCommandTest, RefusedRowsAreNamedFirstFewThenCounted) {
    std::string csv = "Date,N1,N2,N3\n";
    for (int d = 1; d <= 9; ++d) csv += "2026-01-0" + std::to_string(d) + ",11,22,33\n";
    for (int k = 0; k < 14; ++k) csv += "2026-13-01,11,22,33\n";
    EXPECT_EQ(Run({"import", "-"}, csv), 0) << err;
    EXPECT_NE(err.find("quorvane import: line 11 left out: unreadable date \"2026-13-01\"\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("... and 4 rows left out"), std::string::npos) << err;
    EXPECT_EQ(err.find("line 21 left out"), std::string::npos) << err;
}

TEST_F(ImportCommandTest, TheProgramsOwnFlags) {
    // With no arguments the full-screen program is started, and its exit code becomes that of the
    // command.
    EXPECT_EQ(Run({}), 0);
    EXPECT_TRUE(fullScreenStarted);
    // Cleared so that the last check of this test speaks for the runs from here on: help, version
    // and usage errors must not start the full-screen program.
    fullScreenStarted = false;
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.find("import"), std::string::npos);
    EXPECT_NE(out.find("quorvane.cfg"), std::string::npos);
    EXPECT_NE(out.find("CTRL+P"), std::string::npos);
    EXPECT_EQ(Run({"-h"}), 0);
    EXPECT_NE(out.find("Usage: quorvane"), std::string::npos);
    EXPECT_EQ(Run({"-V"}), 0);
    EXPECT_EQ(out, "Quorvane version 2.0\n");
    EXPECT_EQ(Run({"import", "--help"}), 0);
    EXPECT_NE(out.find("--date-order"), std::string::npos);
    EXPECT_EQ(Run({"--help", "extra"}), 2);
    EXPECT_NE(err.find("extra"), std::string::npos);
    EXPECT_EQ(out, "");
    // The argument is a terminal sequence that sets the window title. The error quotes it, so its
    // control bytes must come out as visible text and not act on the user's terminal.
    EXPECT_EQ(Run({"\x1b]0;owned\x07"}), 2);
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    EXPECT_NE(err.find("\\x1b]0;owned\\x07"), std::string::npos) << err;
    EXPECT_FALSE(fullScreenStarted);
}

// A history longer than the rows kept in memory goes on in a scratch file in $TMPDIR; where none
// can be made the reading fails naming that folder, not the history.
TEST(ReadHistory, RowsBeyondMemoryGoToTheScratchFolderOrTheFailureNamesIt) {
    test::ScratchDir scratch;
    std::string csv = "Date,N1,N2,N3,N4,N5,N6\n";
    // 28 drawings at 4 rows a block make 7 blocks, and with 2 blocks resident 20 rows do not fit
    // in memory. The sixth number is 44 + day % 6, from 44 to 49; on day 28 it is 48, the value
    // checked after the rows are read back.
    for (int day = 1; day <= 28; ++day)
        csv += "2024-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",1,2,3,4,5," +
               std::to_string(44 + day % 6) + "\n";
    ImportOptions options;
    options.wholeHistory = true; // every drawing read, so the paged rows are all read back
    options.paging.rowsPerBlock = 4;
    options.paging.residentBlocks = 2;
    const char* before = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer that getenv gave. Afterwards
    // the pointer serves only to tell whether the variable was set at all.
    const std::string kept = before ? before : "";
    const std::string missing = (scratch.path() / "no such folder").string();
    struct Case {
        std::string folder;
        ImportStatus status;
    };
    for (const Case& c :
         {Case{scratch.path().string(), ImportStatus::Done}, Case{missing, ImportStatus::BadData}}) {
        SCOPED_TRACE(c.folder);
        ::setenv("TMPDIR", c.folder.c_str(), 1);
        std::istringstream in(csv);
        const ImportReport report = ReadHistory("-", in, options);
        EXPECT_EQ(report.status, c.status) << report.error;
        if (c.status == ImportStatus::Done) {
            ASSERT_EQ(report.drawings.size(), 28u);
            EXPECT_EQ(report.drawings.back().numbers.back(), 48);
        } else {
            EXPECT_NE(report.error.find("scratch file in " + missing + ": "), std::string::npos)
                << report.error;
            EXPECT_NE(report.error.find("TMPDIR"), std::string::npos) << report.error;
        }
    }
    // The environment belongs to the whole process, so later tests would inherit the missing
    // folder. A variable that was not set is removed again, since an empty one is not the same.
    if (before)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_TRUE(fs::is_empty(scratch.path())); // the scratch file had no name
}

TEST(EscapeForTerminal, KeepsTextAndShowsControls) {
    // Valid UTF-8 beyond ASCII is kept as it is; control bytes, line ends included, become \x and
    // two lower-case hex digits.
    EXPECT_EQ(EscapeForTerminal("Zürich 6/49"), "Zürich 6/49");
    EXPECT_EQ(EscapeForTerminal("a\x1b[2Jb\r\n"), "a\\x1b[2Jb\\x0d\\x0a");
    // The literal is in two parts because a hex escape takes all the hex digits that follow:
    // "\x9b31" would be read as one number.
    EXPECT_EQ(EscapeForTerminal("\xc2\x9b"
                                "31m"),
              "\\xc2\\x9b31m"); // the one-byte CSI of C1
    // The byte 0xff cannot occur in UTF-8, so it is shown as an escape.
    EXPECT_EQ(EscapeForTerminal("\xff"), "\\xff");
}

} // namespace
} // namespace qv
