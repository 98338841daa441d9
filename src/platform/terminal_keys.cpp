#include "platform/terminal_keys.h"

#include "platform/code_page.h"
#include "platform/scan_codes.h"

#include <string_view>

// ncurses' function-like macros (move, clear, ...) would clash with the standard library.
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace qv {

PcKey AltKeyOf(int ch) {
    // The PC scan codes of Alt and each key of the main block, by the key's unshifted character;
    // a shifted character is found through the key that types it.
    static constexpr std::string_view kShifted = "!@#$%^&*()_+{}:\"~|<>?";
    static constexpr std::string_view kUnshifted = "1234567890-=[];'`\\,./";
    static constexpr std::string_view kTopRow = "qwertyuiop[]";    // 16..27
    static constexpr std::string_view kMiddleRow = "asdfghjkl;'`"; // 30..41
    static constexpr std::string_view kBottomRow = "\\zxcvbnm,./"; // 43..53
    static constexpr std::string_view kDigits = "1234567890-=";    // 120..131
    if (ch == ' ') return PcKey{1, {' ', 0}};                      // Alt and the space bar give a blank
    if (ch < 33 || ch > 126) return {};
    char c = static_cast<char>(ch);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (const auto at = kShifted.find(c); at != std::string_view::npos) c = kUnshifted[at];
    const auto scan = [](int code) { return PcKey{2, {0, static_cast<std::uint8_t>(code)}}; };
    if (const auto at = kTopRow.find(c); at != std::string_view::npos) return scan(16 + static_cast<int>(at));
    if (const auto at = kMiddleRow.find(c); at != std::string_view::npos)
        return scan(30 + static_cast<int>(at));
    if (const auto at = kBottomRow.find(c); at != std::string_view::npos)
        return scan(43 + static_cast<int>(at));
    if (const auto at = kDigits.find(c); at != std::string_view::npos)
        return scan(120 + static_cast<int>(at));
    return {};
}

PcKey PcKeyOf(int code, bool functionKey) {
    auto extended = [](int scan) { return PcKey{2, {0, static_cast<std::uint8_t>(scan)}}; };
    auto plain = [](int c) { return PcKey{1, {static_cast<std::uint8_t>(c), 0}}; };
    if (functionKey) {
        switch (code) {
        case KEY_UP: return extended(scan::Up);
        case KEY_DOWN: return extended(scan::Down);
        case KEY_LEFT: return extended(scan::Left);
        case KEY_RIGHT: return extended(scan::Right);
        case KEY_HOME:
        case KEY_A1: return extended(scan::Home);
        case KEY_END:
        case KEY_C1: return extended(scan::End);
        case KEY_PPAGE:
        case KEY_A3: return extended(scan::PgUp);
        case KEY_NPAGE:
        case KEY_C3: return extended(scan::PgDn);
        case KEY_IC: return extended(scan::Insert);
        case KEY_DC: return extended(scan::Delete);
        case KEY_BACKSPACE: return plain(8);
        case KEY_ENTER: return plain(13);
        default: break;
        }
        if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(scan::F1 + code - KEY_F(1));
        return {};
    }
    switch (code) {
    case 3: return {}; // Ctrl-C is the break key, never a key of the program
    case 10:
    case 13: return plain(13);
    case 8:
    case 127: return plain(8);
    default: break;
    }
    if (code >= 0 && code < 128) return plain(code);
    // A character typed beyond ASCII arrives as its code page character, if it has one.
    const int cp = UnicodeToCp437(static_cast<char32_t>(code));
    return cp >= 128 ? plain(cp) : PcKey{};
}

} // namespace qv
