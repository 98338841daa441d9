#pragma once
// Adding the next drawing to the working file, or editing or deleting one already in it, from the
// date field of the file panel. The file is changed at once and the table loaded again from it.

namespace qv {

struct App;

enum class DateEntry {
    FirstKeyPressed, // from the panel's date field: the key in Tui::lastKey is the first character
    WaitForKey,      // the first drawing of a new file
};

void EnterDrawing(App& app, DateEntry entry);

} // namespace qv
