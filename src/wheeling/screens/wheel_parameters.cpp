// The wheel parameters window: the picks, the guarantee and the 18 number slots, F1 and F2 fills.
#include "wheeling/screens/wheel_parameters.h"

#include "analysis/method_text.h"
#include "app/app.h"
#include "ui/field_editors.h"
#include "wheeling/method_fill.h"
#include "wheeling/wheeling_texts.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace qv {

namespace {

constexpr int kBoxLeft = 25, kBoxTop = 7, kBoxRight = 70, kBoxBottom = 20;
constexpr int kSlots = 18;
constexpr int kSlotsPerColumn = 6;
// Columns one value keeps clear: a shorter value wipes what the editor left ("07" typed shows 7).
constexpr int kValueWidth = 2;
// The one-line area of F2 below the box.
constexpr int kMethodLeft = 27, kMethodRight = 60, kMethodRow = 22;

struct FieldPlace {
    int labelColumn, valueColumn, row; // screen coordinates
    std::string_view label;
};

FieldPlace Place(int field) {
    if (field == kPicksField) return {27, 34, 8, text::kPicksLabel};
    if (field == kGuaranteeField) return {39, 50, 8, text::kGuaranteeLabel};
    const int column = (field - 1) / kSlotsPerColumn, row = (field - 1) % kSlotsPerColumn;
    return {27 + 15 * column, 35 + 15 * column, 10 + 2 * row, text::kNumberLabel};
}

std::string ValueText(const WheelSettings& w, int field) {
    if (field == kPicksField) return std::to_string(w.picksPerTicket);
    if (field == kGuaranteeField) return std::to_string(w.guarantee);
    const int v = w.wheelNumbers[field];
    return v == 0 ? std::string(" ") : std::to_string(v); // an empty slot shows one blank
}

// The box interior as the current window: positions below are screen positions made relative.
void UseInterior(App& app) { app.platform.screen.window(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom); }

void GoTo(App& app, int column, int row) {
    app.platform.screen.gotoXY(column - kBoxLeft + 1, row - kBoxTop + 1);
}

void ClearInterior(App& app) {
    UseInterior(app);
    app.ui.SetBack(colour::Blue);
    app.platform.screen.clearWindow();
}

Help FieldHelp(int field) {
    if (field == kPicksField) return Help::PicksPerTicket;
    if (field == kGuaranteeField) return Help::Guarantee;
    return Help::WheelNumber;
}

// Where a navigation key moves the selection; other keys leave it.
int MoveField(char k, int field) {
    switch (k) {
    case key::Down: return std::min(field + 1, kLastSlotField);
    case key::Up: return std::max(field - 1, kPicksField);
    case key::Home: return kPicksField;
    case key::End: return kLastSlotField;
    case key::Right:
        if (field <= kGuaranteeField) return field + 1;
        if (field <= kSlots - kSlotsPerColumn) return field + kSlotsPerColumn; // the next column
        return std::min(field + 1, kLastSlotField);
    case key::Left:
        if (field > kSlotsPerColumn) return field - kSlotsPerColumn;
        return std::max(field - 1, kPicksField); // slot 1 goes to the guarantee, that to the picks
    default: return field;
    }
}

// F1: an empty last slot fills the list with 1..18; otherwise the list is emptied.
void FillOrClear(App& app) {
    auto& slots = app.wheel.wheelNumbers;
    const bool clear = slots[kSlots] != 0;
    for (int i = 1; i <= kSlots; ++i) slots[i] = static_cast<std::uint8_t>(clear ? 0 : i);
    InvalidateWheel(app);
    ClearInterior(app);
}

// A digit typed on the selected field starts its editor with that digit. An empty picks or
// guarantee text keeps the value; an empty slot text (ESC too) empties the slot, and the
// selection then moves to the next slot.
void EditField(App& app, int& field) {
    Tui& ui = app.ui;
    WheelSettings& w = app.wheel;
    if (field == kPicksField || field == kGuaranteeField) {
        const bool picks = field == kPicksField;
        const std::string text = EditWideField(ui, picks ? '2' : '1', '9', 1, kNarrowWideFieldClear);
        if (!text.empty()) (picks ? w.picksPerTicket : w.guarantee) = FieldNumber(text);
        ClearInterior(app);
    } else {
        const std::string text = EditWideField(ui, '0', '9', 2, kNarrowWideFieldClear);
        w.wheelNumbers[field] = static_cast<std::uint8_t>(FieldNumber(text));
        if (field < kLastSlotField) ++field;
    }
    InvalidateWheel(app);
}

// Reads the method typed in the line below the box; the field starts as "A".
MethodId AskForMethod(App& app) {
    Tui& ui = app.ui;
    TextScreen& s = app.platform.screen;
    s.window(kMethodLeft, kMethodRow, kMethodRight, kMethodRow);
    ui.SetBack(colour::Blue);
    ui.SetText(colour::White);
    s.clearWindow();
    s.write(text::kEnterMethod);
    ui.setLastKey('A');
    const std::string typed = EditNumberField(ui, '0', 'Z', 3, NumberRule::MethodText);
    return ui.lastKey() == key::Esc ? MethodId{} : MethodFromText(typed);
}

// F2: the numbers the typed method gives for the drawing to predict fill the slots
// (FillFromMethod). False, with the list untouched, when no method was typed or its window would
// begin before the first drawing.
bool FillSlotsFromMethod(App& app) {
    if (!FillFromMethod(app.draws, app.settings, AskForMethod(app), app.wheel.wheelNumbers, app.output))
        return false;
    InvalidateWheel(app);
    ClearInterior(app);
    return true;
}

} // namespace

void DrawWheelParameters(App& app, int highlighted) {
    Tui& ui = app.ui;
    TextScreen& s = app.platform.screen;
    UseInterior(app);
    for (int field = kPicksField; field <= kLastSlotField; ++field) {
        const FieldPlace place = Place(field);
        ui.SetBack(colour::Blue);
        ui.SetText(colour::White);
        GoTo(app, place.labelColumn, place.row);
        s.write(place.label);
        const std::string value = ValueText(app.wheel, field);
        GoTo(app, place.valueColumn, place.row);
        ui.SetText(colour::LightGrey);
        ui.SetBack(field == highlighted ? colour::Red : colour::Blue);
        s.write(value);
        ui.SetBack(colour::Blue);
        if (value.size() < std::size_t{kValueWidth})
            s.write(std::string(std::size_t{kValueWidth} - value.size(), ' '));
    }
    if (highlighted >= kPicksField && highlighted <= kLastSlotField) {
        const FieldPlace place = Place(highlighted);
        GoTo(app, place.valueColumn, place.row);
    }
}

void ShowWheelParametersPreview(App& app) {
    Tui& ui = app.ui;
    ui.ShowMessage(Message::Blank, 0);
    ui.DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    ui.ShowHelp(Help::ChooseWheelParameters);
    ClearInterior(app);
    DrawWheelParameters(app, kLastSlotField + 1);
}

void RunWheelParameters(App& app) {
    Tui& ui = app.ui;
    ui.ShowStatus(Status::EntryKeys);
    int field = kPicksField;
    ShowWheelParametersPreview(app);
    for (;;) {
        ui.ShowHelp(FieldHelp(field));
        DrawWheelParameters(app, field);
        char k = ui.ReadKeyCode();
        if (k == key::Tab) k = key::Esc;
        if (k == key::Esc) return;
        if (k == key::F1) {
            FillOrClear(app);
        } else if (k == key::F2) {
            if (!FillSlotsFromMethod(app)) return;
        } else if (k >= '0' && k <= '9') {
            EditField(app, field);
        } else {
            field = MoveField(k, field);
        }
    }
}

} // namespace qv
