#pragma once
// The file panel beside the FILE MENU: the working file's summary and its three fields (file
// name, largest number, date of a drawing to add, edit or delete).
#include <string>
#include <string_view>

namespace qv {

struct App;

// The panel window (its frame stands one cell outside) and the matching-files list beside it.
constexpr int kPanelLeft = 24, kPanelTop = 7, kPanelRight = 55, kPanelBottom = 20;

// The "Configure/Update" dialog, until ESC or TAB.
void RunFilePanel(App& app);

// Clears and draws the whole panel (frame, labels, values), no field highlighted.
void DrawFilePanel(App& app);

// Draws the labels and values over what is there; `field` 1..3 is highlighted and gets the
// cursor, 0 highlights none.
void DrawFilePanelFields(App& app, int field);

// The file-name field with the live list of matching files; empty after ESC.
std::string EditFileName(App& app);

void ShowMatchingFiles(App& app, std::string_view typed);

// Asks the picks per drawing of a new working file and enters its first drawing.
void CreateResultsFile(App& app);

// The "Picks per lotto:" question at (2,8) of the panel for a file that holds no drawing yet: a
// digit from 2 to 9, or 0 after ESC or an empty field.
int AskPicksPerDraw(App& app);

} // namespace qv
