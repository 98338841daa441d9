#pragma once

namespace qv {

struct App;

// The INTRODUCTION/INSTRUCTIONS screen; returns when the user leaves.
void RunInstructions(App& app);

} // namespace qv
