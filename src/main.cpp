// Quorvane: analyses past lottery drawings, predicts numbers and wheels them into tickets.
#include "app/app.h"
#include "platform/curses_terminal.h"
#include "platform/lp_printer.h"
#include "platform/posix_files.h"
#include "platform/text_screen.h"
#include "shell/program.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage =
    "Usage: quorvane [--help | --version]\n"
    "\n"
    "Quorvane keeps a file of past lottery drawings, tests nine families of prediction\n"
    "methods against every past drawing and rates them, predicts the next drawing from the\n"
    "best-rated methods, and wheels up to 18 chosen numbers into tickets that guarantee a\n"
    "number of hits. It runs full screen in a terminal of at least 80 x 25.\n"
    "\n"
    "It works in the current directory:\n"
    "  the working file     your results file, one drawing per line (date, then numbers)\n"
    "  quorvane.cfg         the settings and the last working file, saved at the end\n"
    "  analysis.lot         the hits of the last analysis\n"
    "  predict.lot          the last predictions\n"
    "  wheel.lot            the last wheeled tickets\n"
    "\n"
    "Keys: arrows, Home, End, PgUp, PgDn move; a digit picks a menu item; ENTER or the space\n"
    "bar opens; ESC goes back (TAB too inside a window); CTRL+P prints the window's content;\n"
    "F1 and F2 fill the wheel numbers. Leave from the main menu with ESC, then ENTER.\n";

const char* const kAlreadyRunning =
    "quorvane: another Quorvane is already running in this folder; only one may use it at a time\n";

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::puts("Quorvane version 2.0");
            return 0;
        }
        std::fprintf(stderr, "quorvane: unknown argument '%s' (try quorvane --help)\n", argv[1]);
        return 2;
    }
    // One instance per folder: the reports and the settings here are shared by whoever runs here.
    const qv::FolderLock folder = qv::ClaimFolder();
    if (folder.state() == qv::FolderLock::State::HeldElsewhere) {
        std::fputs(kAlreadyRunning, stderr);
        return 1;
    }
    qv::TextScreen screen;
    qv::CursesTerminal terminal(screen);
    qv::LpPrinter printer;
    qv::PosixFiles files;
    qv::Platform platform{screen, terminal, terminal, terminal, terminal, printer, files};
    qv::App app(platform);
    return qv::RunProgram(app);
}
