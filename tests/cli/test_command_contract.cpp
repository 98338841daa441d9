// What a script relies on in every command: LF line ends on standard output (--crlf for the report
// files' bytes), one voice for usage faults, one vocabulary of options (-q, --config, --no-config,
// - for standard input, the aliases), and the settings file named on standard error.
#include "cli_run.h"

#include "support/cases.h"
#include "support/command_cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qv {
namespace {

// Runs whole quorvane command lines from a test directory and checks exit code, standard output
// and standard error against what scripts depend on. Each test starts with LOTTO.TXT in the
// current directory, so the commands can name their files without a path. Every Run replaces `out`
// and `err`, so a test that compares two runs copies the first result before it starts the second.
// Expected text comes from golden files, from an equivalent run or from the test itself.
struct CommandContract : test::CliRun {
    // The base class is built before this member, so `dir` exists when it becomes the current
    // directory. The bare names in the tests and the search for ./quorvane.cfg depend on it.
    test::CurrentDirectory current{dir};
    std::string lotto = test::ReadTestData("lotto649_recent40.txt");

    void SetUp() override { Write("LOTTO.TXT", lotto); }

    // The 40 drawings of LOTTO.TXT as a downloaded history (comma separated, a header line).
    std::string HistoryCsv() const {
        // Turns "3/26/25 9 13" into "3/26/25,9,13". Every space becomes a comma, so the working
        // file must have single spaces between its fields; two in a row would make an empty
        // column.
        std::istringstream lines(lotto);
        std::string csv = "Date,N1,N2,N3,N4,N5,N6\n", line;
        while (std::getline(lines, line)) {
            // getline takes off the LF only. The CR of the working file would otherwise stay at
            // the end of the last number column.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::replace(line.begin(), line.end(), ' ', ',');
            csv += line + "\n";
        }
        return csv;
    }
};

// Looks a shared case up by name. An unknown name throws, so a renamed case fails the test that
// uses it instead of comparing with the wrong golden file. The reference points into the list
// CommandCases() gives, which has to outlive the call.
const test::CommandCase& CaseNamed(const std::string& name) {
    for (const test::CommandCase& c : test::CommandCases())
        if (c.name == name) return c;
    throw std::runtime_error("no case " + name);
}

// Counts matches that do not overlap, since each search starts behind the previous match. `part`
// must not be empty: an empty one is found again at the same place and the loop would not end.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST_F(CommandContract, EveryCommandsTextEndsItsLinesWithLfAndCrLfOnlyWhenAsked) {
    Write("history.csv", HistoryCsv());
    Write("wheel.lot", "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n1:   5  6  7  8  9 10\r\n"
                       "2:   1  2  3  4  5  6\r\n3:   2  3  4  8  9 10\r\n");
    struct Case {
        std::string name;
        std::vector<std::string> args;
        bool takesCrLf; // a report of the program's: --crlf gives its CR LF bytes
    };
    const Case cases[] = {
        {"analysis", {"analyze", "LOTTO.TXT"}, true},
        {"ratings", {"analyze", "--ratings", "LOTTO.TXT"}, true},
        {"dates hit", {"analyze", "--dates-hit", "LOTTO.TXT"}, true},
        {"predict", {"predict", "LOTTO.TXT"}, true},
        {"wheel", {"wheel", "--pick", "6", "--guarantee", "4", "1-12"}, true},
        {"optimised wheel",
         {"wheel", "--pick", "6", "--guarantee", "4", "--optimise=3600", "--rounds", "2", "--threads", "1",
          "1-12"},
         true},
        {"check", {"check", "wheel.lot", "--draw", "1 2 3 4 5 6"}, false},
        {"backtest",
         {"backtest", "--window", "10", "--targets", "2", "--threads", "1", "history.csv"},
         false},
        {"stats", {"stats", "LOTTO.TXT"}, false},
    };
    // Each case runs twice, plain and with --crlf. A failed ASSERT or the early return leaves this
    // lambda only, not the test body.
    test::ForEachCase(cases, [&](const Case& c) {
        ASSERT_EQ(Run(c.args), 0) << err;
        const std::string lf = out;
        // Without a minimum of lines, an empty output would pass the check for CR below.
        EXPECT_GT(Count(lf, "\n"), 2u);
        EXPECT_EQ(lf.find('\r'), std::string::npos);
        std::vector<std::string> args = c.args;
        // The option goes right behind the command name: "analyze LOTTO.TXT" becomes "analyze
        // --crlf LOTTO.TXT".
        args.insert(args.begin() + 1, "--crlf");
        if (!c.takesCrLf) {
            EXPECT_EQ(Run(args), 2) << "--crlf is for the report files";
            return;
        }
        ASSERT_EQ(Run(args), 0) << err;
        // Every CR LF holds an LF, so the counts are equal only when no LF stands alone: three
        // good lines give 3 and 3, one bare LF among them gives 2 and 3.
        EXPECT_EQ(Count(out, "\r\n"), Count(out, "\n"));
        // The optimised wheel's time differs between runs; its lines do not.
        if (c.name != "optimised wheel") {
            EXPECT_EQ(test::LfLines(out), lf);
        }
    });
    // import's standard output is a working file, which keeps the CR LF of every working file.
    ASSERT_EQ(Run({"import", "history.csv", "-"}), 0) << err;
    // A full round trip: the CSV was made from `lotto`, and importing it has to give back the same
    // bytes, CR LF included.
    EXPECT_EQ(out, lotto);
}

TEST_F(CommandContract, TheCommandsOwnUsageFaultsSpeakInTheParsersVoice) {
    Write("history.csv", HistoryCsv());
    struct Case {
        std::string command;
        std::vector<std::string> args;
    };
    // wheel.lot is not written in this test, yet its row expects the usage code 2 and not the 1 of
    // a file that cannot be read, so the options have to be judged before the tickets are opened.
    // The rows with two dashes ask for standard input twice, which can be read only once.
    const Case cases[] = {
        {"analyze", {"--for", "1999", "LOTTO.TXT"}},
        {"predict", {"--methods", "Z9", "LOTTO.TXT"}},
        {"wheel", {"--pick", "6", "--guarantee", "4", "1-9", "4"}},
        {"check", {"wheel.lot", "--all"}},
        {"check", {"-", "--working", "-"}},
        {"import", {"--update", "history.csv"}},
        {"backtest", {"--min-hits", "7", "history.csv"}},
        {"stats", {"--largest", "9", "LOTTO.TXT"}},
        {"analyze", {"--config", "-", "-"}},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), c.command);
        EXPECT_EQ(Run(args), 2) << err;
        EXPECT_EQ(out, "");
        const std::string name = "quorvane " + c.command;
        EXPECT_TRUE(err.starts_with(name + ": ")) << err;
        EXPECT_TRUE(err.ends_with("; try '" + name + " --help'\n")) << err;
        // Together with the checks of start and end, a single LF proves that the fault is one
        // line, with nothing before or after it.
        EXPECT_EQ(Count(err, "\n"), 1u) << err;
    });
}

TEST_F(CommandContract, TheSettingsFileReadIsNamedAndChosenWithConfigOrNoConfig) {
    const test::CommandCase& config = CaseNamed("config");
    const std::string withConfig = test::ReadTestData(test::GoldenName(config, "analysis"));
    const std::string defaults = test::ReadTestData(test::GoldenName(CaseNamed("defaults"), "analysis"));
    // If both golden files were equal, the comparisons below could not tell whether the settings
    // were read.
    ASSERT_NE(withConfig, defaults);
    const std::string elsewhere = Write("elsewhere.cfg", config.config);

    // No quorvane.cfg here: --config names the file, and the note names it.
    ASSERT_EQ(Run({"analyze", "--crlf", "--config", elsewhere, "LOTTO.TXT"}), 0) << err;
    EXPECT_EQ(out, withConfig);
    EXPECT_EQ(err, "quorvane analyze: settings from " + elsewhere + "\n");
    ASSERT_EQ(Run({"analyze", "--json", "--config", elsewhere, "LOTTO.TXT"}), 0) << err;
    EXPECT_EQ(nlohmann::json::parse(out).at("settings").at("config"), elsewhere) << "the file read, named";
    ASSERT_EQ(Run({"predict", "--config", "-", "LOTTO.TXT"}, config.config), 0) << err;
    // This run has no --crlf, so the golden file's line ends are brought to LF before comparing.
    // The settings come in as the second argument of Run, the standard input.
    EXPECT_EQ(out, test::LfLines(test::ReadTestData(test::GoldenName(config, "predict"))));
    EXPECT_EQ(err, "quorvane predict: settings from standard input\n");

    // quorvane.cfg here: read and named, unless --no-config; --quiet keeps the note back.
    Write("quorvane.cfg", config.config);
    // From here on a quorvane.cfg lies in the current directory. The runs above had to come first,
    // as they show what happens without one.
    ASSERT_EQ(Run({"analyze", "--crlf", "--no-config", "LOTTO.TXT"}), 0) << err;
    EXPECT_EQ(out, defaults);
    EXPECT_EQ(err, "");
    ASSERT_EQ(Run({"analyse", "--crlf", "-q", "LOTTO.TXT"}), 0) << err;
    EXPECT_EQ(out, withConfig);
    EXPECT_EQ(err, "");

    // A settings file that is missing is a failure of the run, code 1; two options that contradict
    // each other are a usage fault, code 2.
    EXPECT_EQ(Run({"analyze", "--config", At("none.cfg"), "LOTTO.TXT"}), 1);
    EXPECT_EQ(err, "quorvane analyze: cannot read " + At("none.cfg") + ": no such file\n");
    EXPECT_EQ(Run({"analyze", "--config", elsewhere, "--no-config", "LOTTO.TXT"}), 2);
    EXPECT_EQ(out, "");
    // wheel --from-method reads the settings too: their numbers per method.
    const std::vector<std::string> wheel{"wheel",         "--pick", "3",         "--guarantee", "3",
                                         "--from-method", "A5",     "--working", "LOTTO.TXT"};
    ASSERT_EQ(Run(wheel), 0) << err;
    // Searched for and not compared whole, because wheel also notes the method's numbers on
    // standard error.
    EXPECT_NE(err.find("quorvane wheel: settings from ./quorvane.cfg\n"), std::string::npos) << err;
    std::vector<std::string> without = wheel;
    without.push_back("--no-config");
    ASSERT_EQ(Run(without), 0) << err;
    EXPECT_EQ(err.find("settings from"), std::string::npos) << err;
}

TEST_F(CommandContract, ADashReadsStandardInputForEveryFileRead) {
    Write("wheel.lot", "   Wheel 10 numbers to pick 6, guarantee 4\r\n\r\n1:   5  6  7  8  9 10\r\n"
                       "2:   1  2  3  4  5  6\r\n3:   2  3  4  8  9 10\r\n");
    struct Case {
        // Two command lines that must give the same result: one names the file, the other has a
        // dash in its place and gets the same content as `input`.
        std::vector<std::string> fromFile, fromInput;
        std::string input;
    };
    const Case cases[] = {
        {{"analyze", "LOTTO.TXT"}, {"analyze", "-"}, lotto},
        {{"predict", "LOTTO.TXT"}, {"predict", "-"}, lotto},
        {{"wheel", "--guarantee", "3", "--numbers", "12", "--from-method", "A5", "--working", "LOTTO.TXT"},
         {"wheel", "--guarantee", "3", "--numbers", "12", "--from-method", "A5", "--working", "-"},
         lotto},
        {{"check", "wheel.lot", "--working", "LOTTO.TXT"}, {"check", "wheel.lot", "--working", "-"}, lotto},
        {{"check", "wheel.lot", "--draw", "1 2 3 4 5 6"},
         {"check", "-", "--draw", "1 2 3 4 5 6"},
         Read("wheel.lot")},
        {{"stats", "LOTTO.TXT"}, {"stats", "-"}, lotto},
    };
    // What follows the heading, which names the file read (stats says "-").
    const auto body = [](const std::string& text) { return text.substr(text.find("\n\n") + 2); };
    test::ForEachCase(cases, [&](const Case& c) {
        ASSERT_EQ(Run(c.fromFile), 0) << err;
        const std::string expected = out;
        ASSERT_EQ(Run(c.fromInput, c.input), 0) << err;
        EXPECT_EQ(body(out), body(expected));
        // Two bodies that are both empty would be equal too, so a minimum size makes the
        // comparison count.
        EXPECT_GT(body(out).size(), 20u);
    });
    // A fault of the drawings on standard input names standard input.
    EXPECT_EQ(Run({"analyze", "-"}, "3/26/25 9 13 25 30 45 49\r\n"), 1);
    EXPECT_TRUE(err.starts_with("quorvane analyze: standard input: ")) << err;
}

TEST_F(CommandContract, AliasesGiveTheSameRunAndStayOutOfTheHelp) {
    ASSERT_EQ(Run({"analyze", "--ratings", "LOTTO.TXT"}), 0) << err;
    const std::string analyzed = out;
    ASSERT_EQ(Run({"analyse", "--ratings", "LOTTO.TXT"}), 0) << err;
    EXPECT_EQ(out, analyzed);
    EXPECT_EQ(Run({"analyse", "--bogus", "LOTTO.TXT"}), 2);
    // The command was typed as "analyse", but the fault and its hint use the main name "analyze".
    EXPECT_EQ(err, "quorvane analyze: no option '--bogus'; try 'quorvane analyze --help'\n");
    ASSERT_EQ(Run({"help", "analyse"}), 0);
    EXPECT_NE(out.find("analyze"), std::string::npos);

    // A fixed seed, one thread and a set number of rounds make the search repeatable, so that both
    // spellings can be held against each other.
    const std::vector<std::string> search{"wheel",    "--pick", "6",         "--guarantee", "4",
                                          "--rounds", "3",      "--threads", "1",           "--seed",
                                          "5",        "--json", "1-13"};
    std::vector<std::string> british = search, american = search;
    british.push_back("--optimise=3600");
    american.push_back("--optimize=3600");
    ASSERT_EQ(Run(british), 0) << err;
    // The running time differs from run to run, so only the JSON text before the "seconds" key is
    // compared.
    const std::string tickets = out.substr(0, out.find("\"seconds\""));
    ASSERT_EQ(Run(american), 0) << err;
    EXPECT_EQ(out.substr(0, out.find("\"seconds\"")), tickets);
    ASSERT_EQ(Run({"wheel", "--help"}), 0);
    EXPECT_EQ(out.find("--optimize"), std::string::npos) << "one name of each option in the help";

    // import's --numbers is the former name of --number-columns: it still works, and says so.
    const std::string uk = std::string(QV_DATA_DIR) + "/import/uk_newest_first.csv";
    const std::string columns = "Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6";
    ASSERT_EQ(Run({"import", "--number-columns", columns, uk, "-"}), 0) << err;
    const std::string imported = out;
    EXPECT_EQ(err.find("--numbers"), std::string::npos) << err;
    ASSERT_EQ(Run({"import", "--numbers", columns, uk, "-"}), 0) << err;
    EXPECT_EQ(out, imported);
    // Only the start of the note is fixed here; the imported drawings above must be the same under
    // either name.
    EXPECT_TRUE(err.starts_with("quorvane import: note: --numbers is now called --number-columns")) << err;
    ASSERT_EQ(Run({"import", "--help"}), 0);
    EXPECT_NE(out.find("--number-columns"), std::string::npos);
    EXPECT_EQ(out.find("--numbers "), std::string::npos) << out;
}

TEST_F(CommandContract, QuietKeepsTheNotesBackAndFaultsStillSpeak) {
    for (const char* command : {"import", "analyze", "predict", "wheel", "check", "backtest", "stats"}) {
        ASSERT_EQ(Run({command, "--help"}), 0);
        EXPECT_NE(out.find("-q,--quiet"), std::string::npos) << command;
    }
    // A minimum of hits raised for the game is a note.
    ASSERT_EQ(Run({"analyze", "--min-hits", "1", "LOTTO.TXT"}), 0);
    // The note appears without -q and the same run with -q leaves standard error empty, which
    // shows that the option is what silences it.
    EXPECT_NE(err.find("quorvane analyze: note: --min-hits 1 is raised to 2"), std::string::npos) << err;
    ASSERT_EQ(Run({"analyze", "--min-hits", "1", "-q", "LOTTO.TXT"}), 0);
    EXPECT_EQ(err, "");
    // The method's numbers wheel names are a note; the fault of a missing file is not.
    ASSERT_EQ(Run({"wheel", "-q", "--pick", "3", "--guarantee", "3", "--from-method", "A5", "--working",
                   "LOTTO.TXT"}),
              0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(Run({"wheel", "-q", "--guarantee", "3", "--from-method", "A5", "--working", "NONE.TXT"}), 1);
    // Even with -q the missing file is reported in full and the exit code is 1.
    EXPECT_EQ(err, "quorvane wheel: cannot read NONE.TXT: no such file\n");
}

} // namespace
} // namespace qv
