/*
 * Shows and edits eleven fields, numbered 0 to 10: the count of best methods, then the ten method
 * slots. RunChooseMethods moves a highlight over them and starts EditField on a character key;
 * EditField stores the value in app.chosen, repaints the box and invalidates the prediction. Each
 * edit is stored at once, so leaving with Esc does not undo earlier ones.
 */
#include "prediction/screens/choose_methods.h"

#include "analysis/method_text.h"
#include "app/app.h"
#include "prediction/texts.h"
#include "ui/field_editors.h"
#include "ui/menu_keys.h"

#include <string>

namespace qv {

namespace {

constexpr int kBoxLeft = 25, kBoxTop = 7, kBoxRight = 58, kBoxBottom = 20;

struct FieldPlace {
    int labelColumn, valueColumn, row;
};

// Slots 1 to 5 stand in the left column and 6 to 10 in the right, two rows apart. Slots 3 and 8
// both land on row 14, at value columns 35 and 51.
FieldPlace Place(int field) {
    if (field == 0) return {27, 33, 8};
    if (field <= 5) return {27, 35, 10 + 2 * (field - 1)};
    return {43, 51, 10 + 2 * (field - 6)};
}

std::string SlotText(const MethodId& m) {
    // An empty slot shows a blank cell before its depth.
    std::string text(1, m.letter == 0 ? ' ' : m.letter);
    return text.append(std::to_string(m.depth));
}

// `row` 0 is the count of best methods, rows 1 to 10 the method slots.
void EditField(App& app, int row) {
    Tui& ui = app.ui;
    if (row == 0) {
        // Two digits keep the count within kMostBestMethods, 99.
        const std::string text = EditNumberField(ui, '0', '9', 2, NumberRule::EscIsNone);
        app.chosen.bestMethodCount = FieldNumber(text);
    } else {
        const std::string text = EditNumberField(ui, '0', 'Z', 3, NumberRule::MethodText);
        app.chosen.methodSlots[row] = MethodFromText(text);
    }
    ShowChooseMethodsPreview(app);
    // PredictNumbersOf works from these choices, so a prediction made before the edit no longer
    // matches them.
    InvalidatePrediction(app);
}

} // namespace

void DrawChooseMethods(App& app, int highlighted) {
    Tui& ui = app.ui;
    for (int field = 0; field <= 10; ++field) {
        const FieldPlace place = Place(field);
        ui.SetBack(colour::Blue);
        ui.SetText(colour::White);
        app.ui.WriteAtScreen(place.labelColumn, place.row, field == 0 ? text::kBest : text::kMethod);
        ui.SetText(colour::LightGrey);
        ui.SetBack(field == highlighted ? colour::Red : colour::Blue);
        app.ui.WriteAtScreen(place.valueColumn, place.row,
                             field == 0 ? std::to_string(app.chosen.bestMethodCount)
                                        : SlotText(app.chosen.methodSlots[field]));
    }
    ui.SetBack(colour::Blue);
    // The writes above move the cursor, so it is put back on the highlighted value last. The
    // preview passes -1, which matches no field and skips this.
    if (highlighted >= 0 && highlighted <= 10) {
        const FieldPlace place = Place(highlighted);
        app.platform.screen.gotoXY(place.valueColumn, place.row);
    }
}

void ShowChooseMethodsPreview(App& app) {
    Tui& ui = app.ui;
    ui.DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    ui.ShowHelp(Help::ChooseMethods);
    ui.screen().window(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    ui.SetBack(colour::Blue);
    ui.screen().clearWindow();
    DrawChooseMethods(app, -1);
}

void RunChooseMethods(App& app) {
    Tui& ui = app.ui;
    int row = 0; // the highlighted field, 0 to 10
    ShowChooseMethodsPreview(app);
    for (;;) {
        ui.ShowHelp(row == 0 ? Help::BestMethodCount : Help::EnterMethod);
        DrawChooseMethods(app, row);
        char k = ui.ReadKeyCode();
        if (k == key::Tab) k = key::Esc;
        if (MoveHighlight(k, row, 0, 10)) {
            continue;
        } else if (k == key::Right) {
            // Right keeps the screen row by adding 5, so slot 2 goes to slot 7. The count has no
            // neighbour and goes to slot 6, at the top of the right column; slots 6 to 10 stay
            // put.
            if (row == 0)
                row = 6;
            else if (row <= 5)
                row += 5;
        } else if (k == key::Left) {
            // Left undoes the step of 5, so going right from the count and then left ends on slot
            // 1, not on the count.
            if (row >= 6) row -= 5;
        } else if (k == key::Esc) {
            return;
        } else if (k >= '0' && k <= 'Z') {
            EditField(app, row);
        }
    }
}

} // namespace qv
