// The descriptor owner and the read loop every file, printer and pipe of the platform goes through.
#include "platform/failure.h"
#include "platform/fd.h"

#include "support/cases.h"
#include "support/devices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace qv {
namespace {

// Checks descriptor ownership and reading on real descriptors: /dev/null and files in a temporary
// folder, which the tests open by bare name and so need as the working directory. Ownership is
// watched from outside: a test copies the raw number out of its owner and IsOpen asks the kernel
// about it, where F_GETFD fails once the number is closed. The read tests compare what comes back
// with the text they wrote, and expect errors as an IoFailure carrying a code.
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// More than one piece of the read loop, with no two pieces alike.
std::string LongContent() {
    std::string text;
    // The numbers run on as "0\n1\n2\n", so a lost, repeated or swapped piece changes the text;
    // the loop ends at 204800 bytes or just past.
    for (int i = 0; text.size() < 200 * 1024; ++i) text += std::to_string(i) + '\n';
    return text;
}

TEST(UniqueFd, ClosesOnceWhenItGoesAndHandsOverOnMoveOrRelease) {
    int raw = -1;
    {
        UniqueFd fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        raw = fd.get();
        ASSERT_TRUE(fd.valid());
        UniqueFd moved(std::move(fd));
        EXPECT_FALSE(fd.valid());
        EXPECT_EQ(moved.get(), raw);
        EXPECT_TRUE(IsOpen(raw));
    }
    // Asked before the next open, which could be given the same number and make it look open.
    EXPECT_FALSE(IsOpen(raw));

    UniqueFd kept(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int released = kept.release();
    EXPECT_FALSE(kept.valid());
    EXPECT_TRUE(IsOpen(released));
    // After release() no object owns the number, so a new owner takes it, or it would stay open.
    UniqueFd again(released);
    EXPECT_TRUE(again.close());
    EXPECT_FALSE(again.valid());
    EXPECT_FALSE(IsOpen(released));
}

TEST(UniqueFd, MoveAssignmentClosesWhatItHeld) {
    UniqueFd first(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    UniqueFd second(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int old = first.get(), taken = second.get();
    first = std::move(second);
    EXPECT_FALSE(IsOpen(old));
    EXPECT_EQ(first.get(), taken);
    EXPECT_FALSE(second.valid());
}

TEST(ReadAllFrom, ReadsToTheEndWithinTheLimit) {
    const test::TempDir dir;
    const std::string content = LongContent();
    dir.write("long.txt", content);
    struct Case {
        const char* name;
        std::size_t limit;
        int failure; // 0: the whole content comes back
    };
    // The limit is inclusive: content.size() passes and one byte less fails. The cast of -1 gives
    // the largest size_t.
    const Case cases[] = {
        {"no limit", static_cast<std::size_t>(-1), 0},
        {"limit is the size", content.size(), 0},
        {"one byte short", content.size() - 1, failure::TooLarge},
        {"nothing allowed", 0, failure::TooLarge},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        // Opened anew for each case, because reading moves the offset to the end.
        const UniqueFd fd(::open("long.txt", O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(fd.valid());
        if (c.failure == 0) {
            EXPECT_EQ(ReadAllFrom(fd.get(), c.limit), content);
        } else {
            try {
                ReadAllFrom(fd.get(), c.limit);
                ADD_FAILURE() << "no failure";
            } catch (const IoFailure& f) {
                EXPECT_EQ(f.code, c.failure);
            }
        }
    });
}

TEST(ReadAllFrom, ReadsFromWhereTheDescriptorStands) {
    const test::TempDir dir;
    dir.write("short.txt", "skip|rest");
    const UniqueFd fd(::open("short.txt", O_RDONLY | O_CLOEXEC));
    // Offset 5 is just past "skip|". The second read starts at the end and gives an empty string,
    // not a failure.
    ASSERT_EQ(::lseek(fd.get(), 5, SEEK_SET), 5);
    EXPECT_EQ(ReadAllFrom(fd.get()), "rest");
    EXPECT_EQ(ReadAllFrom(fd.get()), "");
}

TEST(ReadChunksFrom, StopsWhenTheReaderHasEnoughAndFailsWithTheCodeOfTheError) {
    const test::TempDir dir;
    const std::string content = LongContent();
    dir.write("long.txt", content);
    const UniqueFd fd(::open("long.txt", O_RDONLY | O_CLOEXEC));
    int pieces = 0;
    std::string first;
    ReadChunksFrom(fd.get(), [&](std::string_view piece) {
        ++pieces;
        first = piece;
        // Returning false ends the loop, so one piece arrives although more of the file is left.
        return false;
    });
    EXPECT_EQ(pieces, 1);
    EXPECT_LT(first.size(), content.size());
    EXPECT_EQ(content.substr(0, first.size()), first);

    const UniqueFd writeOnly(::open("long.txt", O_WRONLY | O_CLOEXEC));
    try {
        ReadChunksFrom(writeOnly.get(), [](std::string_view) { return true; });
        ADD_FAILURE() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.code, FailureCodeFromErrno(EBADF, false));
    }
}

} // namespace
} // namespace qv
