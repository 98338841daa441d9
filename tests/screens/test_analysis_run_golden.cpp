// The whole run on sixteen real drawings of a 6-of-49 game, analysis.lot compared byte for byte
// with a file checked by hand.
//
// tests/data/golden_analysis_649.txt holds the drawings of 09/03/25 .. 11/19/25 (slots 1..16);
// the run predicts slot 17 with 16 numbers per method, a minimum of 3 hits and the numbers
// listed. These parts of tests/data/golden_analysis_649.lot were worked out by hand from the
// rules and found as they stand there:
// - A2 from slot 2 (slots 2, 3 -> 4): averages 25, 29, 33.5 -> 34, 39.5 -> 40, 46, 47 with the
//   neighbours 26 30 33 39 47 48 and 24 28 35 41; the 47 of entry 6 is a repeat of entry 11 and
//   goes; 24, 40 and 46 of 10/08/25 hit: "Hit 3 on 10/08/25". The line breaks after "24, ", at 52
//   characters, and goes on with "    28, 35, 41". From slot 1 only 24 and 41 hit: no line.
// - A2 from slot 3 (-> 10/11/25): 20.5 -> 20, 26.5 -> 26, 30.5 -> 30, 40.5 -> 40 all rounded down
//   to the even number, 43.5 -> 44 up; 25, 40, 41, 43 hit: "Hit 4 on 10/11/25".
// - B3 from slot 2: the sixteen largest numbers absent from slots 2..4, 49 44 43 39 36 35 34 33
//   32 29 28 25 23 21 20 19; 23, 25, 43 hit 10/11/25. From slot 1 only 40 and 42 hit.
// - D2 from slot 4 (-> 10/15/25): slots 4, 3, then 26 27 30 38 of slot 2; the first 24 and 46
//   repeat later entries and go; 17, 26, 31 hit.
// - F2 from slot 11 (-> 11/08/25): the walk takes slots 10 down to 5 for block 0 and 4 down to -1
//   for block 1 (51 mirrored to 47; at slot 0 the first value reads 0: |2 x 34| = 68 -> 30; at
//   slot -1 both read 0: 0 -> 1), and block 2 is not built: 40 12 31 43 47 21 7 13 44 48 30 1.
// - G3 from slot 3 (-> 10/15/25): 24 40 41 46 twice, then ten numbers once, and 45 repeated for
//   the last two entries; the repeats removed leave fourteen numbers.
// - I2 from slot 2: the rounded square roots 25 29 33 39 46 47 (sqrt 624 = 24.98 ..), plus one,
//   minus one; the first 47 repeats entry 11.
#include "analysis/screens/analysis_run.h"

#include "support/analysis_tables.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AnalysisGolden, SixteenDrawingsOfSixOf49) {
    test::Harness h;
    h.startLikeProgram();
    h.app->draws = test::ParseDraws(test::ReadTestData("golden_analysis_649.txt"));
    ASSERT_EQ(h.app->draws.drawCount, 16);
    ASSERT_EQ(h.app->draws.largestNumber, 49);
    ASSERT_FALSE(h.app->draws.hasRepeats);
    h.app->settings.numbersPerMethod = 16;
    h.app->settings.minimumHits = 3;
    h.app->settings.showPredictions = true;
    h.app->settings.predictFor = 17;
    RunAnalysis(*h.app);
    const std::string golden = test::ReadTestData("golden_analysis_649.lot");
    const std::string lot = h.dir.read("analysis.lot");
    EXPECT_EQ(lot.size(), golden.size());
    EXPECT_TRUE(lot == golden) << "analysis.lot differs from the golden file at byte "
                               << std::mismatch(lot.begin(), lot.end(), golden.begin(), golden.end()).first -
                                      lot.begin();
    EXPECT_EQ(h.app->analysisWindow.lineCount, 739);
}

} // namespace
} // namespace qv
