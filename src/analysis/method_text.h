#pragma once
// Reading a method from the text typed for it.
#include "analysis/method.h"

#include <string_view>

namespace qv {

// A typed method text: its letter, then its depth in digits. A text shorter than two characters,
// one that starts below "A" (so also "000", the text of an empty field) or whose depth is not a
// number of at most two digits' worth names no method (letter 0) or depth 0.
MethodId MethodFromText(std::string_view text);

} // namespace qv
