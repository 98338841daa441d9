#pragma once
// The introduction and instructions screen of the main menu.

namespace qv {

struct App;

// The INTRODUCTION/INSTRUCTIONS screen; returns when the user leaves.
void RunInstructions(App& app);

} // namespace qv
