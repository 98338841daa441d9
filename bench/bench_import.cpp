// The import reader on 1,000,000 generated rows of a 6-of-49 history: prints the time and the
// peak memory of the read, and, when python3 is on the machine, those of a streaming Python csv
// read of the same file run as a process beside it; then the larger histories of 4,000,000 and
// 8,000,000 rows (about 111 and 222 MB), each read in a process of its own so that its peak is
// its own, with the rows beyond the reader's budget in an unlinked temporary file as the
// commands keep them. The generated file is removed however the run ends. A measurement, not a
// test.
//
// Arguments (optional): the number of rows, then "whole" to keep every drawing of the current
// game as the back-test does; with arguments, that one case alone.
#include "platform/failure.h"
#include "platform/fd.h"
#include "platform/spill_file.h"
#include "results/history_import.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Rows oldest first, one a day, the numbers spread over the range.
void WriteRows(const std::string& path, long rows) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) std::exit(1);
    std::fputs("Date,N1,N2,N3,N4,N5,N6\n", f);
    for (long i = 0; i < rows; ++i) {
        const long y = 1900 + i / 336 % 190, m = i / 28 % 12 + 1, d = i % 28 + 1;
        std::fprintf(f, "%04ld-%02ld-%02ld,%ld,%ld,%ld,%ld,%ld,%ld\n", y, m, d, 1 + i % 7, 9 + i % 5,
                     17 + i % 9, 27 + i % 3, 33 + i % 6, 42 + i % 7);
    }
    std::fclose(f);
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The generated history, removed when the run ends by any return.
class GeneratedFile {
public:
    explicit GeneratedFile(long rows)
        : path_(qv::ScratchFolder() + "/quorvane-bench-import-" + std::to_string(::getpid()) + ".csv") {
        WriteRows(path_, rows);
    }
    ~GeneratedFile() { std::remove(path_.c_str()); }
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const GeneratedFile file(rows);
    const std::string& path = file.path();
    const long before = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    qv::ImportOptions options;
    options.wholeHistory = argc > 2 && std::string(argv[2]) == "whole";
    options.paging.makeSpill = [] { return std::make_unique<qv::SpillFile>(); };
    qv::HistoryReader reader(options);
    const qv::UniqueFd fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    try {
        qv::ReadChunksFrom(fd.get(), [&](std::string_view piece) {
            reader.Feed(piece);
            return true;
        });
    } catch (const qv::IoFailure& f) {
        std::fprintf(stderr, "cannot read %s (failure %d)\n", path.c_str(), f.code);
        return 1;
    }
    const qv::ImportReport report = reader.Finish();
    const double seconds = Seconds(start);
    std::printf("quorvane import reader: %ld rows, %d drawings read, %.2f s, peak %ld MB (%ld MB before)\n",
                rows, report.drawingsRead, seconds, PeakKilobytes() / 1024, before / 1024);
    std::fflush(stdout);
    if (argc == 1 && std::system("command -v python3 >/dev/null 2>&1") == 0) {
        const std::string script =
            "python3 -c 'import csv,sys,time,resource\n"
            "t=time.monotonic()\n"
            "n=sum(1 for _ in csv.reader(open(sys.argv[1], newline=\"\")))\n"
            "print(\"python csv streaming read: %d rows, %.2f s, peak %d MB\" % (n, time.monotonic()-t, "
            "resource.getrusage(resource.RUSAGE_SELF).ru_maxrss // 1024))' " +
            path;
        if (std::system(script.c_str()) != 0) std::fprintf(stderr, "the python read failed\n");
    }
    if (argc > 1) return 0;
    std::fflush(stdout);
    for (const char* large : {"4000000", "8000000"}) {
        std::string command = "'";
        command.append(argv[0]).append("' ").append(large);
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "the case of %s rows failed\n", large);
    }
    return 0;
}
