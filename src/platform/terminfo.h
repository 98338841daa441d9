#pragma once
// Questions to the terminfo description of the terminal named by TERM.
#include <string>

namespace qv {

// A terminal type the program can draw on: known to terminfo and able to place the cursor.
// Asked before the terminal is taken over; it writes nothing.
bool CanAddressCursor();

// What gives the terminal back in a hurry (a signal ending the process): attributes and cursor
// normal, keypad mode off, the full screen left. Asked while the terminal is taken over.
std::string LeaveSequence();

} // namespace qv
