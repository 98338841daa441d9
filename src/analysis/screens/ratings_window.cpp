#include "analysis/screens/ratings_window.h"

#include "analysis/texts.h"
#include "app/app.h"
#include "ui/printing.h"
#include "ui/report_pager.h"
#include "ui/result_window.h"

#include <string>

namespace qv {

namespace {

// Tenths of a percent as "12.5", "4.0" or ".5", right-aligned in four columns.
std::string RatingText(int rating) {
    std::string digits = std::to_string(rating);
    if (digits.size() == 1) digits.insert(0, "0");
    digits.insert(digits.size() - 1, ".");
    if (digits[0] == '0') digits.erase(0, 1); // no digit before the point below 1.0
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
    return digits;
}

constexpr ResultWindowLayout kLayout{{24, 6, 58, 22}, Help::ReviewRatings};

std::string RatingLineOf(const RatingEntry& e) { return RatingLine(e.letter, e.depth, e.rating); }

} // namespace

std::string RatingLine(char letter, int depth, int rating) {
    std::string line = text::kMethodMark;
    line += letter;
    line += std::to_string(depth);
    if (depth < 10) line += ' ';
    line += text::kRated;
    line += RatingText(rating);
    line += text::kPercent;
    return line;
}

void ShowRatingsWindow(App& app) {
    if (BeginResultWindow(app.ui, kLayout, app.analysisWindow.done, app.ratingsWindow.preview,
                          app.ratingsWindow.preview)) {
        app.ui.SetText(colour::LightGrey);
        ShowRatingsPage(app, app.ratingsWindow.top);
    } else {
        app.ui.WriteIntroduction(text::kRatingsIntro, 4, 3, text::kRatingsHitEnter);
    }
}

void ShowRatingsPage(App& app, int top) {
    TextScreen& s = app.platform.screen;
    s.gotoXY(1, 1);
    const RatingList& list = app.ratings;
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
    app.ratingsWindow.preview = true;
    ShowRatingsWindow(app);
    const int total = app.ratings.ratingCount;
    BrowseResultWindow(
        app.ui, app.ratingsWindow.preview, app.ratingsWindow.top, [&] { ShowRatingsWindow(app); },
        [&](char k, int top) { return PageTopBy16(k, top, total); }, [&] { PrintRatings(app); });
}

void PrintRatings(App& app) {
    std::string body;
    for (int i = 1; i <= app.ratings.ratingCount && i <= RatingList::kCapacity; ++i) {
        body += RatingLineOf(app.ratings.entries[i]);
        body += kLineEnd;
    }
    PrintPrintout(app.platform.printer, text::kRatingsPrintTitle + app.workingFileName, body);
}

} // namespace qv
