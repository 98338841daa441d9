#pragma once
// The keys of the terminal: what ncurses reports, as the bytes a PC keyboard BIOS gives.
#include <cstdint>

namespace qv {

// The bytes a PC keyboard BIOS gives for one key read from ncurses (`functionKey` when ncurses
// reported a KEY_ code): a character, or 0 and a scan code; none for keys it does not know.
struct PcKey {
    int count = 0;
    std::uint8_t bytes[2]{};
};
PcKey PcKeyOf(int code, bool functionKey);
// The bytes of Alt and the key that types character `ch` (an ESC followed at once by `ch`):
// 0 and the key's scan code (Alt+Q is 0, 16); none for a character without such a key.
PcKey AltKeyOf(int ch);

} // namespace qv
