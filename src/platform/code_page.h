#pragma once
// Code page 437, the character set of the screen model, and its Unicode equivalents.
#include <cstdint>

namespace qv {

// Code page 437 <-> Unicode. UnicodeToCp437 answers -1 for a character the code page lacks.
char32_t Cp437ToUnicode(std::uint8_t code);
int UnicodeToCp437(char32_t ch);

// For a terminal without Unicode: the letter of the VT100 line-drawing set that stands for a
// line or block character of the code page (double lines become single ones), or 0 for any other
// character.
char Cp437LineDrawing(std::uint8_t code);
// The plain ASCII character nearest to a code page character: a letter without its accent, an
// arrow as ^ v < >, a line as - | +, and so on.
char Cp437ToAscii(std::uint8_t code);

} // namespace qv
