#pragma once
// Text from outside (arguments, file names, the environment) made safe to show on a terminal in a
// message: control characters become visible escapes, and a long value is cut to a readable
// length with an ellipsis.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// Control characters (C1 included) and bytes that are not UTF-8 become visible escapes such as
// \x1b, so no escape sequence reaches the terminal raw; all else is kept.
std::string EscapeForTerminal(std::string_view text);

// The characters of an echoed value a message shows before it is cut.
constexpr std::size_t kEchoLength = 200;

// `value` escaped as EscapeForTerminal does and, when it shows more than `length` characters,
// cut there (never inside a character or an escape) and ended with "...".
std::string EchoValue(std::string_view value, std::size_t length = kEchoLength);

} // namespace qv
