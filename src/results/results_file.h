#pragma once

namespace qv {

struct App;

// Reads the working file into the drawing table (messages on row 25 when it cannot).
void LoadResultsFile(App& app);

} // namespace qv
