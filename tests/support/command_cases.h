#pragma once
// The settings under which the screens' reports and the commands' texts are compared: one
// working file (tests/data/lotto649_recent40.txt, 40 drawings of 6 of 49, named LOTTO.TXT),
// each case a quorvane.cfg and the options laid over it. The screen tests write the reports of
// the full-screen program's own code to tests/data/cli/<case>.<report> (when QV_WRITE_GOLDEN is
// set) and check them; the command tests compare the commands' output with the same files.
#include <string>
#include <vector>

namespace qv::test {

struct CommandCase {
    std::string name;
    std::string config;          // quorvane.cfg for the command, empty for none
    std::string screenConfig;    // quorvane.cfg the program starts with (the defaults when `config` is empty)
    int numbers = 0;             // --numbers, 0 for none
    int minimumHits = 0;         // --min-hits, 0 for none
    char start = 0;              // --start, 0 for none
    int show = -1;               // --show-numbers 1, --hide-numbers 0, -1 for neither
    std::string predictFor = ""; // --for, empty for none
    int best = -1;               // --best (predict only), -1 for none
    std::vector<std::string> methods = {}; // --methods (predict only)
};

inline const std::vector<CommandCase>& CommandCases() {
    static const std::vector<CommandCase> cases = {
        {"defaults", "", "LOTTO.TXT   4910300N"},
        {"config", "LOTTO.TXT   4905312Y", "LOTTO.TXT   4905312Y"},
        {"options", "LOTTO.TXT   4910306N", "LOTTO.TXT   4910306N", 24, 4, 'C', 1},
        {"past", "LOTTO.TXT   4910312Y", "LOTTO.TXT   4910312Y", 8, 0, 0, 0, "10/8/25", 3, {"A3", "b12"}},
    };
    return cases;
}

// The reports compared: analysis.lot, the bodies of the ratings and dates-hit printouts, predict.lot.
inline const std::vector<std::string>& CommandReports() {
    static const std::vector<std::string> reports = {"analysis", "ratings", "dates", "predict"};
    return reports;
}

inline std::string GoldenName(const CommandCase& c, const std::string& report) {
    return "cli/" + c.name + "." + report;
}

} // namespace qv::test
