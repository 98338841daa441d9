// The unlinked scratch file of the import's rows: blocks written and read back at their places,
// no name left in its folder either way it is made, and its failures as the platform's codes.
#include "platform/failure.h"
#include "platform/spill_file.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

namespace qv {
namespace {

std::vector<std::byte> Block(std::size_t size, int seed) {
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::byte>((i * 31 + static_cast<std::size_t>(seed)) % 251);
    return bytes;
}

bool FolderEmpty(const std::filesystem::path& folder) {
    return std::filesystem::directory_iterator(folder) == std::filesystem::directory_iterator();
}

TEST(SpillFile, ReadsBackEveryBlockAtItsOffsetAndLeavesNoName) {
    for (const bool unnamedFirst : {true, false}) {
        SCOPED_TRACE(unnamedFirst ? "unnamed" : "named, then unlinked");
        const test::ScratchDir folder;
        constexpr std::size_t kSize = 70000; // not a multiple of a page
        {
            SpillFile file(folder.path().string(), unnamedFirst);
            EXPECT_TRUE(FolderEmpty(folder.path()));
            for (const int k : {3, 0, 7, 1}) file.writeBlock(k, Block(kSize, k));
            file.writeBlock(1, Block(kSize, 11)); // written again
            for (const int k : {0, 3, 7}) {
                std::vector<std::byte> back(kSize);
                file.readBlock(k, back);
                EXPECT_EQ(back, Block(kSize, k)) << "block " << k;
            }
            std::vector<std::byte> again(kSize);
            file.readBlock(1, again);
            EXPECT_EQ(again, Block(kSize, 11));
            std::vector<std::byte> beyond(kSize);
            try {
                file.readBlock(8, beyond);
                ADD_FAILURE() << "a read beyond the end";
            } catch (const IoFailure& f) {
                EXPECT_EQ(f.code, failure::DiskRead);
            }
        }
        EXPECT_TRUE(FolderEmpty(folder.path()));
    }
}

TEST(SpillFile, AMissingFolderIsNotFound) {
    const test::ScratchDir folder;
    for (const bool unnamedFirst : {true, false}) {
        try {
            SpillFile file(folder.at("gone"), unnamedFirst);
            ADD_FAILURE() << "a spill in a missing folder";
        } catch (const IoFailure& f) {
            EXPECT_EQ(f.code, failure::FileNotFound);
        }
    }
}

// A file that may not grow is a full disk for it (EFBIG, with SIGXFSZ ignored as a limit of the
// shell would leave it).
TEST(SpillFile, AFileThatCannotGrowIsAFailedWrite) {
    const test::ScratchDir folder;
    SpillFile file(folder.path().string());
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = 0;
    try {
        file.writeBlock(0, Block(8192, 1));
    } catch (const IoFailure& f) {
        code = f.code;
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(code, failure::DiskWrite);
}

TEST(SpillFile, ItsFolderIsTmpdirOrTmp) {
    const char* was = std::getenv("TMPDIR");
    const std::string saved = was ? was : "";
    ::setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(ScratchFolder(), "/var/tmp");
    ::setenv("TMPDIR", "", 1);
    EXPECT_EQ(ScratchFolder(), "/tmp");
    if (was)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
} // namespace qv
