#pragma once
// Code page 437, the character set of the screen model, and its Unicode equivalents.
#include <cstdint>

namespace qv {

// Code page 437 <-> Unicode. UnicodeToCp437 answers -1 for a character the code page lacks.
char32_t Cp437ToUnicode(std::uint8_t code);
int UnicodeToCp437(char32_t ch);

} // namespace qv
