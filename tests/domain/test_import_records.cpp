// The records and dates of a history as the import reads them: a line with no quote is split by
// its separators alone, any other by the field states, and both give the same records however
// the text is cut into pieces; dates are taken apart the same whatever the case of a name.
#include "results/csv_records.h"
#include "results/draw_dates.h"

#include "support/cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using Fields = std::vector<std::string>;

// `records` and `lines` run in parallel: `lines[i]` is the line of the text where `records[i]`
// starts, counted from 1.
struct RecordCase {
    const char* name;
    std::string text;
    std::vector<Fields> records;
    std::vector<int> lines;
};

// The records of `text` fed in pieces of `size` characters.
std::vector<CsvRecord> ReadInPieces(const std::string& text, std::size_t size) {
    // Declared before the stream because the callback holds a reference to it; the records must
    // outlive the stream that adds to them.
    std::vector<CsvRecord> records;
    CsvStream stream([&](const CsvRecord& r) { records.push_back(r); });
    for (std::size_t at = 0; at < text.size(); at += size)
        stream.Feed(std::string_view(text).substr(at, size));
    // A last line with no line end, such as "3,4" in the crlf case, is complete only once the
    // stream is told that no more text follows.
    stream.Finish();
    return records;
}

void ExpectRecords(const std::vector<CsvRecord>& got, const RecordCase& c) {
    // Stops here on a different count, since the loop below indexes the expected records and lines
    // by the position in `got`.
    ASSERT_EQ(got.size(), c.records.size());
    for (std::size_t r = 0; r < got.size(); ++r) {
        EXPECT_EQ(got[r].fields, c.records[r]) << "record " << r;
        EXPECT_EQ(got[r].line, c.lines[r]) << "record " << r;
    }
}

TEST(ImportRecords, PlainAndQuotedLinesReadTheSameInAnyPieces) {
    // Ten characters over the limit, so the last case can tell a field cut to exactly
    // `kMostFieldChars` from one kept whole or dropped.
    const std::string longField(kMostFieldChars + 10, 'x');
    const std::vector<RecordCase> cases = {
        {"plain", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}, {1, 2}},
        {"crlf and a last line with no end",
         "a,b\r\n1,2\r\n3,4",
         {{"a", "b"}, {"1", "2"}, {"3", "4"}},
         {1, 2, 3}},
        {"lone cr", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"blank lines left out", "a,b\n\n  \n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 4}},
        {"blanks kept", "a, b ,c\n", {{"a", " b ", "c"}}, {1}},
        {"empty fields", "a,,\n,x,\n", {{"a", "", ""}, {"", "x", ""}}, {1, 2}},
        {"quoted after plain", "a,b\n\"1,2\",3\n4,5\n", {{"a", "b"}, {"1,2", "3"}, {"4", "5"}}, {1, 2, 3}},
        {"quote with blanks before", "a,b\n  \"x\",y\n", {{"a", "b"}, {"x", "y"}}, {1, 2}},
        {"doubled quote and a line break",
         "a,b\n\"say \"\"hi\"\"\",\"two\nlines\"\n1,2\n",
         {{"a", "b"}, {"say \"hi\"", "two\nlines"}, {"1", "2"}},
         {1, 2, 4}},
        {"quote inside a plain field", "a,b\nx\"y,z\n", {{"a", "b"}, {"x\"y", "z"}}, {1, 2}},
        {"cr inside a line", "a,b\n1\r2,3\n", {{"a", "b"}, {"1"}, {"2", "3"}}, {1, 2, 3}},
        {"semicolons", "a;b;c\n1;2,5;3\n", {{"a", "b", "c"}, {"1", "2,5", "3"}}, {1, 2}},
        {"tabs", "a\tb\n1\t2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"a field cut to the most kept",
         "a,b\n" + longField + ",1\n",
         {{"a", "b"}, {longField.substr(0, kMostFieldChars), "1"}},
         {1, 2}},
    };
    test::ForEachCase(cases, [](const RecordCase& c) {
        ExpectRecords(ReadCsvRecords(c.text), c);
        // Small sizes put the cuts in the awkward places: size 1 parts every \r\n and every
        // doubled quote, so the stream has to carry its state from one piece to the next.
        for (const std::size_t size : {1, 2, 3, 5, 7}) {
            SCOPED_TRACE("pieces of " + std::to_string(size));
            ExpectRecords(ReadInPieces(c.text, size), c);
        }
    });
}

TEST(ImportRecords, FieldsPastTheMostKeptAreDroppedOnEitherRead) {
    std::string line;
    // Makes five fields more than are kept, each a single digit, so the count of fields is the
    // only limit in play.
    for (std::size_t i = 0; i < kMostFields + 5; ++i) line += (i ? "," : "") + std::to_string(i % 10);
    // The second text opens with a quoted field, which sends the same long line through the field
    // states instead of the split by separators.
    for (const std::string& text : {line + "\n", "\"q\"," + line + "\n"}) {
        const std::vector<CsvRecord> records = ReadCsvRecords(text);
        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(records[0].fields.size(), kMostFields);
    }
}

// For a Numeric case the month and day are left 0 and not compared; for an Unreadable one the date
// is not looked at.
struct DateCase {
    const char* text;
    DateText::Shape shape;
    CalendarDate date; // Settled: the date; Numeric: the year
};

TEST(ImportRecords, DatesTakenApartWhateverTheCaseOfANameOrTheLengthOfARun) {
    using Shape = DateText::Shape;
    // 02/18/2026 stays Numeric although 18 can be no month: the split settles the year and leaves
    // the order of the other two open. The runs of thirty digits are too long for any built-in
    // integer, and must come out as Unreadable rather than as a wrapped number.
    const std::vector<DateCase> cases = {
        {"FEB 18 2026", Shape::Settled, {2026, 2, 18}},
        {"18 sept 2026", Shape::Settled, {2026, 9, 18}},
        {"WEDNESDAY, 18 February 26", Shape::Settled, {2026, 2, 18}},
        {"2026-02-18T10:00:00", Shape::Settled, {2026, 2, 18}},
        {"02/18/2026 00:00", Shape::Numeric, {2026, 0, 0}},
        {"20260218", Shape::Settled, {2026, 2, 18}},
        {"Feb 18 2026 Mar", Shape::Unreadable, {}},
        {"Fe 18 2026", Shape::Unreadable, {}},
        {"1 2 3 2026", Shape::Unreadable, {}},
        {"123456789012345678901234567890", Shape::Unreadable, {}},
        {"18/02/123456789012345678901234567890", Shape::Unreadable, {}},
        {"18 F\xC3\xA9v 2026", Shape::Unreadable, {}},
    };
    test::ForEachCase(cases, [](const DateCase& c) {
        const DateText t = SplitDate(c.text);
        EXPECT_EQ(t.shape, c.shape);
        if (c.shape == Shape::Settled) {
            EXPECT_EQ(t.date, c.date);
        }
        if (c.shape == Shape::Numeric) {
            EXPECT_EQ(t.date.year, c.date.year);
        }
    });
}

} // namespace
} // namespace qv
