/*
 * Draws an 80 x 25 screen of character and attribute cells through ncurses, feeds key presses back
 * as PC keyboard bytes, and pipes print jobs to lp. The program changes the TextScreen, and
 * present() copies it to the terminal when its revision number has moved on. Keys pass through
 * Translate into one queue, which keyPressed() fills and readChar() empties, so a key seen by the
 * first is still there for the second. Signal handlers only set flags, which readChar() looks at
 * while it waits. Once restore() has ended curses, present() does nothing and tone() no longer
 * beeps.
 */
#include "platform/terminal.h"

#include "platform/failure.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <curses.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv {

namespace {

// Code page 437 -> Unicode, all 256 characters.
const wchar_t kCp437[256] = {
    L' ',    L'\u263A', L'\u263B', L'\u2665', L'\u2666', L'\u2663', L'\u2660', L'\u2022', L'\u25D8', L'\u25CB',
    L'\u25D9', L'\u2642', L'\u2640', L'\u266A', L'\u266B', L'\u263C', L'\u25BA', L'\u25C4', L'\u2195', L'\u203C',
    L'\u00B6', L'\u00A7', L'\u25AC', L'\u21A8', L'\u2191', L'\u2193', L'\u2192', L'\u2190', L'\u221F', L'\u2194',
    L'\u25B2', L'\u25BC', L' ',    L'!',    L'"',    L'#',    L'$',    L'%',    L'&',    L'\'',
    L'(',    L')',    L'*',    L'+',    L',',    L'-',    L'.',    L'/',    L'0',    L'1',
    L'2',    L'3',    L'4',    L'5',    L'6',    L'7',    L'8',    L'9',    L':',    L';',
    L'<',    L'=',    L'>',    L'?',    L'@',    L'A',    L'B',    L'C',    L'D',    L'E',
    L'F',    L'G',    L'H',    L'I',    L'J',    L'K',    L'L',    L'M',    L'N',    L'O',
    L'P',    L'Q',    L'R',    L'S',    L'T',    L'U',    L'V',    L'W',    L'X',    L'Y',
    L'Z',    L'[',    L'\\',   L']',    L'^',    L'_',    L'`',    L'a',    L'b',    L'c',
    L'd',    L'e',    L'f',    L'g',    L'h',    L'i',    L'j',    L'k',    L'l',    L'm',
    L'n',    L'o',    L'p',    L'q',    L'r',    L's',    L't',    L'u',    L'v',    L'w',
    L'x',    L'y',    L'z',    L'{',    L'|',    L'}',    L'~',    L'\u2302', L'\u00C7', L'\u00FC',
    L'\u00E9', L'\u00E2', L'\u00E4', L'\u00E0', L'\u00E5', L'\u00E7', L'\u00EA', L'\u00EB', L'\u00E8', L'\u00EF',
    L'\u00EE', L'\u00EC', L'\u00C4', L'\u00C5', L'\u00C9', L'\u00E6', L'\u00C6', L'\u00F4', L'\u00F6', L'\u00F2',
    L'\u00FB', L'\u00F9', L'\u00FF', L'\u00D6', L'\u00DC', L'\u00A2', L'\u00A3', L'\u00A5', L'\u20A7', L'\u0192',
    L'\u00E1', L'\u00ED', L'\u00F3', L'\u00FA', L'\u00F1', L'\u00D1', L'\u00AA', L'\u00BA', L'\u00BF', L'\u2310',
    L'\u00AC', L'\u00BD', L'\u00BC', L'\u00A1', L'\u00AB', L'\u00BB', L'\u2591', L'\u2592', L'\u2593', L'\u2502',
    L'\u2524', L'\u2561', L'\u2562', L'\u2556', L'\u2555', L'\u2563', L'\u2551', L'\u2557', L'\u255D', L'\u255C',
    L'\u255B', L'\u2510', L'\u2514', L'\u2534', L'\u252C', L'\u251C', L'\u2500', L'\u253C', L'\u255E', L'\u255F',
    L'\u255A', L'\u2554', L'\u2569', L'\u2566', L'\u2560', L'\u2550', L'\u256C', L'\u2567', L'\u2568', L'\u2564',
    L'\u2565', L'\u2559', L'\u2558', L'\u2552', L'\u2553', L'\u256B', L'\u256A', L'\u2518', L'\u250C', L'\u2588',
    L'\u2584', L'\u258C', L'\u2590', L'\u2580', L'\u03B1', L'\u00DF', L'\u0393', L'\u03C0', L'\u03A3', L'\u03C3',
    L'\u00B5', L'\u03C4', L'\u03A6', L'\u0398', L'\u03A9', L'\u03B4', L'\u221E', L'\u03C6', L'\u03B5', L'\u2229',
    L'\u2261', L'\u00B1', L'\u2265', L'\u2264', L'\u2320', L'\u2321', L'\u00F7', L'\u2248', L'\u00B0', L'\u2219',
    L'\u00B7', L'\u221A', L'\u207F', L'\u00B2', L'\u25A0', L'\u00A0'};

// Text-mode colour order -> ANSI order.
constexpr short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Written by the handlers and read in readChar(). The break flag is cleared once it has been
// answered with a beep. The terminate flag keeps the signal number and is not cleared, so a later
// wait for a key throws again.
volatile std::sig_atomic_t gBreakPressed = 0;
volatile std::sig_atomic_t gTerminate = 0;

void OnInterrupt(int) { gBreakPressed = 1; }
void OnTerminate(int sig) { gTerminate = sig; }

using WallClock = std::chrono::steady_clock;

} // namespace

// Kept out of the header; the constructor allocates it and the destructor deletes it.
struct CursesTerminal::State {
    bool active = false;
    bool mono = false;
    // True when the terminal has at least 16 colours, so bright foregrounds get colours of their
    // own; otherwise bold stands in for brightness.
    bool bright16 = false;
    bool tooSmall = false;
    std::deque<int> pending; // bytes still to hand out (the scan code after a 0)
    WallClock::time_point lastPresent{};
    // The screen revision last drawn. All ones means that nothing valid is on the terminal and the
    // next present() must draw every cell.
    std::uint64_t presentedRevision = ~0ull;
    int lastCursorX = -1, lastCursorY = -1;
};

CursesTerminal::CursesTerminal(TextScreen& screen) : state_(new State), screen_(screen) {
    // Must come before initscr(), since ncurses takes the character encoding from the locale;
    // without it the line-drawing characters would not come out.
    std::setlocale(LC_ALL, "");
    // Cuts the wait after an Escape byte to 25 ms, so the Esc key answers quickly. A value the
    // user set in ESCDELAY wins.
    if (!std::getenv("ESCDELAY")) set_escdelay(25);
    initscr();
    // In raw mode Ctrl-C arrives as the byte 3 instead of raising SIGINT; the key loops look for
    // it. nonl() below lets Enter arrive as 13, not turned into 10.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    state_->active = true;
    const char* noColor = std::getenv("NO_COLOR");
    // NO_COLOR counts only when it is not empty.
    state_->mono = !has_colors() || (noColor && *noColor);
    if (!state_->mono) {
        start_color();
        // COLORS has its value only after start_color().
        state_->bright16 = COLORS >= 16;
        // One pair per (foreground, background) of the 16 x 8 text-mode combinations.
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg) {
                // The low three bits choose the colour and bit 3 the brightness. Attribute 0x1E
                // has foreground 14 and background 1: pair 1 + 16 + 14 = 31, foreground kAnsi[6] =
                // 3, or 11 with 16 colours, and background kAnsi[1] = 4. Pairs run from 1 to 128,
                // as curses keeps pair 0 for itself.
                short f = kAnsi[fg & 7];
                if (fg >= 8 && state_->bright16) f = static_cast<short>(f + 8);
                init_pair(static_cast<short>(1 + bg * 16 + fg), f, kAnsi[bg]);
            }
    }
    // Set after initscr(), so that they replace the handlers ncurses installs for SIGINT and
    // SIGTERM.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGHUP, OnTerminate);
    // Ask for an 80 x 25 terminal; terminals that cannot resize ignore it.
    std::fputs("\x1b[8;25;80t", stdout);
    std::fflush(stdout);
}

CursesTerminal::~CursesTerminal() {
    if (state_->active) restore(nullptr, 0);
    delete state_;
}

bool CursesTerminal::monochrome() const { return state_->mono; }

// Brings the terminal up to date. The size is measured afresh on each call, so a resize needs no
// other handling than calling this again.
void CursesTerminal::present() {
    if (!state_->active) return;
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kRows || cols < kColumns) {
        if (!state_->tooSmall) {
            state_->tooSmall = true;
        }
        erase();
        const char* msg = "needs 80 x 25";
        int y = rows / 2, x = (cols - static_cast<int>(std::strlen(msg))) / 2;
        mvaddstr(y < 0 ? 0 : y, x < 0 ? 0 : x, msg);
        refresh();
        // The message has overwritten the picture, so the cells must all be drawn again once there
        // is room.
        state_->presentedRevision = ~0ull;
        state_->lastPresent = WallClock::now();
        return;
    }
    if (state_->tooSmall) {
        state_->tooSmall = false;
        clear();
        state_->presentedRevision = ~0ull;
    }
    if (state_->presentedRevision != screen_.revision()) {
        for (int y = 1; y <= kRows; ++y) {
            for (int x = 1; x <= kColumns; ++x) {
                // Screen cells count from 1 and curses positions from 0, hence the y - 1 and x - 1
                // below.
                const Cell& c = screen_.cell(x, y);
                // Bits 0 to 3 are the foreground, 4 to 6 the background and 7 the blinking: 0x9F
                // is blinking, background 1, foreground 15.
                int fg = c.attr & 15, bg = (c.attr >> 4) & 7;
                attr_t a = A_NORMAL;
                short pair = 0;
                if (state_->mono) {
                    if (fg >= 8) a |= A_BOLD;
                    // Without colour every background other than 0 looks the same, shown in
                    // reverse.
                    if (bg != 0) a |= A_REVERSE;
                } else {
                    // Must match the numbering used for init_pair() in the constructor.
                    pair = static_cast<short>(1 + bg * 16 + fg);
                    if (fg >= 8 && !state_->bright16) a |= A_BOLD;
                }
                if (c.attr & 0x80) a |= A_BLINK;
                wchar_t wc[2] = {kCp437[c.ch], 0};
                cchar_t cc;
                setcchar(&cc, wc, a, pair, nullptr);
                mvadd_wch(y - 1, x - 1, &cc);
            }
        }
        state_->presentedRevision = screen_.revision();
    }
    // Done even when no cell was redrawn, so the cursor still follows the screen's position.
    move(screen_.cursorRow() - 1, screen_.cursorColumn() - 1);
    refresh();
    state_->lastPresent = WallClock::now();
}

// For callers that poll in a tight loop: draws at most about once in 30 ms, counted from the last
// present() of any kind.
void CursesTerminal::presentSoon() {
    if (WallClock::now() - state_->lastPresent >= std::chrono::milliseconds(30)) present();
}

void CursesTerminal::restore(const TextScreen* farewell, int rows) {
    if (!state_->active) return;
    // Cleared first, so a second call, or the destructor after an explicit restore, does nothing
    // and endwin() is not repeated.
    state_->active = false;
    endwin();
    if (farewell && rows > 0) {
        // The farewell stays on the normal screen, with the shell prompt below it.
        std::fputs("\x1b[0m\x1b[H\x1b[2J\x1b[37;1m\x1b[40m", stdout);
        for (int r = 1; r <= rows; ++r) {
            std::string line = farewell->rowText(r);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            std::fputs(line.c_str(), stdout);
            // Trailing spaces were cut, so the rest of the line is erased in the current
            // background colour instead.
            std::fputs("\x1b[K\r\n", stdout);
        }
        std::fputs("\x1b[0m", stdout);
    }
    std::fflush(stdout);
}

// Writes straight to stdout, past curses and its idea of what the screen shows, so it belongs
// after restore().
void CursesTerminal::notice(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputs("\r\n", stdout);
    std::fflush(stdout);
}

namespace {

// ncurses key -> the bytes a PC keyboard BIOS gives (a character, or 0 and a scan code).
bool Translate(int k, std::deque<int>& out) {
    auto ext = [&](int scan) {
        out.push_back(0);
        out.push_back(scan);
    };
    switch (k) {
    case KEY_UP: ext(72); return true;
    case KEY_DOWN: ext(80); return true;
    case KEY_LEFT: ext(75); return true;
    case KEY_RIGHT: ext(77); return true;
    case KEY_HOME: ext(71); return true;
    case KEY_END: ext(79); return true;
    case KEY_PPAGE: ext(73); return true;
    case KEY_NPAGE: ext(81); return true;
    case KEY_IC: ext(82); return true;
    case KEY_DC: ext(83); return true;
    case KEY_BACKSPACE:
    case 127: out.push_back(8); return true;
    case KEY_ENTER:
    case 10:
    case 13: out.push_back(13); return true;
    default: break;
    }
    if (k >= KEY_F(1) && k <= KEY_F(10)) {
        // F1 gives 59 and F10 gives 68.
        ext(59 + (k - KEY_F(1)));
        return true;
    }
    // Curses numbers its special keys from 256 up, so those not handled above are dropped here.
    if (k >= 0 && k < 256) {
        out.push_back(k);
        return true;
    }
    return false;
}

} // namespace

// Returns one byte per call, waiting if need be. The second byte of an extended key is handed out
// from the queue by the next call, without drawing or waiting.
int CursesTerminal::readChar() {
    if (!state_->pending.empty()) {
        int c = state_->pending.front();
        state_->pending.pop_front();
        return c;
    }
    present();
    for (;;) {
        if (gTerminate) throw IoFailure{failure::Unexpected};
        if (gBreakPressed) {
            gBreakPressed = 0;
            tone(3000, 100);
        }
        // getch() gives up after 100 ms with ERR, so the signal flags above are looked at again
        // even when no key comes.
        timeout(100);
        int k = getch();
        if (k == ERR) continue;
        if (k == KEY_RESIZE) {
            present();
            continue;
        }
        if (k == 3) { // Ctrl-C: the break beep, never a key
            tone(3000, 100);
            continue;
        }
        // Keys typed while only the size message is showing are thrown away.
        if (state_->tooSmall) continue;
        if (Translate(k, state_->pending)) {
            int c = state_->pending.front();
            state_->pending.pop_front();
            return c;
        }
    }
}

// Does not wait. A key it finds goes into the queue for readChar(), because getch() has already
// taken it from curses.
bool CursesTerminal::keyPressed() {
    if (!state_->pending.empty()) return true;
    presentSoon();
    nodelay(stdscr, TRUE);
    int k = getch();
    // Back to a blocking getch(); readChar() sets its own time limit before each read.
    nodelay(stdscr, FALSE);
    if (k == ERR) return false;
    if (k == 3) {
        tone(3000, 100);
        return false;
    }
    if (k == KEY_RESIZE) return false;
    return Translate(k, state_->pending) && !state_->pending.empty();
}

// The pitch is not reproduced: any hz above 0 rings the same bell. tone(3000, 100) beeps and
// pauses 100 ms, while 99 ms returns at once.
void CursesTerminal::tone(int hz, int ms) {
    // Only a tone long enough to notice rings the bell; short clicks and chirps cost no time.
    if (ms < 100) return;
    if (hz > 0 && state_->active) beep();
    delay(ms);
}

// Draws first, so what the program has just put on the screen is visible during the pause.
void CursesTerminal::delay(int ms) {
    if (state_->active) present();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Runs lp with the text on its standard input and returns only when lp has ended. Any failure on
// the way is thrown as a device write fault.
void LpPrinter::printJob(std::string_view text) {
    int fds[2];
    if (::pipe(fds) != 0) throw IoFailure{failure::DeviceWriteFault};
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw IoFailure{failure::DeviceWriteFault};
    }
    if (pid == 0) {
        ::dup2(fds[0], 0);
        ::close(fds[0]);
        ::close(fds[1]);
        // Output from lp would otherwise land in the middle of the full screen.
        int devnull = ::open("/dev/null", 1);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execlp("lp", "lp", "-s", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[0]);
    // If lp ends early, write() then fails with EPIPE instead of a signal ending the program. Set
    // after the fork, so lp does not inherit it.
    auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fds[1], p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // A pipe may take only part of the text, so the loop goes on from where the last write
        // stopped.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
    std::signal(SIGPIPE, oldPipe);
    int status = 0;
    // The write end has to be closed before this wait: lp reads until end of file, and both sides
    // would otherwise wait for ever. The child is collected even after a failed write, so no
    // zombie stays behind.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit status 127 means that lp could not be started; an lp killed by a signal fails the
    // WIFEXITED test.
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw IoFailure{failure::DeviceWriteFault};
}

} // namespace qv
