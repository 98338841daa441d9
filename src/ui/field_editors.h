#pragma once
// The three line editors all typed input goes through. The caller puts the cursor where the field
// begins; the editor paints the field, collects keys in [lowest, highest] up to maxLength until
// ENTER or ESC, and hands back the text. The last key (Tui::lastKey) tells the caller which key
// ended the entry.
#include "ui/toolkit.h"

#include <string>
#include <string_view>

namespace qv {

// Blanks painted at the field's origin before each redraw.
constexpr int kTextFieldClear = 11;
constexpr int kNumberFieldClear = 3;
constexpr int kWideFieldClear = 12;
constexpr int kNarrowWideFieldClear = 5; // the wheel parameters screen's fields

// Waits for a fresh key; returns the text, or empty after ESC.
std::string EditTextField(Tui& ui, char lowest, char highest, int maxLength);

// How the number editor reads the entry that ends it.
enum class NumberRule {
    AsTyped,    // the text as typed, after ESC too (the amount of numbers in Options)
    EscIsNone,  // "000" after ESC (counts, minimum hits, the starting method)
    MethodText, // "000" after ESC and for a text shorter than two characters (a typed method)
};

// Starts with the key already in ui.lastKey(). Returns the text, or the "no value" sentinel "000"
// where `rule` says so.
std::string EditNumberField(Tui& ui, char lowest, char highest, int maxLength, NumberRule rule);

// Starts with the key already in ui.lastKey(). Returns the text cut before its first blank, or
// empty after ESC. `clearWidth` is kWideFieldClear, or kNarrowWideFieldClear on the wheel
// parameters screen.
std::string EditWideField(Tui& ui, char lowest, char highest, int maxLength,
                          int clearWidth = kWideFieldClear);

constexpr const char* kNoNumber = "000";

// The whole decimal number a field's text holds, or 0 when it holds none (an empty text, or any
// character but a digit). The editors' fields are at most a few characters long.
int FieldNumber(std::string_view text);

} // namespace qv
