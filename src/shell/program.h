#pragma once
// The program from the title screen to the farewell screen (or the failure report).
#include <string>

namespace qv {

struct App;

// Runs the whole program on the app's platform and returns the process exit code:
// 0 after a normal end, 1 after a failure report, the failure code when saving fails at the end.
int RunProgram(App& app);

// The pieces, for the tests.
void TitleScreen(App& app);
void StartUp(App& app);
void RunMainMenu(App& app);
void FarewellScreen(App& app);
void FailureReport(App& app, int code);
// Every end of the program passes here once: no pending failure runs Shutdown, any other code
// shows the failure report. Returns the process exit code.
int ExitHandler(App& app, int pendingCode);
// Saves the settings, shows the farewell screen and gives the terminal back; returns 0, or the
// failure code when the settings cannot be saved.
int Shutdown(App& app);
// The failure report's sentence for a failure code.
std::string FailureLine(int code);
// The line left on the normal screen when the settings could not be saved at the end: what went
// wrong in words where the code names it (a write-protected file), and the code.
std::string SaveFailureNotice(int code);

} // namespace qv
