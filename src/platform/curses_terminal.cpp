#include "platform/curses_terminal.h"

#include "platform/code_page.h"
#include "platform/echo_text.h"
#include "platform/failure.h"
#include "platform/fd_write.h"
#include "platform/signals.h"
#include "platform/terminal_colours.h"
#include "platform/terminfo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <string>
#include <thread>

// ncurses' function-like macros (move, clear, ...) would clash with the standard library.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qv {

namespace {

using WallClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A tone shorter than this is a click or a chirp: a terminal cannot sound it, so it costs no time.
constexpr int kAudibleMs = 100;
// Long computations poll the keyboard; the screen follows them at this pace.
constexpr auto kPresentEvery = milliseconds(30);
// Asking the terminal for a key is a system call, and computations poll far more often than
// anybody types: the terminal is asked at most this often.
constexpr auto kPollEvery = milliseconds(2);
// The longest single wait for input, so that signals and the break key are noticed promptly.
constexpr int kWaitStepMs = 100;

// Ctrl-Z, which arrives as a character in raw mode.
constexpr int kSuspendKey = 26;
constexpr int kEsc = 27;

std::terminate_handler& PreviousTerminate() {
    static std::terminate_handler previous = nullptr;
    return previous;
}

// An exception that nobody caught: give the terminal back before the process goes.
[[noreturn]] void RestoreThenTerminate() {
    signals::ReleaseTerminal();
    if (!isendwin()) endwin();
    if (std::terminate_handler previous = PreviousTerminate()) previous();
    std::abort();
}

void InstallTerminateHandler() {
    if (std::get_terminate() == RestoreThenTerminate) return;
    PreviousTerminate() = std::set_terminate(RestoreThenTerminate);
}

// Only the character type is taken from the environment: numbers are always written the same
// way. A UTF-8 locale shows every code page character as itself; any other gets the terminal's
// own line-drawing set and ASCII, which every terminal shows right.
bool UseLocale() {
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// One cell's character as ncurses draws it: the code page character itself on a UTF-8 terminal;
// otherwise lines and blocks from the line-drawing set and ASCII for the rest.
void CellCharacter(std::uint8_t code, bool utf8, wchar_t& text, attr_t& extra) {
    extra = A_NORMAL;
    if (utf8) {
        text = static_cast<wchar_t>(Cp437ToUnicode(code));
        return;
    }
    if (const char line = Cp437LineDrawing(code)) {
        const chtype acs = NCURSES_ACS(static_cast<unsigned char>(line));
        text = static_cast<wchar_t>(acs & A_CHARTEXT);
        extra = static_cast<attr_t>(acs & A_ATTRIBUTES);
        return;
    }
    text = static_cast<wchar_t>(static_cast<unsigned char>(Cp437ToAscii(code)));
}

attr_t AttributesOf(const CellStyle& s) {
    attr_t a = A_NORMAL;
    if (s.bold) a |= A_BOLD;
    if (s.dim) a |= A_DIM;
    if (s.blink) a |= A_BLINK;
    if (s.reverse) a |= A_REVERSE;
    return a;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The farewell rows on the normal screen, which the terminal shows again after the restore: the
// screen cleared, the rows in their colours, the cursor at the start of the row below them.
void WriteRows(const TextScreen& screen, int rows, ColourMode mode, bool utf8) {
    std::string out = "\x1b[0m\x1b[H\x1b[2J";
    for (int y = 1; y <= rows; ++y) {
        int lastAttribute = -1;
        for (int x = 1; x <= kColumns; ++x) {
            const Cell& c = screen.cell(x, y);
            const CellStyle style = StyleOf(c.attr, mode);
            if (c.attr != lastAttribute) out += SgrOf(style);
            lastAttribute = c.attr;
            if (style.hidden)
                out += ' ';
            else if (utf8)
                AppendUtf8(out, Cp437ToUnicode(c.ch));
            else
                out += Cp437ToAscii(c.ch);
        }
        out += "\x1b[0m\r\n";
    }
    std::fflush(stdout);
    WriteAll(STDOUT_FILENO, out);
}

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

} // namespace

struct CursesTerminal::State {
    SCREEN* term = nullptr;
    bool active = false;
    ColourMode mode = ColourMode::Monochrome;
    bool tooSmall = false;
    bool utf8 = true;
    termios shellModes{}; // the terminal modes before the program took over
    std::string leave;
    // How each attribute byte is drawn, worked out once.
    std::array<attr_t, 256> attrs{};
    std::array<short, 256> pairs{};
    std::array<bool, 256> hidden{};
    std::deque<std::uint8_t> pending; // bytes read but not yet handed out
    WallClock::time_point lastPresent{};
    WallClock::time_point lastPoll{};
    std::uint64_t presentedRevision = ~0ull;
    // Each cell as last drawn: its character and the attribute it was drawn with. Not valid after
    // the terminal was cleared.
    std::array<std::array<Cell, kColumns>, kRows> drawn{};
    bool drawnValid = false;
};

CursesTerminal::CursesTerminal(TextScreen& screen) : state_(std::make_unique<State>()), screen_(screen) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("quorvane: needs a terminal of at least 80 x 25 on its input and output\n", stderr);
        std::exit(1);
    }
    State& s = *state_;
    s.utf8 = UseLocale();
    signals::Install();
    ::tcgetattr(STDOUT_FILENO, &s.shellModes);
    if (CanAddressCursor()) s.term = newterm(nullptr, stdout, stdin);
    if (!s.term) {
        const char* type = std::getenv("TERM");
        const std::string shown = EchoValue(type ? type : ""); // cut and escaped: it comes from outside
        std::fprintf(stderr, "quorvane: cannot use the terminal type '%s'\n", shown.c_str());
        std::exit(1);
    }
    set_term(s.term);
    s.leave = LeaveSequence();
    // ESC leaves screens: it must act at once, not after ncurses' usual second.
    if (!std::getenv("ESCDELAY")) set_escdelay(25);
    raw(); // Ctrl-C, Ctrl-Z and Ctrl-S arrive as characters, not as signals
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE); // every wait for a key is a poll() of our own
    s.active = true;
    s.mode = ChooseColourMode();
    InitPairs(s.mode);
    for (int a = 0; a < 256; ++a) {
        const CellStyle style = StyleOf(static_cast<std::uint8_t>(a), s.mode);
        s.attrs[a] = AttributesOf(style);
        s.pairs[a] = PairOf(style, s.mode);
        s.hidden[a] = style.hidden;
    }
    signals::HoldTerminal(STDOUT_FILENO, s.shellModes, s.leave);
    InstallTerminateHandler();
    screen_.onBell([this] { RingBell(); });

    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kRows || cols < kColumns) {
        // Terminals that can resize their window do so on this request; the others ignore it.
        std::fprintf(stdout, "\x1b[8;%d;%dt", std::max(rows, kRows), std::max(cols, kColumns));
        std::fflush(stdout);
    }
}

CursesTerminal::~CursesTerminal() {
    screen_.onBell(nullptr);
    restore(nullptr, 0);
}

bool CursesTerminal::monochrome() const { return state_->mode == ColourMode::Monochrome; }

void CursesTerminal::present() {
    State& s = *state_;
    if (!s.active) return;
    s.lastPresent = WallClock::now();
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kRows || cols < kColumns) {
        PresentTooSmall(rows, cols);
        return;
    }
    if (s.tooSmall) {
        s.tooSmall = false;
        clear();
        s.drawnValid = false;
        s.presentedRevision = ~0ull;
    }
    if (s.presentedRevision != screen_.revision()) {
        // The whole model goes to ncurses, which sends the terminal only the cells that changed.
        std::array<std::uint8_t, kColumns> looks{};
        for (int y = 1; y <= kRows; ++y) {
            RowLooks(y, looks);
            auto& shown = s.drawn[static_cast<std::size_t>(y - 1)];
            for (int x = 1; x <= kColumns; ++x) {
                const Cell& c = screen_.cell(x, y);
                const std::uint8_t a = looks[static_cast<std::size_t>(x - 1)];
                wchar_t text[2] = {L' ', L'\0'};
                attr_t extra = A_NORMAL;
                if (!s.hidden[a]) CellCharacter(c.ch, s.utf8, text[0], extra);
                cchar_t cc;
                setcchar(&cc, text, s.attrs[a] | extra, s.pairs[a], nullptr);
                mvadd_wch(y - 1, x - 1, &cc);
                shown[static_cast<std::size_t>(x - 1)] = Cell{c.ch, a};
            }
        }
        s.drawnValid = true;
        s.presentedRevision = screen_.revision();
    }
    move(std::clamp(screen_.cursorRow(), 1, kRows) - 1, std::clamp(screen_.cursorColumn(), 1, kColumns) - 1);
    refresh();
}

// The attributes to draw row y with. A blank looks the same in any text colour, which saves
// output: blanks between two words that are redrawn in one colour take that colour (no colour
// changes inside the run); other blanks keep what the terminal shows if it shows a blank on the
// same background (clearing a row in another text colour sends nothing); the rest take the text
// colour of the cell before them.
void CursesTerminal::RowLooks(int y, std::array<std::uint8_t, kColumns>& looks) const {
    const State& s = *state_;
    const auto& shown = s.drawn[static_cast<std::size_t>(y - 1)];
    auto cell = [&](int i) { return screen_.cell(i + 1, y); };
    auto redrawn = [&](int i) { return !s.drawnValid || shown[i] != Cell{cell(i).ch, looks[i]}; };
    for (int i = 0; i < kColumns; ++i) looks[i] = cell(i).attr;
    for (int i = 0; i < kColumns;) {
        if (!IsBlank(cell(i).ch)) {
            ++i;
            continue;
        }
        int end = i; // one past the run of blanks
        while (end < kColumns && IsBlank(cell(end).ch)) ++end;
        const bool join =
            i > 0 && end < kColumns && looks[i - 1] == looks[end] && redrawn(i - 1) && redrawn(end);
        for (int k = i; k < end; ++k) {
            const std::uint8_t background = cell(k).attr & 0x70;
            const std::uint8_t before = k > 0 ? looks[k - 1] : 0x07;
            if (join && (looks[i - 1] & 0x70) == background)
                looks[k] = looks[i - 1] & 0x7F;
            else if (s.drawnValid && IsBlank(shown[k].ch) && (shown[k].attr & 0x70) == background)
                looks[k] = shown[k].attr;
            else
                looks[k] = static_cast<std::uint8_t>(background | (before & 0x0F));
        }
        i = end;
    }
}

void CursesTerminal::PresentTooSmall(int rows, int cols) {
    static constexpr char kNotice[] = "needs 80 x 25";
    const int length = static_cast<int>(sizeof kNotice - 1);
    State& s = *state_;
    s.tooSmall = true;
    s.presentedRevision = ~0ull;
    erase();
    mvaddnstr(std::max(0, (rows - 1) / 2), std::max(0, (cols - length) / 2), kNotice, cols);
    refresh();
}

void CursesTerminal::presentSoon() {
    if (state_->active && WallClock::now() - state_->lastPresent >= kPresentEvery) present();
}

void CursesTerminal::restore(const TextScreen* farewell, int rows) {
    State& s = *state_;
    if (!s.active) return;
    s.active = false;
    signals::ReleaseTerminal();
    endwin();
    delscreen(s.term);
    s.term = nullptr;
    if (farewell && rows > 0) WriteRows(*farewell, std::min(rows, kRows), s.mode, s.utf8);
    std::fflush(stdout);
}

void CursesTerminal::notice(std::string_view line) {
    restore(nullptr, 0);
    std::string text(line);
    text += "\r\n";
    std::fflush(stdout);
    WriteAll(STDOUT_FILENO, text);
}

int CursesTerminal::readChar() {
    State& s = *state_;
    if (s.pending.empty()) {
        // After the restore there is no keyboard left to wait for.
        if (!s.active) throw IoFailure{failure::Unexpected};
        present();
        while (s.pending.empty()) PollInput(kWaitStepMs);
    }
    const int c = s.pending.front();
    s.pending.pop_front();
    return c;
}

bool CursesTerminal::keyPressed() {
    State& s = *state_;
    CheckSignals();
    if (!s.pending.empty()) return true;
    if (!s.active) return false;
    const auto now = WallClock::now();
    if (now - s.lastPresent >= kPresentEvery) present();
    if (now - s.lastPoll < kPollEvery) return false;
    s.lastPoll = now;
    PollInput(0);
    return !s.pending.empty();
}

// Reads what the terminal has, waiting up to waitMs for something to arrive.
void CursesTerminal::PollInput(int waitMs) {
    CheckSignals();
    bool got = false;
    while (ReadOneKey()) got = true;
    if (got || waitMs <= 0 || !state_->active) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, waitMs) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)))
        EndBySignal(SIGHUP); // the terminal went away
    CheckSignals();
    while (ReadOneKey()) {
    }
}

// One event from ncurses: a key (queued as PC keyboard bytes), a resize or the break key.
bool CursesTerminal::ReadOneKey() {
    State& s = *state_;
    if (!s.active) return false;
    wint_t wc = 0;
    const int kind = get_wch(&wc);
    if (kind == ERR) return false;
    const bool functionKey = kind == KEY_CODE_YES;
    if (functionKey && wc == KEY_RESIZE) {
        s.presentedRevision = ~0ull;
        present();
        return true;
    }
    if (!functionKey && wc == 3) {
        BreakBeep();
        return true;
    }
    if (!functionKey && wc == kSuspendKey) {
        Suspend();
        return true;
    }
    // Keys typed while the screen cannot be shown are dropped: nobody could see what they do.
    if (s.tooSmall) return true;
    PcKey key = PcKeyOf(static_cast<int>(wc), functionKey);
    if (!functionKey && wc == kEsc) key = AfterEsc();
    for (int i = 0; i < key.count; ++i) s.pending.push_back(key.bytes[i]);
    return true;
}

// An ESC and what ncurses has already read behind it. A terminal sends Alt and a key as ESC and
// that key at once, and ncurses hands out the two within its ESC delay, so a character waiting
// right after an ESC is that character's Alt key. Anything else (nothing, another ESC, a function
// key) leaves the ESC a key of its own and goes back to ncurses to be read next.
PcKey CursesTerminal::AfterEsc() {
    const PcKey esc = PcKeyOf(kEsc, false);
    wint_t wc = 0;
    const int kind = get_wch(&wc);
    if (kind == ERR) return esc;
    if (kind == OK && wc >= ' ' && wc < 127) return AltKeyOf(static_cast<int>(wc));
    if (kind == KEY_CODE_YES)
        ungetch(static_cast<int>(wc));
    else
        unget_wch(static_cast<wchar_t>(wc));
    return esc;
}

void CursesTerminal::CheckSignals() {
    if (signals::TakeBreak()) BreakBeep();
    if (signals::TakeStop()) Suspend();
}

// Ctrl-Z or a stop request: the terminal given back, the process stopped as any full-screen
// program is, and on its return the terminal taken again and the whole screen drawn anew.
void CursesTerminal::Suspend() {
    State& s = *state_;
    if (!s.active || !signals::StopAllowed()) return;
    signals::ReleaseTerminal();
    endwin();
    std::fflush(stdout);
    signals::StopProcess();
    signals::HoldTerminal(STDOUT_FILENO, s.shellModes, s.leave);
    clearok(curscr, TRUE);
    s.drawnValid = false;
    s.presentedRevision = ~0ull;
    present();
}

// Ctrl-C (and an interrupt signal) never stops the program: it only beeps.
void CursesTerminal::BreakBeep() { tone(3000, 100); }

// A hang-up or a termination request: the terminal is given back, then the signal ends the
// process the usual way (the shell sees 128 + the signal number).
void CursesTerminal::EndBySignal(int sig) {
    restore(nullptr, 0);
    signals::EndBy(sig);
}

void CursesTerminal::RingBell() {
    if (state_->active) beep();
}

void CursesTerminal::tone(int hz, int ms) {
    if (ms < kAudibleMs) return;
    if (hz > 0) RingBell();
    delay(ms);
}

void CursesTerminal::delay(int ms) {
    present();
    const auto deadline = WallClock::now() + milliseconds(std::max(ms, 0));
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - WallClock::now()).count();
        if (left <= 0) return;
        const int step = static_cast<int>(std::min<long long>((left + 999) / 1000, kWaitStepMs));
        if (state_->active) {
            // Keys typed during the pause wait in the queue; Ctrl-C beeps at once.
            PollInput(step);
        } else {
            CheckSignals();
            std::this_thread::sleep_for(milliseconds(step));
        }
    }
}

} // namespace qv
