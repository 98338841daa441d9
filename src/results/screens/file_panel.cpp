#include "results/screens/file_panel.h"

#include "app/app.h"
#include "results/file_match.h"
#include "results/screens/drawing_entry.h"
#include "results/screens/results_file.h"
#include "results/texts.h"
#include "ui/field_editors.h"
#include "ui/menu_keys.h"
#include "ui/texts.h"

#include <algorithm>
#include <string>

namespace qv {

namespace {

constexpr int kNameLength = 12;
constexpr int kNameListLeft = 59, kNameListTop = 7, kNameListRight = 79, kNameListBottom = 22;
// A listed name is cut so that it never wraps in the 21 columns of the list.
constexpr std::size_t kListedNameLength = 20;
constexpr std::size_t kListedNames = 12;

void WriteAt(TextScreen& s, int x, int y, std::string_view text) {
    s.gotoXY(x, y);
    s.write(text);
}

constexpr int kNotAFilePause = 15; // as long as the loader's Message::ReadError

// Something of that name is there but is no regular file: a folder, a FIFO, a device, "." or "..".
bool IsOtherThanAFile(Files& files, const std::string& name) {
    return name == "." || name == ".." || files.stamp(name).present;
}

// More picks make a single hit (and for 7 or more, two hits) too common to rate a method by.
void AdjustMinimumHits(App& app) {
    app.settings.minimumHits = RaisedMinimumHits(app.settings.minimumHits, app.draws.picksPerDraw);
}

void ClearMatchingFiles(App& app) {
    app.platform.screen.window(kNameListLeft, kNameListTop, kNameListRight, kNameListBottom);
    app.ui.SetBack(colour::Blue);
    app.platform.screen.clearWindow();
    app.ui.UseWorkWindow();
}

void EnterFileName(App& app) {
    DrawFilePanelFields(app, 1);
    std::string name = EditFileName(app).substr(0, kNameLength);
    app.workingFileName = name;
    ClearMatchingFiles(app);
    if (!name.empty()) {
        Files& files = app.platform.files;
        if (files.exists(name)) {
            LoadResultsFile(app);
        } else if (IsOtherThanAFile(files, name)) {
            // Never offered for creation: "Y" could make nothing of that name.
            app.ui.ShowMessage(Message::ReadError, kNotAFilePause);
            app.workingFileName.clear();
        } else {
            app.ui.ShowMessage(Message::CreateFile, 0);
            if (app.ui.lastKey() == 'Y')
                CreateResultsFile(app);
            else
                app.workingFileName.clear();
        }
    }
    AdjustMinimumHits(app);
    DrawFilePanel(app);
    InvalidateAnalysis(app);
}

void EnterLargestNumber(App& app) {
    DrawFilePanelFields(app, 2);
    const int value = FieldNumber(EditWideField(app.ui, '0', '9', 2));
    // The range steers every method, so results found with the old one no longer hold.
    if (value != app.draws.largestNumber) InvalidateAnalysis(app);
    app.draws.largestNumber = value;
}

void ShowFieldHelp(App& app, int field) {
    static constexpr Help kHelps[] = {Help::Blank, Help::FileName, Help::LargestNumber, Help::Date};
    app.ui.ShowHelp(kHelps[field]);
}

} // namespace

void DrawFilePanel(App& app) {
    Tui& ui = app.ui;
    ui.ShowMessage(Message::Blank, 0);
    ui.SetWorkWindow(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
    ui.ShowHelp(Help::LoadFile);
    ui.SetBack(colour::Blue);
    ui.screen().clearWindow();
    DrawFilePanelFields(app, 0);
    ui.DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
}

void DrawFilePanelFields(App& app, int field) {
    ZeroCountsAndRangeWithoutFile(app);
    namespace t = results_text;
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    DrawTable& d = app.draws;
    for (int slot = 1; slot <= 3; ++slot)
        ui.DrawMenuItem(menu::FileLabels, slot, ui.colourMap[colour::Blue], ui.colourMap[colour::White]);

    ui.SetText(colour::LightGrey);
    ui.SetBack(field == 1 ? colour::Red : colour::Blue);
    if (app.workingFileName.empty()) {
        WriteAt(s, 13, 2, t::kNoFileName);
    } else {
        WriteAt(s, 13, 2, app.workingFileName);
    }

    ui.SetBack(colour::Blue);
    ui.SetText(colour::LightGreen);
    WriteAt(s, 7, 4, std::string(t::kTotalLottos) + std::to_string(d.drawCount));
    WriteAt(s, 7, 6,
            std::string(t::kLastDate) +
                (d.picksPerDraw == 0 ? std::string(t::kNoLastDate) : d.date(d.drawCount)));
    if (d.drawCount == 0) {
        ui.SetText(colour::White);
        WriteAt(s, 2, 8, t::kPicksPerLotto);
        ui.SetText(colour::LightGrey);
        s.write(std::to_string(d.picksPerDraw));
    } else {
        WriteAt(s, 7, 8, std::string(t::kPicksPerLotto) + std::to_string(d.picksPerDraw));
    }

    ui.SetText(colour::LightGrey);
    ui.SetBack(field == 2 ? colour::Red : colour::Blue);
    WriteAt(s, 26, 10, std::to_string(d.largestNumber));
    ui.SetBack(field == 3 ? colour::Red : colour::Blue);
    WriteAt(s, 14, 12, std::string(8, ' '));
    ui.SetBack(colour::Blue);
    WriteAt(s, 2, 14, std::string(t::kEnterNumber) + "1" + std::string(t::kEnterNumberEnd));

    static constexpr int kFieldColumn[] = {0, 13, 26, 14};
    static constexpr int kFieldRow[] = {0, 2, 10, 12};
    if (field >= 1 && field <= 3) s.gotoXY(kFieldColumn[field], kFieldRow[field]);
}

void RunFilePanel(App& app) {
    Tui& ui = app.ui;
    int field = 1;
    DrawFilePanel(app);
    for (;;) {
        const int last = app.workingFileName.empty() ? 1 : 3;
        // The working file may have gone (its last drawing deleted) while field 2 or 3 was current.
        if (field > last) field = 1;
        ShowFieldHelp(app, field);
        DrawFilePanelFields(app, field);
        char k = ui.ReadKeyCode();
        if (k == key::Tab) k = key::Esc;
        if (MoveHighlight(k, field, 1, last)) {
            continue;
        } else if (k == key::Esc) {
            return;
        } else if (k >= '!' && k <= 'Z') {
            if (field == 1) EnterFileName(app);
            if (field == 2) EnterLargestNumber(app);
            if (field == 3) EnterDrawing(app, DateEntry::FirstKeyPressed);
        }
    }
}

std::string EditFileName(App& app) {
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    ui.SetBack(colour::Blue);
    s.write(' ');
    const int x = s.whereX() - 1, y = s.whereY();
    std::string text;
    bool first = true;
    for (;;) {
        ui.SetBack(colour::Blue);
        ui.SetText(colour::LightGrey);
        s.gotoXY(x, y);
        s.write(std::string(kNameLength, ' '));
        s.gotoXY(x, y);
        s.write(text);
        const char k = first ? ui.lastKey() : ui.ReadKeyCode();
        first = false;
        if (k == key::Backspace && !text.empty()) text.pop_back();
        // No "/": a working file is always a file of the current directory.
        if (k >= ' ' && k <= 'Z' && k != '/' && text.size() < kNameLength) text += k;
        // Listing the folder takes time: keys typed ahead (or pasted) are taken first, and the
        // list follows once no key is waiting.
        if (!app.platform.keyboard.keyPressed()) ShowMatchingFiles(app, text);
        if (k == key::Esc) return {};
        if (k == key::Enter) break;
    }
    if (auto blank = text.find(' '); blank != std::string::npos) text.resize(blank);
    return text;
}

void ShowMatchingFiles(App& app, std::string_view typed) {
    Tui& ui = app.ui;
    TextScreen& s = ui.screen();
    s.window(kNameListLeft, kNameListTop, kNameListRight, kNameListBottom);
    ui.SetBack(colour::Blue);
    s.clearWindow();
    ui.SetText(colour::White);
    s.writeLine(results_text::kMatchingFiles);
    s.writeLine();
    ui.SetText(colour::LightGrey);
    const std::vector<std::string> names = MatchingFiles(app.platform.files.list(), typed, kListedNames);
    for (std::string name : names) {
        name.resize(std::min(name.size(), kListedNameLength));
        // A control character in a name would move the cursor instead of showing.
        for (char& c : name)
            if (static_cast<unsigned char>(c) < ' ') c = '?';
        s.writeLine(name);
    }
    if (names.empty()) s.write(results_text::kNewFile);
    ui.UseWorkWindow();
    ui.SetBack(colour::Blue);
}

int AskPicksPerDraw(App& app) {
    Tui& ui = app.ui;
    ui.ShowHelp(Help::PicksPerDraw);
    ui.SetBack(colour::Blue);
    ui.SetText(colour::White);
    WriteAt(ui.screen(), 2, 8, results_text::kPicksPerLottoPrompt);
    return FieldNumber(EditTextField(ui, '2', '9', 1));
}

void CreateResultsFile(App& app) {
    DrawTable& d = app.draws;
    d.drawCount = d.picksPerDraw = 0;
    // Nothing of that name yet: the entry's check before its change expects none.
    app.workingFileStamp = app.platform.files.stamp(app.workingFileName);
    DrawFilePanel(app);
    d.picksPerDraw = AskPicksPerDraw(app);
    if (d.picksPerDraw == 0) {
        app.workingFileName.clear();
        d.drawCount = d.largestNumber = 0;
        return;
    }
    EnterDrawing(app, DateEntry::WaitForKey);
}

} // namespace qv
