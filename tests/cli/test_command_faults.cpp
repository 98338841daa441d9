// The commands attacked: output that cannot be written, endless standard input, bytes that are
// not UTF-8 in JSON, absurd option values and long echoed values; none may crash or claim success.
#include "cli/cli_main.h"
#include "cli_run.h"

#include "support/cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace qv {
namespace {

// A standard output that refuses every byte, as /dev/full or a closed descriptor does.
struct RefusingBuffer : std::streambuf {
    // No buffer is ever set, so single characters arrive here and longer runs in xsputn. The
    // end-of-file result here and the count of 0 there make the stream set its bad state, which a
    // command can notice.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// A standard input that never ends: the same ticket line again and again.
struct EndlessTickets : std::streambuf {
    // The stream reads straight from this string, so it must not change once reading has begun.
    std::string block;
    // Fills the block with whole lines of 12 bytes until it reaches 65536: 5462 lines, 65544
    // bytes. As it ends on a line end, the jump back to its start never cuts a ticket in two.
    EndlessTickets() {
        while (block.size() < (64u << 10)) block += "1 2 3 4 5 6\n";
    }
    // Called when the block is used up; it offers the same block again and never reports an end,
    // so only the reader can stop.
    int_type underflow() override {
        setg(block.data(), block.data(), block.data() + block.size());
        return traits_type::to_int_type(block.front());
    }
};

// Twelve drawings of 6 of 49 with a date column, as `import` and `backtest` read them.
std::string SmallHistory() {
    std::string csv = "Date,N1,N2,N3,N4,N5,N6\n";
    for (int i = 0; i < 12; ++i) {
        // Pads the day to two digits: i = 8 gives 2024-01-09, i = 9 gives 2024-01-10.
        csv += "2024-01-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        // The steps of 8 reach at most 40, less than 49, so the six numbers of a row always
        // differ. They need not rise: i = 4 gives 45, 4, 12, 20, 28, 36.
        for (int k = 0; k < 6; ++k) csv += "," + std::to_string((i * 11 + k * 8) % 49 + 1);
        csv += "\n";
    }
    return csv;
}

// The working file of the tests with a Latin-1 byte in every date.
std::string LatinDates() {
    std::string text;
    std::istringstream lines(test::ReadTestData("lotto649_recent40.txt"));
    // The byte goes in before the first space, at the end of the date. Followed by a space it is
    // no valid UTF-8. Every line must hold a space, or insert would throw.
    for (std::string line; std::getline(lines, line);) text += line.insert(line.find(' '), "\xe9") + "\n";
    return text;
}

// The three files are written while the fixture is built, and the members keep the paths Write
// returns, not the contents, so they can go straight into a command line.
struct CommandFaults : test::CliRun {
    std::string lotto = Write("LOTTO.TXT", test::ReadTestData("lotto649_recent40.txt"));
    std::string tickets = Write("tickets.txt", "1 2 3 4 5 6\n7 8 9 10 11 12\n");
    std::string history = Write("h.csv", SmallHistory());

    // Runs the command line with `out` as the standard output.
    int RunInto(const std::vector<std::string>& args, std::ostream& o, std::istream& in) {
        // Standard error is collected here and stored in `err`, where the tests look after Run as
        // well; `out` is left as it was. No test expects 99, so a run that ended with the
        // callback's result would show.
        std::ostringstream e;
        const int code = RunCommandLine(args, CommandIo{in, o, e}, [] { return 99; });
        err = e.str();
        return code;
    }
};

TEST_F(CommandFaults, OutputThatCannotBeWrittenIsNoSuccess) {
    const std::vector<std::vector<std::string>> runs = {
        {"--version"},
        {"--help"},
        {"wheel", "--help"},
        {"analyze", lotto},
        {"analyze", "--json", lotto},
        {"predict", lotto},
        {"wheel", "--pick", "6", "--guarantee", "4", "1-10"},
        {"wheel", "--pick", "6", "--guarantee", "4", "--json", "1-10"},
        {"wheel", "--pick", "3", "--guarantee", "2", "--optimise=5", "--rounds", "20", "--quiet", "1-7"},
        {"check", tickets, "--draw", "1 2 3 4 5 6"},
        {"check", tickets, "--working", lotto, "--json"},
        {"backtest", "--window", "5", "--targets", "2", "--quiet", history},
        {"backtest", "--window", "5", "--targets", "2", "--json", history},
    };
    test::ForEachCase(runs, [&](const std::vector<std::string>& args) {
        // Each case gets a new buffer and stream, because a stream that has failed stays failed.
        RefusingBuffer refusing;
        std::ostream o(&refusing);
        std::istringstream in;
        EXPECT_EQ(RunInto(args, o, in), 1);
        EXPECT_NE(err.find("cannot write the standard output"), std::string::npos) << err;
    });
}

TEST_F(CommandFaults, EndlessStandardInputStopsAtTheLimit) {
    EndlessTickets endless;
    std::istream in(&endless);
    std::ostringstream o;
    // The test can end only if the command itself gives up reading. It must then report the size
    // and print no result for the tickets read so far.
    EXPECT_EQ(RunInto({"check", "-", "--draw", "1 2 3 4 5 6"}, o, in), 1);
    EXPECT_EQ(o.str(), "");
    EXPECT_EQ(err, "quorvane check: cannot read standard input: too large\n");
}

TEST_F(CommandFaults, JsonOfLatin1NamesAndDatesParses) {
    const std::string latinHistory = Write("caf\xe9.csv", SmallHistory());
    ASSERT_EQ(Run({"backtest", "--window", "5", "--targets", "2", "--json", latinHistory}), 0) << err;
    const nlohmann::json backtest = nlohmann::json::parse(out);
    // The single byte e9 comes back as ef bf bd, the UTF-8 form of the replacement character
    // U+FFFD. Left as it was, it would make the parse above throw.
    EXPECT_EQ(backtest["history"]["source"], At("caf\xef\xbf\xbd.csv"));

    Write("LATIN.TXT", LatinDates());
    ASSERT_EQ(Run({"check", tickets, "--working", At("LATIN.TXT"), "--all", "--json"}), 0) << err;
    const nlohmann::json check = nlohmann::json::parse(out);
    const std::string date = check["drawings"][0]["date"];
    EXPECT_NE(date.find("\xef\xbf\xbd"), std::string::npos) << date;
}

// Exit code and the whole error line of a value refused.
struct Refused {
    std::string name;
    std::vector<std::string> args;
    int code;
    std::string message;
};

TEST_F(CommandFaults, RefusedValuesAreNamedInPlainNumbers) {
    // Options shared by the wheel cases, which let each row hold only the value it is about. Its
    // first word is the command name and is skipped when the rest is inserted.
    const std::string wheel = "wheel --pick 6 --guarantee 4 --optimise=1 ";
    const std::vector<Refused> cases = {
        {"seed below zero",
         {"wheel", "--seed", "-1", "1-10"},
         2,
         "--seed: -1 is not in 0 to 18446744073709551615"},
        {"seed beyond 64 bits",
         {"backtest", "--seed", "99999999999999999999999", history},
         2,
         "--seed: 99999999999999999999999 is not in 0 to 18446744073709551615"},
        {"seed not a number", {"backtest", "--seed", "x1", history}, 2, "--seed: x1 is not a whole number"},
        {"no rounds", {"wheel", "--rounds", "0", "1-10"}, 2, "--rounds: 0 is not in 1 to 1000000000"},
        {"no goal", {"wheel", "--goal", "0", "1-10"}, 2, "--goal: 0 is not in 1 to 1000000000"},
        {"negative goal", {"wheel", "--goal", "-5", "1-10"}, 2, "--goal: -5 is not in 1 to 1000000000"},
        {"one pick", {"wheel", "--pick", "1", "1-10"}, 2, "--pick: 1 is not in 2 to 9"},
        {"threads", {"wheel", "--threads", "999", "1-10"}, 2, "--threads: 999 is not in 1 to 256"},
        {"window", {"backtest", "--window", "4", history}, 2, "--window: 4 is not in 5 to 200"},
        {"targets", {"backtest", "--targets", "0", history}, 2, "--targets: 0 is not in 1 to 2147483647"},
        {"step", {"backtest", "--step", "1e3", history}, 2, "--step: 1e3 is not a whole number"},
        {"best", {"predict", "--best", "100", lotto}, 2, "--best: 100 is not in 0 to 99"},
        {"min hits", {"analyze", "--min-hits", "9", lotto}, 2, "--min-hits: 9 is not in 1 to 8"},
        {"numbers",
         {"analyze", "--numbers", "99999999999", lotto},
         2,
         "--numbers: 99999999999 is not in 1 to 99"},
        {"range", {"check", tickets, "--range", "100"}, 2, "--range: 100 is not in 1 to 99"},
    };
    test::ForEachCase(cases, [&](const Refused& c) {
        std::vector<std::string> args = c.args;
        if (args.front() == "wheel") {
            std::istringstream words(wheel);
            std::vector<std::string> more;
            for (std::string w; words >> w;) more.push_back(w);
            // Puts the shared options between the command and the row's own: "wheel --seed -1
            // 1-10" becomes "wheel --pick 6 --guarantee 4 --optimise=1 --seed -1 1-10". In the
            // "one pick" row --pick therefore appears twice, and the message must name the second
            // value, 1.
            args.insert(args.begin() + 1, more.begin() + 1, more.end());
        }
        EXPECT_EQ(Run(args), c.code);
        EXPECT_EQ(out, "");
        const std::string command = "quorvane " + c.args.front();
        // The whole of standard error is compared, so a second line or a different wording of the
        // range fails.
        EXPECT_EQ(err, command + ": " + c.message + "; try '" + command + " --help'\n");
    });
}

TEST_F(CommandFaults, LongValuesAreEchoedCut) {
    const std::string huge(100000, 'x');
    const std::vector<std::vector<std::string>> runs = {
        {"analyze", huge},
        {"wheel", "--pick", "6", "--guarantee", "4", huge},
        {"check", tickets, "--draw", huge},
        {"wheel", "--pick", "6", "--guarantee", "4", "--rounds", huge, "1-10"},
        {"analyze", lotto, huge},
    };
    test::ForEachCase(runs, [&](const std::vector<std::string>& args) {
        // The exact code is left open, since the long value stands for a file in one row and for
        // an option's value or an extra argument in others.
        EXPECT_NE(Run(args), 0);
        // The value has 100000 characters, so a message below 600 shows that it was cut; the next
        // check wants the cut marked with dots after kEchoLength characters.
        EXPECT_LT(err.size(), 600u) << err.substr(0, 600);
        EXPECT_NE(err.find(std::string(kEchoLength, 'x') + "..."), std::string::npos) << err.substr(0, 600);
    });
}

} // namespace
} // namespace qv
