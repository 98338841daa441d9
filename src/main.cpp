// Quorvane: analyses past lottery drawings, predicts numbers and wheels them into tickets.
#include "app/app.h"
#include "cli/cli_main.h"
#include "platform/curses_terminal.h"
#include "platform/file_printer.h"
#include "platform/lp_printer.h"
#include "platform/posix_files.h"
#include "platform/text_screen.h"
#include "shell/program.h"

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

const char* const kAlreadyRunning =
    "quorvane: another Quorvane is already running in this folder; only one may use it at a time\n";

// The print queue, or the file the printouts are appended to.
std::unique_ptr<qv::Printer> ChosenPrinter(const qv::FullScreenOptions& options) {
    if (options.printTo.empty()) return std::make_unique<qv::LpPrinter>();
    return std::make_unique<qv::FilePrinter>(options.printTo);
}

int RunFullScreen(const qv::FullScreenOptions& options) {
    // One instance per folder: the reports and the settings here are shared by whoever runs here.
    const qv::FolderLock folder = qv::ClaimFolder();
    if (folder.state() == qv::FolderLock::State::HeldElsewhere) {
        std::fputs(kAlreadyRunning, stderr);
        return 1;
    }
    qv::TextScreen screen;
    qv::CursesTerminal terminal(screen);
    const std::unique_ptr<qv::Printer> printer = ChosenPrinter(options);
    qv::PosixFiles files;
    qv::Platform platform{screen, terminal, terminal, terminal, terminal, *printer, files};
    qv::App app(platform);
    return qv::RunProgram(app);
}

} // namespace

int main(int argc, char** argv) {
    // A write over a file-size limit then fails like a full disk, in the commands too, instead of
    // killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    return qv::RunCommandLine(argc, argv, RunFullScreen);
}
