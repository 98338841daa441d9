#include "results/screens/drawing_entry.h"

#include "analysis/analysis_settings.h"
#include "app/app.h"
#include "results/results_format.h"
#include "results/screens/file_panel.h"
#include "results/screens/results_file.h"
#include "results/texts.h"
#include "ui/field_editors.h"

#include <string>

namespace qv {

namespace {

constexpr int kTooManyDrawingsPause = 25;
constexpr int kChangedOutsidePause = 25;

enum class Change { None, Added, Edited, Deleted };

struct Entry {
    int slot = 0;
    bool isNew = false;
    bool cancelled = false;
    bool picksAsked = false; // the file held no drawing that told them
    Change change = Change::None;
};

std::string AskDate(App& app, DateEntry how) {
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    ui.ShowHelp(app.draws.drawCount != 0 ? Help::Date : Help::FirstDate);
    ui.SetBack(colour::Blue);
    s.gotoXY(19, 14);
    s.write(std::string(6, ' '));
    ui.SetText(colour::White);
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

// A known date: D takes the drawing out of the table (the file follows with the other changes),
// E edits it, anything else gives up.
void OfferKnownDrawing(App& app, Entry& e) {
    TextScreen& s = app.ui.screen();
    s.gotoXY(14, 12);
    s.write(app.draws.date(e.slot));
    app.ui.ShowMessage(Message::KnownDrawing, 0);
    const char k = app.ui.lastKey();
    if (k == 'D') {
        app.draws.RemoveDrawing(e.slot);
        e.change = Change::Deleted;
    }
    if (k != 'E') e.cancelled = true;
}

// A new drawing in the next slot; refused beyond the last slot. A file without drawings tells no
// count of numbers, so it is asked first, as for a new file.
void StartNewDrawing(App& app, Entry& e, const std::string& date) {
    DrawTable& d = app.draws;
    e.isNew = true;
    e.slot = ++d.drawCount;
    d.setDate(e.slot, date);
    if (d.drawCount > DrawTable::kMaxDrawings) {
        e.cancelled = true;
        app.ui.ShowMessage(Message::TooManyDrawings, kTooManyDrawingsPause);
    } else if (d.picksPerDraw == 0) {
        d.picksPerDraw = AskPicksPerDraw(app);
        e.picksAsked = true;
        e.cancelled = d.picksPerDraw == 0;
    }
}

// Asks the numbers of the drawing in e.slot; ESC or an empty field gives up, a 0 is asked again.
void AskNumbers(App& app, Entry& e) {
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    for (int p = 1; p <= app.draws.picksPerDraw && !e.cancelled; ++p) {
        ui.ShowHelp(Help::Number);
        ui.SetBack(colour::Blue);
        ui.SetText(colour::LightGrey);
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

// The working file is still what was loaded. Otherwise it is read again and the panel drawn anew;
// a file that can no longer be read gets the loader's message and is dropped, any other the
// message that it changed outside. Then nothing of the entry may be applied: false.
bool StillAsLoaded(App& app) {
    if (app.platform.files.unchanged(app.workingFileName, app.workingFileStamp)) return true;
    LoadResultsFile(app);
    DrawFilePanel(app);
    if (!app.workingFileName.empty()) app.ui.ShowMessage(Message::ChangedOutside, kChangedOutsidePause);
    InvalidateAnalysis(app);
    return false;
}

void EnsureFileExists(App& app) {
    Files& files = app.platform.files;
    if (files.exists(app.workingFileName)) return;
    files.append(app.workingFileName, "");
    app.workingFileStamp = files.stamp(app.workingFileName);
}

void WriteChange(App& app, const Entry& e) {
    if (e.change == Change::Added)
        AppendDrawing(app, e.slot);
    else
        RewriteResultsFile(app);
}

// The file holds nothing a user could want back (HoldsOnlyEndMark). Only its first few bytes
// are read, so a large file that hides its data behind a Ctrl-Z is not read whole again.
bool HoldsNothingToKeep(Files& files, std::string_view name) {
    std::string head;
    files.readChunks(name, [&](std::string_view piece) {
        head.append(piece.substr(0, kLongestEndMarkOnly + 1 - head.size()));
        return head.size() <= kLongestEndMarkOnly;
    });
    return HoldsOnlyEndMark(head);
}

// The table follows the file again. A file left without drawings is dropped whatever it holds;
// it is removed when nothing is in it but at most the end mark, and kept when bytes follow the
// mark. One the loader refused stays on the disk as it is.
void ReloadAfterEntry(App& app) {
    const std::string name = app.workingFileName;
    LoadResultsFile(app);
    if (app.workingFileName.empty() || app.draws.drawCount != 0) return;
    app.draws.picksPerDraw = 0;
    app.workingFileName.clear();
    Files& files = app.platform.files;
    if (app.workingFileStamp.size <= kLongestEndMarkOnly && HoldsNothingToKeep(files, name))
        files.remove(name);
}

} // namespace

void EnterDrawing(App& app, DateEntry how) {
    if (!StillAsLoaded(app)) return;
    EnsureFileExists(app);
    Entry e;
    const std::string date = AskDate(app, how);
    e.cancelled = date.empty();
    if (!e.cancelled) {
        e.slot = FindDate(app.draws, date);
        if (e.slot != 0)
            OfferKnownDrawing(app, e);
        else
            StartNewDrawing(app, e, date);
    }
    if (!e.cancelled) AskNumbers(app, e);
    if (!e.cancelled) e.change = e.isNew ? Change::Added : Change::Edited;
    if (e.change != Change::None) {
        if (!StillAsLoaded(app)) return;
        WriteChange(app, e);
    }
    ReloadAfterEntry(app);
    // The picks now known rate methods as they do when a file is chosen.
    if (e.picksAsked && e.change == Change::Added)
        app.settings.minimumHits = RaisedMinimumHits(app.settings.minimumHits, app.draws.picksPerDraw);
    // Redrawn whole, so that no character of the former values (or of a dropped name) stays.
    if (e.change != Change::None || app.workingFileName.empty()) DrawFilePanel(app);
    InvalidateAnalysis(app);
}

} // namespace qv
