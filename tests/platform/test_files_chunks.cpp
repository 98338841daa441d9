// Reading a file in pieces: the pieces in order and bounded, stopping when the reader asks, and
// the failures of a whole-file read.
#include "platform/failure.h"
#include "platform/posix_files.h"

#include "support/cases.h"
#include "support/devices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace qv {
namespace {

// Reads files through readChunks and checks the pieces against the content written through dir,
// then compares its failures with those of readAll. Read gathers the pieces in the fixture's
// shared vector, where they stay until a test clears them, and Joined puts them back together. A
// test writes its file first and then asks for it by bare name.
struct ChunkedReadTest : ::testing::Test {
    test::TempDir dir;
    test::FaultyFiles files;
    std::vector<std::string> pieces;

    void Read(const std::string& name, std::size_t keepGoingFor = SIZE_MAX) {
        // The count covers pieces gathered earlier too, so the vector must start empty. With
        // keepGoingFor 2, the first piece gives 1 < 2 and reading goes on; the second gives 2 < 2
        // and it stops.
        files.readChunks(name, [&](std::string_view piece) {
            pieces.emplace_back(piece);
            return pieces.size() < keepGoingFor;
        });
    }
    static std::string Joined(const std::vector<std::string>& parts) {
        std::string all;
        for (const auto& p : parts) all += p;
        return all;
    }
};

// 200000 bytes whose every 7-byte stretch differs from its neighbours, so a piece out of place or
// read twice shows.
std::string LargeContent() {
    std::string s;
    // Each number adds seven digits: 28572 of them, 1000000 to 1028571, make 200004 bytes, and the
    // resize cuts the last four.
    for (int i = 0; s.size() < 200000; ++i) s += std::to_string(1000000 + i);
    s.resize(200000);
    return s;
}

TEST_F(ChunkedReadTest, PiecesComeInOrderAndAreBounded) {
    const std::string content = LargeContent();
    dir.write("big.lot", content);
    Read("big.lot");
    EXPECT_EQ(Joined(pieces), content);
    // Three full pieces hold only 196608 bytes, so a fourth is needed.
    EXPECT_GE(pieces.size(), 4u) << "200000 bytes in pieces of at most 64 KiB";
    for (const auto& p : pieces) {
        EXPECT_FALSE(p.empty());
        EXPECT_LE(p.size(), 65536u);
    }
}

TEST_F(ChunkedReadTest, AnEmptyFileGivesNoPiece) {
    dir.write("empty.lot", "");
    Read("empty.lot");
    EXPECT_TRUE(pieces.empty());
}

TEST_F(ChunkedReadTest, ReadingStopsWhenTheReaderSaysSo) {
    const std::string content = LargeContent();
    dir.write("big.lot", content);
    Read("big.lot", 2);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Joined(pieces), content.substr(0, pieces[0].size() + pieces[1].size()));
}

TEST_F(ChunkedReadTest, TheNameIsFoundLikeForAWholeRead) {
    dir.write("Predict.LOT", "abc");
    Read("predict.lot");
    EXPECT_EQ(Joined(pieces), "abc");
}

// The failure code `read` throws, 0 when it throws none.
template <typename Read> int FailureOf(Read read) {
    try {
        read();
    } catch (const IoFailure& f) {
        return f.code;
    }
    return 0;
}

TEST_F(ChunkedReadTest, FailuresAreThoseOfAWholeRead) {
    dir.write("there.lot", "abc");
    struct Case {
        const char* name;
        int failReadsWith, expected;
    };
    const Case cases[] = {
        {"missing.lot", 0, failure::FileNotFound},
        {"", 0, failure::FileNotFound},
        {"there.lot", failure::DiskRead, failure::DiskRead},
    };
    test::ForEachCase(cases, [&](const auto& c) {
        // Set for each case, 0 meaning no injected fault, because all cases share one fixture.
        files.failReadsWith = c.failReadsWith;
        pieces.clear();
        EXPECT_EQ(FailureOf([&] { Read(c.name); }), c.expected) << c.name;
        EXPECT_TRUE(pieces.empty()) << c.name;
        EXPECT_EQ(FailureOf([&] { files.readAll(c.name); }), c.expected) << c.name;
    });
}

std::size_t OpenDescriptors() {
    std::size_t n = 0;
    // The iterator's own descriptor is counted as well, but in both calls alike, so equal counts
    // still mean that nothing stayed open.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST_F(ChunkedReadTest, AReaderThatThrowsLeavesTheFileClosed) {
    dir.write("big.lot", LargeContent());
    const std::size_t before = OpenDescriptors();
    EXPECT_THROW(
        files.readChunks("big.lot", [](std::string_view) -> bool { throw std::runtime_error("stop"); }),
        std::runtime_error);
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
} // namespace qv
