// --print-to FILE and QUORVANE_PRINT_TO: where the full-screen program's printouts go.
#include "cli/cli_main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

// Captures the options with which the full-screen program would be started, in place of starting
// it.
struct PrintToTest : ::testing::Test {
    std::string out, err;
    // Empty when the callback did not run, which tells "not started" apart from "started with
    // default options".
    std::optional<FullScreenOptions> started;

    // The environment belongs to the whole process: a value set by the user's shell or by an
    // earlier test would otherwise decide the first case.
    void SetUp() override { ::unsetenv("QUORVANE_PRINT_TO"); }
    void TearDown() override { ::unsetenv("QUORVANE_PRINT_TO"); }

    int Run(const std::vector<std::string>& args) {
        std::istringstream in;
        std::ostringstream o, e;
        // Cleared per call, so that a refused command line cannot be judged by the options of the
        // run before it.
        started.reset();
        const int code = RunCommandLine(args, CommandIo{in, o, e}, [this](const FullScreenOptions& options) {
            started = options;
            return 0;
        });
        out = o.str();
        err = e.str();
        return code;
    }
};

TEST_F(PrintToTest, TheOptionOrTheEnvironmentNamesTheFile) {
    ASSERT_EQ(Run({}), 0);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->printTo, "") << "without either, printing stays with the print queue";
    ASSERT_EQ(Run({"--print-to", "jobs.txt"}), 0);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->printTo, "jobs.txt");
    ::setenv("QUORVANE_PRINT_TO", "/tmp/from-env", 1);
    ASSERT_EQ(Run({}), 0);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->printTo, "/tmp/from-env");
    // The variable set above is still in force, so this run tests precedence as well as the form
    // with an equals sign.
    ASSERT_EQ(Run({"--print-to=given"}), 0);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->printTo, "given") << "the option wins over the environment";
    ::setenv("QUORVANE_PRINT_TO", "", 1);
    ASSERT_EQ(Run({}), 0);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->printTo, "");
}

// Each misuse must end with code 2 before the full-screen program starts. The last case shows that
// the option is refused, not ignored, in front of a command such as import.
TEST_F(PrintToTest, MisusesAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--print-to"}, "--print-to"},
        {{"--print-to", ""}, "--print-to needs the name of a file"},
        {{"--print-to", "x", "import", "a.csv"}, "--print-to is an option of the full-screen program"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.message;
        EXPECT_FALSE(started) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

// Both ways of naming the file have to be mentioned in the help text.
TEST_F(PrintToTest, TheHelpSaysSo) {
    ASSERT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.find("--print-to FILE"), std::string::npos) << out;
    EXPECT_NE(out.find("QUORVANE_PRINT_TO"), std::string::npos) << out;
}

} // namespace
} // namespace qv
