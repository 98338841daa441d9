// Faults found by attacking the import reader: each a source that once gave a wrong working file
// or a wrong message, and what it gives now.
#include "results/history_import.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// The line must match exactly but `words` may sit anywhere in the text, so a right message
// reported against the wrong line still fails.
bool Mentions(const std::vector<ImportNote>& notes, int line, const std::string& words) {
    for (const ImportNote& n : notes)
        if (n.line == line && n.text.find(words) != std::string::npos) return true;
    return false;
}

TEST(ImportFaults, SignsAndDecimalPointsAreNoNumbers) {
    const ImportReport r = ImportHistory("Date,N1,N2,N3\n2026-01-01,-1,-2,-3\n2026-01-02,1.9,2,3\n"
                                         "2026-01-03,4,5,6\n",
                                         {});
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.text, "1/3/26 4 5 6\r\n");
    EXPECT_TRUE(Mentions(r.refused, 2, "not a number"));
    EXPECT_TRUE(Mentions(r.refused, 3, "not a number in column \"N1\": \"1.9\""));
}

TEST(ImportFaults, EveryRowRepeatedGivesTheSameWorkingFile) {
    // The third row is dated 2025 among rows of 2026, so the history has one date out of order as
    // well as its repeats.
    const std::string rows[] = {"2026-01-01,1,2,3\n", "2026-01-08,4,5,6\n", "2025-01-15,7,8,9\n",
                                "2026-01-22,1,5,9\n", "2026-01-29,2,6,8\n"};
    std::string once = "Date,N1,N2,N3\n", twice = once;
    for (const std::string& r : rows) {
        once += r;
        twice += r + r;
    }
    const ImportReport a = ImportHistory(once, {}), b = ImportHistory(twice, {});
    ASSERT_EQ(a.status, ImportStatus::Done) << a.error;
    EXPECT_EQ(a.text, b.text);
    EXPECT_TRUE(Mentions(b.warnings, 6, "breaks the order"));
}

TEST(ImportFaults, Utf16WithAByteOrderMarkIsText) {
    const std::string text = "Date,Num1,Num2\r\n2026-01-01,1,2\r\n";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    // A zero byte beside each character is valid UTF-16 only because the text is plain ASCII; the
    // zero goes after it in little-endian and before it in big-endian.
    for (const char c : text) {
        le += c;
        le += '\0';
        be += '\0';
        be += c;
    }
    for (const std::string& source : {le, be}) {
        const ImportReport r = ImportHistory(source, {});
        ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
        EXPECT_EQ(r.text, "1/1/26 1 2\r\n");
    }
}

TEST(ImportFaults, TwoColumnsOfOneNameAreBothNamed) {
    const ImportReport r = ImportHistory("Date,N1,N2,Date\n2026-01-01,1,2,2026-01-02\n", {});
    EXPECT_EQ(r.status, ImportStatus::BadData);
    EXPECT_NE(r.error.find("columns 1 and 4 are both named \"Date\""), std::string::npos) << r.error;
}

TEST(ImportFaults, AHugeFieldIsQuotedCut) {
    const std::string huge(100000, '7');
    // The closing x makes the long field no number, so its row is refused; the good second row
    // keeps the status Done.
    const ImportReport r = ImportHistory("Date,N1,N2\n2026-01-01,1," + huge + "x\n2026-01-02,1,2\n", {});
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    ASSERT_EQ(r.refused.size(), 1u);
    // The limit covers the whole message, not just the quoted part of the field.
    EXPECT_LT(r.refused.front().text.size(), 120u) << r.refused.front().text;
}

TEST(ImportFaults, UpdateFindsTheLastDrawingByItsTextNotACenturyGuess) {
    ImportOptions o;
    o.update = true;
    // The last line here is the source's second row as the import writes it, 1/11/68, so only the
    // row of 2069 is new and one drawing is added.
    o.existing = "1/4/68 1 2 3\r\n1/11/68 4 5 6\r\n";
    const ImportReport r =
        ImportHistory("Date,N1,N2,N3\n2068-01-04,1,2,3\n2068-01-11,4,5,6\n2069-01-02,7,8,9\n", o);
    ASSERT_EQ(r.status, ImportStatus::Done) << r.error;
    EXPECT_EQ(r.drawingsAdded, 1);
    EXPECT_EQ(r.text, "1/4/68 1 2 3\r\n1/11/68 4 5 6\r\n1/2/69 7 8 9\r\n");
}

TEST(ImportFaults, UpdateRefusesDatesTheLoaderWouldCut) {
    ImportOptions o;
    o.update = true;
    // This date has ten characters. The source row is a good one, so the refusal comes from the
    // existing text alone.
    o.existing = "2026-01-04 1 2 3\r\n";
    const ImportReport r = ImportHistory("Date,N1,N2,N3\n2026-01-11,4,5,6\n", o);
    EXPECT_EQ(r.status, ImportStatus::BadData);
    EXPECT_NE(r.error.find("longer than the 8 characters"), std::string::npos) << r.error;
}

TEST(ImportFaults, FedInPiecesReadsAsWhole) {
    const std::string source = "\xEF\xBB\xBF\"Date\",N1,N2\r\n\"2026-01-01\",1,2\r\n2026-01-02,3,4\r\n";
    // Pieces of one and two bytes cut the three-byte mark itself, and the sizes together also part
    // quotes from their fields and \r from \n. Each size needs its own reader, since one reader
    // gathers a single source.
    for (std::size_t piece = 1; piece <= 5; ++piece) {
        HistoryReader reader({});
        for (std::size_t i = 0; i < source.size(); i += piece) reader.Feed(source.substr(i, piece));
        EXPECT_EQ(reader.Finish().text, "1/1/26 1 2\r\n1/2/26 3 4\r\n") << piece;
    }
}

} // namespace
} // namespace qv
