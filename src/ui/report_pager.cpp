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

// Clears the rest of page row `row` (unless its text filled it) and moves to the start of the next.
void EndPageRow(TextScreen& screen, int& row, bool full) {
    if (!full && screen.whereY() == row) screen.clearToEndOfRow();
    if (row < kReportPageRows) screen.gotoXY(1, row + 1);
    ++row;
}

int RowsOfLine(long length, int width) {
    return length <= width ? 1 : static_cast<int>((length + width - 1) / width);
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
    int row = 1, column = 1;
    for (; At(buffer, p) != 0 && row <= kReportPageRows; ++p) {
        const char c = At(buffer, p);
        if (c == kCr) {
            EndPageRow(screen, row, column > width);
            column = 1;
            continue;
        }
        // A line longer than the window goes on on the next row; one of exactly its width takes one.
        if (column > width) {
            if (++row > kReportPageRows) break;
            screen.gotoXY(1, row);
            column = 1;
        }
        // The window's last cell is written in place: writing it would scroll the page.
        if (row == kReportPageRows && column == width)
            screen.writeInPlace(c);
        else
            screen.write(c);
        ++column;
    }
    // A last line without its line end still counts as shown.
    if (column > 1 && row <= kReportPageRows) EndPageRow(screen, row, column > width);
    for (; row <= kReportPageRows; ++row) {
        screen.gotoXY(1, row);
        screen.clearToEndOfRow();
    }
}

void PrintReportFile(Printer& printer, Files& files, ReportKind kind, std::string_view title) {
    const std::string body = files.readAll(ReportFileName(kind));
    PrintPrintout(printer, title, body);
}

std::vector<int> ReportLineRows(Files& files, ReportKind kind, int width) {
    std::vector<int> rows;
    long length = 0;
    bool open = false; // a line has begun and not yet ended
    const bool read = ScanReport(files, kind, [&](char c) {
        if (c != kCr) {
            ++length;
            open = true;
            return true;
        }
        rows.push_back(RowsOfLine(length, width));
        length = 0;
        open = false;
        return true;
    });
    if (!read) return {};
    if (open) rows.push_back(RowsOfLine(length, width));
    return rows;
}

int PageTopWrapped(char key, int top, const std::vector<int>& lineRows) {
    const int lines = static_cast<int>(lineRows.size());
    // Rows of line n; a line past the report counts as one row.
    const auto rows = [&](int n) {
        return n >= 1 && n <= lines ? lineRows[static_cast<std::size_t>(n - 1)] : 1;
    };
    // The earliest top from which every line to the end fits on the page.
    int lastTop = std::max(lines, 1);
    for (int used = rows(lastTop); lastTop > 1 && used + rows(lastTop - 1) <= kReportPageRows;)
        used += rows(--lastTop);
    // The last line that begins on the page from `top`, and the first line of the page on which
    // `top` is the last to begin: the page before it.
    const auto lastBegun = [&] {
        int n = top;
        for (int row = 1 + rows(n); n < lines && row <= kReportPageRows; row += rows(++n)) {
        }
        return n;
    };
    const auto pageBefore = [&] {
        int n = top;
        for (int above = 0; n > 1 && above + rows(n - 1) < kReportPageRows;) above += rows(--n);
        return n;
    };
    switch (key) {
    case key::Down:
        if (top < lastTop) ++top;
        break;
    case key::Up: --top; break;
    case key::PgDn: top = std::min(std::max(lastBegun(), top + 1), lastTop); break;
    case key::PgUp: top = pageBefore(); break;
    case key::Home: top = 1; break;
    case key::End: top = lastTop; break;
    default: break;
    }
    return std::max(top, 1);
}

int PageTopBy17(char key, int top, int lines) { return Step(key, top, lines, 17); }
int PageTopBy16(char key, int top, int lines) { return Step(key, top, lines, 16); }

} // namespace qv
