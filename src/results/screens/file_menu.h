#pragma once

namespace qv {

struct App;

// The FILE MENU: choose, create and update the working file; returns when the user leaves.
void RunFileMenu(App& app);

} // namespace qv
