// Whole process, from exec to exit, output to /dev/null: quorvane check --all of the 2,041
// tickets of the 18-number wheel of 8 picks guarantee 7 against the 200 drawings of a working
// file (its guarantee checked too), and the guarantee check alone of 18-number wheels.
//   bench_check_command [benchmark flags] [path/to/quorvane]
#include "pty_session.h"
#include "wheeling/wheel_search.h"

#include <fcntl.h>
#include <fstream>

namespace {

std::string gBinary;

// Runs the binary on `args` in `dir` with standard output on /dev/null; its exit code.
int RunQuiet(const std::string& dir, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(gBinary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        ::execv(gBinary.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteWheel(const std::string& path, int n, int p, int g) {
    qv::WheelSettings settings;
    for (int k = 1; k <= n; ++k) settings.wheelNumbers[k] = static_cast<std::uint8_t>(k);
    const qv::WheelSearchResult r = qv::WheelSearch(n, p, g, qv::WheelDigits(settings), nullptr, nullptr);
    std::ofstream(path, std::ios::binary) << qv::WheelReportText(n, p, g, r);
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
    const qv::bench::WorkDir dir;
    WriteWheel(dir.path() + "/w18_8_7.lot", 18, 8, 7);
    WriteWheel(dir.path() + "/w18_6_4.lot", 18, 6, 4);
    WriteWheel(dir.path() + "/w18_9_8.lot", 18, 9, 8);
    std::filesystem::copy_file(std::string(QV_SOURCE_DIR) + "/tests/data/analysis_649_200.txt",
                               dir.path() + "/LOTTO.TXT");
    for (auto _ : state) {
        const auto start = qv::bench::Clock::now();
        const int code = RunQuiet(dir.path(), args);
        state.SetIterationTime(qv::bench::MillisecondsBetween(start, qv::bench::Clock::now()) / 1000.0);
        if (code != 0) state.SkipWithError("quorvane check failed");
    }
}

void BM_CheckAll2041TicketsOn200Drawings(benchmark::State& state) {
    Measure(state, {"check", "w18_8_7.lot", "--working", "LOTTO.TXT", "--all"});
}
void BM_GuaranteeOf18Numbers6Picks4(benchmark::State& state) {
    Measure(state, {"check", "w18_6_4.lot", "--range", "49"});
}
void BM_GuaranteeOf18Numbers9Picks8(benchmark::State& state) {
    Measure(state, {"check", "w18_9_8.lot", "--range", "49"});
}

BENCHMARK(BM_CheckAll2041TicketsOn200Drawings)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuaranteeOf18Numbers6Picks4)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuaranteeOf18Numbers9Picks8)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return qv::bench::RunBenchmarks(argc, argv, gBinary); }
