#include "results/screens/results_file.h"

#include "analysis/analysis_settings.h"
#include "app/app.h"
#include "platform/failure.h"
#include "results/results_format.h"

namespace qv {

namespace {
constexpr int kBadFilePause = 15;
constexpr int kTooLargePause = 20;
} // namespace

namespace {
// The working file's text, and its stamp kept for the check before the next change; nothing when
// the user may not read it, it is no regular file (a folder, a FIFO) or it has gone, which the
// loader then refuses like a file it cannot read (any other failure still ends the program).
bool ReadWorkingFile(App& app, std::string& text) {
    app.workingFileStamp = FileStamp{};
    try {
        text = app.platform.files.readStamped(app.workingFileName, app.workingFileStamp);
    } catch (const IoFailure& f) {
        if (f.code != failure::AccessDenied && f.code != failure::FileNotFound) throw;
        return false;
    }
    return true;
}
} // namespace

void LoadResultsFile(App& app) {
    std::string text;
    if (!ReadWorkingFile(app, text)) {
        app.draws.Clear();
        app.ui.ShowMessage(Message::ReadError, kBadFilePause);
        app.workingFileName.clear();
        return;
    }
    switch (ParseResultsText(text, app.draws)) {
    case LoadOutcome::BadLine:
        app.ui.ShowMessage(Message::ReadError, kBadFilePause);
        app.workingFileName.clear();
        return;
    case LoadOutcome::TooLarge:
        app.ui.ShowMessage(Message::FileTooLarge, kTooLargePause);
        app.workingFileName.clear();
        return;
    case LoadOutcome::Loaded: break;
    }
    app.resultsTop = 1;
    SettleAfterLoad(app.settings, app.draws);
}

void RewriteResultsFile(App& app) {
    app.platform.files.writeAll(app.workingFileName, RewriteText(app.draws));
}

void AppendDrawing(App& app, int slot) {
    Files& files = app.platform.files;
    const std::string current = files.exists(app.workingFileName) ? files.readAll(app.workingFileName) : "";
    const AppendPlan plan = PlanAppend(current, AppendLine(app.draws, slot));
    if (plan.atEnd)
        files.append(app.workingFileName, plan.text);
    else
        files.writeAll(app.workingFileName, plan.text);
}

} // namespace qv
