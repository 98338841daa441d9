#include "analysis/screens/dates_window.h"

#include "analysis/printed_lists.h"
#include "analysis/texts.h"
#include "app/app.h"
#include "ui/printing.h"
#include "ui/report_pager.h"
#include "ui/result_window.h"

#include <memory>
#include <string>

namespace qv {

namespace {

constexpr int kBlankRow = 17;  // the page uses rows 1..16
constexpr int kWrapAfter = 45; // a row of methods ends once the cursor passes this column
constexpr int kMoreSlot = 101; // a filled slot 101 stands for more methods than listed

// Slot i of drawing d, or nothing when it is free or outside the table.
const HitEntry* Slot(const App& app, int d, int i) {
    if (!app.hitTable || d < 1 || d > HitTable::kDrawings || i < 1 || i > HitTable::kEntries) return nullptr;
    const HitEntry& e = app.hitTable->drawings[d][i];
    return e.letter != 0 ? &e : nullptr;
}

std::string MethodText(const HitEntry& e) { return e.letter + std::to_string(e.depth); }

constexpr ResultWindowLayout kLayout{{23, 6, 72, 22}, Help::ReviewHitDates};

// The methods that hit drawing d, as many as the rows left allow; `r` counts the rows used.
void WriteHitBy(App& app, int d, int& r) {
    TextScreen& s = app.platform.screen;
    int i = 1;
    for (const HitEntry* e; r < kBlankRow && i <= kMoreSlot && (e = Slot(app, d, i)); ++i) {
        if (i != 1) s.write(text::kItemSeparator); // in the colour of the method before it
        if (i < kMoreSlot) {
            s.textColour(app.ui.hitColours[e->hits]);
            s.write(MethodText(*e));
        } else {
            app.ui.SetText(colour::LightGreen);
            s.write(text::kMore);
            ++r; // "more..." may run into the next row: that row is given up
        }
        if (s.whereX() > kWrapAfter) {
            s.clearToEndOfRow();
            s.writeLine();
            s.write(text::kScreenContinuation);
            ++r;
        }
    }
    if (r < kBlankRow && i == 1) s.write(text::kNone);
}

void WriteDrawing(App& app, int d, int& r) {
    TextScreen& s = app.platform.screen;
    app.ui.SetText(colour::LightGrey);
    s.write(" " + app.draws.date(d));
    s.clearToEndOfRow();
    if (r < kBlankRow) {
        s.writeLine();
        ++r;
        if (r < kBlankRow) s.write(text::kHitBy);
    }
    WriteHitBy(app, d, r);
    s.clearToEndOfRow();
    if (r < kBlankRow) {
        s.writeLine();
        ++r;
    }
}

} // namespace

void ShowDatesWindow(App& app) {
    // Near the end of the list a page fills fewer rows than the one before it.
    const bool clear = app.datesPreview || app.draws.drawCount - 8 < app.datesTop;
    if (BeginResultWindow(app.ui, kLayout, app.analysisDone, app.datesPreview, clear)) {
        app.ui.SetText(colour::LightGrey);
        ShowDatesPage(app, app.datesTop);
    } else {
        app.ui.WriteIntroduction(text::kDatesIntro, 4, 11, text::kDatesHitEnter);
    }
}

void ShowDatesPage(App& app, int top) {
    TextScreen& s = app.platform.screen;
    s.gotoXY(1, 1);
    int r = 1;
    for (int d = top; r < kBlankRow && d <= app.settings.predictFor - 1; ++d) WriteDrawing(app, d, r);
    for (int y = s.whereY(); y <= kBlankRow - 1; ++y) {
        s.clearToEndOfRow();
        s.writeLine();
        s.clearToEndOfRow();
    }
    s.gotoXY(1, 1);
}

int DatesTopAfterKey(char key, int top, int last) {
    switch (key) {
    case key::Down:
        if (last > 1 && top < last) ++top;
        break;
    case key::Up: --top; break;
    case key::PgDn: top = top < last - 6 ? top + 3 : last; break;
    case key::PgUp: top -= 3; break;
    case key::Home: top = 1; break;
    case key::End: top = last; break;
    default: break;
    }
    return top < 1 ? 1 : top;
}

void BrowseDatesHit(App& app) {
    app.datesPreview = true;
    ShowDatesWindow(app);
    const int last = app.settings.predictFor - 1;
    BrowseResultWindow(
        app.ui, app.datesPreview, app.datesTop, [&] { ShowDatesWindow(app); },
        [&](char k, int top) { return DatesTopAfterKey(k, top, last); }, [&] { PrintDatesHit(app); });
}

void PrintDatesHit(App& app) {
    // Without the table every drawing prints as hit by none.
    const auto none = app.hitTable ? nullptr : std::make_unique<HitTable>();
    const HitTable& hits = app.hitTable ? *app.hitTable : *none;
    PrintPrintout(app.platform.printer, text::kDatesPrintTitle + app.workingFileName,
                  DatesHitText(app.draws, hits, app.settings.predictFor));
}

} // namespace qv
