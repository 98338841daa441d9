#include "ui/report_pager.h"

#include "platform/failure.h"
#include "ui/printing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
// Characters a buffer can hold: positions 1..9999, the 10000th stays the terminating zero.
constexpr long kStorable = ReportBuffer::kSize - 1;

// Passes the report's stored characters (everything but line feeds) in order to `take` until it
// returns false. False when the file cannot be read: paging a missing report shows blank pages
// rather than ending the program. The file is read in pieces, so a large report never sits in
// memory whole.
template <typename Take> bool ScanReport(Files& files, ReportKind kind, Take take) {
    try {
        files.readChunks(ReportFileName(kind), [&](std::string_view piece) {
            for (const char c : piece)
                if (c != kLf && !take(c)) return false;
            return true;
        });
        return true;
    } catch (const IoFailure&) {
        return false;
    }
}

// The buffer as an empty report leaves it when loaded from line `start`.
void ClearBuffer(ReportBuffer& buffer, long start) {
    buffer.firstLine = buffer.lastLine = start;
    buffer.text.fill(0);
}

// The buffer as it is after reading the file from line `start` on: line feeds dropped, each line
// ended by its carriage return, the text ended by a zero. An unreadable file reads as empty.
void FillBuffer(Files& files, ReportKind kind, ReportBuffer& buffer, long start) {
    ClearBuffer(buffer, start);
    long line = 1;
    int p = 1;
    const bool read = ScanReport(files, kind, [&](char c) {
        if (line < start) {
            if (c == kCr) ++line;
            return true;
        }
        buffer.text[static_cast<std::size_t>(p++)] = c;
        if (c == kCr) ++buffer.lastLine;
        return p < ReportBuffer::kSize;
    });
    if (!read) ClearBuffer(buffer, start);
}

// The first line to load so that the page top..top+16 is held whole: `margin` lines before the
// top when the lines are short enough, fewer when they are long, the top itself when not even
// the page fits. The file is read only as far as the page's end.
long PageLoadStart(Files& files, ReportKind kind, long top, long margin) {
    const long earliest = std::max(1L, top - margin);
    const long latest = std::max(earliest, top);
    const long pageEndLine = top + kReportPageRows;
    // Stored characters before each line from `earliest` to `latest` begins (at most margin + 1).
    std::vector<long> storedBefore;
    long line = 1, stored = 0;
    long pageEnd = -1; // stored characters before line pageEndLine, once it has begun
    const auto lineBegins = [&] {
        if (line >= earliest && line <= latest) storedBefore.push_back(stored);
        if (line >= pageEndLine) pageEnd = stored;
        return pageEnd < 0;
    };
    if (lineBegins()) {
        const bool read = ScanReport(files, kind, [&](char c) {
            ++stored;
            if (c != kCr) return true;
            ++line;
            return lineBegins();
        });
        if (!read) return earliest; // as for an empty file
    }
    if (pageEnd < 0) pageEnd = stored; // the file ends before the page does
    // `line` is now the last line begun: every line before it has its carriage return.
    for (long n = 1;; ++n) {
        if (n >= earliest && pageEnd - storedBefore[static_cast<std::size_t>(n - earliest)] <= kStorable)
            return n;
        if (n >= top) return top;
        if (n >= line) return earliest; // the file ends before the top line
    }
}

char At(const ReportBuffer& buffer, int p) { return buffer.text[static_cast<std::size_t>(p)]; }

// Clears the rest of page row `row` and moves to the start of the next one.
void EndPageRow(TextScreen& screen, int& row) {
    if (screen.whereY() == row) screen.clearToEndOfRow();
    if (row < kReportPageRows) screen.gotoXY(1, row + 1);
    ++row;
}

int Step(char key, int top, int lines, int step) {
    const int lastTop = lines - (kReportPageRows - 1);
    switch (key) {
    case key::Down:
        if (lines >= kReportPageRows && top < lastTop) ++top;
        break;
    case key::Up: --top; break;
    case key::PgDn: top = top + step + kReportPageRows <= lines ? top + step : lastTop; break;
    case key::PgUp: top -= step; break;
    case key::Home: top = 1; break;
    case key::End: top = lastTop; break;
    default: break;
    }
    return std::max(top, 1);
}

} // namespace

void LoadReportWindow(Files& files, ReportKind kind, ReportBuffer& buffer, long start) {
    FillBuffer(files, kind, buffer, start);
}

// Two passes over the file: one to find where to start, one to fill the buffer from there.
void ReloadForPage(Files& files, ReportKind kind, ReportBuffer& buffer, long top, long margin) {
    FillBuffer(files, kind, buffer, PageLoadStart(files, kind, top, margin));
}

int FindReportLine(const ReportBuffer& buffer, long top) {
    long line = buffer.firstLine;
    int p = 1;
    while (line < top && At(buffer, p) != 0) {
        if (At(buffer, p) == kCr) ++line;
        ++p;
    }
    return p;
}

void ShowReportPage(TextScreen& screen, Files& files, ReportKind kind, ReportBuffer& buffer, long top) {
    const bool pageBeyondBuffer =
        top + kReportPageRows > buffer.lastLine && buffer.lastLine > kReportPageRows;
    if (pageBeyondBuffer || top < buffer.firstLine) ReloadForPage(files, kind, buffer, top, kReportMargin);
    const Rect w = screen.currentWindow();
    const int width = w.right - w.left + 1;
    int p = FindReportLine(buffer, top);
    screen.gotoXY(1, 1);
    int row = 1;
    bool rowHasText = false;
    for (; At(buffer, p) != 0 && row <= kReportPageRows; ++p) {
        const char c = At(buffer, p);
        if (c != kCr) {
            // A line is cut at the window's edge; on the last row one column earlier, since
            // writing the window's last cell would scroll the page.
            const int lastColumn = row == kReportPageRows ? width - 1 : width;
            if (screen.whereY() == row && screen.whereX() <= lastColumn) screen.write(c);
            rowHasText = true;
            continue;
        }
        EndPageRow(screen, row);
        rowHasText = false;
    }
    // A last line without its line end still counts as shown.
    if (rowHasText && row <= kReportPageRows) EndPageRow(screen, row);
    for (; row <= kReportPageRows; ++row) {
        screen.gotoXY(1, row);
        screen.clearToEndOfRow();
    }
}

void PrintReportFile(Printer& printer, Files& files, ReportKind kind, std::string_view title) {
    const std::string body = files.readAll(ReportFileName(kind));
    PrintPrintout(printer, title, body);
}

int PageTopBy17(char key, int top, int lines) { return Step(key, top, lines, 17); }
int PageTopBy16(char key, int top, int lines) { return Step(key, top, lines, 16); }

} // namespace qv
