/*
 * Turns the named statuses, messages, helps and menu positions into the words shown on screen. An
 * enum value converts to the number that keys its table, Lookup finds the string, and the caller
 * gets a view of it. The tables are function-local statics, built on first use and kept until the
 * program ends, so the views stay valid after the call. A number with no entry gives an empty text
 * instead of an error.
 */
#include "ui/texts.h"

#include <array>
#include <map>

namespace qv {

const char* const kVersionTitle = "Quorvane version 2.0";

namespace {

// n must not be negative: the cast would turn it into a huge count and the string constructor
// would throw.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Code page 437 arrows.
const std::string kUpDown = "\x18\x19";

const std::map<int, std::string>& Statuses() {
    // The key hints are padded to 79 characters so that they end in the same column: number 1 is
    // 57 blanks, 6 for the label, 2 arrows and 14 for the key names. Change the blanks together
    // with the wording.
    static const std::map<int, std::string> t = {
        {0, Blanks(77)},
        {1, Blanks(57) + "Keys: " + kUpDown + " ENTER TAB ESC"},
        {2, "CTRL+P to Print" + Blanks(28) + "Keys: " + kUpDown + " PgDn, PgUp Home End TAB ESC"},
        {3, Blanks(67) + "Keys: " + kUpDown + " ESC"},
        {5, "F1= FILL/CLEAR   F2= FILL W/METHOD" + Blanks(24) + "ARROWS DIGITS TAB ESC"},
    };
    return t;
}

const std::map<int, std::string>& Messages() {
    // ShowMessage writes these as they are, without centring, so the leading blanks decide where a
    // message starts.
    static const std::map<int, std::string> t = {
        {0, Blanks(76)},
        {1, Blanks(24) + "Error in reading file !"},
        {2, Blanks(1) + "File not found in current directory. Do you want to create new file (Y/N) ?"},
        {3, Blanks(16) + "File Not Selected! Please Load or Create File"},
        {4, Blanks(11) + "Not Enough Data! Please Update or Choose Another File"},
        {5, Blanks(7) + "Error in Parameters! Please add more Numbers or decrease Picks"},
        {6, Blanks(15) + "Error in Parameters! Please decrease Gurantee"},
        {7, Blanks(11) + "File to large! Up to 200 drawings allowed in this version!"},
        {8, Blanks(21) + "PRESS ANY KEY TO RESTART THE PROGRAM !"},
        {9, Blanks(21) + "Maximum 200 drawings allowed per file !"},
        {10, Blanks(3) + "This drawing is already in the database! Press D to Delete, E to Edit"},
        {11, Blanks(3) + "File was changed outside the program! It was read again, nothing saved"},
    };
    return t;
}

const std::map<int, std::string>& Helps() {
    // The worded entries carry no leading blanks because ShowHelpText centres them. Keep a text
    // within 78 characters: that length starts at column 1, and a longer one would be given column
    // 0 or less.
    static const std::map<int, std::string> t = {
        {0, Blanks(72)},
        {1, "Press ENTER to create/load new file or add new lottery results"},
        {2, "ENTER name of file with lotto results or name of file to create"},
        {3, "ENTER the largest number you can pick in the lottery"},
        {4, "ENTER NEW date to ADD next lottery drawing or OLD date to EDIT or DELETE"},
        {5, "ENTER how many numbers you can choose in each drawing"},
        {9, "ENTER date of the first lottery drawing"},
        {10, "ENTER winning number for above date"},
        {11, "Press ENTER to view next or previous lottery results"},
        {12, "Press ENTER to return to the MAIN MENU"},
        {13, "Press ESC to return to the FILE MENU"},
        {14, "Press ENTER to analyze different methods against past lotteries"},
        {15, "Press ESC to return to the ANALYSIS MENU"},
        {16, "Press ENTER to review analyzed methods"},
        {17, "Analysis in progress - Press any key to Interrupt"},
        {18, "Press ENTER to review methods ratings"},
        {19, "Press ENTER to review hit dates"},
        {20, "ENTER method to to be used for predictions"},
        {21, "Press ENTER to choose which methods will be used for predictions"},
        {22, "ENTER number of best methods to use for predictions"},
        {23, "Press ENTER to review predicted numbers"},
        {24, "Press ENTER to change Options"},
        {25, "Do you want to see predicted numbers during Analysing Methods? (YES/NO)"},
        {26, "Enter amount of numbers to generate by each method"},
        {27, "Enter minimum number of hits to consider method as effective"},
        {28, "Enter date of drawing to predict numbers for. (NEXT for Next Drawing)"},
        {29, "Press ENTER to Confirm Exit to DOS"},
        {30, "Enter number of picks for each ticket"},
        {31, "Press ENTER to Choose Parameters for wheeling"},
        {32, "Enter number to wheel"},
        {33, "Press ENTER to review wheeled numbers"},
        {34, "Press ESC to return to the WHEELING MENU"},
        {35, "Press ENTER to wheel numbers"},
        {36, "Wheeling in progress. Press any key to Interrupt"},
        {37, "Enter how many hits you want to be guaranteed"},
        {39, "Do you want to hear a sound when a method hit more then minimum picks?"},
        {40, "Enter Letter of the method to begin Analysis with"},
    };
    return t;
}

// The view points into the map's own string, so the table passed in must outlive the result.
std::string_view Lookup(const std::map<int, std::string>& table, int n) {
    auto it = table.find(n);
    return it == table.end() ? std::string_view{} : std::string_view{it->second};
}

using Menu = std::array<MenuSlot, kMenuSlots>;
const std::array<Menu, kMenus>& Menus() {
    // Slots a menu does not fill are value-initialised, with an empty text that DrawMenuItem
    // skips; the last menu is wholly empty. Trailing blanks are part of the text and take the
    // item's background: in the second menu they bring the items to 17 characters, so the
    // highlight bar keeps its width.
    static const std::array<Menu, kMenus> t = {{
        {{{"1. Load/Create Working File", 16, 9},
          {"2. Lottery Analysis/Predictions", 19, 11},
          {"3. Quorvane's Wheeling System", 22, 13},
          {"4. Introduction/Instructions", 25, 15},
          {"5. Going to play lotto!", 28, 17}}},
        {{{"Configure/Update ", 4, 8}, {"Display          ", 4, 12}, {"Exit             ", 4, 16}}},
        {{{"File Name:", 2, 2}, {"Largest Number (Range):", 2, 10}, {"Enter date:", 2, 12}}},
        {{{"Analyze Methods ", 3, 7},
          {"Display Ratings ", 3, 9},
          {"Display Hit Dates", 3, 11},
          {"Choose Methods  ", 3, 13},
          {"Predict!        ", 3, 15},
          {"Options          ", 3, 17},
          {"Exit           ", 3, 19}}},
        {{{"Enter Parameters", 4, 8}, {"Wheel           ", 4, 12}, {"Exit            ", 4, 16}}},
        {{{"Quorvane  ", 2, 7},
          {"Quorvane Wheeling", 2, 9},
          {"Past Lotteries", 2, 11},
          {"Playing DECCO ", 2, 13},
          {"Playing DAILY", 2, 15},
          {"Files", 2, 17},
          {"Exit", 2, 19}}},
        {},
    }};
    return t;
}

} // namespace

std::string_view StatusText(Status s) { return Lookup(Statuses(), static_cast<int>(s)); }
std::string_view MessageText(Message m) { return Lookup(Messages(), static_cast<int>(m)); }
std::string_view HelpText(Help h) { return Lookup(Helps(), static_cast<int>(h)); }
// These texts ask for an answer or a key press. ShowMessage discards what ReadKeyCode returns, so
// a caller that needs the answer takes it from lastKey().
bool MessageWaitsForKey(Message m) {
    return m == Message::CreateFile || m == Message::Restart || m == Message::KnownDrawing;
}

// Menu and slot count from 1: MenuItem(2, 3) reads Menus()[1][2], the Exit item at column 4, row
// 16. Numbers out of range give the shared empty slot, which is static so that the returned
// reference stays valid.
const MenuSlot& MenuItem(int menu, int slot) {
    static const MenuSlot empty{};
    if (menu < 1 || menu > kMenus || slot < 1 || slot > kMenuSlots) return empty;
    return Menus()[menu - 1][slot - 1];
}

} // namespace qv
