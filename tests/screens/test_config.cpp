/*
 * Settings travel here between an App and the 20-character record of the configuration file. The
 * first two tests turn App fields into a record and records into App fields without touching a
 * file. The later ones put a record into the harness's directory and let ReadConfig and
 * WriteConfig find it there, so that the state of the directory and simulated read failures decide
 * what reaches the App. The last test covers the file lookup by itself.
 */
#include "platform/failure.h"
#include "shell/config.h"

#include "support/cases.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Harness;

// The name fills 12 characters and is followed by largest number (2), best methods (2), minimum
// hits (1), amount (2) and Y or N. Values are left-aligned, so 9, 5, 2, 6 and false give "9 5 26
// N".
TEST(Config, RecordLayout) {
    Harness h;
    App& app = *h.app;
    struct Case {
        std::string name;
        int largest, best, minimum, amount;
        bool show;
        std::string record;
    } cases[] = {
        {"LOTTO.TXT", 49, 10, 3, 12, true, "LOTTO.TXT   4910312Y"},
        {"RESULTS1.TXT", 9, 5, 2, 6, false, "RESULTS1.TXT9 5 26 N"},
        {"", 0, 10, 3, 0, false, "            0 1030 N"},
    };
    test::ForEachCase(cases, [&](const Case& c) {
        app.workingFileName = c.name;
        app.draws.largestNumber = c.largest;
        app.chosen.bestMethodCount = c.best;
        app.settings.minimumHits = c.minimum;
        app.settings.numbersPerMethod = c.amount;
        app.settings.showPredictions = c.show;
        EXPECT_EQ(ConfigRecord(app), c.record);
        EXPECT_EQ(ConfigRecord(app).size(), 20u);

        // A second App starts from its own defaults, so equal values here can only have come from
        // the record.
        App back(h.platform);
        ApplyConfigRecord(back, c.record);
        EXPECT_EQ(back.workingFileName, c.name);
        EXPECT_EQ(back.draws.largestNumber, c.largest);
        EXPECT_EQ(back.chosen.bestMethodCount, c.best);
        EXPECT_EQ(back.settings.minimumHits, c.minimum);
        EXPECT_EQ(back.settings.numbersPerMethod, c.amount);
        EXPECT_EQ(back.settings.showPredictions, c.show);
    });
}

// Fields are cut by position, so a short record simply leaves the later ones empty. An empty
// number reads as 0, except the minimum, which is raised to 1. A leading blank is accepted (" 5"
// gives 5), and the name ends at its first blank or line end.
TEST(Config, ShortAndDamagedRecordsReadWithoutHarm) {
    Harness h;
    struct Case {
        std::string record;
        std::string name;
        int largest, best, minimum, amount;
        bool show;
    } cases[] = {
        {"", "", 0, 0, 1, 0, false},
        {"AB", "AB", 0, 0, 1, 0, false},
        {"X.TXT       49", "X.TXT", 49, 0, 1, 0, false},
        {"X.TXT       4", "X.TXT", 0, 0, 1, 0, false}, // the missing character is an end-of-file mark
        {"X.TXT       4x10312y", "X.TXT", 0, 10, 3, 12, false}, // not a number gives 0; "y" is not "Y"
        {"X.TXT       49 5?99Y", "X.TXT", 49, 5, 1, 36, true},  // a method never yields more than 36
        {"A B.TXT     4910312Y", "A", 49, 10, 3, 12, true},
        {"LOTTO\r\n", "LOTTO", 0, 0, 1, 0, false},
        {"X.TXT       4910012N", "X.TXT", 49, 10, 1, 12,
         false}, // a minimum of 0 would make every start a hit
    };
    test::ForEachCase(cases, [&](const Case& c) {
        App app(h.platform);
        ApplyConfigRecord(app, c.record);
        EXPECT_EQ(app.workingFileName, c.name) << c.record;
        EXPECT_EQ(app.draws.largestNumber, c.largest) << c.record;
        EXPECT_EQ(app.chosen.bestMethodCount, c.best) << c.record;
        EXPECT_EQ(app.settings.minimumHits, c.minimum) << c.record;
        EXPECT_EQ(app.settings.numbersPerMethod, c.amount) << c.record;
        EXPECT_EQ(app.settings.showPredictions, c.show) << c.record;
    });
}

TEST(Config, ReadDropsAWorkingFileThatIsGoneOrOutsideTheDirectory) {
    Harness h;
    App& app = *h.app;
    h.dir.write("LOTTO.TXT", "1/1/93 1 2 3\r\n");
    h.dir.write(kConfigFileName, "LOTTO.TXT   4910312Y");
    ReadConfig(app);
    EXPECT_EQ(app.workingFileName, "LOTTO.TXT");

    h.dir.write(kConfigFileName, "GONE.TXT    4910312Y");
    ReadConfig(app);
    EXPECT_EQ(app.workingFileName, "");
    EXPECT_EQ(app.draws.largestNumber, 49) << "the other settings are still read";

    // This file exists, so the name is dropped for the directory in it and not because nothing is
    // found.
    std::filesystem::create_directory(h.dir.path() / "sub");
    h.dir.write("sub/A.TXT", "1/1/93 1 2 3\r\n");
    h.dir.write(kConfigFileName, "sub/A.TXT   4910312Y");
    ReadConfig(app);
    EXPECT_EQ(app.workingFileName, "");
}

TEST(Config, FilesThatMayNotBeReadCountAsMissing) {
    Harness h;
    App& app = *h.app;
    h.dir.write(kConfigFileName, "LOTTO.TXT   4910312Y");
    h.files.failReadsWith = failure::AccessDenied;
    // The record on disk says 3, so a 5 after reading shows that nothing of it was applied.
    app.settings.minimumHits = 5;
    ReadConfig(app);
    EXPECT_EQ(app.settings.minimumHits, 5) << "the defaults stand";
    h.files.failReadsWith = failure::DriveNotReady;
    EXPECT_THROW(ReadConfig(app), IoFailure) << "a disk failure still ends the program";
}

TEST(Config, MissingFileLeavesEverythingAndWriteCreatesIt) {
    Harness h;
    App& app = *h.app;
    app.workingFileName = "KEEP";
    app.settings.minimumHits = 5;
    ReadConfig(app);
    EXPECT_EQ(app.workingFileName, "KEEP");
    EXPECT_EQ(app.settings.minimumHits, 5);
    // With the name cleared the record must begin with 12 blanks. The rest mixes the 5 set above
    // with the values a new App holds, among them 10 best methods.
    app.workingFileName.clear();
    WriteConfig(app);
    EXPECT_EQ(h.dir.read(kConfigFileName), "            0 1050 N");
}

TEST(Config, FileExistsNeedsANameAndARegularFile) {
    Harness h;
    h.dir.write("lotto.txt", "x");
    EXPECT_FALSE(FileExists(h.files, ""));
    EXPECT_TRUE(FileExists(h.files, "LOTTO.TXT")) << "names are found case-insensitively";
    // The parent directory exists but is no regular file.
    EXPECT_FALSE(FileExists(h.files, ".."));
    EXPECT_FALSE(FileExists(h.files, "NONE"));
}

} // namespace
} // namespace qv
