#pragma once
// A method's name as it is typed ("A12", "g7"): the range of the family letters, the strict
// reading the commands take and the lenient reading of the screens' method fields, both on one
// reading of the letter and the depth.
#include "analysis/method.h"

#include <optional>
#include <string_view>

namespace qv {

// The nine families run from A to I.
constexpr char kFirstFamily = 'A';
constexpr char kLastFamily = 'I';
// A method reads at most this many drawings.
constexpr int kDeepestMethod = 99;

// An upper-case letter that names a family.
constexpr bool IsFamilyLetter(char letter) { return letter >= kFirstFamily && letter <= kLastFamily; }

// A typed method text: its letter, then its depth in digits. A text shorter than two characters,
// one that starts below "A" (so also "000", the text of an empty field) or whose depth is not a
// number of at most two digits' worth names no method (letter 0) or depth 0.
MethodId MethodFromText(std::string_view text);

// The name of a method as a command takes it: a family letter A..I in either case, then a depth
// of 1 to 99 in one or two digits ("A12", "d6", "G07"). Nothing for any other text.
std::optional<MethodId> ParseMethodName(std::string_view text);

} // namespace qv
