// The three line editors: what each returns for the keys typed, with the "000" rules of the number
// field, the width each clears, and where each starts its text.
#include "ui/field_editors.h"

#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::ScriptedKeyboard;
using test::UiHarness;

// NarrowWide is not an editor of its own: it runs the wide editor with kNarrowWideFieldClear in
// place of the default width.
enum class Editor { Text, Number, Wide, NarrowWide };

// One edit from start to result. The name becomes the test's name, so it has to be unique and made
// of letters, digits or underscores.
struct EditCase {
    const char* name;
    Editor editor;
    char lowest, highest;
    int maxLength;
    char waitingKey; // the key that started the edit (number and wide fields)
    // Queues the keystrokes before the editor starts; they must include whatever ends the edit,
    // unless the waiting key already ends it.
    std::function<void(ScriptedKeyboard&)> keys;
    std::string expected;
    NumberRule rule = NumberRule::EscIsNone; // the number field's reading of ESC and short texts
};

// Gives the four variants one call. The rule reaches the number field alone; the other editors
// drop it.
std::string RunEditor(UiHarness& h, Editor editor, char lowest, char highest, int maxLength,
                      NumberRule rule = NumberRule::EscIsNone) {
    Tui& ui = h.ui;
    switch (editor) {
    case Editor::Text: return EditTextField(ui, lowest, highest, maxLength);
    case Editor::Number: return EditNumberField(ui, lowest, highest, maxLength, rule);
    case Editor::Wide: return EditWideField(ui, lowest, highest, maxLength);
    case Editor::NarrowWide: return EditWideField(ui, lowest, highest, maxLength, kNarrowWideFieldClear);
    }
    // Reached just for a value outside the enum; it keeps a result on every path.
    return {};
}

class Edits : public ::testing::TestWithParam<EditCase> {};

TEST_P(Edits, ReturnTheTextTheRulesGive) {
    const EditCase& c = GetParam();
    UiHarness h;
    // The waiting key has to be set before the editor runs, because the number and wide fields
    // take it as their first character. The text field must ignore it: '7' waiting and "1" typed
    // give "1".
    h.ui.setLastKey(c.waitingKey);
    c.keys(h.keys);
    h.screen.gotoXY(10, 5);
    EXPECT_EQ(RunEditor(h, c.editor, c.lowest, c.highest, c.maxLength, c.rule), c.expected);
    // An empty queue shows that the editor read up to the ending key. An editor that stopped too
    // early would return a plausible text and still fail here.
    EXPECT_EQ(h.keys.pending(), 0u);
}

// The lambda keeps its own copy of the text, since it is stored in the case table and runs long
// after this call has returned. With no key added at the end, the text itself or the waiting key
// must end the edit.
auto Typed(std::string s) {
    return [s](ScriptedKeyboard& k) { k.type(s); };
}
auto TypedThenEnter(std::string s) {
    return [s](ScriptedKeyboard& k) { k.type(s).enter(); };
}
// ESC gives "" in the text and wide fields; in the number field the result depends on the rule.
auto TypedThenEsc(std::string s) {
    return [s](ScriptedKeyboard& k) { k.type(s).esc(); };
}

// In "123\b3" with two places, 1 and 2 are taken, 3 is ignored, the backspace removes 2 and the
// last 3 fills its place: "13". The cursor keys arrive as printable codes, so a range from '!' to
// 'Z' lets in those of Up, Down, Home, PgUp and PgDn, while '~', '|' and '_' lie above 'Z'. The
// same typed key 'A' ends as "000" under MethodText because one letter is too short, whereas
// EscIsNone keeps the single '5'.
INSTANTIATE_TEST_SUITE_P(
    Fields, Edits,
    ::testing::Values(
        EditCase{"TextEnterOnEmpty", Editor::Text, '0', '9', 2, 0, TypedThenEnter(""), ""},
        EditCase{"TextEscAfterTyping", Editor::Text, '0', '9', 2, 0, TypedThenEsc("12"), ""},
        EditCase{"TextIgnoresWaitingKey", Editor::Text, '0', '9', 2, '7', TypedThenEnter("1"), "1"},
        EditCase{"TextSpaceEndsLikeEnter", Editor::Text, '0', '9', 2, 0, Typed("4 "), "4"},
        EditCase{"ThirdDigitIgnored", Editor::Text, '0', '9', 2, 0, TypedThenEnter("123"), "12"},
        EditCase{"BackspaceFreesAPlace", Editor::Text, '0', '9', 2, 0, TypedThenEnter("123\b3"), "13"},
        EditCase{"BackspaceOnEmpty", Editor::Text, '0', '9', 2, 0, TypedThenEnter("\b\b5"), "5"},
        EditCase{"OutOfRangeAndTabIgnored", Editor::Text, '2', '9', 1, 0, TypedThenEnter("01\t7"), "7"},
        EditCase{"LowerCaseArrivesUpper", Editor::Text, '!', 'Z', 8, 0, TypedThenEnter("ab/c"), "AB/C"},
        EditCase{"DateFieldTakesCursorCodesInRange", Editor::Text, '!', 'Z', 8, 0,
                 [](ScriptedKeyboard& k) { k.up().down().home().pgUp().pgDn().left().right().end().enter(); },
                 "%#&@!"},
        EditCase{"NumberStartsWithWaitingKey", Editor::Number, '0', '9', 2, '5', TypedThenEnter("3"), "53"},
        EditCase{"NumberWaitingKeyOutOfRange", Editor::Number, '0', '9', 2, 'X', TypedThenEnter("7"), "7"},
        EditCase{"NumberEscIsSentinel", Editor::Number, '0', '9', 2, '5', TypedThenEsc(""), "000"},
        EditCase{"CountRowKeepsOneDigit", Editor::Number, '0', '9', 2, '5', TypedThenEnter(""), "5",
                 NumberRule::EscIsNone},
        EditCase{"MethodRowOneLetterIsSentinel", Editor::Number, '0', 'Z', 3, 'A', TypedThenEnter(""), "000",
                 NumberRule::MethodText},
        EditCase{"MethodRowMethod", Editor::Number, '0', 'Z', 3, 'A', TypedThenEnter("12"), "A12",
                 NumberRule::MethodText},
        EditCase{"MethodRowEsc", Editor::Number, '0', 'Z', 3, 'A', TypedThenEsc("12"), "000",
                 NumberRule::MethodText},
        EditCase{"MinimumHitsEsc", Editor::Number, '1', '8', 1, '3', TypedThenEsc(""), "000",
                 NumberRule::EscIsNone},
        EditCase{"MinimumHits", Editor::Number, '1', '8', 1, '9', TypedThenEnter("4"), "4",
                 NumberRule::EscIsNone},
        EditCase{"AmountKeepsTextAfterEsc", Editor::Number, '0', '9', 2, '1', TypedThenEsc(""), "1",
                 NumberRule::AsTyped},
        EditCase{"AmountEmptyAfterEsc", Editor::Number, '0', '9', 2, 27, Typed(""), "", NumberRule::AsTyped},
        EditCase{"StartingMethodEsc", Editor::Number, 'A', 'I', 1, 'J', TypedThenEsc("b"), "000",
                 NumberRule::EscIsNone},
        EditCase{"WideStartsWithWaitingKey", Editor::Wide, ' ', 'Z', 8, 'N', TypedThenEnter("EXT"), "NEXT"},
        EditCase{"WideCutBeforeBlank", Editor::Wide, ' ', 'Z', 8, '1', Typed("2 "), "12"},
        EditCase{"WideEsc", Editor::Wide, '0', '9', 2, '4', TypedThenEsc("9"), ""},
        EditCase{"WideEnterAsFirstKey", Editor::Wide, '0', '9', 2, ' ', Typed(""), ""},
        EditCase{"NarrowWide", Editor::NarrowWide, '2', '9', 1, '6', TypedThenEnter("7"), "6"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cleared width counts from the first text column: a text field at 11 with width 11 covers
// columns 11 to 21.
struct ClearCase {
    Editor editor;
    int firstTextColumn; // where the typed text starts; the blank goes at the cursor, column 10
    int clearWidth;
};

class ClearWidth : public ::testing::TestWithParam<ClearCase> {};

// No Enter or ESC is queued, so the editor runs out of keys in the middle of the edit and the
// field is examined while still open.
TEST_P(ClearWidth, PaintsItsWidthFromTheOrigin) {
    const ClearCase& c = GetParam();
    UiHarness h;
    h.screen.gotoXY(1, 5);
    // Thirty marks reach past the widest field, which ends at column 21, so both untouched sides
    // can be checked.
    h.screen.write(std::string(30, 'x'));
    h.screen.gotoXY(10, 5);
    h.ui.setLastKey('4');
    h.keys.type("2");
    EXPECT_TRUE(h.runUntilKeysExhausted([&] { RunEditor(h, c.editor, '0', '9', 2); }));
    const std::string row = h.row(5);
    EXPECT_EQ(row.substr(0, 9), std::string(9, 'x'));
    const int textLength = c.editor == Editor::Text ? 1 : 2; // the text field ignores the waiting key
    EXPECT_EQ(
        row.substr(static_cast<std::size_t>(c.firstTextColumn - 1), static_cast<std::size_t>(textLength)),
        c.editor == Editor::Text ? "2" : "42");
    // Blank from the blank written at the cursor to the end of the cleared width.
    const int clearedEnd = c.firstTextColumn + c.clearWidth - 1;
    // Starts at the cursor's column, not at the text: for the text field this also checks column
    // 10, the blank in front of its text. The typed characters are skipped.
    for (int x = 10; x <= clearedEnd; ++x) {
        if (x >= c.firstTextColumn && x < c.firstTextColumn + textLength) continue;
        EXPECT_EQ(row[static_cast<std::size_t>(x - 1)], ' ') << "column " << x;
    }
    // The row string counts from 0, so this index is column clearedEnd + 1: column 22 for the wide
    // field, 13 for the number field.
    EXPECT_EQ(row[static_cast<std::size_t>(clearedEnd)], 'x') << "first column past the field";
    // The field: light grey on blue; the cursor waits just after the text.
    EXPECT_EQ(h.fg(c.firstTextColumn, 5), 7);
    EXPECT_EQ(h.bg(c.firstTextColumn, 5), 1);
    // Column 12 in each case: 11 + 1 for the text field, 10 + 2 for the others.
    EXPECT_EQ(h.screen.cursorColumn(), c.firstTextColumn + textLength);
    EXPECT_EQ(h.screen.cursorRow(), 5);
}

// The four fields end at columns 21, 12, 21 and 14, in this order.
INSTANTIATE_TEST_SUITE_P(Editors, ClearWidth,
                         ::testing::Values(ClearCase{Editor::Text, 11, 11}, ClearCase{Editor::Number, 10, 3},
                                           ClearCase{Editor::Wide, 10, 12},
                                           ClearCase{Editor::NarrowWide, 10, 5}));

// Two tones for three characters of input: '2' and Enter are read during the edit, while '1' was
// set as already read.
TEST(FieldEditors, EveryKeyReadClicksButNotTheWaitingOne) {
    UiHarness h;
    h.ui.setLastKey('1');
    h.keys.type("2").enter();
    EXPECT_EQ(EditNumberField(h.ui, '0', '9', 2, NumberRule::EscIsNone), "12");
    EXPECT_EQ(h.speaker.tones, (std::vector<test::Tone>{{1000, 1}, {1000, 1}}));
    EXPECT_EQ(h.ui.lastKey(), key::Enter);
}

// An abandoned edit and an empty one both return "", so a caller that must tell them apart has to
// look at lastKey() before another key is read.
TEST(FieldEditors, LastKeyTellsEscFromEnter) {
    UiHarness h;
    h.keys.type("5").esc();
    EXPECT_EQ(EditTextField(h.ui, '0', '9', 2), "");
    EXPECT_EQ(h.ui.lastKey(), key::Esc);
}

} // namespace
} // namespace qv
