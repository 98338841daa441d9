// The sample working files a newcomer starts with: each one loads and is the game it says.
#include "results/results_format.h"
#include "results/texts.h"

#include "support/files.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A sample working file of demo/.
std::string Sample(const std::string& name) {
    return test::ReadWholeFile(std::string(QV_SOURCE_DIR) + "/demo/" + name);
}

// Every number of every drawing lies in lowest..highest.
bool AllIn(const DrawTable& t, int lowest, int highest) {
    // Drawings and picks both count from 1, and number() takes the pick before the drawing.
    for (int s = 1; s <= t.drawCount; ++s)
        for (int p = 1; p <= t.picksPerDraw; ++p)
            if (t.number(p, s) < lowest || t.number(p, s) > highest) return false;
    // A table with no drawings gets here too, so a caller has to check drawCount beside this.
    return true;
}

TEST(SampleFiles, LottoIsSixOfFortyNineFromRealDrawings) {
    DrawTable t;
    const std::string text = Sample("LOTTO649.TXT");
    // Stops the test on a failed load, since the checks below read the table.
    ASSERT_EQ(ParseResultsText(text, t), LoadOutcome::Loaded);
    EXPECT_GE(t.drawCount, 100);
    EXPECT_LE(t.drawCount, 200);
    EXPECT_EQ(t.picksPerDraw, 6);
    EXPECT_EQ(t.largestNumber, 49);
    EXPECT_FALSE(t.hasRepeats);
    EXPECT_TRUE(AllIn(t, 1, 49));
    // The latest drawing of the data comes last.
    EXPECT_EQ(text.substr(text.size() - 28), "11/19/25 14 17 28 31 42 48\r\n");
    // Drawings keep the order of the file, so drawCount is the index of its last line.
    EXPECT_EQ(t.date(t.drawCount), "11/19/25");
    // The comparison is byte for byte, spacing and \r\n line ends included.
    EXPECT_EQ(RewriteText(t), text) << "written as the program writes it";
}

TEST(SampleFiles, DailyWritesZeroAsTenAndRepeats) {
    DrawTable t;
    const std::string text = Sample("DAILY3.TXT");
    ASSERT_EQ(ParseResultsText(text, t), LoadOutcome::Loaded);
    EXPECT_EQ(t.picksPerDraw, 3);
    EXPECT_GE(t.drawCount, 100);
    EXPECT_TRUE(t.hasRepeats);
    // From 1, so a zero left as 0 in the table would fail here.
    EXPECT_TRUE(AllIn(t, 1, 10));
    // AllIn only sets bounds and would pass a table that stops at 9; this asks for exactly 10.
    EXPECT_EQ(t.largestNumber, 10);
    EXPECT_EQ(RewriteText(t), text);
}

TEST(SampleFiles, DeccoHoldsCardsOneToThirteen) {
    DrawTable t;
    const std::string text = Sample("DECCO.TXT");
    ASSERT_EQ(ParseResultsText(text, t), LoadOutcome::Loaded);
    EXPECT_GE(t.drawCount, 100);
    EXPECT_TRUE(AllIn(t, 1, 13));
    EXPECT_EQ(t.largestNumber, 13);
    EXPECT_EQ(RewriteText(t), text);
}

TEST(SampleFiles, InstructionPagesNameTheSamples) {
    auto mentions = [](std::span<const std::string_view> page, std::string_view name) {
        // The name has to stand whole in one row; split over two rows it would not be found.
        for (std::string_view row : page)
            if (row.find(name) != std::string_view::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions(results_text::kDailyPage, "DAILY3.TXT"));
    EXPECT_TRUE(mentions(results_text::kDeccoPage, "DECCO.TXT"));
    // The pages send a newcomer to these files, so they have to exist with something in them.
    for (const char* name : {"DAILY3.TXT", "DECCO.TXT"}) EXPECT_FALSE(Sample(name).empty()) << name;
}

} // namespace
} // namespace qv
