// Quorvane: analyses past lottery drawings, predicts numbers and wheels them into tickets.
#include "app/app.h"
#include "cli/cli_main.h"
#include "platform/curses_terminal.h"
#include "platform/lp_printer.h"
#include "platform/posix_files.h"
#include "platform/text_screen.h"
#include "shell/program.h"

namespace {

int RunFullScreen() {
    qv::TextScreen screen;
    qv::CursesTerminal terminal(screen);
    qv::LpPrinter printer;
    qv::PosixFiles files;
    qv::Platform platform{screen, terminal, terminal, terminal, terminal, printer, files};
    qv::App app(platform);
    return qv::RunProgram(app);
}

} // namespace

int main(int argc, char** argv) { return qv::RunCommandLine(argc, argv, RunFullScreen); }
