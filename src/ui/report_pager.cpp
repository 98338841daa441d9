#include "ui/report_pager.h"

#include "platform/failure.h"
#include "ui/printing.h"

#include <algorithm>
#include <string>

namespace qv {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
// Characters a buffer can hold: positions 1..9999, the 10000th stays the terminating zero.
constexpr long kStorable = ReportBuffer::kSize - 1;

// The whole report file, or nothing when it cannot be read: paging a missing report shows blank
// pages rather than ending the program.
std::string ReadReport(Files& files, ReportKind kind) {
    try {
        return files.readAll(ReportFileName(kind));
    } catch (const IoFailure&) {
        return {};
    }
}

// Index in `file` of the first character of line `line` (the file's size when it has fewer).
std::size_t LineStart(std::string_view file, long line) {
    std::size_t i = 0;
    for (long n = 1; n < line && i < file.size(); ++i)
        if (file[i] == kCr) ++n;
    return i;
}

// The buffer as it is after reading the file from line `start` on: line feeds dropped, each line
// ended by its carriage return, the text ended by a zero.
void FillBuffer(std::string_view file, ReportBuffer& buffer, long start) {
    buffer.firstLine = buffer.lastLine = start;
    buffer.text.fill(0);
    std::size_t i = LineStart(file, start);
    int p = 1;
    while (p < ReportBuffer::kSize && i < file.size()) {
        const char c = file[i++];
        buffer.text[static_cast<std::size_t>(p)] = c;
        if (c == kCr) ++buffer.lastLine;
        if (c != kLf) ++p; // a line feed is overwritten by the next character
    }
    if (i >= file.size() && p < ReportBuffer::kSize) buffer.text[static_cast<std::size_t>(p)] = 0;
}

// Stored characters (line feeds do not count) of the file before line `line` begins.
long StoredBefore(std::string_view file, long line) {
    long n = 1, stored = 0;
    for (std::size_t i = 0; i < file.size() && n < line; ++i) {
        if (file[i] == kLf) continue;
        ++stored;
        if (file[i] == kCr) ++n;
    }
    return stored;
}

// The first line to load so that the page top..top+16 is held whole: `margin` lines before the
// top when the lines are short enough, fewer when they are long, the top itself when not even
// the page fits.
long PageLoadStart(std::string_view file, long top, long margin) {
    const long earliest = std::max(1L, top - margin);
    const long pageEnd = StoredBefore(file, top + kReportPageRows);
    long line = 1, stored = 0;
    std::size_t i = 0;
    for (;;) {
        if (line >= earliest && pageEnd - stored <= kStorable) return line;
        if (line >= top) return top;
        while (i < file.size() && file[i] != kCr) {
            if (file[i] != kLf) ++stored;
            ++i;
        }
        if (i >= file.size()) return earliest; // the file ends before the top line
        ++stored;
        ++i;
        ++line;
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
    FillBuffer(ReadReport(files, kind), buffer, start);
}

void ReloadForPage(Files& files, ReportKind kind, ReportBuffer& buffer, long top, long margin) {
    const std::string file = ReadReport(files, kind);
    FillBuffer(file, buffer, PageLoadStart(file, top, margin));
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
    const bool pageBeyondBuffer = top + kReportPageRows > buffer.lastLine && buffer.lastLine > kReportPageRows;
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
