// quorvane backtest as a user runs it: on small synthetic histories, its text and JSON, its errors.
#include "cli_run.h"

#include "support/prediction_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

// Six of 1..49 per drawing, as a download lists them: a header, ISO dates, a bonus column.
// With `planted`, each drawing repeats the first three numbers of the drawing two before it.
std::string HistoryCsv(int count, unsigned seed, bool planted) {
    // The engine gets nothing but the seed, so the same arguments give the same csv on every call.
    // How std::shuffle uses the engine is left to the standard library, so exact numbers may
    // differ between platforms and the tests avoid naming any drawn number.
    std::mt19937 rng(seed);
    std::vector<std::vector<int>> drawings;
    std::string csv = "Draw Date,Num1,Num2,Num3,Num4,Num5,Num6,Bonus\n";
    for (int i = 0; i < count; ++i) {
        std::vector<int> pool;
        for (int n = 1; n <= 49; ++n) pool.push_back(n);
        std::shuffle(pool.begin(), pool.end(), rng);
        std::vector<int> d;
        // The first two drawings have no drawing two before them, so they are random even with
        // `planted`. The three copied numbers enter d first, which keeps them clear of the bonus
        // taken from the end.
        if (planted && i >= 2)
            d.assign(drawings[static_cast<std::size_t>(i) - 2].begin(),
                     drawings[static_cast<std::size_t>(i) - 2].begin() + 3);
        // Fills d up to seven distinct numbers: seven from the pool for a fair drawing, or four
        // beside three planted ones. The find skips pool numbers that were already copied, since a
        // drawing may not hold a number twice.
        for (const int n : pool)
            if (d.size() < 7 && std::find(d.begin(), d.end(), n) == d.end()) d.push_back(n);
        // The seventh number becomes the bonus, so it can never equal one of the six main numbers.
        const int bonus = d.back();
        d.pop_back();
        // The order is mixed before the drawing is stored, and the stored order decides which
        // three numbers are copied two drawings later. Without this the copied three would stay in
        // front, and every second drawing would repeat the same three to the end.
        std::shuffle(d.begin(), d.end(), rng);
        drawings.push_back(d);
        char date[16];
        // Months are cut at 28 days, so each date exists, and 12 * 28 = 336 drawings fill a year
        // before the year moves on. Dates rise with i and never repeat. For i = 59: year 2000 + 0,
        // month 1 + 2, day 1 + 3, which is 2000-03-04.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2000 + i / 336, 1 + (i / 28) % 12, 1 + i % 28);
        csv += date;
        for (const int n : d) csv += "," + std::to_string(n);
        csv += "," + std::to_string(bonus) + "\n";
    }
    return csv;
}

// Pads on the right with spaces; text already at or over the width comes back uncut.
std::string Padded(const std::string& text, std::size_t width) {
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

// Runs `quorvane backtest ARGS`, or ARGS as given when they name another command.
struct BacktestCommandTest : test::CliRun {
    // Hides the base Run, so the tests can list only options and files. The arguments are taken by
    // value because the command name is inserted into them.
    int Run(std::vector<std::string> args, const std::string& input = "") {
        // The empty test must come first, since front() on an empty vector is undefined.
        if (args.empty() ||
            (args.front() != "import" && args.front() != "analyze" && args.front() != "predict"))
            args.insert(args.begin(), "backtest");
        return CliRun::Run(args, input);
    }
};

// Options of a small, quick run.
const std::vector<std::string> kSmall = {"--window", "30", "--targets", "40", "--best", "5", "--seed", "11"};

// Works on a copy, so kSmall and other shared lists stay unchanged. The additions go last, after
// the options already there.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(BacktestCommandTest, BadInputEndsWithAMessageAndTheExitCode) {
    // 25 drawings sit right at the limit: a window of 24 leaves exactly one drawing to predict,
    // while a window of 30 leaves none.
    const std::string history = Write("h.csv", HistoryCsv(25, 1, false));
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--window", "30", history}, 1, "the history holds 25 drawings; a window of 30 needs at least 31"},
        {{"--window", "24", history}, 0, ""},
        {{(dir / "missing.csv").string()}, 1, "missing.csv: no such file"},
        {{"--window", "4", history}, 2, "--window"},
        {{"--window", "201", history}, 2, "--window"},
        {{"--start", "J", history}, 2, "--start"},
        {{"--min-hits", "7", history}, 2, "--min-hits 7 can never be reached: a drawing has 6 numbers"},
        {{"--best", "100", history}, 2, "--best"},
        {{"--threads", "-1", history}, 2, "--threads"},
        {{"--numbers", "41", history}, 2, "--numbers"},
        {{"--targets", "0", history}, 2, "--targets"},
        {{"--drop-last", "--keep-last", history}, 2, "--keep-last"},
        {{}, 2, "HISTORY"},
    };
    for (const Case& c : cases) {
        // The row without arguments has no front() to use as its label.
        const std::string label = c.args.empty() ? "(no history)" : c.args.front();
        // The row with --targets 0 passes that option twice, and the refusal is still expected
        // although the later value is 1.
        const int code = Run(With(c.args, {"--targets", "1"}));
        EXPECT_EQ(code, c.code) << label << "\n" << err;
        // An empty message is found at position 0, so the successful row passes here whatever
        // standard error holds; its exit code is what counts.
        EXPECT_NE(err.find(c.message), std::string::npos) << c.message << "\n" << err;
        // A refused run must leave standard output empty, so that a caller reading it never takes
        // half a report for a result.
        if (c.code != 0) {
            EXPECT_EQ(out, "") << label;
        }
    }
}

TEST_F(BacktestCommandTest, TheSameReportForOneThreadAndSeveral) {
    const std::string history = Write("h.csv", HistoryCsv(70, 8, false));
    // Both formats are compared byte for byte, so any order that depended on which thread finished
    // first would show up here.
    for (const bool json : {false, true}) {
        std::vector<std::string> args = With(kSmall, {history});
        if (json) args.push_back("--json");
        ASSERT_EQ(Run(With(args, {"--threads", "1"})), 0) << err;
        // Copied because the next Run replaces `out`.
        const std::string one = out;
        ASSERT_EQ(Run(With(args, {"--threads", "4"})), 0) << err;
        EXPECT_EQ(out, one);
        // Keeps the comparison from passing on two equally empty or cut-off reports.
        EXPECT_NE(one.find("the combined vote of the best 5"), std::string::npos) << one;
    }
}

TEST_F(BacktestCommandTest, TheJsonDocumentHoldsEveryTargetAndTheSummaryOfThem) {
    const std::string history = Write("h.csv", HistoryCsv(60, 3, false));
    // kSmall asks for 40 targets, but 60 drawings less a window of 30 leave only 30, so this run
    // also covers a request for more targets than the history can give.
    ASSERT_EQ(Run(With(kSmall, {"--json", "--min-hits", "2", history})), 0) << err;
    const auto doc = nlohmann::json::parse(out);
    EXPECT_EQ(doc["history"]["drawings"], 60);
    EXPECT_EQ(doc["settings"]["window"], 30);
    EXPECT_EQ(doc["settings"]["numbersPerMethod"], 6);
    EXPECT_EQ(doc["settings"]["minimumHits"], 2);
    EXPECT_EQ(doc["interrupted"], false);
    const auto& targets = doc["targets"];
    ASSERT_EQ(targets.size(), 30u); // drawings 31..60: all that have 30 before them
    EXPECT_EQ(targets.front()["drawing"], 31);
    EXPECT_EQ(targets.back()["date"], "3/4/00"); // 2000-03-04, as a working file dates it
    // Every hit count is the drawn numbers the prediction names, and the top-rated line of the
    // summary counts the first predictions of the targets.
    int topAtLeast = 0, topHits = 0;
    for (const auto& t : targets) {
        const auto drawn = t["numbers"].get<std::vector<int>>();
        ASSERT_EQ(drawn.size(), 6u);
        ASSERT_FALSE(t["predictions"].empty());
        for (const auto& p : t["predictions"]) {
            const auto numbers = p["numbers"].get<std::vector<int>>();
            int hits = 0;
            // Asks whether each drawn number is present at all, so a number listed twice in a
            // prediction would still count as one hit.
            for (const int n : drawn) hits += std::count(numbers.begin(), numbers.end(), n) > 0 ? 1 : 0;
            EXPECT_EQ(p["hits"], hits) << t["date"];
        }
        // The first prediction is safe to read because the list was asserted not empty above, and
        // its rank 1 makes it the one to add to the top-rated totals.
        const auto& top = t["predictions"].front();
        EXPECT_EQ(top["rank"], 1);
        topHits += top["hits"].get<int>();
        // The 2 is the --min-hits of this run; change both together.
        topAtLeast += top["hits"].get<int>() >= 2 ? 1 : 0;
    }
    const auto& summary = doc["summary"];
    const auto& first = summary["strategies"].front();
    EXPECT_EQ(first["kind"], "top-rated");
    EXPECT_EQ(first["predictions"], 30);
    EXPECT_EQ(first["atLeast"], topAtLeast);
    EXPECT_DOUBLE_EQ(first["meanHits"].get<double>(), topHits / 30.0);
    // The share itself must lie within its interval, ends included.
    EXPECT_LE(first["interval"][0].get<double>(), first["share"].get<double>());
    EXPECT_GE(first["interval"][1].get<double>(), first["share"].get<double>());
    // Five ranks from --best 5 and two strategies more. The verdicts in the planted and fair runs
    // below speak of the same 7, so a new strategy changes both places.
    EXPECT_EQ(summary["strategiesTested"], 5 + 2);

    // The text report of the same run ends with the same verdict.
    const std::string verdict = summary["verdict"];
    // The same options without --json. The newlines around the verdict require it to be a whole
    // line of the text.
    ASSERT_EQ(Run(With(kSmall, {"--min-hits", "2", history})), 0) << err;
    EXPECT_NE(out.find("\n" + verdict + "\n"), std::string::npos) << out;
}

TEST_F(BacktestCommandTest, APlantedPatternIsFoundAndFairDrawingsShowNothing) {
    // Both histories use seed 5 and their shuffles take the same random values, so the first two
    // drawings are identical and the later ones differ only through the planted numbers. That
    // makes the pattern the one cause of the different verdicts.
    ASSERT_EQ(Run(With(kSmall, {Write("planted.csv", HistoryCsv(80, 5, true))})), 0) << err;
    const std::string planted = out;
    ASSERT_EQ(Run(With(kSmall, {Write("fair.csv", HistoryCsv(80, 5, false))})), 0) << err;
    const std::string fair = out;
    EXPECT_NE(planted.find("\nTaking the 7 strategies compared into account, the top-rated method"),
              std::string::npos)
        << planted;
    EXPECT_NE(fair.find("\nNothing beat chance: taking the 7 strategies compared into account"),
              std::string::npos)
        << fair;
    // The number of targets and the caveat must appear under either verdict, not just when
    // something seems to beat chance. 80 drawings less the window leave 50, so the 40 targets
    // asked for are all there.
    for (const std::string* report : {&planted, &fair}) {
        EXPECT_NE(report->find("40 targets, "), std::string::npos) << *report;
        EXPECT_NE(
            report->find("The adjustment covers only the 7 strategies compared in this run, not a player "
                         "trying many settings"),
            std::string::npos)
            << *report;
    }
}

TEST_F(BacktestCommandTest, TheProgramsRaiseOfTheMinimumHitsIsSaid) {
    const std::string history = Write("h.csv", HistoryCsv(40, 2, false));
    // A minimum of 1 is accepted with exit code 0 and raised to 2, and it must be said twice: as a
    // note on standard error and in the report itself.
    ASSERT_EQ(Run({"--window", "30", "--targets", "3", "--min-hits", "1", history}), 0) << err;
    EXPECT_NE(err.find("quorvane backtest: note: a hit is 2 or more numbers, not 1"), std::string::npos)
        << err;
    EXPECT_NE(out.find("a hit is 2 or more (raised from 1)"), std::string::npos) << out;
    // Asking for 2 outright changes nothing, so no note may appear.
    ASSERT_EQ(Run({"--window", "30", "--targets", "3", "--min-hits", "2", history}), 0) << err;
    EXPECT_EQ(err.find("note:"), std::string::npos) << err;
}

TEST_F(BacktestCommandTest, ReadsAHistoryFromStandardInputAsImportDoes) {
    const std::string csv = HistoryCsv(40, 4, false);
    ASSERT_EQ(Run({"--window", "30", "--targets", "2", "--quiet", "-"}, csv), 0) << err;
    const std::string fromInput = out;
    ASSERT_EQ(Run({"--window", "30", "--targets", "2", Write("h.csv", csv)}), 0) << err;
    // The first lines are left out of the comparison; from the first newline on, the two reports
    // must be equal.
    EXPECT_EQ(fromInput.substr(fromInput.find('\n')), out.substr(out.find('\n')));
    // `err` belongs to the second run, which had no --quiet, so the silence here is not owed to
    // that option.
    EXPECT_EQ(err, "") << "no progress line when standard error is not a terminal";
}

int HitsOf(const std::vector<int>& numbers, const std::vector<int>& drawn) {
    int hits = 0;
    for (const int n : drawn) hits += std::count(numbers.begin(), numbers.end(), n) > 0 ? 1 : 0;
    return hits;
}

TEST_F(BacktestCommandTest, ATargetPredictsWhatAnalyzeAndPredictPrintForItsWorkingFile) {
    const std::string csv = HistoryCsv(60, 21, false);
    // The three commands share these settings; a difference in any of them would make the numbers
    // incomparable.
    const std::vector<std::string> settings = {"--numbers", "12", "--min-hits", "3", "--start", "A"};
    // With a single target the backtest predicts the last drawing, number 60, from drawings 30 to
    // 59.
    ASSERT_EQ(Run(With(settings,
                       {"--window", "30", "--targets", "1", "--best", "5", "--json", Write("h.csv", csv)})),
              0)
        << err;
    const auto target = nlohmann::json::parse(out)["targets"].at(0);
    ASSERT_EQ(target["drawing"], 60);
    const auto drawn = target["numbers"].get<std::vector<int>>();

    // The target's working file, made as a user makes it: the 30 drawings before the target.
    const std::string before = csv.substr(0, csv.rfind('\n', csv.size() - 2) + 1);
    const std::string working = (dir / "W.TXT").string();
    // `before` is the csv without its last row: the search for a newline starts ahead of the final
    // one, finds the end of drawing 59 and keeps it. Importing the last 30 of those 59 drawings
    // gives the same window the backtest used.
    ASSERT_EQ(Run({"import", "--last", "30", Write("before.csv", before), working}), 0) << err;
    ASSERT_EQ(Run(With(With({"analyze"}, settings), {"--ratings", "--no-odds", working})), 0) << err;
    // The stream takes its own copy of the ratings, which the predict run would otherwise
    // overwrite in `out`.
    std::istringstream ratings(out);
    ASSERT_EQ(Run(With(With({"predict"}, settings), {"--best", "5", working})), 0) << err;
    const test::ReportNumbers report = test::ReadPredictionReport(out);

    const auto& predictions = target["predictions"];
    // Fatal, because the loop below indexes five entries.
    ASSERT_EQ(report.methods.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& p = predictions.at(i);
        // The ratings are read in step with the predictions, so line i must be the method of rank
        // i + 1; a different order fails as surely as a different rating.
        std::string line;
        std::getline(ratings, line);
        char shown[32];
        std::snprintf(shown, sizeof shown, "rated %.1f%%", p["ratingPercent"].get<double>());
        // The 13 characters are the 9 of " Method #" and a method name padded to 4, so a longer
        // name starting with the same letters cannot match.
        EXPECT_EQ(line.substr(0, 13), " Method #" + Padded(p["method"], 4)) << line;
        EXPECT_NE(line.find(shown), std::string::npos) << line;
        EXPECT_EQ(report.methods[i], p["method"]);
        EXPECT_EQ(report.numbers[i], p["numbers"].get<std::vector<int>>()) << report.methods[i];
        EXPECT_EQ(p["hits"], HitsOf(report.numbers[i], drawn)) << report.methods[i];
    }
    // The combined vote follows the five ranked methods, hence index 5.
    const auto& combined = predictions.at(5);
    ASSERT_EQ(combined["strategy"], "combined");
    EXPECT_EQ(report.combined, combined["numbers"].get<std::vector<int>>());
    // Two empty lists would pass the comparison above.
    EXPECT_FALSE(report.combined.empty());
    EXPECT_EQ(combined["hits"], HitsOf(report.combined, drawn));
}

} // namespace
} // namespace qv
