// The JSON documents beside the text they stand for, and the ratings beside a plain analysis:
// quorvane run as a whole process (fork to exit, its output to /dev/null) on 200 real drawings
// of a 6-of-49 game, and check --all of many tickets against them. Prints the median time and
// the peak memory of each, and the ratios.
//   bench_json_output [path/to/quorvane] [runs] [tickets]
#include "whole_process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kData = std::string(QV_SOURCE_DIR) + "/tests/data/analysis_649_200.txt";

using Figures = qv::bench::ProcessFigures;
using qv::bench::WholeProcess;

Figures Median(const std::string& binary, const std::vector<std::string>& args, int runs) {
    std::vector<double> times;
    double megabytes = 0;
    for (int r = 0; r < runs; ++r) {
        const Figures f = WholeProcess(binary, args);
        times.push_back(f.milliseconds);
        megabytes = std::max(megabytes, f.megabytes);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], megabytes};
}

// `count` random tickets of 6 numbers of 1..49, one a line.
void WriteTickets(const std::string& path, long count) {
    std::mt19937 rng(7);
    std::vector<int> all(49);
    std::ofstream out(path);
    for (long t = 0; t < count; ++t) {
        for (int n = 0; n < 49; ++n) all[static_cast<std::size_t>(n)] = n + 1;
        std::shuffle(all.begin(), all.end(), rng);
        for (int p = 0; p < 6; ++p) out << all[static_cast<std::size_t>(p)] << (p < 5 ? ' ' : '\n');
    }
}

void Compare(const char* what, const char* baseName, const Figures& base, const char* otherName,
             const Figures& other) {
    std::printf("%-34s %-10s %9.1f ms %7.1f MB   %-10s %9.1f ms %7.1f MB   ratio %.2f\n", what, baseName,
                base.milliseconds, base.megabytes, otherName, other.milliseconds, other.megabytes,
                other.milliseconds / base.milliseconds);
}

} // namespace

int main(int argc, char** argv) {
    const std::string binary =
        argc > 1 ? argv[1] : (fs::absolute(fs::path(argv[0])).parent_path() / "quorvane").string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const long tickets = argc > 3 ? std::max(1L, std::atol(argv[3])) : 900000;
    // No quorvane.cfg around: the start-up defaults and the options alone.
    const fs::path scratch = fs::temp_directory_path() / ("quorvane-bench-json-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::current_path(scratch);
    const std::string ticketFile = (scratch / "tickets.txt").string();
    WriteTickets(ticketFile, tickets);

    const std::vector<std::string> analysis = {"--numbers", "24", "--min-hits", "3", "--show-numbers", kData};
    auto with = [](std::vector<std::string> args, const std::string& first, const std::string& option) {
        args.insert(args.begin(), first);
        if (!option.empty()) args.insert(args.begin() + 1, option);
        return args;
    };
    std::printf("whole process, median of %d runs; 200 drawings of 6/49\n", runs);
    const Figures text = Median(binary, with(analysis, "analyze", ""), runs);
    Compare("analyze (24 numbers, shown)", "text", text, "--json",
            Median(binary, with(analysis, "analyze", "--json"), runs));
    Compare("analyze (24 numbers, shown)", "plain", text, "--ratings",
            Median(binary, with(analysis, "analyze", "--ratings"), runs));
    const std::vector<std::string> check = {"check", ticketFile, "--working", kData, "--all"};
    std::vector<std::string> checkJson = check;
    checkJson.push_back("--json");
    const int checkRuns = std::max(1, runs / 3);
    Compare(("check --all, " + std::to_string(tickets) + " tickets").c_str(), "text",
            Median(binary, check, checkRuns), "--json", Median(binary, checkJson, checkRuns));
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    return 0;
}
