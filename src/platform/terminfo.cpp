#include "platform/terminfo.h"

// term.h names every capability as a macro: it stays out of the files that use ncurses.
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace qv {

namespace {

bool Present(const char* cap) { return cap != nullptr && cap != reinterpret_cast<const char*>(-1); }

} // namespace

bool CanAddressCursor() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
    const bool addressable = Present(tigetstr("cup"));
    del_curterm(cur_term);
    cur_term = nullptr;
    return addressable;
}

std::string LeaveSequence() {
    std::string leave;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* cap = tigetstr(name);
        if (Present(cap)) leave += cap;
    }
    return leave;
}

} // namespace qv
