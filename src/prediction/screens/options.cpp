// The options window: the six analysis settings, each edited in its field.
#include "prediction/screens/options.h"

#include "analysis/method_text.h"
#include "app/app.h"
#include "prediction/texts.h"
#include "results/results_format.h"
#include "ui/field_editors.h"
#include "ui/menu_keys.h"

#include <algorithm>
#include <string>

namespace qv {

namespace {

constexpr int kBoxLeft = 25, kBoxTop = 10, kBoxRight = 70, kBoxBottom = 21;
// Fields are numbered from 1, so entry 0 is a filler, here and in kFieldHelp.
constexpr int kValueColumns[7] = {0, 58, 33, 45, 40, 39, 43};
constexpr Help kFieldHelp[7] = {
    Help::Blank,       Help::ShowPredictions, Help::HitSound,   Help::NumbersPerMethod,
    Help::MinimumHits, Help::PredictFor,      Help::StartMethod};

// Field 1 is on row 10 and field 6 on row 20, which just fits above the bottom of the box at 21.
int Row(int field) { return 10 + 2 * (field - 1); }

std::string ValueText(const App& app, int field) {
    const AnalysisSettings& s = app.settings;
    switch (field) {
    case 1: return s.showPredictions ? text::kYes : text::kNo;
    case 2: return s.hitSound ? text::kYes : text::kNo;
    case 3: return std::to_string(s.numbersPerMethod);
    case 4: return std::to_string(s.minimumHits);
    // A predictFor past the last drawing means the one still to come. It has no date to look up,
    // so a fixed text is shown instead.
    case 5: return s.predictFor > app.draws.drawCount ? text::kNextDrawing : app.draws.date(s.predictFor);
    default: return std::string(1, s.startMethod);
    }
}

// Y sets, N clears, ENTER or the space bar toggles; other keys change nothing.
void SetFlag(bool& flag, char k) {
    if (k == 'Y')
        flag = true;
    else if (k == 'N')
        flag = false;
    else if (k == key::Enter)
        flag = !flag;
}

void EditAmount(App& app) {
    const int typed = FieldNumber(EditNumberField(app.ui, '0', '9', 2, NumberRule::AsTyped));
    // The limit depends on the loaded drawings as well as on the typed maximum, so the stored
    // amount can differ from what was typed.
    app.settings.numbersPerMethod = ClampNumbersPerMethod(typed, app.draws, kMostTypedNumbersPerMethod);
}

void EditMinimumHits(App& app) {
    const int old = app.settings.minimumHits;
    const std::string text = EditNumberField(app.ui, '1', '8', 1, NumberRule::EscIsNone);
    // An entry left empty or without a number keeps the old value.
    const int value = text.empty() || text == kNoNumber ? old : FieldNumber(text);
    // The kept value passes through here too, so whatever is stored suits the picks per drawing of
    // the current game.
    app.settings.minimumHits = RaisedMinimumHits(value, app.draws.picksPerDraw);
}

// An empty entry or one starting with N selects the next drawing: with 200 drawings, predictFor
// becomes 201. Any non-empty text is then also looked up as a date, and a match overrides that
// choice. Text that does neither leaves predictFor as it was.
void EditPredictFor(App& app) {
    const std::string text = EditWideField(app.ui, ' ', 'Z', 8);
    AnalysisSettings& s = app.settings;
    const DrawTable& d = app.draws;
    if (text.empty() || text[0] == 'N') s.predictFor = d.drawCount + 1;
    if (!text.empty()) {
        // The latest drawing whose date begins with the text wins.
        if (const int found = LatestDrawingDated(d, text, DateMatch::Exact); found != 0) s.predictFor = found;
    }
}

void EditStartMethod(App& app) {
    const std::string text = EditNumberField(app.ui, kFirstFamily, kLastFamily, 1, NumberRule::EscIsNone);
    // Unlike the minimum hits, an entry without a value does not keep the old letter but goes back
    // to the first family.
    app.settings.startMethod = text.empty() || text == kNoNumber ? kFirstFamily : text[0];
}

// The key itself matters only to the two flags; for the other fields it just opens the editor. A
// case that ends in break goes on to invalidate the analysis, and one that returns does not, so a
// new setting that affects the results must break.
void ActOnField(App& app, int field, char k) {
    switch (field) {
    case 1: SetFlag(app.settings.showPredictions, k); break;
    case 2: SetFlag(app.settings.hitSound, k); return; // the sound leaves the analysis valid
    case 3:
        EditAmount(app);
        ShowOptionsPreview(app);
        break;
    case 4:
        EditMinimumHits(app);
        ShowOptionsPreview(app);
        break;
    case 5: EditPredictFor(app); break;
    default:
        EditStartMethod(app);
        ShowOptionsPreview(app);
        break;
    }
    // Results computed under the old settings no longer apply. This runs even when the edit left
    // the value as it was.
    InvalidateAnalysis(app);
}

} // namespace

// Repaints all six labels and values, with the highlighted value on red. Passing 0 highlights
// nothing and leaves the cursor alone, as the preview needs.
void DrawOptions(App& app, int highlighted) {
    Tui& ui = app.ui;
    for (int field = 1; field <= 6; ++field) {
        ui.SetBack(colour::Blue);
        ui.SetText(colour::White);
        app.ui.WriteAtScreen(26, Row(field), text::kOptionLabels[field]);
        ui.SetText(colour::LightGrey);
        ui.SetBack(field == highlighted ? colour::Red : colour::Blue);
        app.ui.WriteAtScreen(kValueColumns[field], Row(field), ValueText(app, field));
    }
    ui.SetBack(colour::Blue);
    // Placed after the loop because each write moves the cursor.
    if (highlighted >= 1 && highlighted <= 6)
        app.platform.screen.gotoXY(kValueColumns[highlighted], Row(highlighted));
}

void ShowOptionsPreview(App& app) {
    Tui& ui = app.ui;
    ui.DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    ui.ShowHelp(Help::ChangeOptions);
    ui.screen().window(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    ui.SetBack(colour::Blue);
    ui.screen().clearWindow();
    DrawOptions(app, 0);
}

void RunOptions(App& app) {
    Tui& ui = app.ui;
    int field = 1; // the highlighted field, 1 to 6
    ShowOptionsPreview(app);
    for (;;) {
        ui.ShowHelp(kFieldHelp[field]);
        // Drawn on every pass, so a flag or date changed by the last key shows without repainting
        // the box.
        DrawOptions(app, field);
        char k = ui.ReadKeyCode();
        // Tab leaves the form just as Esc does. Edits are already in app.settings by then, so
        // neither key discards them.
        if (k == key::Tab) k = key::Esc;
        if (MoveHighlight(k, field, 1, 6)) {
            continue;
        } else if (k == key::Esc) {
            return;
        } else if (k >= ' ' && k <= 'Z') {
            ActOnField(app, field, k);
        }
    }
}

} // namespace qv
