#include "platform/echo_text.h"

#include <array>
#include <cstdio>

namespace qv {

namespace {

// The length of the UTF-8 sequence at `i`, or 0 when the bytes there are not one or stand for a
// control character (C1 included).
std::size_t PrintableSequence(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7f) return 0;
    if (b < 0x80) return 1;
    const std::size_t n = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
    if (b == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0) return 0;
    return n;
}

// Appends the character at `i` of `text`, escaped if need be; the index after it.
std::size_t AppendShown(std::string_view text, std::size_t i, std::string& out) {
    if (const std::size_t n = PrintableSequence(text, i); n > 0) {
        out.append(text.substr(i, n));
        return i + n;
    }
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "\\x%02x", static_cast<unsigned char>(text[i]));
    out += hex.data();
    return i + 1;
}

} // namespace

std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) i = AppendShown(text, i, out);
    return out;
}

std::string EchoValue(std::string_view value, std::size_t length) {
    std::string out;
    std::size_t shown = 0, i = 0;
    for (; i < value.size() && shown < length; ++shown) i = AppendShown(value, i, out);
    if (i < value.size()) out += "...";
    return out;
}

} // namespace qv
