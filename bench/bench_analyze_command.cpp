// quorvane analyze on 200 real drawings of a 6-of-49 game with 24 numbers per method, a minimum
// of 3 hits and the numbers shown: the whole process (exec to exit, its report going to
// /dev/null) beside the same command run in-process. Prints the median of each.
//   bench_analyze_command [path/to/quorvane] [runs]
#include "cli/cli_main.h"
#include "whole_process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kData = std::string(QV_SOURCE_DIR) + "/tests/data/analysis_649_200.txt";
const std::vector<std::string> kArgs = {"analyze", "--numbers",      "24", "--min-hits",
                                        "3",       "--show-numbers", kData};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The command in this process, its output to a string; the milliseconds and the output.
double InProcess(std::string& output) {
    std::istringstream in;
    std::ostringstream out, err;
    const auto start = Clock::now();
    const int code = qv::RunCommandLine(kArgs, qv::CommandIo{in, out, err}, [] { return 1; });
    const auto end = Clock::now();
    if (code != 0) {
        std::fprintf(stderr, "in-process run failed: %s\n", err.str().c_str());
        std::exit(1);
    }
    output = out.str();
    return Milliseconds(start, end);
}

} // namespace

int main(int argc, char** argv) {
    const std::string binary =
        argc > 1 ? argv[1] : (fs::absolute(fs::path(argv[0])).parent_path() / "quorvane").string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    // No quorvane.cfg around: the start-up defaults and the options alone.
    const fs::path scratch = fs::temp_directory_path() / ("quorvane-bench-cmd-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    fs::current_path(scratch);
    std::string output;
    std::vector<double> inside, whole;
    for (int i = 0; i < runs; ++i) inside.push_back(InProcess(output));
    for (int i = 0; i < runs; ++i) whole.push_back(qv::bench::WholeProcess(binary, kArgs).milliseconds);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
    const long lines = std::count(output.begin(), output.end(), '\n');
    std::printf("quorvane analyze, 200 drawings of 6/49, 24 numbers per method, minimum 3, numbers shown\n");
    std::printf("  report: %ld lines, %.2f MB\n", lines, output.size() / 1e6);
    std::printf("  in-process (to a string):          %7.1f ms (median of %d)\n", Median(inside), runs);
    std::printf("  whole process (to /dev/null):      %7.1f ms (median of %d; target under 60 ms)\n",
                Median(whole), runs);
    return 0;
}
