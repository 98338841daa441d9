#include "results/screens/drawing_entry.h"

#include "app/app.h"
#include "results/screens/file_panel.h"
#include "results/screens/results_file.h"
#include "results/texts.h"
#include "ui/field_editors.h"

#include <string>

namespace qv {

namespace {

constexpr int kTooManyDrawingsPause = 25;

enum class Change { None, Added, Edited, Deleted };

struct Entry {
    int slot = 0;
    bool isNew = false;
    bool cancelled = false;
};

std::string AskDate(App& app, DateEntry how) {
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    ui.ShowHelp(app.draws.drawCount != 0 ? Help::Date : Help::FirstDate);
    ui.SetBack(1);
    s.gotoXY(19, 14);
    s.write(std::string(6, ' '));
    ui.SetText(15);
    s.gotoXY(2, 12);
    s.write(results_text::kEnterDate);
    // Both editors start the text at column 14.
    if (how == DateEntry::FirstKeyPressed) {
        s.gotoXY(14, 12);
        return EditWideField(ui, '!', 'Z', DrawTable::kDateLength);
    }
    s.gotoXY(13, 12);
    return EditTextField(ui, '!', 'Z', DrawTable::kDateLength);
}

// The last slot whose date begins with `date`, or 0.
int FindDate(const DrawTable& d, const std::string& date) {
    int found = 0;
    for (int slot = 1; slot <= d.drawCount; ++slot)
        if (d.date(slot).compare(0, date.size(), date) == 0 && d.date(slot).size() >= date.size())
            found = slot;
    return found;
}

// A known date: D deletes the drawing, E edits it, anything else gives up.
Change OfferKnownDrawing(App& app, Entry& e) {
    TextScreen& s = app.ui.screen();
    s.gotoXY(14, 12);
    s.write(app.draws.date(e.slot));
    app.ui.ShowMessage(Message::KnownDrawing, 0);
    const char k = app.ui.lastKey();
    if (k == 'D') {
        app.draws.RemoveDrawing(e.slot);
        RewriteResultsFile(app);
        e.cancelled = true;
        return Change::Deleted;
    }
    if (k != 'E') e.cancelled = true;
    return Change::None;
}

// Asks the numbers of the drawing in e.slot; ESC or an empty field gives up, a 0 is asked again.
void AskNumbers(App& app, Entry& e) {
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    for (int p = 1; p <= app.draws.picksPerDraw && !e.cancelled; ++p) {
        ui.ShowHelp(Help::Number);
        ui.SetBack(1);
        ui.SetText(7);
        s.gotoXY(16, 14);
        s.write(std::to_string(p));
        int value = 0;
        while (value == 0 && !e.cancelled) {
            s.gotoXY(19, 14);
            const std::string typed = EditTextField(ui, '0', '9', 2);
            if (typed.empty())
                e.cancelled = true;
            else
                value = std::stoi(typed);
        }
        app.draws.setNumber(p, e.slot, value);
        app.draws.setReadAsZero(p, e.slot, false);
    }
}

void EnsureFileExists(App& app) {
    Files& files = app.platform.files;
    if (!files.exists(app.workingFileName)) files.append(app.workingFileName, "");
}

// The table follows the file again; a file left without drawings is removed.
void ReloadAfterEntry(App& app) {
    const std::string name = app.workingFileName;
    LoadResultsFile(app);
    // Only a file that did load as empty goes; one the loader refused stays on the disk as it is.
    if (!app.workingFileName.empty() && app.draws.drawCount == 0) {
        app.draws.picksPerDraw = 0;
        app.workingFileName.clear();
        app.platform.files.remove(name);
    }
}

} // namespace

void EnterDrawing(App& app, DateEntry how) {
    DrawTable& d = app.draws;
    Entry e;
    Change change = Change::None;
    EnsureFileExists(app);
    const std::string date = AskDate(app, how);
    e.cancelled = date.empty();
    if (!e.cancelled) {
        e.slot = FindDate(d, date);
        if (e.slot != 0) {
            change = OfferKnownDrawing(app, e);
        } else {
            e.isNew = true;
            e.slot = ++d.drawCount;
            d.setDate(e.slot, date);
            if (d.drawCount > DrawTable::kMaxDrawings) {
                e.cancelled = true;
                app.ui.ShowMessage(Message::TooManyDrawings, kTooManyDrawingsPause);
            } else if (d.picksPerDraw == 0) {
                // An empty file tells no count of numbers, so there is nothing to ask; a date
                // alone would be a line the loader refuses, and the file could not be read again.
                e.cancelled = true;
            }
        }
    }
    if (!e.cancelled) AskNumbers(app, e);
    if (!e.cancelled) {
        if (e.isNew) {
            AppendDrawing(app, e.slot);
            change = Change::Added;
        } else {
            RewriteResultsFile(app);
            change = Change::Edited;
        }
    }
    ReloadAfterEntry(app);
    if (change != Change::None) DrawFilePanel(app);
    InvalidateAnalysis(app);
}

} // namespace qv
