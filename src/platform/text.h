#pragma once
// Small text helpers every layer shares: blanks trimmed, ASCII case folded, a whole text read as
// an integer.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace qv {

// `s` without the blanks and tabs (and CR, LF) at either end.
inline std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// ASCII letters folded; other bytes (UTF-8 included) stay as they are.
inline char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerChar(c);
    return out;
}

inline std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperChar(c);
    return out;
}

// The whole of `s` as a base-10 integer: no blanks, no sign unless T is signed and `s` starts
// with '-', nothing left over, and in the range of T. False (value unchanged) otherwise.
template <typename T> bool ParseWhole(std::string_view s, T& value) {
    if (s.empty() || s.front() == '+') return false;
    T parsed{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (ec != std::errc{} || end != s.data() + s.size()) return false;
    value = parsed;
    return true;
}

} // namespace qv
