// Loading and writing the working file through the program state: messages, derived settings,
// the files on disk.
#include "platform/failure.h"
#include "results/screens/results_file.h"
#include "ui/texts.h"

#include "support/cases.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Harness;

// load() puts the text on disk under the given name, makes it the working file and runs the real
// load, so a test can check the program state and the file together. `app` refers into the
// harness, so `h` has to be declared before it.
struct ResultsFileTest : ::testing::Test {
    Harness h;
    App& app = *h.app;
    void load(const std::string& text, const std::string& name = "LOTTO.TXT") {
        h.dir.write(name, text);
        app.workingFileName = name;
        LoadResultsFile(app);
    }
};

// The three settings start with values the load has to replace. With two drawings the slot to
// predict becomes 3, one past the last.
TEST_F(ResultsFileTest, LoadSetsTheDerivedValues) {
    app.resultsTop = 9;
    app.settings.predictFor = 2;
    app.settings.numbersPerMethod = 30;
    load("a 1 2 3 4 5 49\r\nb 6 7 8 9 10 11\r\n");
    EXPECT_EQ(app.workingFileName, "LOTTO.TXT");
    EXPECT_EQ(app.draws.drawCount, 2);
    EXPECT_EQ(app.draws.largestNumber, 49);
    EXPECT_EQ(app.resultsTop, 1);
    EXPECT_EQ(app.settings.predictFor, 3);
    EXPECT_EQ(app.settings.numbersPerMethod, 24);
    EXPECT_TRUE(h.speaker.tones.empty());
}

TEST_F(ResultsFileTest, LargestNumberTypedOverIsReplacedAtTheNextLoad) {
    load("a 1 2\r\n");
    app.draws.largestNumber = 60;
    LoadResultsFile(app);
    EXPECT_EQ(app.draws.largestNumber, 2);
}

// The second drawing has five numbers and the first six, which is enough to refuse the file. Row
// 25 comes back padded to 80 characters, hence the cut to the length of the message.
TEST_F(ResultsFileTest, BadFileShowsTheReadErrorAndDropsTheName) {
    load("a 1 2 3 4 5 6\r\nb 1 2 3 4 5\r\n");
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_EQ(app.draws.drawCount, 0);
    EXPECT_EQ(h.row(25).substr(0, 47), std::string(MessageText(Message::ReadError)));
    EXPECT_EQ(h.speaker.tones, (std::vector<test::Tone>{{800, 250}}));
    EXPECT_EQ(h.clock.pauses, std::vector<int>{1500});
}

TEST_F(ResultsFileTest, TooLargeFileShowsFileTooLarge) {
    std::string text;
    // Each line is well formed, so only the number of drawings can be the reason for the refusal.
    for (int k = 1; k <= 201; ++k) text += "d" + std::to_string(k) + " 1 2\r\n";
    load(text);
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_EQ(app.draws.drawCount, 0);
    EXPECT_EQ(h.row(25).substr(0, 69), std::string(MessageText(Message::FileTooLarge)));
    EXPECT_EQ(h.clock.pauses, std::vector<int>{2000});
}

TEST_F(ResultsFileTest, NameTypedInCapitalsFindsTheFile) {
    load("a 1 2\r\n", "lotto.txt");
    app.workingFileName = "LOTTO.TXT";
    LoadResultsFile(app);
    EXPECT_EQ(app.draws.drawCount, 1);
    // The first number changes from 1 to 9 in memory only. The rewrite then has to reach the file
    // under its lower-case name and not create a second one in capitals.
    app.draws.setNumber(1, 1, 9);
    RewriteResultsFile(app);
    EXPECT_EQ(h.dir.read("lotto.txt"), "a 9 2\r\n");
    EXPECT_FALSE(h.dir.has("LOTTO.TXT"));
}

TEST_F(ResultsFileTest, AppendKeepsTheNewDrawingOnItsOwnLine) {
    struct Case {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"EndedLastLine", "a 1 2\r\n", "a 1 2\r\nb 3 4 \r\n"},
        {"UnendedLastLineIsEndedFirst", "a 1 2", "a 1 2\r\nb 3 4 \r\n"},
        {"CtrlZAtTheEndIsWrittenOver", "a 1 2\r\n\x1a", "a 1 2\r\nb 3 4 \r\n"},
    };
    // Slot 2 is filled in memory and only that drawing is appended. The bytes before it stay,
    // except a closing Ctrl-Z (0x1A), which would otherwise stand between the two drawings.
    test::ForEachCase(cases, [&](const Case& c) {
        load(c.before);
        app.draws.drawCount = 2;
        app.draws.setDate(2, "b");
        app.draws.setNumber(1, 2, 3);
        app.draws.setNumber(2, 2, 4);
        AppendDrawing(app, 2);
        EXPECT_EQ(h.dir.read("LOTTO.TXT"), c.after) << c.name;
    });
}

TEST_F(ResultsFileTest, FailedRewriteLeavesTheOldFileWhole) {
    load("a 1 2\r\nb 3 4\r\n");
    // The drawing is gone from memory before the write fails, so the file on disk is the only full
    // copy left.
    app.draws.RemoveDrawing(1);
    h.files.failWritesWith = failure::DiskWrite;
    EXPECT_THROW(RewriteResultsFile(app), IoFailure);
    EXPECT_EQ(h.dir.read("LOTTO.TXT"), "a 1 2\r\nb 3 4\r\n");
}

// A disk error is not taken for a bad file: the exception leaves the load, unlike the
// access-denied case below, which ends in a message.
TEST_F(ResultsFileTest, ReadFailureGoesToTheFailureReport) {
    h.dir.write("LOTTO.TXT", "a 1 2\r\n");
    app.workingFileName = "LOTTO.TXT";
    h.files.failReadsWith = failure::DiskRead;
    EXPECT_THROW(LoadResultsFile(app), IoFailure);
}

TEST_F(ResultsFileTest, AFileTheUserMayNotReadIsRefusedLikeABadFile) {
    load("a 1 2 3\r\n");
    ASSERT_EQ(app.draws.drawCount, 1);
    h.files.failReadsWith = failure::AccessDenied;
    app.workingFileName = "LOTTO.TXT";
    LoadResultsFile(app);
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_EQ(app.draws.drawCount, 0) << "nothing of the file loaded before stays";
    EXPECT_EQ(h.row(25).substr(0, 47), std::string(MessageText(Message::ReadError)));
}

} // namespace
} // namespace qv
