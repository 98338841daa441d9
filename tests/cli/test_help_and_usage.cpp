// The help of every command within 80 columns and without the option parser's notation; help as a
// command; usage errors in one voice, with the command or option nearest a typo suggested.
#include "cli/cli_run.h"
#include "cli/help_format.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// The empty entry is the program itself: the help test adds no command word for it, so that run is
// just --help. A new command's help is checked once its name is added here.
const std::vector<std::string> kCommands = {"",      "import",   "analyze", "predict",   "wheel",
                                            "check", "backtest", "stats",   "completion"};

struct HelpTest : CliRun {};

TEST_F(HelpTest, EveryHelpFitsEightyColumnsWithoutTheParsersNotation) {
    for (const std::string& command : kCommands) {
        SCOPED_TRACE(command.empty() ? "quorvane" : command);
        std::vector<std::string> args;
        if (!command.empty()) args.push_back(command);
        args.push_back("--help");
        ASSERT_EQ(Run(args), 0);
        std::istringstream lines(out);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            ++count;
            // The size is in bytes, so a character of several bytes counts as more than one
            // column.
            EXPECT_LE(line.size(), kHelpWidth) << line;
            EXPECT_EQ(line.find("{}"), std::string::npos) << line;
            EXPECT_EQ(line.find("Excludes:"), std::string::npos) << line;
            EXPECT_EQ(line.find("[=[="), std::string::npos) << line;
        }
        // An empty help would pass the checks in the loop without running one of them.
        EXPECT_GT(count, 5);
    }
    ASSERT_EQ(Run({"wheel", "--help"}), 0);
    EXPECT_NE(out.find("--optimise[=SECONDS]"), std::string::npos) << out;
}

TEST_F(HelpTest, HelpAsACommandShowsTheSameHelp) {
    ASSERT_EQ(Run({"--help"}), 0);
    // Each run replaces out, so the help is copied before the next run is compared with it.
    const std::string whole = out;
    EXPECT_EQ(Run({"help"}), 0);
    EXPECT_EQ(out, whole);
    ASSERT_EQ(Run({"check", "--help"}), 0);
    const std::string check = out;
    EXPECT_EQ(Run({"help", "check"}), 0);
    EXPECT_EQ(out, check);
    EXPECT_EQ(Run({"help", "chek"}), 2);
    EXPECT_EQ(err, "quorvane: help: no command 'chek'; did you mean 'check'?; try 'quorvane --help'\n");
}

TEST_F(HelpTest, UsageErrorsNameTheCommandAndSuggestTheNearestWord) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Only the two ends of the message are pinned: the program's own prefix and advice. The
        // wording between them may change without breaking the test.
        const char* start;  // what the message begins with
        const char* advice; // what it ends with
    };
    const Case cases[] = {
        {"command typo",
         {"anlyze", "L.TXT"},
         "quorvane: ",
         "did you mean 'analyze'?; try 'quorvane --help'\n"},
        {"option typo",
         {"wheel", "--pick", "6", "--guarante", "4", "1-12"},
         "quorvane wheel: ",
         "did you mean '--guarantee'?; try 'quorvane wheel --help'\n"},
        {"far from any word",
         {"wheel", "--zzzzzz", "1-12"},
         "quorvane wheel: ",
         "; try 'quorvane wheel --help'\n"},
        {"no command near", {"xyzzy"}, "quorvane: ", "; try 'quorvane --help'\n"},
    };
    ForEachCase(cases, [this](const Case& c) {
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_TRUE(err.starts_with(c.start)) << err;
        EXPECT_TRUE(err.ends_with(c.advice)) << err;
        EXPECT_EQ(out, "");
    });
    // The table compares endings, and a message with a wrong suggestion would also end in "; try
    // 'quorvane wheel --help'". This run makes sure that no suggestion stands before it.
    Run({"wheel", "--zzzzzz", "1-12"});
    EXPECT_EQ(err.find("did you mean"), std::string::npos) << err;
}

TEST(HelpFormat, LongLinesWrapUnderTheirColumn) {
    // The text starts at column 10 in a width of 20. "one two" ends at 17 and "three" would reach
    // 23, so it wraps; "three four" then ends at exactly 20, which still fits.
    EXPECT_EQ(HelpEntry("  --x N", "one two three four", 10, 20),
              "  --x N   one two\n          three four\n");
    // The option is 15 characters long and runs past column 10, so its text starts on the next
    // line.
    EXPECT_EQ(HelpEntry("  --a-long-name", "text", 10, 20), "  --a-long-name\n          text\n");
    // An example with its note: the note goes under it when it cannot stand beside it.
    EXPECT_EQ(WrapLines("  quorvane x y z        what it does", 24), "  quorvane x y z\n      what it does");
    // Lines that fit keep their own breaks, and no newline is added at the end.
    EXPECT_EQ(WrapLines("short\nlines stay", 24), "short\nlines stay");
    EXPECT_EQ(NearestWord("anlyze", {"analyze", "predict"}), "analyze");
    EXPECT_EQ(NearestWord("xy", {"analyze", "wheel"}), "");
}

} // namespace
} // namespace qv::test
