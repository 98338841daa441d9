// The predicted-numbers window paging a real prediction whose combined line is longer than the
// window: 50 best methods of 24 numbers each on 200 drawings of a 6/49 game.
#include "prediction/screens/predictions_window.h"
#include "results/screens/results_file.h"
#include "ui/report_pager.h"

#include "support/files.h"
#include "support/screens/analysis_setup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::Harness;

// The text area covers columns 22 to 75 and rows 6 to 22. `Wrapped` and `Rows` both cut at
// `kWidth`, so their rows can be compared directly.
constexpr int kLeft = 22, kTop = 6, kWidth = 54, kRows = 17;

struct PredictionsWindowTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void SetUp() override {
        h.startLikeProgram();
        h.dir.write("LOTTO.TXT", test::ReadTestData("analysis_649_200.txt"));
        app.workingFileName = "LOTTO.TXT";
        LoadResultsFile(app);
        app.settings.numbersPerMethod = 24;
        app.chosen.bestMethodCount = 50;
        const char letters[] = "ABCDEFGHI";
        // The ratings are entered directly instead of being worked out by an analysis. The letter
        // repeats after nine, but 2 + i differs each time, so no two entries are alike, and the
        // last value falls from 900 to 851.
        for (int i = 0; i < 50; ++i) test::AddRating(app, letters[i % 9], 2 + i, 900 - i);
        app.analysisWindow.done = true;
    }
    // The window's rows as shown, each cut to the window.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int r = kTop; r < kTop + kRows; ++r) rows.push_back(h.text(kLeft, r, kWidth));
        return rows;
    }
};

// Each line, the last one too, must end in CRLF, because the next start is taken as `end + 2`.
// Empty lines are kept as empty strings.
std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// A line as the window shows it: cut into rows of the window's width, the last padded.
std::vector<std::string> Wrapped(const std::string& line) {
    // The test for `from == 0` gives an empty line one blank row. A line of 54 characters fills
    // one row, while one of 55 takes two, the second with 53 blanks.
    std::vector<std::string> rows;
    for (std::size_t from = 0; from == 0 || from < line.size(); from += kWidth) {
        std::string row = line.substr(from, kWidth);
        row.resize(kWidth, ' ');
        rows.push_back(row);
    }
    return rows;
}

// The line's rows stand one below the other somewhere in the window.
bool Shows(const std::vector<std::string>& window, const std::string& line) {
    // The rows must match in full and without a gap, so a line cut off at the window's edge
    // doesn't count as shown.
    const std::vector<std::string> rows = Wrapped(line);
    return std::search(window.begin(), window.end(), rows.begin(), rows.end()) != window.end();
}

TEST_F(PredictionsWindowTest, TheCombinedLineGoesOnOnTheNextRowAndEndShowsTheLastLine) {
    std::vector<std::string> atEnd;
    // The rows are copied between End and ESC, while the window is still open.
    h.keys.end().then([&] { atEnd = Rows(); }).esc();
    // False is expected here because ESC ends `BrowsePredictions` itself, unlike a run that stops
    // for want of keys.
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { BrowsePredictions(app); }));
    const std::vector<std::string> lines = ReportLines(h.dir.read("predict.lot"));
    // The numbers stand on the line after this heading, hence the + 1. The check below stops the
    // test if the heading is the last line.
    const auto combined = std::find(lines.begin(), lines.end(), "By all above methods: ") + 1;
    ASSERT_LT(combined, lines.end());
    ASSERT_GT(combined->size(), static_cast<std::size_t>(kWidth)) << "a line longer than the window";
    EXPECT_TRUE(Shows(atEnd, *combined)) << "every number of the combined line is in view";
    EXPECT_TRUE(Shows(atEnd, lines.back())) << lines.back();
    EXPECT_EQ(atEnd.back(), Wrapped(lines.back()).back()) << "End puts the last line on the last row";
}

TEST_F(PredictionsWindowTest, PagingDownShowsEveryLineWhole) {
    std::vector<std::vector<std::string>> pages;
    // Each page is copied before its PgDn, so the first copy is the window as it opened. Fifteen
    // pages of 17 rows give at most 255 rows for the whole report.
    for (int i = 0; i < 15; ++i) h.keys.then([&] { pages.push_back(Rows()); }).pgDn();
    h.keys.esc();
    EXPECT_FALSE(h.runUntilKeysExhausted([&] { BrowsePredictions(app); }));
    const std::vector<std::string> lines = ReportLines(h.dir.read("predict.lot"));
    ASSERT_GT(lines.size(), 140u) << "50 blocks of three lines";
    // A wrapped line has to be complete on one single page. Having its first row at the bottom of
    // one page and the rest on the next is not enough, so paging must keep enough rows in view.
    for (const std::string& line : lines)
        EXPECT_TRUE(
            std::any_of(pages.begin(), pages.end(), [&](const auto& page) { return Shows(page, line); }))
            << "never shown whole: " << line;
}

} // namespace
} // namespace qv
