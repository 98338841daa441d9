/*
 * Shows the rating list in its window, lets the user page through it and prints it. The rows come
 * straight from the list in memory, which is expected to be sorted already, and both the screen
 * and the printout take their lines from the shared rating line builder.
 */
#include "analysis/screens/ratings_window.h"

#include "analysis/texts.h"
#include "app/app.h"
#include "ui/printing.h"
#include "ui/report_pager.h"
#include "ui/result_window.h"

#include <string>

namespace qv {

namespace {

constexpr ResultWindowLayout kLayout{{24, 6, 58, 22}, Help::ReviewRatings};

std::string RatingLineOf(const RatingEntry& e) { return RatingLine(e.letter, e.depth, e.rating); }

} // namespace

void ShowRatingsWindow(App& app) {
    if (BeginResultWindow(app.ui, kLayout, app.analysisDone, app.ratingsPreview, app.ratingsPreview)) {
        app.ui.SetText(colour::LightGrey);
        ShowRatingsPage(app, app.ratingsTop);
    } else {
        app.ui.WriteIntroduction(text::kRatingsIntro, 4, 3, text::kRatingsHitEnter);
    }
}

void ShowRatingsPage(App& app, int top) {
    TextScreen& s = app.platform.screen;
    s.gotoXY(1, 1);
    const RatingList& list = app.ratings;
    // List entries count from 1, so top must be at least 1; the page ends early at the last rated
    // method or at the list's capacity, whichever comes first.
    for (int row = 1, i = top; row <= kReportPageRows && i <= list.ratingCount && i <= RatingList::kCapacity;
         ++row, ++i) {
        // The 17th row is not ended: the window must not scroll.
        if (row < kReportPageRows)
            s.writeLine(RatingLineOf(list.entries[i]));
        else
            s.write(RatingLineOf(list.entries[i]));
    }
    s.gotoXY(1, 1);
}

void BrowseRatings(App& app) {
    app.ratingsPreview = true;
    ShowRatingsWindow(app);
    // Taken once before browsing starts, so the paging limits rest on the list not changing length
    // meanwhile.
    const int total = app.ratings.ratingCount;
    BrowseResultWindow(
        app.ui, app.ratingsPreview, app.ratingsTop, [&] { ShowRatingsWindow(app); },
        [&](char k, int top) { return PageTopBy16(k, top, total); }, [&] { PrintRatings(app); });
}

void PrintRatings(App& app) {
    // The whole list is printed, whatever page the window is showing.
    PrintPrintout(app.platform.printer, text::kRatingsPrintTitle + app.workingFileName,
                  RatingsListText(app.ratings));
}

} // namespace qv
