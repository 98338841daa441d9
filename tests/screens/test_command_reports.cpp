// The reports of the full-screen program's own code for one working file under several settings:
// analysis.lot, the ratings and dates-hit printouts and predict.lot, made as the program makes
// them (start-up with quorvane.cfg, the options set, the analysis and the prediction run) and
// kept in tests/data/cli/, where the tests of the commands compare their output with them.
// QV_WRITE_GOLDEN=1 writes the files anew from this code instead of checking them.
#include "analysis/method_text.h"
#include "analysis/screens/analysis_run.h"
#include "analysis/screens/dates_window.h"
#include "analysis/screens/ratings_window.h"
#include "prediction/screens/predict_numbers.h"
#include "shell/program.h"

#include "support/analysis_tables.h"
#include "support/command_cases.h"
#include "support/files.h"
#include "support/screens/fakes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>

namespace qv {
namespace {

constexpr const char* kFrameTop = "Quorvane version 2.0\r\n\r\n";

// The body of a printout job: the lines between its four title lines and its two closing line ends.
std::string PrintoutBody(const std::string& job, const std::string& title) {
    const std::string top = kFrameTop + title + "\r\n\r\n";
    EXPECT_TRUE(job.starts_with(top)) << job.substr(0, 80);
    EXPECT_TRUE(job.ends_with("\r\n\r\n"));
    if (job.size() < top.size() + 4) return "";
    return job.substr(top.size(), job.size() - top.size() - 4);
}

// What the options window does with the values typed.
void SetOptions(App& app, const test::CommandCase& c) {
    if (c.numbers) app.settings.numbersPerMethod = c.numbers;
    if (c.minimumHits) app.settings.minimumHits = RaisedMinimumHits(c.minimumHits, app.draws.picksPerDraw);
    if (c.start) app.settings.startMethod = c.start;
    if (c.show >= 0) app.settings.showPredictions = c.show == 1;
    for (int d = 1; !c.predictFor.empty() && d <= app.draws.drawCount; ++d)
        if (app.draws.date(d).starts_with(c.predictFor)) app.settings.predictFor = d;
    if (c.best >= 0) app.chosen.bestMethodCount = c.best;
    int slot = 1;
    for (std::string m : c.methods) {
        for (char& ch : m) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        app.chosen.methodSlots[slot++] = MethodFromText(m);
    }
    InvalidateAnalysis(app);
}

std::map<std::string, std::string> ProgramReports(const test::CommandCase& c) {
    test::Harness h;
    h.dir.write("LOTTO.TXT", test::ReadTestData("lotto649_recent40.txt"));
    h.dir.write("quorvane.cfg", c.screenConfig);
    App& app = *h.app;
    h.keys.type(" "); // past the title screen
    StartUp(app);
    EXPECT_EQ(app.workingFileName, "LOTTO.TXT");
    EXPECT_EQ(app.draws.drawCount, 40);
    SetOptions(app, c);
    RunAnalysis(app);
    PrintRatings(app);
    PrintDatesHit(app);
    PredictNumbers(app);
    EXPECT_EQ(h.printer.jobs.size(), 2u);
    std::map<std::string, std::string> reports;
    reports["analysis"] = h.dir.read("analysis.lot");
    reports["ratings"] = PrintoutBody(h.printer.jobs.at(0), "METHODS RATINGS for file LOTTO.TXT");
    reports["dates"] = PrintoutBody(h.printer.jobs.at(1), "DATES HIT in file LOTTO.TXT");
    reports["predict"] = h.dir.read("predict.lot");
    return reports;
}

TEST(CommandReports, TheProgramWritesTheReportsTheCommandsAreComparedWith) {
    const bool write = std::getenv("QV_WRITE_GOLDEN") != nullptr;
    for (const test::CommandCase& c : test::CommandCases()) {
        const auto reports = ProgramReports(c);
        for (const std::string& r : test::CommandReports()) {
            const std::string name = test::GoldenName(c, r);
            if (write) {
                test::WriteWholeFile(std::string(QV_DATA_DIR) + "/" + name, reports.at(r));
                continue;
            }
            const std::string golden = test::ReadTestData(name);
            EXPECT_TRUE(reports.at(r) == golden) << name << " differs from what the program writes";
        }
        EXPECT_FALSE(reports.at("analysis").empty()) << c.name;
        EXPECT_NE(reports.at("ratings").find(" rated "), std::string::npos) << c.name;
    }
}

} // namespace
} // namespace qv
