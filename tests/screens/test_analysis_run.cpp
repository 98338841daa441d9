// The analysis run as the analysis menu starts it: its screen, analysis.lot, the hit tone and a
// key that interrupts it.
#include "analysis/analysis_engine.h"
#include "analysis/screens/analysis_run.h"

#include "support/analysis_tables.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qv {
namespace {

using test::Harness;
using test::MakeDraws;
using test::Tone;
using V = std::vector<int>;

// The analysis window: columns 22..76, rows 6..22.
constexpr int kLeft = 22, kTop = 6, kWidth = 55, kHeight = 17;

std::string WindowRow(const Harness& h, int row) { return h.text(kLeft, kTop + row - 1, kWidth); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// What the run writes for these drawings and settings, without a screen.
std::string ExpectedReport(const DrawTable& draws, const AnalysisSettings& settings) {
    MethodOutput output;
    auto hits = std::make_unique<HitTable>();
    RatingList ratings;
    ReportText text;
    AnalysisRun(draws, settings, AnalysisTables{output, *hits, ratings}, text, {}).Run();
    return text.text();
}

// Ten drawings of the one number 1 (range 1), predicting the eighth: every method with numbers
// hits every start with its one number.
void SetUpOnes(Harness& h, bool mono = false) {
    h.startLikeProgram();
    if (mono) {
        h.app->ui.monoScreen = true;
        h.app->ui.colourMap = ColourMap::Monochrome();
        h.app->ui.hitColours = HitColours::Monochrome();
    }
    h.app->draws = MakeDraws(1, std::vector<V>(10, V{1}));
    h.app->settings.numbersPerMethod = 1;
    h.app->settings.minimumHits = 1;
    h.app->settings.predictFor = 8;
    h.app->settings.showPredictions = true;
}

TEST(RunAnalysisScreen, StatusHelpProgressAndTheLastLinesOfTheReport) {
    Harness h;
    SetUpOnes(h);
    h.app->analysisWindow.top = 9;
    RunAnalysis(*h.app);

    EXPECT_TRUE(h.app->analysisWindow.done);
    EXPECT_EQ(h.app->analysisWindow.top, 1);
    EXPECT_EQ(h.app->currentMethod, 'J');
    EXPECT_EQ(h.app->ratings.ratingCount, 42);
    EXPECT_EQ(h.app->hitTable->drawings[3][1].letter, 'A');

    // Row 24: status text 0 (blanks), then the last progress line in light grey from column 59.
    EXPECT_EQ(h.text(1, 24, 58), std::string(58, ' '));
    EXPECT_EQ(h.text(59, 24, 22), "Checking method I6 " + std::string(3, ' '));
    EXPECT_EQ(h.fg(59, 24), 7);
    EXPECT_EQ(h.bg(59, 24), 0);
    // Row 25: Help::AnalysisRunning, centred.
    const std::string help = "Analysis in progress - Press any key to Interrupt";
    EXPECT_EQ(h.text(16, 25, static_cast<int>(help.size())), help);
    EXPECT_EQ(h.fg(16, 25), 10);

    // analysis.lot holds what the run writes, and the window shows its last 16 lines above the
    // empty row the last line end scrolled in.
    const std::string lot = h.dir.read("analysis.lot");
    EXPECT_EQ(lot, ExpectedReport(h.app->draws, h.app->settings));
    const std::vector<std::string> lines = Lines(lot);
    EXPECT_EQ(h.app->analysisWindow.lineCount, static_cast<int>(lines.size()));
    ASSERT_GE(lines.size(), 16u);
    for (int row = 1; row <= 16; ++row) {
        std::string expected = lines[lines.size() - 16 + static_cast<std::size_t>(row - 1)];
        expected.resize(kWidth, ' ');
        EXPECT_EQ(WindowRow(h, row), expected) << "window row " << row;
    }
    EXPECT_EQ(WindowRow(h, kHeight), std::string(kWidth, ' '));
    for (int row = 1; row <= kHeight; ++row) EXPECT_EQ(h.bg(kLeft, kTop + row - 1), 0) << row;
    // The last lines: " Method #I6" white, "   Hit 1 on D7" in the colour of one hit (light grey),
    // "    1" red.
    EXPECT_EQ(WindowRow(h, 14).substr(0, 11), " Method #I6");
    EXPECT_EQ(h.fg(kLeft + 1, kTop + 13), 15);
    EXPECT_EQ(h.fg(kLeft + 3, kTop + 14), 7);
    EXPECT_EQ(h.fg(kLeft + 4, kTop + 15), 4);
    // Hits that only reach the minimum sound nothing; no key was read.
    EXPECT_TRUE(h.speaker.tones.empty());
}

TEST(RunAnalysisScreen, MonochromeColours) {
    Harness h;
    SetUpOnes(h, /*mono=*/true);
    RunAnalysis(*h.app);
    EXPECT_EQ(h.fg(kLeft + 1, kTop + 13), 10); // white through the monochrome map
    EXPECT_EQ(h.fg(kLeft + 3, kTop + 14), 2);  // the monochrome colour of one hit
    EXPECT_EQ(h.fg(kLeft + 4, kTop + 15), 10); // numbers lines
    EXPECT_EQ(h.fg(59, 24), 15);               // light grey through the map
}

TEST(RunAnalysisScreen, HitsAboveTheMinimumSoundAndShowTheirColour) {
    for (bool mono : {false, true}) {
        Harness h;
        h.startLikeProgram();
        if (mono) h.app->ui.hitColours = HitColours::Monochrome();
        // The same drawing every time: D, E, F, H and I at depth 2 name all six numbers.
        h.app->draws = MakeDraws(49, std::vector<V>(6, V{3, 11, 17, 25, 38, 44}));
        h.app->settings.numbersPerMethod = 6;
        h.app->settings.minimumHits = 5;
        h.app->settings.predictFor = 4;
        h.app->settings.startMethod = 'D';
        RunAnalysis(*h.app);
        // Empty line, " Method #D2", "   Hit 6 on D3" from the window's top: no scrolling yet.
        EXPECT_EQ(WindowRow(h, 2).substr(0, 11), " Method #D2");
        EXPECT_EQ(WindowRow(h, 3).substr(0, 14), "   Hit 6 on D3");
        EXPECT_EQ(h.fg(kLeft, kTop + 2), mono ? 10 : 4);
        EXPECT_TRUE(h.blink(kLeft, kTop + 2));
        EXPECT_EQ(h.speaker.tones, std::vector<Tone>(5, Tone{2400, 10}));
    }
}

TEST(RunAnalysisScreen, AKeyDuringFamilyBEndsTheRunAndIsRead) {
    Harness h;
    h.startLikeProgram();
    const std::string all = test::ReadTestData("analysis_649_200.txt");
    std::size_t end = 0;
    for (int line = 0; line < 60; ++line) end = all.find('\n', end) + 1;
    h.app->draws = test::ParseDraws(all.substr(0, end));
    h.app->settings.numbersPerMethod = 12;
    h.app->settings.minimumHits = 2;
    h.app->settings.predictFor = 61;
    // A polls its depths 2..38, B 2..6: the key arrives at the poll before B6.
    h.keys.type("x");
    h.keys.keyArrivesAfterPolls(37 + 5);
    RunAnalysis(*h.app);

    EXPECT_EQ(h.keys.pending(), 0u) << "the key is read";
    EXPECT_EQ(h.app->ui.lastKey(), 'X');
    ASSERT_FALSE(h.speaker.tones.empty());
    EXPECT_EQ(h.speaker.tones.back(), (Tone{1000, 1})) << "with its click";
    EXPECT_EQ(h.text(59, 24, 19), "Checking method B5 ") << "B6 was never begun";
    EXPECT_TRUE(h.app->analysisWindow.done);
    EXPECT_EQ(h.app->currentMethod, 'J');
    bool sawB = false;
    for (int i = 1; i <= h.app->ratings.ratingCount; ++i) {
        const RatingEntry& e = h.app->ratings.entries[i];
        EXPECT_TRUE(e.letter == 'A' || (e.letter == 'B' && e.depth <= 5)) << e.letter << int(e.depth);
        sawB = sawB || e.letter == 'B';
    }
    EXPECT_TRUE(sawB);
    const std::string lot = h.dir.read("analysis.lot");
    EXPECT_EQ(lot.find(" Method #B6"), std::string::npos);
    EXPECT_NE(lot.find(" Method #B5"), std::string::npos);
    EXPECT_EQ(h.app->analysisWindow.lineCount, static_cast<int>(Lines(lot).size()));
}

TEST(RunAnalysisScreen, NothingToAnalyseLeavesAnEmptyReport) {
    Harness h;
    SetUpOnes(h);
    h.app->settings.predictFor = 3;
    h.dir.write("analysis.lot", "old\r\n");
    RunAnalysis(*h.app);
    EXPECT_TRUE(h.app->analysisWindow.done);
    EXPECT_EQ(h.dir.read("analysis.lot"), "");
    EXPECT_EQ(h.app->analysisWindow.lineCount, 0);
    EXPECT_EQ(h.app->ratings.ratingCount, 0);
    for (int row = 1; row <= kHeight; ++row) EXPECT_EQ(WindowRow(h, row), std::string(kWidth, ' '));
}

} // namespace
} // namespace qv
