#pragma once

namespace qv {

struct App;

// Reads the working file into the drawing table and resets what follows from it (the range, the
// repeat mark, "NextTime", the drawing to predict, the past results' top line, the amount of
// numbers per method). A file the format refuses shows its message on row 25 and leaves no
// working file. The caller has made sure the file exists.
void LoadResultsFile(App& app);

// Replaces the working file with drawings 1..drawCount (atomically: a failure keeps the old file).
void RewriteResultsFile(App& app);

// Adds the drawing in `slot` at the end of the working file (created when missing).
void AppendDrawing(App& app, int slot);

} // namespace qv
