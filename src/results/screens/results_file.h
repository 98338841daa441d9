#pragma once
// The working file and the program's state: loading it, rewriting it, adding a drawing to it.

namespace qv {

struct App;

// Reads the working file into the drawing table and resets what follows from it (the range, the
// repeat mark, "NextTime", the drawing to predict, the past results' top line, the amount of
// numbers per method), and keeps the file's stamp in App. A file the format refuses, one that
// cannot be read (no permission, no regular file, gone) shows its message on row 25 and leaves no
// working file.
void LoadResultsFile(App& app);

// Replaces the working file with drawings 1..drawCount (atomically: a failure keeps the old file).
void RewriteResultsFile(App& app);

// Adds the drawing in `slot` at the end of the working file (created when missing).
void AppendDrawing(App& app, int slot);

} // namespace qv
