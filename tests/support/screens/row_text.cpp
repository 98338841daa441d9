/*
 * Strips spaces and nothing else, so tabs stay; an all-blank text gives an empty string.
 */
#include "support/screens/row_text.h"

namespace qv::test {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace qv::test
