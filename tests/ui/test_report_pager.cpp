/*
 * Checks how a report file is loaded in part into a fixed buffer, painted as a page of 17 rows,
 * stepped through by key and printed. A page request goes from its top line to the buffer, which
 * is reloaded from the file when it does not hold the page, and then to the screen window. The
 * buffer outlives a request, so the order of Show calls within a test matters. Expected results
 * are worked by hand for small files; for a large generated one they come from WholeReport, which
 * holds the entire text at once.
 */
#include "platform/failure.h"
#include "platform/posix_files.h"
#include "ui/report_pager.h"

#include "support/devices.h"
#include "support/report_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qv {
namespace {

using test::NumberedLines;
using test::ReportText;

// The kind decides which file the pager reads; it has to match the name that WriteReport uses.
constexpr auto kKind = ReportKind::Predictions;

// One buffer and one screen per test: a later Show starts from what the earlier ones loaded and
// painted.
struct PagerTest : ::testing::Test {
    test::TempDir dir;
    test::FaultyFiles files;
    TextScreen screen;
    ReportBuffer buffer;

    // The page window begins at the screen's corner, so window rows and screen rows have the same
    // numbers in these tests.
    void SetUp() override { UsePageWindow(80); }
    void UsePageWindow(int width) { screen.window(1, 1, width, 17); }
    // Replaces the file alone. The buffer keeps its old text until something reloads it.
    void WriteReport(const std::string& text) { dir.write("predict.lot", text); }
    // Fills the page window with a character, so that cleared cells can be told from untouched ones.
    void Scribble() {
        // Expects a window of 17 rows. The inner loop stops one column short of the right edge, so
        // nothing is written in the bottom-right corner.
        const Rect w = screen.currentWindow();
        for (int y = 1; y <= 17; ++y) {
            screen.gotoXY(1, y);
            for (int x = w.left; x < w.right; ++x) screen.write('#');
        }
    }
    void Show(long top) { ShowReportPage(screen, files, kKind, buffer, top); }
    std::string Row(int r) const { return screen.rowText(r); }
    // The text may have at most 80 characters; with more, the unsigned subtraction would wrap to a
    // huge count.
    static std::string Padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
    // The buffer's text from position 1 up to its terminating zero.
    std::string Stored() const { return std::string(buffer.text.data() + 1); }
};

TEST_F(PagerTest, LoadDropsLineFeedsAndStartsAtTheRequestedLine) {
    WriteReport("a\r\nbb\r\nccc\r\n");
    LoadReportWindow(files, kKind, buffer, 2);
    EXPECT_EQ(Stored(), "bb\rccc\r");
    EXPECT_EQ(buffer.firstLine, 2);
    EXPECT_EQ(buffer.lastLine, 4);
    EXPECT_EQ(buffer.text[8], 0);
}

TEST_F(PagerTest, ABufferHoldsAtMost9999CharactersAndCountsOnlyWholeLines) {
    // 2000 lines of 9 characters: 10 stored characters each (the line feed is dropped).
    std::vector<std::string> lines;
    // The zeros pad the number to 8 digits, so with the 'L' each line has 9 characters whatever
    // its number.
    for (int i = 1; i <= 2000; ++i)
        lines.push_back("L" + std::string(8 - std::to_string(i).size(), '0') + std::to_string(i));
    WriteReport(ReportText(lines));
    LoadReportWindow(files, kKind, buffer, 1);
    EXPECT_EQ(Stored().size(), 9999u);
    EXPECT_EQ(buffer.lastLine, 1000) << "999 whole lines, the 1000th cut short";
    EXPECT_EQ(buffer.text[9990], 13);
    EXPECT_EQ(std::string(&buffer.text[9991], 9), "L00001000");
    EXPECT_EQ(buffer.text[10000], 0);
}

// A missing file is no error when a page is shown: with no line end counted, lastLine equals
// firstLine.
TEST_F(PagerTest, AMissingReportGivesABlankPage) {
    Scribble();
    Show(1);
    for (int r = 1; r <= 17; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(buffer.firstLine, 1);
    EXPECT_EQ(buffer.lastLine, 1);
}

TEST_F(PagerTest, TenLinesAreShownAndTheRestOfThePageCleared) {
    WriteReport(ReportText(NumberedLines(10)));
    Scribble();
    Show(1);
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(Row(r), Padded("line " + std::to_string(r))) << r;
    for (int r = 11; r <= 17; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(buffer.lastLine, 11);

    // No later request reloads: a changed file is not seen.
    WriteReport(ReportText({"changed"}));
    Show(1);
    EXPECT_EQ(Row(1), Padded("line 1"));
}

// The start is the top less the margin: 200 - 181 = 19. The lines before the top are loaded too,
// so paging back can be served from the buffer.
TEST_F(PagerTest, FarTopLoadsFrom181LinesBeforeIt) {
    WriteReport(ReportText(NumberedLines(400)));
    Show(200);
    EXPECT_EQ(buffer.firstLine, 19);
    EXPECT_EQ(Row(1), Padded("line 200"));
    EXPECT_EQ(Row(17), Padded("line 216"));

    // Paging back as far as line 19 needs no reload.
    Show(19);
    EXPECT_EQ(buffer.firstLine, 19);
    EXPECT_EQ(Row(1), Padded("line 19"));
}

TEST_F(PagerTest, NearTopLoadsFromTheFirstLine) {
    WriteReport(ReportText(NumberedLines(400)));
    Show(100);
    EXPECT_EQ(buffer.firstLine, 1);
    EXPECT_EQ(Row(1), Padded("line 100"));
    Show(182);
    EXPECT_EQ(buffer.firstLine, 1);
    EXPECT_EQ(Row(1), Padded("line 182"));
}

// Lines of 99 characters: 100 stored each, so 99 lines fill a buffer.
std::vector<std::string> LongLines(int count, std::size_t length) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        // The length has to leave room for this prefix, because resize cuts as well as pads and
        // the tests find a line by its number.
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(length, '.');
        lines.push_back(line);
    }
    return lines;
}

TEST_F(PagerTest, LongLinesMoveTheReloadLaterSoThatThePageStaysWhole) {
    WriteReport(ReportText(LongLines(400, 99)));
    Show(300);
    // From line 119 the buffer would end at line 217; the latest start keeping 300..316 whole is 218.
    EXPECT_EQ(buffer.firstLine, 218);
    EXPECT_EQ(buffer.lastLine, 317);
    EXPECT_EQ(Row(1).substr(0, 9), "line 300 ");
    EXPECT_EQ(Row(3).substr(0, 9), "line 301 ") << "each line of 99 characters takes two rows";
    EXPECT_EQ(Row(17).substr(0, 9), "line 308 ");
}

// A page of 17 such lines needs 17 * 701 = 11917 characters, more than the buffer holds from any
// start, so the margin is given up. lastLine is 50 + 14.
TEST_F(PagerTest, LinesTooLongForAWholePageLoadFromTheTopLine) {
    WriteReport(ReportText(LongLines(100, 700)));
    Show(50);
    EXPECT_EQ(buffer.firstLine, 50);
    EXPECT_EQ(buffer.lastLine, 64) << "14 whole lines of 701 characters fit";
    EXPECT_EQ(Row(1).substr(0, 8), "line 50 ");
    EXPECT_EQ(Row(10).substr(0, 8), "line 51 ") << "each line takes nine rows";
}

// The line feed inside the first line vanishes and joins "ab" and "cd"; only a carriage return
// ends a line. Thirteen characters in a window of ten take two rows, while exactly ten must not
// leave an empty row behind.
TEST_F(PagerTest, LineFeedsNeverReachTheScreenAndLongLinesGoOnOnTheNextRow) {
    UsePageWindow(10);
    WriteReport("ab\ncd\r\n0123456789ABC\r\n0123456789\r\nshort\r\n");
    Scribble();
    Show(1);
    EXPECT_EQ(Row(1).substr(0, 10), "abcd      ");
    EXPECT_EQ(Row(2).substr(0, 10), "0123456789");
    EXPECT_EQ(Row(3).substr(0, 10), "ABC       ");
    EXPECT_EQ(Row(4).substr(0, 10), "0123456789");
    EXPECT_EQ(Row(5).substr(0, 10), "short     ") << "a line of the window's width takes one row";
    EXPECT_EQ(Row(6).substr(0, 10), std::string(10, ' '));
}

TEST_F(PagerTest, AFullWidthLastRowIsShownWholeAndDoesNotScrollThePage) {
    UsePageWindow(10);
    std::vector<std::string> lines = NumberedLines(16);
    lines.push_back("0123456789");
    WriteReport(ReportText(lines));
    Show(1);
    EXPECT_EQ(Row(1).substr(0, 10), "line 1    ");
    EXPECT_EQ(Row(17).substr(0, 10), "0123456789");
}

// Row 17 takes the first ten characters of the long line; its rest and the line "after" get no
// row.
TEST_F(PagerTest, ALongLineAtThePageEndIsCutAtItsLastRow) {
    UsePageWindow(10);
    std::vector<std::string> lines = NumberedLines(16);
    lines.push_back("0123456789ABCDEFGHIJ");
    lines.push_back("after");
    WriteReport(ReportText(lines));
    Show(1);
    EXPECT_EQ(Row(16).substr(0, 10), "line 16   ");
    EXPECT_EQ(Row(17).substr(0, 10), "0123456789");
    EXPECT_EQ(Row(1).substr(0, 10), "line 1    ") << "nothing scrolled";
}

TEST_F(PagerTest, ALastLineWithoutItsLineEndIsShown) {
    WriteReport("one\r\ntwo");
    Scribble();
    Show(1);
    EXPECT_EQ(Row(2), Padded("two"));
    EXPECT_EQ(Row(3), std::string(80, ' '));
}

// The first Show fills the buffer while reads still work, so the test can tell a wiped buffer from
// one that was never loaded. The start is still worked out, 300 - 181 = 119, and without line ends
// lastLine is the same.
TEST_F(PagerTest, AReportThatCannotBeReadEmptiesALoadedBuffer) {
    WriteReport(ReportText(NumberedLines(400)));
    Show(1);
    files.failReadsWith = failure::DiskRead;
    ReloadForPage(files, kKind, buffer, 300, kReportMargin);
    EXPECT_EQ(buffer.firstLine, 119);
    EXPECT_EQ(buffer.lastLine, 119);
    EXPECT_TRUE(std::all_of(buffer.text.begin(), buffer.text.end(), [](char c) { return c == 0; }));
    Show(300);
    EXPECT_EQ(Row(1), std::string(80, ' '));
}

// A plain model of the buffer's rules worked on the whole text at once.
struct WholeReport {
    std::string stored;                 // the text without its line feeds
    std::vector<std::size_t> begins{0}; // begins[L - 1]: where in `stored` line L begins

    // A line begins after each carriage return, so a text that ends with one has an empty last
    // line: "a\r\n" gives begins {0, 2} and two lines.
    explicit WholeReport(const std::string& text) {
        for (const char c : text) {
            if (c == '\n') continue;
            stored += c;
            if (c == '\r') begins.push_back(stored.size());
        }
    }
    long Lines() const { return static_cast<long>(begins.size()); }
    // Lines count from 1. A line past the end begins at the end of the text, which lets a page
    // reach beyond the report.
    std::size_t Begin(long line) const {
        return line <= Lines() ? begins[static_cast<std::size_t>(line - 1)] : stored.size();
    }
    // The earliest line from `margin` before the top on whose text through the page's last line
    // fits in 9999 characters; the top when none does; the earliest when the report ends before
    // the top line.
    long Start(long top, long margin) const {
        // Begin(top + 17) is the end of line top + 16, the last line of a page that starts at the
        // top.
        const long earliest = std::max(1L, top - margin);
        const std::size_t pageEnd = Begin(top + 17);
        for (long line = earliest; line <= std::min(top, Lines()); ++line)
            if (pageEnd - Begin(line) <= 9999) return line;
        // Reached when no start fits or when the loop had no line to try, as with an earliest line
        // past the end of the report.
        return top <= Lines() ? top : earliest;
    }
    // The last line may lack its carriage return: find then gives npos, and substr cuts the
    // oversized count at the end of the text.
    std::string Line(long line) const {
        if (line > Lines()) return "";
        const std::size_t from = Begin(line);
        return stored.substr(from, stored.find('\r', from) - from);
    }
};

// Some 3000 lines of 0 to 570 characters, some with line feeds inside or without one at the end,
// the last without its line end: several hundred thousand characters.
std::string MixedReport() {
    // A fixed seed, and the standard fixes this generator's sequence, so a failing top line can be
    // reproduced.
    std::mt19937 rng(7);
    std::string text;
    for (int i = 1; i <= 3000; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        // About one line in eight gets 300 to 569 characters, the others 8 to 67. The letter
        // changes from line to line, so that text taken from a wrong line shows.
        line.resize(rng() % 8 == 0 ? 300 + rng() % 270 : 8 + rng() % 60, static_cast<char>('a' + i % 26));
        // The position is below the line's size, so the line feed stands before some character of
        // the line, possibly the first.
        if (rng() % 5 == 0) line.insert(rng() % line.size(), "\n");
        text += line + (i == 3000 ? "" : rng() % 10 == 0 ? "\r" : "\r\n");
    }
    return text;
}

// Calls ReloadForPage directly, because Show would keep a buffer that already holds the page. The
// tops run up to 20 lines past the end, to cover starts for pages that have no text.
TEST_F(PagerTest, AReportFarLargerThanTheBufferLoadsAsTheWholeTextGives) {
    const std::string text = MixedReport();
    // Makes sure that the text is at least twenty buffers long.
    ASSERT_GT(text.size(), 200000u);
    WriteReport(text);
    const WholeReport model(text);
    for (long margin : {kReportMargin, kAnalysisMargin}) {
        for (long top = 1; top <= model.Lines() + 20; top += 97) {
            ReloadForPage(files, kKind, buffer, top, margin);
            const long start = model.Start(top, margin);
            const std::string expected = model.stored.substr(model.Begin(start), 9999);
            ASSERT_EQ(buffer.firstLine, start) << "top " << top;
            ASSERT_EQ(Stored(), expected) << "top " << top;
            ASSERT_EQ(buffer.lastLine, start + std::count(expected.begin(), expected.end(), '\r'))
                << "top " << top;
        }
    }
}

// The buffer is carried from page to page, so pages served from it and pages that need a reload
// are both compared with the model.
TEST_F(PagerTest, PagingThroughALargeReportShowsEachLineAsTheWholeTextHasIt) {
    const std::string text = MixedReport();
    WriteReport(text);
    const WholeReport model(text);
    std::vector<long> tops;
    for (long top = 1; top <= model.Lines(); top += 17) tops.push_back(top);
    // Goes back in steps of 23, a different stride from the way forward, so the tops and reload
    // points differ too.
    for (long top = model.Lines() - 16; top >= 1; top -= 23) tops.push_back(top);
    for (const long top : tops) {
        Show(top);
        // The lines from the top cut into rows of 80 (an empty line is one empty row).
        std::vector<std::string> rows;
        // Runs on past the last line, where Line gives "" and so adds the empty rows below the
        // report. A long line may push the list beyond 17 rows; the extra ones are not compared.
        for (long line = top; rows.size() < 17; ++line) {
            const std::string text = model.Line(line);
            for (std::size_t from = 0; from == 0 || from < text.size(); from += 80)
                rows.push_back(text.substr(from, 80));
        }
        for (int r = 1; r <= 17; ++r)
            ASSERT_EQ(Row(r), Padded(rows[static_cast<std::size_t>(r - 1)])) << "top " << top << " row " << r;
    }
}

// Both tops count from 1; lines is the length of the whole report.
struct StepCase {
    char key;
    int top, lines, expected;
};

// The last top is lines - 16, so that the page stays full: 24 for 40 lines. PgDn from 18 would
// give 35 and is held at 24; PgUp from 10 is held at 1. A report shorter than a page stays at 1,
// and an unknown key leaves the top alone.
TEST(PageTop, WholePagesOf17) {
    const StepCase cases[] = {
        {key::End, 1, 40, 24},   {key::PgDn, 1, 40, 18}, {key::PgDn, 18, 40, 24}, {key::Down, 24, 40, 24},
        {key::Down, 23, 40, 24}, {key::Up, 1, 40, 1},    {key::Up, 5, 40, 4},     {key::PgUp, 10, 40, 1},
        {key::PgUp, 24, 40, 7},  {key::Home, 24, 40, 1}, {key::End, 1, 17, 1},    {key::Down, 1, 17, 1},
        {key::PgDn, 1, 10, 1},   {key::End, 1, 0, 1},    {'X', 9, 40, 9},         {key::PgDn, 1, 35, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageTopBy17(c.key, c.top, c.lines), c.expected)
            << "key " << c.key << " top " << c.top << " lines " << c.lines;
}

TEST(PageTop, OverlappingPagesOf16) {
    const StepCase cases[] = {
        {key::PgDn, 1, 40, 17}, {key::PgDn, 17, 40, 24}, {key::End, 1, 40, 24},  {key::Down, 24, 40, 24},
        {key::Up, 1, 40, 1},    {key::PgUp, 17, 40, 1},  {key::PgUp, 24, 40, 8}, {key::Home, 24, 40, 1},
        {key::Down, 1, 16, 1},  {key::PgDn, 1, 16, 1},   {key::End, 1, 16, 1},   {key::Down, 1, 17, 1},
        {key::PgDn, 1, 34, 17}, {key::PgDn, 2, 34, 18},  {key::PgDn, 3, 34, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageTopBy16(c.key, c.top, c.lines), c.expected)
            << "key " << c.key << " top " << c.top << " lines " << c.lines;
}

// Keeps the two functions in step, including tops up to two lines past the end and a report
// without lines.
TEST(PageTop, WrappedPagesOfOneRowLinesAreTheOverlappingPagesOf16) {
    for (const int lines : {0, 5, 16, 17, 18, 33, 34, 40})
        for (const char k : {key::Down, key::Up, key::PgDn, key::PgUp, key::Home, key::End, 'X'})
            for (int top = 1; top <= lines + 2; ++top)
                EXPECT_EQ(PageTopWrapped(k, top, std::vector<int>(static_cast<std::size_t>(lines), 1)),
                          PageTopBy16(k, top, lines))
                    << "key " << k << " top " << top << " lines " << lines;
}

TEST(PageTop, WrappedLinesCountByTheirRows) {
    std::vector<int> rows(30, 1);
    rows[9] = 6; // line 10
    const StepCase cases[] = {
        {key::PgDn, 1, 30, 12},  {key::PgUp, 12, 30, 1},  {key::End, 1, 30, 14},  {key::Down, 14, 30, 14},
        {key::Down, 13, 30, 14}, {key::PgDn, 12, 30, 14}, {key::PgUp, 14, 30, 3}, {key::Up, 14, 30, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageTopWrapped(c.key, c.top, rows), c.expected) << "key " << c.key << " top " << c.top;
    // A report of 16 lines whose last takes three rows: 18 rows, so the page moves by one.
    std::vector<int> tall(16, 1);
    tall.back() = 3;
    EXPECT_EQ(PageTopWrapped(key::End, 1, tall), 2);
    EXPECT_EQ(PageTopWrapped(key::Down, 1, tall), 2);
    EXPECT_EQ(PageTopWrapped(key::PgDn, 1, tall), 2);
}

// An empty line still takes one row, 54 characters fit exactly, 55 need two rows and 109 = 54 + 54
// + 1 need three. The last line counts without a line end, but an empty file has no lines at all.
TEST_F(PagerTest, LineRowsFollowTheWindowWidth) {
    WriteReport("\r\n" + std::string(54, 'a') + "\r\n" + std::string(55, 'b') + "\r\n" +
                std::string(109, 'c'));
    EXPECT_EQ(ReportLineRows(files, kKind, 54), (std::vector<int>{1, 1, 2, 3}));
    dir.write("predict.lot", "");
    EXPECT_TRUE(ReportLineRows(files, kKind, 54).empty());
}

// The file's own blank line and line ends must come through unchanged between the heading and the
// two closing blank lines.
TEST_F(PagerTest, PrintingCopiesTheFileUnderTheFrame) {
    test::CapturingPrinter printer;
    WriteReport("x\r\n\r\ny\r\n");
    PrintReportFile(printer, files, kKind, "PREDICTIONS for file A.LOT");
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0],
              "Quorvane version 2.0\r\n\r\nPREDICTIONS for file A.LOT\r\n\r\nx\r\n\r\ny\r\n\r\n\r\n");
}

// Unlike showing, printing reports a missing file to the caller, and no job may be left on the
// printer.
TEST_F(PagerTest, PrintingAMissingReportIsAFailure) {
    test::CapturingPrinter printer;
    try {
        PrintReportFile(printer, files, kKind, "T");
        FAIL() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.code, failure::FileNotFound);
    }
    EXPECT_TRUE(printer.jobs.empty());
}

} // namespace
} // namespace qv
