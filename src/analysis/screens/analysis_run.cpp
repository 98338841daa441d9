#include "analysis/screens/analysis_run.h"

#include "analysis/analysis_engine.h"
#include "analysis/texts.h"
#include "app/app.h"
#include "ui/result_window.h"
#include "ui/window_lines.h"

namespace qv {
namespace {

// The analysis window: columns 22..76, rows 6..22, white on the result windows' background.
// The progress line's area on the status row.
constexpr Rect kProgressArea{59, 24, 79, 24};

// Tees the run's text to the analysis window and to the text of analysis.lot. The window's
// lines are held back until the screen is shown (Flush).
class AnalysisWindowSink : public ReportSink {
public:
    AnalysisWindowSink(App& app, ReportText& file)
        : app_(app), screen_(app.platform.screen), file_(file), window_(screen_) {}

    void SetColour(Colour colour, int hits) override {
        switch (colour) {
        case Colour::Text: app_.ui.SetText(colour::White); break;
        // The hit colours have their own monochrome table instead of the colour map.
        case Colour::Hits: screen_.textColour(app_.ui.hitColours[hits]); break;
        case Colour::Numbers:
            if (app_.ui.monoScreen)
                screen_.textColour(10);
            else
                app_.ui.SetText(colour::Red);
            break;
        }
    }
    void Write(std::string_view text) override {
        window_.Write(text);
        file_.Write(text);
    }
    void EndLine() override {
        window_.EndLine();
        file_.EndLine();
    }
    int Column() const override { return window_.Column(); }
    void Flush() { window_.Flush(); }

private:
    App& app_;
    TextScreen& screen_;
    ReportText& file_;
    WindowLines window_;
};

// "Checking method A12 " in light grey at column 59 of the status row; the window and its
// cursor are given back afterwards.
void ShowProgress(App& app, const MethodId& method) {
    TextScreen& s = app.platform.screen;
    const int x = s.whereX(), y = s.whereY();
    s.window(kProgressArea);
    app.ui.SetText(colour::LightGrey);
    s.write(text::kCheckingMethod);
    s.write(MethodName(method));
    s.write(' ');
    app.ui.UseWorkWindow();
    s.gotoXY(x, y);
    app.platform.display.presentSoon();
}

void OpenAnalysisWindow(App& app) {
    app.ui.SetWorkWindow(kAnalysisWindowArea);
    app.ui.SetBack(colour::DarkGrey);
    app.ui.SetText(colour::White);
    app.platform.screen.clearWindow();
}

} // namespace

void RunAnalysis(App& app) {
    app.ui.ShowStatus(Status::Blank);
    app.ui.ShowHelp(Help::AnalysisRunning);
    app.analysisWindow.top = 1;
    app.analysisWindow.done = true; // also when the run is interrupted
    OpenAnalysisWindow(app);

    ReportText file;
    AnalysisWindowSink sink(app, file);
    AnalysisHooks hooks{
        [&app] { return app.platform.keyboard.keyPressed(); },
        [&app](int hz, int ms) { app.platform.speaker.tone(hz, ms); },
        [&app, &sink](const MethodId& m) {
            sink.Flush();
            ShowProgress(app, m);
        },
    };
    AnalysisRun run(app.draws, app.settings, AnalysisTables{app.output, *app.hitTable, app.ratings}, sink,
                    std::move(hooks));
    app.currentMethod = run.Run();
    sink.Flush();
    // The key that interrupted the run is read (it clicks) and does nothing else.
    if (app.platform.keyboard.keyPressed()) app.ui.ReadKeyCode();

    app.platform.files.writeAll(ReportFileName(ReportKind::Analysis), file.text());
    app.analysisWindow.lineCount = file.lines();
    app.analysisWindow.buffer.MarkEmpty(); // the window loads the new file
}

} // namespace qv
