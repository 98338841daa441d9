// Printouts appended to a file, for machines without a printer.
#include "platform/failure.h"
#include "platform/file_printer.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::ReadWholeFile;

// The failure code printJob raised, 0 if none.
int FailureOf(const std::string& path, std::string_view job) {
    try {
        FilePrinter(path).printJob(job);
    } catch (const IoFailure& f) {
        return f.code;
    }
    return 0;
}

// A job with every byte a printout can hold: CR LF line ends, the frame's blank lines, bytes above
// 127, a NUL and an end-of-file mark.
const std::string kJob = std::string("Quorvane version 2.0\r\n\r\nTITLE\r\n\r\n\xb3 \xc4\xc4 \x1a", 33) +
                         std::string(1, '\0') + "end\r\n\r\n";

TEST(FilePrinter, CreatesTheFileAndAppendsEachJobByteForByte) {
    test::TempDir dir;
    const fs::path file = dir.path() / "printed.txt";
    FilePrinter printer(file.string());
    printer.printJob(kJob);
    EXPECT_EQ(ReadWholeFile(file), kJob);
    printer.printJob("second\r\n");
    FilePrinter(file.string()).printJob("third\r\n");
    EXPECT_EQ(ReadWholeFile(file), kJob + "second\r\nthird\r\n");
}

TEST(FilePrinter, KeepsWhatTheFileHeldBefore) {
    test::TempDir dir;
    const fs::path file = dir.path() / "log";
    test::WriteWholeFile(file, "earlier printouts\n");
    FilePrinter(file.string()).printJob(kJob);
    EXPECT_EQ(ReadWholeFile(file), "earlier printouts\n" + kJob);
}

TEST(FilePrinter, AFileItCannotWriteIsAPrinterFault) {
    test::TempDir dir;
    const fs::path readOnly = dir.path() / "read-only";
    test::WriteWholeFile(readOnly, "kept");
    fs::permissions(readOnly, fs::perms::owner_read);
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string cases[] = {
        (dir.path() / "no-such-folder" / "printed").string(), // its folder is missing
        dir.path().string(),                                  // a folder
        fifo.string(),                                        // a pipe nobody reads: no hanging
    };
    for (const std::string& path : cases) EXPECT_EQ(FailureOf(path, kJob), failure::DeviceWriteFault) << path;
    if (::geteuid() != 0) {
        EXPECT_EQ(FailureOf(readOnly.string(), kJob), failure::DeviceWriteFault);
        EXPECT_EQ(ReadWholeFile(readOnly), "kept");
    }
    EXPECT_EQ(FailureOf("/dev/full", kJob), failure::DeviceWriteFault);
}

} // namespace
} // namespace qv
