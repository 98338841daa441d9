#pragma once
// The FILE MENU, where the working file is chosen, created, shown and updated.

namespace qv {

struct App;

// The FILE MENU: choose, create and update the working file; returns when the user leaves.
void RunFileMenu(App& app);

} // namespace qv
