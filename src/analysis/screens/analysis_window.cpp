/*
 * Shows the analysis report in its window, one page at a time, and hands it to the printer on
 * request. Drawing a page makes sure the buffer covers it, finds the first line's position in the
 * text, then cuts, pads and colours each row. Browsing redraws through the same path as the first
 * display.
 */
#include "analysis/screens/analysis_window.h"

#include "analysis/texts.h"
#include "app/app.h"
#include "ui/report_pager.h"
#include "ui/result_window.h"

#include <string>

namespace qv {

namespace {

constexpr int kLineWidth = 54;
constexpr char kCr = 13;
constexpr ResultWindowLayout kLayout{kAnalysisWindowArea, Help::ReviewAnalysis};

} // namespace

int AnalysisLineColour(const App& app, std::string_view line) {
    int colour = app.ui.colourMap[colour::LightGrey];
    // Counting upwards lets a later match replace an earlier one, so a line with both \"Hit 2\"
    // and \"Hit 4\" gets the colour for 4.
    for (char n = '2'; n <= '9'; ++n) {
        const std::string mark = std::string("Hit ") + n;
        if (line.find(mark) != std::string_view::npos) colour = app.ui.hitColours[n - '0'];
    }
    return colour;
}

void ShowAnalysisWindow(App& app) {
    if (BeginResultWindow(app.ui, kLayout, app.analysisWindow.done, app.analysisWindow.preview,
                          app.analysisWindow.preview)) {
        app.ui.SetText(colour::LightGrey);
        ShowAnalysisPage(app, app.analysisWindow.top);
    } else {
        app.ui.WriteIntroduction(text::kAnalysisIntro, 1, 17, text::kPressEnterToAnalyze);
    }
}

void ShowAnalysisPage(App& app, int top) {
    ReportBuffer& buffer = app.analysisWindow.buffer;
    // The buffer is reloaded when the page would run past its last line or start before its first:
    // with lastLine 100, top 84 reloads (84 + 17 = 101) and top 83 does not.
    if (top + kReportPageRows > buffer.lastLine || top < buffer.firstLine)
        ReloadForPage(app.platform.files, ReportKind::Analysis, buffer, top, kAnalysisMargin);
    TextScreen& s = app.platform.screen;
    int p = FindReportLine(buffer, top);
    auto at = [&](int i) { return buffer.text[static_cast<std::size_t>(i)]; };
    for (int row = 1; row <= kReportPageRows && at(p) != 0; ++row) {
        std::string line(kLineWidth, ' ');
        // Characters past column 54 are dropped but still stepped over, so that p ends at the
        // line's CR and the next row starts on the next line.
        for (std::size_t col = 0; at(p) != 0 && at(p) != kCr; ++p, ++col)
            if (col < line.size()) line[col] = at(p);
        if (at(p) == kCr) ++p;
        s.textColour(AnalysisLineColour(app, line));
        // The 17th row is not ended: the window must not scroll.
        if (row < kReportPageRows)
            s.writeLine(line);
        else
            s.write(line);
    }
    s.gotoXY(1, 1);
}

void BrowseAnalysisResults(App& app) {
    app.analysisWindow.preview = true;
    ShowAnalysisWindow(app);
    BrowseResultWindow(
        app.ui, app.analysisWindow.preview, app.analysisWindow.top, [&] { ShowAnalysisWindow(app); },
        [&](char k, int top) { return PageTopBy17(k, top, app.analysisWindow.lineCount); },
        [&] { PrintAnalysisResults(app); });
}

void PrintAnalysisResults(App& app) {
    PrintReportFile(app.platform.printer, app.platform.files, ReportKind::Analysis,
                    text::kAnalysisPrintTitle + app.workingFileName);
}

} // namespace qv
