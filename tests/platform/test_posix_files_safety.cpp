// The files under attack and under faults: size limits, planted links, symlinked and hard-linked
// files, read-only files (root's and another user's), FIFOs and folders, and the folder lock.
#include "platform/failure.h"
#include "platform/folder_lock.h"
#include "platform/path_files.h"
#include "platform/posix_files.h"
#include "platform/temp_files.h"

#include "support/devices.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv {
namespace {

namespace fs = std::filesystem;

// The failure code `op` throws, 0 when it throws none.
int FailureOf(const std::function<void()>& op) {
    try {
        op();
    } catch (const IoFailure& f) {
        // Exceptions of other types pass through; inside InChild they end up as exit status 255.
        return f.code;
    }
    return 0;
}

// Runs `body` in a forked child and returns its exit status; a child that hangs is killed after
// a few seconds and counts as -1, as does one ended by a signal.
int InChild(const std::function<int()>& body) {
    // The child works on a copy of the test's memory, so limits, user ids and signal settings
    // changed by body end with it. Files on disk are shared, and the exit status is all that body
    // reports back.
    const pid_t pid = ::fork();
    // The child must not return from this block, or it would run the remaining tests a second
    // time. Hence the catch of everything and _exit, which also skips exit handlers and the
    // flushing of copied output buffers.
    if (pid == 0) {
        ::alarm(10);
        // Stays 255 when body throws. The bodies return 250 to 254 for troubles of their own.
        int code = 255;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    // An exit status holds 8 bits, so a code from body comes through unchanged from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The names in the folder that start with a dot: any temporary file left behind shows here.
std::vector<std::string> HiddenNames(const fs::path& folder) {
    std::vector<std::string> names;
    // The iterator leaves out "." and "..", so an empty result really means no hidden name.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    return names;
}

// symlink_status looks at the name itself; status would follow the link and report its target.
bool IsSymlink(const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)); }

// With found false the ids stay 0, which is root's. Tests running as root therefore check found
// and skip before they use them.
struct Nobody {
    uid_t uid = 0;
    gid_t gid = 0;
    bool found = false;
};

Nobody FindNobody() {
    Nobody n;
    if (const passwd* pw = ::getpwnam("nobody")) {
        n.uid = pw->pw_uid;
        n.gid = pw->pw_gid;
        n.found = true;
    }
    return n;
}

// In a forked child: become the user nobody (when running as root) before `body`.
int AsNobody(const std::function<int()>& body) {
    return InChild([&] {
        // Changing ids takes root's rights; started as an ordinary user, body runs as that user.
        if (::geteuid() == 0) {
            const Nobody n = FindNobody();
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. Status 254 tells a failed switch from a result of body.
            if (::setgroups(0, nullptr) != 0 || ::setgid(n.gid) != 0 || ::setuid(n.uid) != 0) return 254;
        }
        return body();
    });
}

struct SafetyTest : ::testing::Test {
    test::TempDir dir;
    PosixFiles files;
    const std::string old = "1/1/93 1 2 3 \r\n1/8/93 4 5 6 \r\n";
    const std::string line = "1/15/93 7 8 9 \r\n";
};

// ---- a failed append or rewrite leaves the file whole ----

struct LimitCase {
    const char* name;
    // Gives the file a second name. Putting a new file in place of work.txt would then leave the
    // other name with the former content.
    bool hardLinked;
    bool rewrite; // writeAll instead of append
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// SafetyTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SizeLimit : public SafetyTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SizeLimit, AChangeOverTheFileSizeLimitLeavesTheFileAsItWas) {
    const LimitCase& c = GetParam();
    dir.write("work.txt", old);
    if (c.hardLinked) fs::create_hard_link(dir.path() / "work.txt", dir.path() / "other.txt");
    const int code = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is 30 + 5 = 35 bytes and both changes need 30 + 16 = 46, so a write can get
        // partly through before it fails. With SIGXFSZ ignored the failure arrives as an error of
        // the write and does not kill the child.
        const rlimit limit{old.size() + 5, old.size() + 5};
        // Set in the child alone, so the append after it, made by the parent, is free of the
        // limit.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 253;
        return FailureOf([&] {
            if (c.rewrite)
                files.writeAll("work.txt", old + line);
            else
                files.append("work.txt", line);
        });
    });
    EXPECT_EQ(code, failure::DiskWrite);
    EXPECT_EQ(dir.read("work.txt"), old);
    if (c.hardLinked) {
        EXPECT_EQ(dir.read("other.txt"), old);
    }
    // A failed change must also clear away any temporary file it had begun.
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
    // Without the limit the same change goes through whole.
    files.append("work.txt", line);
    EXPECT_EQ(dir.read("work.txt"), old + line);
}

// The last argument turns the case name into part of the test name, which is why the names hold
// letters only.
INSTANTIATE_TEST_SUITE_P(Files, SizeLimit,
                         ::testing::Values(LimitCase{"Append", false, false},
                                           LimitCase{"Rewrite", false, true},
                                           LimitCase{"AppendHardLinked", true, false},
                                           LimitCase{"RewriteHardLinked", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafetyTest, AppendAddsToTheEndAndCreatesAMissingFile) {
    // Appending nothing still creates the file.
    files.append("new.txt", "");
    EXPECT_TRUE(files.exists("new.txt"));
    EXPECT_EQ(dir.read("new.txt"), "");
    files.append("new.txt", old);
    files.append("new.txt", line);
    EXPECT_EQ(dir.read("new.txt"), old + line);
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// ---- temporary files cannot be hijacked ----

TEST_F(SafetyTest, APlantedLinkAtTheOldPredictableNameIsNotFollowed) {
    dir.write("victim.txt", "precious");
    fs::permissions(dir.path() / "victim.txt", fs::perms(0600));
    // Uses this process's own pid, which fits because both changes below run here and not in a
    // child.
    const std::string planted = ".work.txt.tmp" + std::to_string(::getpid());
    fs::create_symlink(dir.path() / "victim.txt", dir.path() / planted);
    dir.write("work.txt", old);
    files.writeAll("work.txt", old + line);
    files.append("work.txt", line);
    EXPECT_EQ(dir.read("victim.txt"), "precious");
    EXPECT_EQ(fs::status(dir.path() / "victim.txt").permissions(), fs::perms(0600));
    // Had the planted link been taken as the temporary file and renamed into place, work.txt would
    // now be a link.
    EXPECT_FALSE(IsSymlink(dir.path() / "work.txt"));
    // writeAll left old + line, and append added line once more.
    EXPECT_EQ(dir.read("work.txt"), old + line + line);
    EXPECT_TRUE(IsSymlink(dir.path() / planted));
}

TEST_F(SafetyTest, ATemporaryNameTakenByALinkIsSkippedNotFollowed) {
    dir.write("victim.txt", "precious");
    fs::create_symlink(dir.path() / "victim.txt", dir.path() / ".work.txt.qvtmp-AAAAAAAA");
    // This link dangles: an open that followed it would create absent.txt, which is checked below.
    fs::create_symlink(dir.path() / "absent.txt", dir.path() / ".work.txt.qvtmp-BBBBBBBB");
    const std::vector<std::string> suffixes{"AAAAAAAA", "BBBBBBBB", "CCCCCCCC"};
    std::size_t next = 0;
    std::string path;
    // The suffixes come from a fixed list so that the first two names are known to be taken. The
    // third is free, and path receives the full name: folder, dot, file name, ".qvtmp-" and
    // suffix.
    const int fd = CreateTempFile(".", "work.txt", 0600, path, [&] { return suffixes[next++]; });
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(path, "./.work.txt.qvtmp-CCCCCCCC");
    EXPECT_EQ(dir.read("victim.txt"), "precious");
    EXPECT_FALSE(fs::exists(dir.path() / "absent.txt"));
    EXPECT_FALSE(IsSymlink(dir.path() / ".work.txt.qvtmp-CCCCCCCC"));
}

TEST(TempSuffix, IsEightLettersOrDigitsAndNotTheSameTwice) {
    const std::string a = RandomTempSuffix(), b = RandomTempSuffix();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 8u);
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    for (char c : a) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << a;
}

// ---- leftovers of interrupted saves ----

TEST_F(SafetyTest, OnlyTheProgramsOwnLeftoversAreRemoved) {
    dir.write("victim.txt", "precious");
    // The one file here that should go: a regular file with a single link whose name has the
    // leading dot, the mark and eight letters or digits.
    dir.write(".work.txt.qvtmp-Ab3dEf9h", "half a save");
    fs::create_symlink(dir.path() / "victim.txt", dir.path() / ".work.txt.qvtmp-Zz9yXx8w");
    // Each name misses the pattern by one thing: another mark, no leading dot, a suffix of five
    // characters, and a '!' as the eighth character.
    const std::vector<std::string> kept{".work.txt.tmp1234", "work.txt.qvtmp-Ab3dEf9h",
                                        ".work.txt.qvtmp-short", ".work.txt.qvtmp-Ab3dEf9!"};
    for (const std::string& name : kept) dir.write(name, "not ours");
    dir.write("keep.txt", "linked");
    // From here on the names fit but the objects do not: a file with a second hard link, a folder
    // and a FIFO.
    fs::create_hard_link(dir.path() / "keep.txt", dir.path() / ".d.qvtmp-Q1w2E3r4");
    fs::create_directory(dir.path() / ".c.qvtmp-Q1w2E3r4");
    ::mkfifo((dir.path() / ".f.qvtmp-Q1w2E3r4").c_str(), 0600);
    // A save in progress holds its temporary file.
    std::string inProgress;
    // The descriptor stays open on purpose: while it is open the file counts as in use, and
    // closing it further down is what makes the file a leftover.
    const int saving = CreateTempFile(".", "b", 0600, inProgress, RandomTempSuffix);
    ASSERT_GE(saving, 0);

    EXPECT_EQ(RemoveInterruptedSaves("."), 1);
    EXPECT_FALSE(fs::exists(dir.path() / ".work.txt.qvtmp-Ab3dEf9h"));
    EXPECT_TRUE(IsSymlink(dir.path() / ".work.txt.qvtmp-Zz9yXx8w"));
    EXPECT_EQ(dir.read("victim.txt"), "precious");
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    EXPECT_TRUE(fs::exists(dir.path() / ".d.qvtmp-Q1w2E3r4"));
    EXPECT_TRUE(fs::is_directory(dir.path() / ".c.qvtmp-Q1w2E3r4"));
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path() / ".f.qvtmp-Q1w2E3r4")));
    EXPECT_TRUE(fs::exists(inProgress));

    // Once the save is gone (killed), what it left goes at the next start.
    ::close(saving);
    // ClaimFolder takes the folder's lock and then clears leftovers, so no separate call of
    // RemoveInterruptedSaves is needed here.
    FolderLock next = ClaimFolder(".");
    EXPECT_EQ(next.state(), FolderLock::State::Held);
    EXPECT_FALSE(fs::exists(inProgress));
}

TEST_F(SafetyTest, AnotherUsersLeftoverStays) {
    const Nobody n = FindNobody();
    if (::geteuid() != 0 || !n.found) GTEST_SKIP() << "needs root to give a file to another user";
    dir.write(".a.qvtmp-Q1w2E3r4", "theirs");
    ASSERT_EQ(::chown((dir.path() / ".a.qvtmp-Q1w2E3r4").c_str(), n.uid, n.gid), 0);
    // Root could delete this file, so it is the foreign owner that keeps it, not a refused
    // permission.
    EXPECT_EQ(RemoveInterruptedSaves("."), 0);
    EXPECT_TRUE(fs::exists(dir.path() / ".a.qvtmp-Q1w2E3r4"));
}

TEST_F(SafetyTest, NothingIsRemovedWhileAnotherInstanceHoldsTheFolder) {
    dir.write(".work.txt.qvtmp-Ab3dEf9h", "half a save");
    // Kept in a named variable so that the lock lasts to the end of the test. ClaimFolder must see
    // it although both run in one process.
    const FolderLock first(".");
    ASSERT_EQ(first.state(), FolderLock::State::Held);
    const FolderLock second = ClaimFolder(".");
    EXPECT_EQ(second.state(), FolderLock::State::HeldElsewhere);
    EXPECT_TRUE(fs::exists(dir.path() / ".work.txt.qvtmp-Ab3dEf9h"));
}

// ---- symlinks and hard links ----

TEST_F(SafetyTest, AChangeThroughASymlinkChangesTheRealFileAndKeepsTheLink) {
    fs::create_directory(dir.path() / "data");
    dir.write("data/real.txt", old);
    fs::create_symlink("data/real.txt", dir.path() / "work.txt");
    // Makes a chain of two links: chain.txt to work.txt to data/real.txt. Relative targets are
    // resolved from the folder the link lies in.
    fs::create_symlink("work.txt", dir.path() / "chain.txt");
    files.append("work.txt", line);
    EXPECT_EQ(dir.read("data/real.txt"), old + line);
    files.writeAll("chain.txt", line);
    EXPECT_EQ(dir.read("data/real.txt"), line);
    EXPECT_TRUE(IsSymlink(dir.path() / "work.txt"));
    EXPECT_TRUE(IsSymlink(dir.path() / "chain.txt"));
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
    // Both folders are searched, the link's and the real file's, as a temporary file could have
    // been left in either.
    EXPECT_TRUE(HiddenNames(dir.path() / "data").empty());
}

TEST_F(SafetyTest, ADanglingSymlinkMakesTheFileItNames) {
    // The target does not exist yet, so the write has to create made.txt and not put a file where
    // the link is.
    fs::create_symlink("made.txt", dir.path() / "quorvane.cfg");
    files.writeAll("quorvane.cfg", "settings");
    EXPECT_TRUE(IsSymlink(dir.path() / "quorvane.cfg"));
    EXPECT_EQ(dir.read("made.txt"), "settings");
}

TEST_F(SafetyTest, RemovingASymlinkedNameRemovesTheNameOnly) {
    dir.write("real.txt", old);
    fs::create_symlink("real.txt", dir.path() / "work.txt");
    files.remove("work.txt");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "work.txt")));
    EXPECT_EQ(dir.read("real.txt"), old);
}

TEST_F(SafetyTest, EveryHardLinkSeesTheChange) {
    dir.write("work.txt", old);
    fs::create_hard_link(dir.path() / "work.txt", dir.path() / "other.txt");
    files.append("work.txt", line);
    EXPECT_EQ(dir.read("other.txt"), old + line);
    // Written through the second name and read through the first, so the change has to reach the
    // file both share. A link count of 2 then shows that neither name was split off.
    files.writeAll("other.txt", line);
    EXPECT_EQ(dir.read("work.txt"), line);
    EXPECT_EQ(fs::hard_link_count(dir.path() / "work.txt"), 2u);
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// The import's writer for a path anywhere makes its change as the program's own files do.
TEST_F(SafetyTest, AFileNamedByAPathChangesAsTheProgramsOwnFiles) {
    fs::create_directory(dir.path() / "data");
    dir.write("data/real.txt", old);
    fs::create_symlink(dir.path() / "data/real.txt", dir.path() / "link.txt");
    fs::create_hard_link(dir.path() / "data/real.txt", dir.path() / "data/other.txt");
    WritePathAtomically((dir.path() / "link.txt").string(), line);
    EXPECT_TRUE(IsSymlink(dir.path() / "link.txt"));
    EXPECT_EQ(dir.read("data/other.txt"), line) << "every hard link sees the change";
    EXPECT_EQ(fs::hard_link_count(dir.path() / "data/real.txt"), 2u);

    WritePathAtomically((dir.path() / "data/new.txt").string(), old);
    EXPECT_EQ(dir.read("data/new.txt"), old);
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
    EXPECT_TRUE(HiddenNames(dir.path() / "data").empty());
    // The path names the folder itself, which is refused and not replaced.
    EXPECT_EQ(FailureOf([&] { WritePathAtomically((dir.path() / "data").string(), old); }),
              failure::AccessDenied)
        << "a folder is no file";
}

TEST_F(SafetyTest, OwnerGroupAndModeAreKept) {
    const Nobody n = FindNobody();
    if (::geteuid() != 0 || !n.found) GTEST_SKIP() << "needs root to give a file to another user";
    dir.write("work.txt", old);
    const std::string path = (dir.path() / "work.txt").string();
    ASSERT_EQ(::chown(path.c_str(), n.uid, n.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    files.append("work.txt", line);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, n.uid);
    EXPECT_EQ(st.st_gid, n.gid);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.read("work.txt"), old + line);
}

// ---- write protection ----

struct ChangeCase {
    const char* name;
    // Takes the Files to work on, so a test can pass the fixture's object or one made in a child.
    // WritePathAtomically is a free function and ignores it.
    std::function<void(Files&)> change;
};

// Every change targets work.txt in the working directory, so a test prepares that name before it
// runs the list.
const std::vector<ChangeCase>& Changes() {
    static const std::vector<ChangeCase> changes{
        {"writeAll", [](Files& f) { f.writeAll("work.txt", "new"); }},
        {"append", [](Files& f) { f.append("work.txt", "1/15/93 7 8 9 \r\n"); }},
        {"remove", [](Files& f) { f.remove("work.txt"); }},
        {"WritePathAtomically", [](Files&) { WritePathAtomically("work.txt", "new"); }},
    };
    return changes;
}

TEST_F(SafetyTest, AReadOnlyFileIsWriteProtectedForRootToo) {
    dir.write("work.txt", old);
    fs::permissions(dir.path() / "work.txt", fs::perms(0444));
    // The kernel lets root write despite mode 0444, so the refusal has to come from looking at the
    // mode. One file serves the whole loop because each change must leave it as it was.
    for (const ChangeCase& c : Changes()) {
        EXPECT_EQ(FailureOf([&] { c.change(files); }), failure::WriteProtected) << c.name;
        EXPECT_EQ(dir.read("work.txt"), old) << c.name;
    }
    EXPECT_EQ(fs::status(dir.path() / "work.txt").permissions(), fs::perms(0444));
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// As another user, in a folder that user owns: a file the user may not write is write-protected
// whoever owns it; one the user may write but does not own is changed and keeps its owner.
TEST_F(SafetyTest, AsAnotherUserEveryChangeOfAFileWithoutWritePermissionIsWriteProtected) {
    const bool root = ::geteuid() == 0;
    const Nobody n = FindNobody();
    if (root && !n.found) GTEST_SKIP() << "no user nobody";
    dir.write("work.txt", old);
    dir.write("roots.txt", old);
    dir.write("shared.txt", old);
    fs::permissions(dir.path() / "work.txt", fs::perms(0444));
    fs::permissions(dir.path() / "roots.txt", fs::perms(0644));
    fs::permissions(dir.path() / "shared.txt", fs::perms(0666));
    if (root) {
        // Owning the folder, nobody may create, rename and delete names in it. A refusal below
        // therefore comes from the file's own permissions, even for remove.
        ASSERT_EQ(::chown(dir.path().c_str(), n.uid, n.gid), 0);
        ASSERT_EQ(::chown((dir.path() / "work.txt").c_str(), n.uid, n.gid), 0);
    }
    for (const ChangeCase& c : Changes()) {
        const int code = AsNobody([&] {
            PosixFiles mine;
            const int own = FailureOf([&] { c.change(mine); });
            // Without root, roots.txt belongs to the user running the test, who may write it, so
            // only work.txt can be checked.
            if (!root) return own;
            // roots.txt: root's, and not writable for the others.
            const int others = FailureOf([&] {
                // remove is tried as itself; for the other changes an append stands in on
                // roots.txt.
                if (std::string(c.name) == "remove")
                    mine.remove("roots.txt");
                else
                    mine.append("roots.txt", "x");
            });
            // Both files must fail with the same code; 250 reports that they differ, since an
            // expectation failing in the child would not reach the parent.
            return own == others ? own : 250;
        });
        EXPECT_EQ(code, failure::WriteProtected) << c.name;
    }
    EXPECT_EQ(dir.read("work.txt"), old);
    EXPECT_EQ(dir.read("roots.txt"), old);
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
    // The rest needs a file owned by root and changed by nobody, which an ordinary user cannot set
    // up.
    if (!root) return;

    EXPECT_EQ(AsNobody([&] { return FailureOf([&] { PosixFiles().append("shared.txt", line); }); }), 0);
    EXPECT_EQ(dir.read("shared.txt"), old + line);
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "shared.txt").c_str(), &st), 0);
    // Replacing shared.txt with a file made by nobody would have changed its owner, so the append
    // must keep root's file in place.
    EXPECT_EQ(st.st_uid, 0u) << "the file stays its owner's";
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// ---- only regular files ----

TEST_F(SafetyTest, AFifoIsNoFileAndReadingItDoesNotWait) {
    ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
    EXPECT_FALSE(files.exists("pipe.txt"));
    // Opening a FIFO for reading can block until a writer comes. In a child such a hang ends by
    // the alarm and shows as -1.
    const int code = InChild([] {
        PosixFiles f;
        FileStamp stamp;
        const int all = FailureOf([&] { f.readAll("pipe.txt"); });
        const int stamped = FailureOf([&] { f.readStamped("pipe.txt", stamp); });
        const FileStamp now = f.stamp("pipe.txt");
        // A FIFO has a stamp that says present but not readable, which differs from a missing
        // file.
        if (!now.present || now.readable) return 251;
        // readAll and readStamped must refuse with the same code; 250 means they did not.
        return all == stamped ? all : 250;
    });
    EXPECT_EQ(code, failure::AccessDenied);
    EXPECT_EQ(FailureOf([&] { files.writeAll("pipe.txt", "x"); }), failure::AccessDenied);
    EXPECT_EQ(FailureOf([&] { files.remove("pipe.txt"); }), failure::AccessDenied);
    EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe.txt"));
}

TEST_F(SafetyTest, AFolderIsNoFile) {
    fs::create_directory(dir.path() / "work.txt");
    // "." and ".." exist as names too, but like work.txt here they are folders, so exists() says
    // no.
    for (const char* name : {"work.txt", "..", "."}) EXPECT_FALSE(files.exists(name)) << name;
    EXPECT_EQ(FailureOf([&] { files.readAll("work.txt"); }), failure::AccessDenied);
    for (const ChangeCase& c : Changes())
        EXPECT_EQ(FailureOf([&] { c.change(files); }), failure::AccessDenied) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.path() / "work.txt"));
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// ---- telling whether a file changed since it was read ----

TEST_F(SafetyTest, AStampTellsAnyChangeSinceTheRead) {
    dir.write("work.txt", old);
    FileStamp loaded;
    EXPECT_EQ(files.readStamped("work.txt", loaded), old);
    EXPECT_TRUE(loaded.present && loaded.readable);
    EXPECT_TRUE(files.unchanged("work.txt", loaded));

    const std::string path = (dir.path() / "work.txt").string();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Keeps the access and modification times to the nanosecond, so they can be put back exactly.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    // The same size and the same time, another content: an editor that kept the time.
    std::string edited = old;
    // Turns "1/1/93" into "2/1/93", which keeps the length. With the time put back as well, only
    // the content can give the edit away.
    edited[0] = '2';
    dir.write("work.txt", edited);
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_FALSE(files.unchanged("work.txt", loaded));

    // The same content, another time.
    dir.write("work.txt", old);
    // Five seconds later with the content restored: the time alone counts as a change.
    const timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 5, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_FALSE(files.unchanged("work.txt", loaded));
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    // Content and modification time are back, so the stamp matches again, although the file's
    // status-change time has moved on meanwhile.
    EXPECT_TRUE(files.unchanged("work.txt", loaded));

    // A line added by another program, and the file gone.
    PosixFiles().append("work.txt", line);
    EXPECT_FALSE(files.unchanged("work.txt", loaded));
    fs::remove(dir.path() / "work.txt");
    EXPECT_FALSE(files.unchanged("work.txt", loaded));
    EXPECT_FALSE(files.stamp("work.txt").present);
}

TEST_F(SafetyTest, AFileMadeUnreadableHasAStampThatDiffers) {
    const Nobody n = FindNobody();
    if (::geteuid() == 0) {
        if (!n.found) GTEST_SKIP() << "no user nobody";
        // The child creates work.txt as nobody and needs a folder it may write to.
        ASSERT_EQ(::chown(dir.path().c_str(), n.uid, n.gid), 0);
    }
    // Root reads every file, so this runs as another user.
    const int code = AsNobody([&] {
        PosixFiles mine;
        mine.writeAll("work.txt", old);
        FileStamp loaded;
        mine.readStamped("work.txt", loaded);
        // The child made the file and so owns it, which is what allows it to change the mode.
        if (::chmod("work.txt", 0) != 0) return 252;
        const FileStamp now = mine.stamp("work.txt");
        // The file must still count as present, and its stamp must differ from the loaded one, so
        // that lost access is not mistaken for no change.
        return now.present && !now.readable && now != loaded ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

// ---- one instance per folder ----

TEST_F(SafetyTest, ASecondLockOnTheFolderFailsWhileTheFirstIsHeld) {
    {
        const FolderLock first(".");
        ASSERT_EQ(first.state(), FolderLock::State::Held);
        EXPECT_EQ(FolderLock(".").state(), FolderLock::State::HeldElsewhere);
        // The full path names the same folder as ".", so the lock goes with the folder and not
        // with the spelling of its path.
        EXPECT_EQ(FolderLock(dir.path().string()).state(), FolderLock::State::HeldElsewhere);
    }
    // The block above has ended and destroyed first, which releases the lock.
    EXPECT_EQ(FolderLock(".").state(), FolderLock::State::Held);
    EXPECT_TRUE(HiddenNames(dir.path()).empty()) << "the lock leaves no file";
}

TEST_F(SafetyTest, AKilledHolderLeavesTheFolderUnlocked) {
    // The pipe tells the parent when the child has tried for the lock; without it the parent could
    // look too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const FolderLock lock(".");
        const char held = lock.state() == FolderLock::State::Held ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        // The child holds the lock until it is killed. SIGKILL runs no destructors, so the release
        // has to come from the kernel closing the child's descriptors.
        for (;;) ::pause();
    }
    ASSERT_GT(child, 0);
    ::close(ready[1]);
    char held = 0;
    // Waits for the child's byte. The parent has closed its own write end, so if the child dies
    // early the read returns 0 and does not block.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(FolderLock(".").state(), FolderLock::State::HeldElsewhere);
    ::kill(child, SIGKILL);
    // Waiting for the child before the last check makes sure that the process has ended and its
    // lock is gone.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(FolderLock(".").state(), FolderLock::State::Held);
}

} // namespace
} // namespace qv
