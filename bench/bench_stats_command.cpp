// quorvane stats on the shared 6/49 history (3,621 drawings read from its CSV): the whole process,
// spawned with its output to /dev/null, for the text report, the JSON document and the charts.
// Prints the median and the fastest run of each; the target is under 50 ms.
//   bench_stats_command [path/to/quorvane] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

const std::string kHistory = std::string(QV_SOURCE_DIR) + "/tests/data/import/lotto649-history.csv";

struct Variant {
    const char* name;
    std::vector<std::string> options;
};

// The milliseconds from spawning `binary stats OPTIONS HISTORY` to its exit.
double TimedRun(const std::string& binary, const std::vector<std::string>& options) {
    std::vector<std::string> args{binary, "stats"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(kHistory);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed == 0) waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (failed != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s stats failed\n", binary.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string binary =
        argc > 1 ? argv[1] : (fs::absolute(fs::path(argv[0])).parent_path() / "quorvane").string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    const Variant variants[] = {{"text report", {}}, {"--json", {"--json"}}, {"--plot", {"--plot"}}};
    std::printf("quorvane stats, the shared 6/49 history (3,621 drawings of its CSV), whole process\n");
    for (const Variant& v : variants) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) times.push_back(TimedRun(binary, v.options));
        std::sort(times.begin(), times.end());
        std::printf("  %-12s median %6.1f ms, fastest %6.1f ms (%d runs; target under 50 ms)\n", v.name,
                    times[times.size() / 2], times.front(), runs);
    }
    return 0;
}
