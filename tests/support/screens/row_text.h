#pragma once
// Reading screen rows in the screen tests.
#include "support/screens/fakes.h"

#include <string>

namespace qv::test {

// The text without its leading and trailing blanks.
std::string Trimmed(const std::string& text);

// What the help or message line (row 25) shows, without the blanks around it.
inline std::string HelpShown(const Harness& h) { return Trimmed(h.row(25)); }

} // namespace qv::test
