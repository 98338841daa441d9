#pragma once
// The dates-hit window: for every past drawing its date and the methods that hit it, each method
// in the colour of its number of hits.

namespace qv {

struct App;

// The preview form (beside the menu) or the active form, as app.datesWindow.preview says.
void ShowDatesWindow(App& app);
// As many drawings from drawing `top` on as fit in rows 1 to 16; row 17 stays blank.
void ShowDatesPage(App& app, int top);
// Pages through the drawings until ESC or TAB.
void BrowseDatesHit(App& app);
void PrintDatesHit(App& app);

// The first drawing shown after a paging key, with `last` drawings listed: the pages move by
// three drawings, and End shows the last drawing alone.
int DatesTopAfterKey(char key, int top, int last);

} // namespace qv
