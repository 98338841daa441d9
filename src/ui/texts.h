#pragma once
// The program's own status, message and help texts and its menu table, numbered as the screens
// name them.
#include <string>
#include <string_view>

namespace qv {

extern const char* const kVersionTitle; // "Quorvane version 2.0"

// The box that stands for a menu's Exit item.
inline constexpr std::string_view kMainMenuBox = "MAIN MENU";

std::string_view StatusText(int n);
std::string_view MessageText(int n);
std::string_view HelpText(int n);
// Messages that wait for a key after their beep.
bool MessageWaitsForKey(int n);

struct MenuSlot {
    std::string_view text;
    int column = 0, row = 0;
};
constexpr int kMenus = 7;
constexpr int kMenuSlots = 7;
const MenuSlot& MenuItem(int menu, int slot);

namespace menu {
constexpr int Main = 1, File = 2, FileLabels = 3, Analysis = 4, Wheeling = 5, Instructions = 6;
}

} // namespace qv
