/*
 * Collects typed text in one shared loop; the three editors differ in where the field begins,
 * whether the first key is already pressed, and what Esc or a short entry returns. The loop
 * returns its buffer after Esc too, so each editor checks ui.lastKey() afterwards.
 */
#include "ui/field_editors.h"

namespace qv {

namespace {

enum class FirstKey { Fresh, AlreadyPressed };
enum class Origin { AfterBlank, AtBlank };

// The loop the three editors share; returns the buffer as it stood when ENTER or ESC ended it.
std::string RunLineEditor(Tui& ui, char lowest, char highest, int maxLength, int clearWidth, FirstKey first,
                          Origin origin) {
    TextScreen& s = ui.screen();
    ui.SetBack(colour::Blue);
    s.write(' ');
    // Writing the blank moved the cursor on by one: from column 10 the field begins at 11 after
    // the blank, or at 10 on it.
    const int x = origin == Origin::AfterBlank ? s.whereX() : s.whereX() - 1;
    const int y = s.whereY();
    std::string buffer;
    ui.SetText(colour::LightGrey);
    bool firstPass = true;
    for (;;) {
        s.gotoXY(x, y);
        // Blanks the field before each redraw, or a character removed by Backspace would stay
        // visible.
        s.write(std::string(static_cast<std::size_t>(clearWidth), ' '));
        s.gotoXY(x, y);
        s.write(buffer);
        const char k = (firstPass && first == FirstKey::AlreadyPressed) ? ui.lastKey() : ui.ReadKeyCode();
        firstPass = false;
        if (k == key::Backspace && !buffer.empty()) buffer.pop_back();
        // Keys outside the range, or typed when the field is full, are ignored.
        if (k >= lowest && k <= highest && static_cast<int>(buffer.size()) < maxLength) buffer += k;
        if (k == key::Esc || k == key::Enter) return buffer;
    }
}

} // namespace

std::string EditTextField(Tui& ui, char lowest, char highest, int maxLength) {
    std::string text =
        RunLineEditor(ui, lowest, highest, maxLength, kTextFieldClear, FirstKey::Fresh, Origin::AfterBlank);
    return ui.lastKey() == key::Esc ? std::string() : text;
}

std::string EditNumberField(Tui& ui, char lowest, char highest, int maxLength, NumberRule rule) {
    std::string text = RunLineEditor(ui, lowest, highest, maxLength, kNumberFieldClear,
                                     FirstKey::AlreadyPressed, Origin::AtBlank);
    // Must come before the Esc test, since this rule keeps the typed text even then.
    if (rule == NumberRule::AsTyped) return text;
    if (ui.lastKey() == key::Esc) return kNoNumber;
    if (rule == NumberRule::MethodText && text.size() < 2) return kNoNumber;
    return text;
}

std::string EditWideField(Tui& ui, char lowest, char highest, int maxLength, int clearWidth) {
    std::string text =
        RunLineEditor(ui, lowest, highest, maxLength, clearWidth, FirstKey::AlreadyPressed, Origin::AtBlank);
    // Keeps the part before the first blank: "12 5" becomes "12".
    if (auto blank = text.find(' '); blank != std::string::npos) text.resize(blank);
    return ui.lastKey() == key::Esc ? std::string() : text;
}

int FieldNumber(std::string_view text) {
    if (text.empty()) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the value cannot overflow however long the text is; "12345"
        // gives 0.
        if (value > 9999) return 0;
    }
    return value;
}

} // namespace qv
