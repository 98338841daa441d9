#pragma once

namespace qv {

struct App;

// The WHEELING MENU; returns when the user leaves.
void RunWheelingMenu(App& app);

} // namespace qv
