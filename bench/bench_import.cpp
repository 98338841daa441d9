// The import reader on 1,000,000 generated rows of a 6-of-49 history: prints the time and the
// peak memory of the read, and, when python3 is on the machine, those of a streaming Python csv
// read of the same file run as a process beside it. A measurement, not a test.
//
// Arguments (optional): the number of rows, then "whole" to keep every drawing of the current
// game as the back-test does.
#include "platform/failure.h"
#include "platform/fd.h"
#include "results/history_import.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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

} // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::string path = "/tmp/quorvane-bench-import-" + std::to_string(::getpid()) + ".csv";
    WriteRows(path, rows);
    const long before = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    qv::ImportOptions options;
    options.wholeHistory = argc > 2 && std::string(argv[2]) == "whole";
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
    if (std::system("command -v python3 >/dev/null 2>&1") == 0) {
        const std::string script =
            "python3 -c 'import csv,sys,time,resource\n"
            "t=time.monotonic()\n"
            "n=sum(1 for _ in csv.reader(open(sys.argv[1], newline=\"\")))\n"
            "print(\"python csv streaming read: %d rows, %.2f s, peak %d MB\" % (n, time.monotonic()-t, "
            "resource.getrusage(resource.RUSAGE_SELF).ru_maxrss // 1024))' " +
            path;
        if (std::system(script.c_str()) != 0) std::fprintf(stderr, "the python read failed\n");
    }
    std::remove(path.c_str());
    return 0;
}
