/*
 * Draws a three-row box with its label on the middle row and leaves the window set to that box.
 */
#include "ui/exit_preview.h"

#include "ui/texts.h"

namespace qv {

void DrawExitPreview(Tui& ui, ExitBoxPlace place) {
    const int top = place == ExitBoxPlace::Middle ? 16 : 19;
    ui.ShowHelp(Help::ReturnToMainMenu);
    ui.screen().window(28, top, 59, top + 2);
    ui.SetBack(1);
    ui.SetText(15);
    ui.screen().clearWindow();
    ui.DrawLabel(8, 2, kMainMenuBox);
}

} // namespace qv
