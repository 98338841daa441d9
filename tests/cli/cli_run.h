/*
 * A gtest fixture that calls RunCommandLine inside the test process with string streams in place
 * of the console. SetUp gives the test an empty directory, Write and At place and name files in
 * it, and Run leaves the printed text in out and err until the next Run overwrites both.
 */
#pragma once
// Runs the command line on argument lists in a scratch directory, keeping what it printed.
#include "cli/cli_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

struct CliRun : ::testing::Test {
    // The suite and test names keep the directories of different tests apart, so one test's
    // cleanup does not delete another's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("qv-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string out, err;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string At(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Names of the files in the scratch directory.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // directory_iterator gives no fixed order, so a caller must sort before comparing.
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }

    int Run(const std::vector<std::string>& args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream o, e;
        const int code = RunCommandLine(args, CommandIo{in, o, e}, [] { return 99; });
        out = o.str();
        err = e.str();
        return code;
    }
};

} // namespace qv::test
