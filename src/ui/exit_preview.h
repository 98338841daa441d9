#pragma once
// The "MAIN MENU" box that a menu shows while its Exit item is highlighted.
#include "ui/toolkit.h"

namespace qv {

enum class ExitBoxPlace {
    Middle, // (28,16)-(59,18): the FILE MENU and the wheeling menu
    Low,    // (28,19)-(59,21): the analysis menu and the instructions screen
};

void DrawExitPreview(Tui& ui, ExitBoxPlace place);

} // namespace qv
