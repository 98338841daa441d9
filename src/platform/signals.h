#pragma once
// The signals of the process. A full-screen program must give the terminal back however it ends,
// so every signal that ends a process by default is caught: the handler restores the terminal
// registered here (with async-signal-safe calls only), kills the print job still running, and
// lets the signal end the process by its default action, so the shell still sees which signal
// it was. Signal dispositions belong to the whole process, and so does what the handlers need:
// it is kept here and nowhere else.
#include <string_view>
#include <sys/types.h>
#include <termios.h>

namespace qv::signals {

// Installs the handlers (once per process): SIGINT only marks the break key and SIGTSTP a stop
// request, both picked up by the terminal when it next looks; SIGXFSZ is ignored, so a write over
// the file-size limit fails like one to a full disk; every other signal that would end the
// process restores the terminal first. A signal that was ignored when the program started (as
// under nohup) stays ignored.
void Install();

// The terminal to give back when a signal ends the process: `fd` set back to `modes` and sent
// `leave` (the terminal's own sequences for leaving the full screen and its modes).
void HoldTerminal(int fd, const termios& modes, std::string_view leave);
// The terminal has been given back the ordinary way: a signal no longer touches it.
void ReleaseTerminal();

// The process group of a child to kill with the program when a signal ends it; 0 for none.
void SetChildGroup(pid_t group);

// Whether the break key (SIGINT) or a stop request (SIGTSTP) arrived since the last call.
bool TakeBreak();
bool TakeStop();

// Whether the program may stop itself: false when stop requests were ignored at start (a shell
// without job control could never resume it).
bool StopAllowed();
// Stops the process the way SIGTSTP does by default; returns when it is continued.
void StopProcess();

// Ends the process by `sig` after restoring the terminal, as if the signal had arrived.
[[noreturn]] void EndBy(int sig);

} // namespace qv::signals
