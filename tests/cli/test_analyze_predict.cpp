// quorvane analyze and quorvane predict as a user runs them: their texts byte for byte the
// reports of the full-screen program (tests/data/cli/, checked against the program's own code by
// the screen tests), their JSON read back, and bad input refused with nothing written.
#include "analysis/printed_lists.h"
#include "cli/cli_main.h"
#include "cli_run.h"

#include "support/analysis_tables.h"
#include "support/command_cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace qv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The commands run in the scratch directory, which holds the working file LOTTO.TXT: they read
// quorvane.cfg of the current directory.
struct CommandTest : test::CliRun {
    // As a member of the derived struct, this is built after the base's scratch directory and
    // destroyed before it, so `dir` already names an existing directory here and still does when
    // this object goes.
    test::CurrentDirectory current{dir};

    // Runs before each test, so every test starts with its own copy of the forty drawings and no
    // quorvane.cfg until it writes one.
    void SetUp() override { Write("LOTTO.TXT", test::ReadTestData("lotto649_recent40.txt")); }
};

// The command line of a case for one of its reports.
std::vector<std::string> ArgsOf(const test::CommandCase& c, const std::string& report) {
    // Any report other than "predict" goes to analyze, and "analysis" adds no report option of its
    // own. The order matters to callers: for "ratings" the list must end in --ratings, --no-odds,
    // because the ratings test drops the last and then replaces the one before it.
    std::vector<std::string> args{report == "predict" ? "predict" : "analyze", "LOTTO.TXT"};
    auto add = [&](std::initializer_list<std::string> more) { args.insert(args.end(), more); };
    // A zero means the case does not set the value, and the option is left out altogether rather
    // than passed as 0.
    if (c.numbers) add({"--numbers", std::to_string(c.numbers)});
    if (c.minimumHits) add({"--min-hits", std::to_string(c.minimumHits)});
    // The letter is passed in lower case, so a start of 'C' is given as "--start c", while the
    // JSON test expects startMethod in upper case.
    if (c.start) add({"--start", std::string(1, static_cast<char>(std::tolower(c.start)))});
    // `show` has three states: 1 and 0 each pass an option, any other value passes neither.
    if (c.show == 1) add({"--show-numbers"});
    if (c.show == 0) add({"--hide-numbers"});
    if (!c.predictFor.empty()) add({"--for", c.predictFor});
    if (report == "ratings") add({"--ratings", "--no-odds"});
    if (report == "dates") add({"--dates-hit"});
    if (report == "predict") {
        // Here 0 is a real value and is passed on; only a negative `best` leaves the option out.
        if (c.best >= 0) add({"--best", std::to_string(c.best)});
        if (!c.methods.empty()) {
            std::string list;
            // The comma goes before every method but the first: "A3" and "B1" become "A3,B1".
            for (const auto& m : c.methods) list += (list.empty() ? "" : ",") + m;
            add({"--methods", list});
        }
    }
    return args;
}

void UseConfigOf(CommandTest& t, const test::CommandCase& c) {
    // The tests call this for one case after another in the same directory, so the previous case's
    // file has to go first; otherwise a case without a config would run with the settings of the
    // one before. Removing a file that does not exist is no error.
    fs::remove(t.dir / "quorvane.cfg");
    if (!c.config.empty()) t.Write("quorvane.cfg", c.config);
}

TEST_F(CommandTest, TextsAreTheProgramsReportsByteForByte) {
    for (const test::CommandCase& c : test::CommandCases()) {
        UseConfigOf(*this, c);
        // Taken after the config is written, so quorvane.cfg is in both sets and only a file made
        // by the commands themselves would show as a difference.
        const std::set<std::string> before = Files();
        for (const std::string& report : test::CommandReports()) {
            const std::string golden = test::ReadTestData(test::GoldenName(c, report));
            std::vector<std::string> args = ArgsOf(c, report);
            // Kept as the last argument so that the second run can swap it for --quiet through
            // args.back().
            args.push_back("--crlf");
            ASSERT_EQ(Run(args), 0) << c.name << " " << report << ": " << err;
            const std::string command = report == "predict" ? "predict" : "analyze";
            EXPECT_EQ(err, c.config.empty() ? "" : "quorvane " + command + ": settings from ./quorvane.cfg\n")
                << c.name << " " << report;
            EXPECT_EQ(out.size(), golden.size()) << c.name << " " << report;
            // Compared inside EXPECT_TRUE so that a failure gives one offset instead of printing
            // two whole reports. mismatch stops at the end of the shorter text; for "abc" against
            // "abd" the offset is 2.
            EXPECT_TRUE(out == golden)
                << c.name << " " << report << " differs at byte "
                << std::mismatch(out.begin(), out.end(), golden.begin(), golden.end()).first - out.begin();
            // Without --crlf, the same lines with LF line ends; --quiet leaves out the note.
            args.back() = "--quiet";
            ASSERT_EQ(Run(args), 0) << c.name << " " << report << ": " << err;
            EXPECT_EQ(err, "") << c.name << " " << report;
            EXPECT_TRUE(out == test::LfLines(golden)) << c.name << " " << report << " with LF";
        }
        EXPECT_EQ(Files(), before) << "the commands write no file, quorvane.cfg included";
        if (!c.config.empty()) {
            EXPECT_EQ(Read("quorvane.cfg"), c.config);
        }
    }
}

// Splits at each LF and drops one CR before it, so CR LF and LF texts give the same lines:
// "a\r\n\r\nb\n" gives "a", "" and "b". Text after the last LF is not returned, so a report that
// ends in a line end yields no extra empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // The end > pos test keeps an empty first line from looking at the character before the start
    // of the text.
    for (std::size_t end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1)
        lines.push_back(text.substr(pos, end - pos - (end > pos && text[end - 1] == '\r' ? 1 : 0)));
    return lines;
}

TEST_F(CommandTest, RatingsStandBesideChanceAndTheTextSaysWhatTheOddsMean) {
    const test::CommandCase& c = test::CommandCases().at(2);
    UseConfigOf(*this, c);
    std::vector<std::string> args = ArgsOf(c, "ratings");
    args.pop_back(); // without --no-odds
    ASSERT_EQ(Run(args), 0) << err;
    const std::vector<std::string> plain = Lines(test::ReadTestData(test::GoldenName(c, "ratings")));
    const std::vector<std::string> lines = Lines(out);
    ASSERT_GT(lines.size(), plain.size() + 5);
    ASSERT_FALSE(plain.empty());
    // The odds are appended to the plain line, so each golden line must be the beginning of the
    // line at the same index. The size check above keeps both lookups in range.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with(plain[i])) << lines[i];
        EXPECT_NE(lines[i].find("chance "), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find("   p "), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find("   expected "), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines[plain.size()], "") << "a blank line before the explanation";
    EXPECT_NE(out.find("some rate well by luck alone"), std::string::npos);
    EXPECT_NE(out.find("rated methods have expected below 0.05."), std::string::npos);

    // The JSON gives the same odds as the text.
    args.back() = "--json"; // in place of --ratings
    ASSERT_EQ(Run(args), 0) << err;
    const json doc = json::parse(out);
    const json& ratings = doc.at("ratings");
    ASSERT_EQ(ratings.size(), plain.size());
    // More methods are tried than get a rating line, so the two counts must not be equal.
    EXPECT_GT(doc.at("methodsTried").get<int>(), static_cast<int>(plain.size()));
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const json& r = ratings[i];
        const std::string method = r.at("method");
        // Rounded, not cut off: a percentage times ten may come out as 122.9999 in floating point
        // and has to give 123 tenths. RatingLine then rebuilds the golden line from the letter,
        // the number after it and these tenths, "A12" being split into 'A' and 12.
        const int tenths = static_cast<int>(std::lround(r.at("ratingPercent").get<double>() * 10));
        EXPECT_EQ(RatingLine(method[0], std::stoi(method.substr(1)), tenths), plain[i]);
        const double p = r.at("pValue");
        EXPECT_GT(p, 0.0);
        EXPECT_LE(p, 1.0);
        char expected[32];
        // The width of 7 is part of the match: 3.5 becomes "   3.50", and the text must hold
        // "expected " followed by exactly that padding. Values of 100 and more are not compared
        // with the text.
        std::snprintf(expected, sizeof expected, "%7.2f", r.at("expectedMethods").get<double>());
        if (r.at("expectedMethods").get<double>() < 100) {
            EXPECT_NE(lines[i].find(std::string("expected ") + expected), std::string::npos) << lines[i];
        }
        EXPECT_NE(lines[i].find("chance " +
                                RatingText(static_cast<int>(
                                    std::lround(r.at("chanceRatingPercent").get<double>() * 10))) +
                                "%"),
                  std::string::npos)
            << lines[i];
        EXPECT_LE(r.at("hits").get<int>(), r.at("starts").get<int>());
    }
}

// The hits of analysis.lot: method, date and count of every hit line, in order.
std::vector<std::string> HitsOfReport(const std::string& report) {
    // A method heading holds for all hit lines up to the next heading. " Method #A3" followed by "
    // Hit 4 on 3/26/25" gives "A3 4 3/26/25": the heading's prefix is 9 characters long, the hit's
    // 7, and " on " takes 4 more. The JSON test builds its strings in this same form.
    std::vector<std::string> hits;
    std::string method;
    for (const std::string& line : Lines(report)) {
        if (line.starts_with(" Method #")) method = line.substr(9);
        if (line.starts_with("   Hit ")) {
            const std::size_t on = line.find(" on ");
            hits.push_back(method + " " + line.substr(7, on - 7) + " " + line.substr(on + 4));
        }
    }
    return hits;
}

TEST_F(CommandTest, AnalysisJsonHoldsTheSettingsEveryHitAndEveryRating) {
    // One row for each entry of CommandCases(), in the same order, since both are read with the
    // same index; a new case needs a new row here. With 40 drawings in the file, slot 41 is the
    // drawing still to come, and 0 marks a case that predicts for a date of the file.
    struct Expected {
        int numbers, minimumHits;
        std::string start;
        bool show;
        int predictFor;
    } expected[] = {
        {6, 3, "A", false, 41}, {12, 3, "A", true, 41}, {24, 4, "C", true, 41}, {8, 3, "A", false, 0}};
    for (std::size_t k = 0; k < test::CommandCases().size(); ++k) {
        const test::CommandCase& c = test::CommandCases()[k];
        UseConfigOf(*this, c);
        std::vector<std::string> args = ArgsOf(c, "analysis");
        args.push_back("--json");
        ASSERT_EQ(Run(args), 0) << err;
        const json doc = json::parse(out);
        const json& s = doc.at("settings");
        const Expected& e = expected[k];
        EXPECT_EQ(doc.at("schema"), 1);
        EXPECT_EQ(doc.at("command"), "analyze");
        EXPECT_EQ(s.at("file"), "LOTTO.TXT");
        EXPECT_EQ(s.at("config").is_null(), c.config.empty()) << c.name;
        EXPECT_EQ(s.at("drawings"), 40);
        EXPECT_EQ(s.at("picks"), 6);
        EXPECT_EQ(s.at("largestNumber"), 49);
        EXPECT_EQ(s.at("numbersPerMethod"), e.numbers) << c.name;
        EXPECT_EQ(s.at("minimumHits"), e.minimumHits) << c.name;
        EXPECT_EQ(s.at("startMethod"), e.start) << c.name;
        EXPECT_EQ(s.at("showNumbers"), e.show) << c.name;
        if (e.predictFor == 41) {
            EXPECT_EQ(s.at("predictFor").at("slot"), 41) << c.name;
            EXPECT_EQ(s.at("predictFor").at("next"), true) << c.name;
        } else {
            EXPECT_EQ(s.at("predictFor").at("date"), c.predictFor) << c.name;
            EXPECT_EQ(s.at("predictFor").at("next"), false) << c.name;
        }

        std::vector<std::string> hits;
        for (const json& h : doc.at("hits")) {
            hits.push_back(h.at("method").get<std::string>() + " " + std::to_string(h.at("hits").get<int>()) +
                           " " + h.at("date").get<std::string>());
            // A hit can only come from a drawing before the one predicted for.
            EXPECT_LT(h.at("slot").get<int>(), s.at("predictFor").at("slot").get<int>());
            // The ISO date is the working file's label with its year in full.
            const std::string iso = h.at("isoDate");
            // The length is asserted first because the next check cuts out characters 2 and 3:
            // "2025-03-26" gives "25", which must equal the last two characters of a label such as
            // "3/26/25".
            ASSERT_EQ(iso.size(), 10u);
            const std::string label = h.at("date");
            EXPECT_EQ(iso.substr(2, 2), label.substr(label.size() - 2));
        }
        EXPECT_EQ(hits, HitsOfReport(test::ReadTestData(test::GoldenName(c, "analysis")))) << c.name;
        EXPECT_EQ(doc.at("ratings").size(), Lines(test::ReadTestData(test::GoldenName(c, "ratings"))).size());
    }
}

// A method's numbers from its block of predict.lot, and the combined list.
struct ReportNumbers {
    std::vector<std::pair<std::string, std::vector<int>>> methods;
    std::vector<int> combined;
};

// Reads the report as blocks: a "By method " line opens a method, and the lines indented by 15
// blanks after it carry on its numbers. Both kinds reach the common code at the end, which reads
// from column 15; other lines are skipped. Reading stops at the combined list.
ReportNumbers NumbersOfPrediction(const std::string& report) {
    ReportNumbers r;
    const std::vector<std::string> lines = Lines(report);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("By method ")) {
            r.methods.push_back({line.substr(10, line.find(':') - 10), {}});
        } else if (line.starts_with("By all above methods")) {
            // The combined numbers stand on the line after their heading; at() makes a report that
            // ends too early fail with an exception.
            std::istringstream in(lines.at(i + 1));
            for (int n; in >> n;) r.combined.push_back(n);
            break;
        } else if (!line.starts_with("               ")) {
            continue;
        }
        std::istringstream in(line.substr(15));
        // Adds to the method opened last, so an indented line must never come before the first "By
        // method " line.
        for (int n; in >> n;) r.methods.back().second.push_back(n);
    }
    return r;
}

TEST_F(CommandTest, PredictionJsonHoldsEachMethodsNumbersAndTheCombinedList) {
    for (const test::CommandCase& c : test::CommandCases()) {
        UseConfigOf(*this, c);
        std::vector<std::string> args = ArgsOf(c, "predict");
        args.push_back("--json");
        ASSERT_EQ(Run(args), 0) << err;
        const json doc = json::parse(out);
        const ReportNumbers expected =
            NumbersOfPrediction(test::ReadTestData(test::GoldenName(c, "predict")));
        ASSERT_EQ(doc.at("methods").size(), expected.methods.size()) << c.name;
        ASSERT_FALSE(expected.methods.empty());
        // Typed methods come after the best-rated ones. With 10 methods in the report and 3 typed,
        // indexes 0 to 6 must be "best" and 7 to 9 "chosen"; only the best ones carry a
        // ratingPercent.
        const std::size_t typed = c.methods.size();
        for (std::size_t i = 0; i < expected.methods.size(); ++i) {
            const json& m = doc.at("methods")[i];
            EXPECT_EQ(m.at("method"), expected.methods[i].first) << c.name;
            EXPECT_EQ(m.at("numbers").get<std::vector<int>>(), expected.methods[i].second) << c.name;
            const bool best = i < expected.methods.size() - typed;
            EXPECT_EQ(m.at("source"), best ? "best" : "chosen") << c.name;
            EXPECT_EQ(m.contains("ratingPercent"), best) << c.name;
        }
        std::vector<int> combined;
        // Starts far above the vote counts so that the first entry passes; after that each entry
        // is held against the one before, and equal votes are allowed.
        int votesBefore = 1 << 20;
        for (const json& v : doc.at("combined")) {
            combined.push_back(v.at("number"));
            // Listed by votes, most first, and never on a single vote.
            EXPECT_GE(v.at("votes").get<int>(), 2) << c.name;
            EXPECT_LE(v.at("votes").get<int>(), votesBefore) << c.name;
            votesBefore = v.at("votes");
        }
        EXPECT_EQ(combined, expected.combined) << c.name;
        EXPECT_EQ(doc.at("schema"), 1);
        EXPECT_EQ(doc.at("command"), "predict");
        EXPECT_EQ(doc.contains("drawn"), !c.predictFor.empty()) << c.name;
    }
}

TEST_F(CommandTest, TheMinimumHitsIsRaisedForTheGameAsTheProgramDoes) {
    Write("quorvane.cfg", "LOTTO.TXT   4910106N");
    ASSERT_EQ(Run({"analyze", "--json", "LOTTO.TXT"}), 0) << err;
    EXPECT_EQ(json::parse(out).at("settings").at("minimumHits"), 2) << "a single hit of six is too common";
    // A value that is too low on the command line is not refused: the run still ends with 0, uses
    // 2 and says so on the error stream.
    ASSERT_EQ(Run({"analyze", "--json", "--min-hits", "1", "LOTTO.TXT"}), 0);
    EXPECT_EQ(json::parse(out).at("settings").at("minimumHits"), 2);
    EXPECT_NE(err.find("--min-hits 1 is raised to 2"), std::string::npos) << err;
}

TEST_F(CommandTest, BadInputIsRefusedWithItsMessageAndNothingWritten) {
    Write("BAD.TXT", "3/26/25 9 13 25 30 45 49\r\n3/29/25 14 23 24 27 34 42\r\n4/2/25 18 26 x 40 43 47\r\n");
    Write("FEW.TXT", "3/26/25 9 13 25 30 45 49\r\n3/29/25 14 23 24 27 34 42\r\n");
    Write("quorvane.cfg", "LOTTO.TXT   4910312N");
    const std::set<std::string> before = Files();
    // Exit code 1 goes with a working file that cannot be read or used, 2 with a wrong,
    // conflicting or absent argument. `message` need only occur somewhere in the error output.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{"analyze", "MISSING.TXT"}, 1, "quorvane analyze: cannot read MISSING.TXT: no such file"},
        {{"predict", "MISSING.TXT"}, 1, "quorvane predict: cannot read MISSING.TXT: no such file"},
        {{"analyze", "BAD.TXT"}, 1, "quorvane analyze: BAD.TXT: line 3 is not a drawing"},
        {{"analyze", "FEW.TXT"}, 1, "FEW.TXT: 2 drawings; the analysis needs at least 5"},
        {{"analyze", "."}, 1, "cannot read .: access denied"},
        {{"analyze", "--numbers", "30", "LOTTO.TXT"},
         2,
         "--numbers 30: a game of 6 numbers from 1 to 49 takes 6 to 24"},
        {{"analyze", "--numbers", "5", "LOTTO.TXT"}, 2, "takes 6 to 24 numbers per method"},
        {{"analyze", "--min-hits", "9", "LOTTO.TXT"}, 2, "--min-hits"},
        {{"analyze", "--start", "J", "LOTTO.TXT"}, 2, "--start"},
        {{"analyze", "--for", "12/31/99", "LOTTO.TXT"},
         2,
         "--for 12/31/99: no drawing of LOTTO.TXT has a date beginning so"},
        {{"analyze", "--ratings", "--dates-hit", "LOTTO.TXT"}, 2, "excludes"},
        {{"analyze", "--no-odds", "LOTTO.TXT"}, 2, "requires --ratings"},
        {{"analyze"}, 2, "WORKING is required"},
        {{"predict", "--methods", "A3,Z4", "LOTTO.TXT"}, 2, "--methods: Z4 is not a method"},
        {{"predict", "--methods", "A0", "LOTTO.TXT"}, 2, "--methods: A0 is not a method"},
        {{"predict", "--methods", "A1,A2,A3,A4,A5,A6,A7,A8,A9,B1,B2", "LOTTO.TXT"}, 2, "at most 10 methods"},
        {{"predict", "--best", "100", "LOTTO.TXT"}, 2, "--best"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.code) << c.message;
        EXPECT_EQ(out, "") << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Read("quorvane.cfg"), "LOTTO.TXT   4910312N");
}

TEST_F(CommandTest, JsonReplacesBytesThatAreNotUtf8) {
    // A date in Latin-1, as an old file may hold it: the JSON carries U+FFFD in its place.
    std::string text;
    std::istringstream lines(test::ReadTestData("lotto649_recent40.txt"));
    // The byte goes in before the first blank, at the end of the date: "3/26/25 9" becomes
    // "3/26/25\xe9 9". In UTF-8 0xE9 must be followed by two continuation bytes, and a blank is
    // none, so the sequence is invalid.
    for (std::string line; std::getline(lines, line);) text += line.insert(line.find(' '), "\xe9") + "\n";
    Write("LATIN.TXT", text);
    const std::vector<std::string> runs[] = {{"analyze", "--json", "LATIN.TXT"},
                                             {"predict", "--json", "--for", "3/29/25", "LATIN.TXT"}};
    // Predicting for 3/29/25 still finds its drawing because --for matches the beginning of a
    // date, and the added byte comes after it.
    for (const std::vector<std::string>& args : runs) {
        ASSERT_EQ(Run(args), 0) << args[0] << "\n" << err;
        EXPECT_EQ(err, "") << args[0];
        const nlohmann::json doc = nlohmann::json::parse(out);
        // dump() writes non-ASCII characters as they are by default, so U+FFFD can be looked for
        // as its three UTF-8 bytes.
        EXPECT_NE(doc.dump().find("\xef\xbf\xbd"), std::string::npos) << args[0];
        EXPECT_EQ(out.find('\xe9'), std::string::npos) << args[0];
    }
    EXPECT_EQ(Run({"analyze", "--ratings", "LATIN.TXT"}), 0) << err;
}

TEST_F(CommandTest, EachCommandHasItsHelp) {
    for (const std::string command : {"analyze", "predict"}) {
        EXPECT_EQ(Run({command, "--help"}), 0);
        EXPECT_NE(out.find("--min-hits"), std::string::npos) << out;
        EXPECT_NE(out.find("Examples:"), std::string::npos) << out;
    }
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.find("analyze"), std::string::npos);
    EXPECT_NE(out.find("predict"), std::string::npos);
}

} // namespace
} // namespace qv
