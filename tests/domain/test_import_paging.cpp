// An import whose rows page through a tiny budget (blocks of four rows, three in memory, the rest
// in a spill) gives exactly the report of one that keeps every row in memory: on every import
// fixture, and on a long generated history that is reversed, sorted, has strays, repeats and a
// change of game, read with --since, --last, --update and as a whole history.
#include "memory_spill.h"
#include "results/history_import.h"

#include "support/cases.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qv {
namespace {

void ExpectSameNotes(const std::vector<ImportNote>& a, const std::vector<ImportNote>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].line, b[i].line);
        EXPECT_EQ(a[i].text, b[i].text);
    }
}

void ExpectSameReport(const ImportReport& paged, const ImportReport& plain) {
    EXPECT_EQ(paged.status, plain.status);
    EXPECT_EQ(paged.error, plain.error);
    EXPECT_EQ(paged.text, plain.text);
    ExpectSameNotes(paged.refused, plain.refused);
    ExpectSameNotes(paged.warnings, plain.warnings);
    EXPECT_EQ(paged.refusedCount, plain.refusedCount);
    EXPECT_EQ(paged.warningCount, plain.warningCount);
    ASSERT_EQ(paged.drawings.size(), plain.drawings.size());
    for (std::size_t i = 0; i < plain.drawings.size(); ++i) {
        EXPECT_EQ(paged.drawings[i].date, plain.drawings[i].date);
        EXPECT_EQ(paged.drawings[i].label, plain.drawings[i].label);
        EXPECT_EQ(paged.drawings[i].numbers, plain.drawings[i].numbers);
    }
    EXPECT_EQ(paged.drawingsRead, plain.drawingsRead);
    EXPECT_EQ(paged.drawingsKept, plain.drawingsKept);
    EXPECT_EQ(paged.drawingsAdded, plain.drawingsAdded);
    EXPECT_EQ(paged.updated, plain.updated);
    EXPECT_EQ(paged.picks, plain.picks);
    EXPECT_EQ(paged.largest, plain.largest);
    EXPECT_EQ(paged.digitGame, plain.digitGame);
    EXPECT_EQ(paged.poolLeftOut, plain.poolLeftOut);
    EXPECT_EQ(paged.columnNames, plain.columnNames);
    EXPECT_EQ(paged.firstDate, plain.firstDate);
    EXPECT_EQ(paged.lastDate, plain.lastDate);
}

// The import of `source` paged and in memory; the spill's counts say how much it paged.
ImportReport PagedAndPlain(const std::string& source, ImportOptions options, test::SpillCounts& counts) {
    const ImportReport plain = ImportHistory(source, options);
    options.paging = test::TinyPaging(counts);
    const ImportReport paged = ImportHistory(source, options);
    ExpectSameReport(paged, plain);
    return plain;
}

struct Reading {
    const char* name;
    ImportOptions options;
};

std::vector<Reading> Readings() {
    std::vector<Reading> readings(6);
    readings[0].name = "as it comes";
    readings[1].name = "drop last";
    readings[1].options.lastNumber = ImportOptions::LastNumber::Drop;
    readings[2].name = "day first";
    readings[2].options.dateOrder = DateOrder::DayFirst;
    readings[3].name = "whole history";
    readings[3].options.wholeHistory = true;
    readings[4].name = "last 5";
    readings[4].options.last = 5;
    readings[5].name = "since 2020";
    readings[5].options.since = "2020-01-01";
    return readings;
}

TEST(PagedImport, EveryFixtureGivesTheReportOfAnImportInMemory) {
    std::vector<std::filesystem::path> fixtures;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_DATA_DIR) + "/import"))
        fixtures.push_back(entry.path());
    std::sort(fixtures.begin(), fixtures.end());
    ASSERT_GE(fixtures.size(), 10u);
    std::size_t paged = 0;
    for (const auto& path : fixtures) {
        SCOPED_TRACE(path.filename().string());
        const std::string source = test::ReadWholeFile(path);
        test::ForEachCase(Readings(), [&](const Reading& r) {
            test::SpillCounts counts;
            PagedAndPlain(source, r.options, counts);
            paged += counts.reads > 0;
        });
    }
    EXPECT_GT(paged, 20u); // the real histories page through the spill, and back
}

// Three ways a history says its date: one date a day, numbers up to `largest`.
std::string DateText(int k) {
    const int day = k % 28 + 1, month = k / 28 % 12 + 1, year = 2000 + k / 336;
    return std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-" +
           (day < 10 ? "0" : "") + std::to_string(day);
}

std::string Numbers(int k, int largest) {
    std::string text;
    for (int p = 0; p < 6; ++p) text += "," + std::to_string((k * 7 + p * (largest / 6)) % largest + 1);
    return text;
}

// `days` days of drawings with a draw number: up to 40 for the first 500 days, then up to 49;
// every 97th day two drawings listed against their draw numbers, every 89th a date typed a year
// off, every 61st a row repeated at once and every 83rd one repeated after a drawing of its day.
std::string GeneratedHistory(int days, bool newestFirst) {
    std::vector<std::string> rows;
    int draw = 1;
    for (int k = 0; k < days; ++k) {
        const int largest = k < 500 ? 40 : 49;
        const std::string date = k % 89 == 44 ? DateText(k + 336) : DateText(k);
        const std::string row = "," + date + Numbers(k, largest);
        if (k % 97 == 50) {
            rows.push_back(std::to_string(draw + 1) + row);
            rows.push_back(std::to_string(draw) + "," + date + Numbers(k + 3, largest));
            draw += 2;
            continue;
        }
        rows.push_back(std::to_string(draw) + row);
        if (k % 61 == 30) rows.push_back(rows.back());
        if (k % 83 == 40) {
            rows.push_back(std::to_string(draw + 1) + "," + date + Numbers(k + 5, largest));
            rows.push_back(std::to_string(draw) + row);
            ++draw;
        }
        ++draw;
    }
    if (newestFirst) std::reverse(rows.begin(), rows.end());
    std::string text = "Draw,Date,N1,N2,N3,N4,N5,N6\n";
    for (const std::string& r : rows) text += r + "\n";
    return text;
}

bool AnyWarning(const ImportReport& r, const std::string& words) {
    return std::any_of(r.warnings.begin(), r.warnings.end(),
                       [&](const ImportNote& n) { return n.text.find(words) != std::string::npos; });
}

TEST(PagedImport, ALongHistoryGivesTheSameReportThroughPages) {
    ImportOptions first;
    const ImportReport older = ImportHistory(GeneratedHistory(1200, false), first);
    ASSERT_EQ(older.status, ImportStatus::Done) << older.error;
    std::vector<Reading> readings = Readings();
    readings.resize(6);
    readings[1].name = "update";
    readings[1].options = {};
    readings[1].options.update = true;
    readings[1].options.existing = older.text;
    readings[2].name = "since 2003-07-01";
    readings[2].options = {};
    readings[2].options.since = "2003-07-01";
    readings[5].options.since = "2001-06-01";
    for (const bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "newest first" : "oldest first");
        const std::string source = GeneratedHistory(1600, newestFirst);
        test::ForEachCase(readings, [&](const Reading& r) {
            test::SpillCounts counts;
            const ImportReport plain = PagedAndPlain(source, r.options, counts);
            ASSERT_EQ(plain.status, ImportStatus::Done) << plain.error;
            EXPECT_GT(counts.writes, 100u);
            EXPECT_GT(counts.reads, 100u);
            EXPECT_TRUE(AnyWarning(plain, "breaks the order of lines"));
            EXPECT_TRUE(AnyWarning(plain, "; left out"));
        });
    }
    test::SpillCounts counts;
    const ImportReport all = PagedAndPlain(GeneratedHistory(1600, true), {}, counts);
    EXPECT_TRUE(AnyWarning(all, "the game changed between"));
    EXPECT_GT(all.largest, 40); // the current game's range
}

} // namespace
} // namespace qv
