/*
 * Brings the program state to the point where the menu and result-window tests start, by filling
 * its fields and writing analysis.lot directly instead of running an analysis.
 */
#include "support/screens/analysis_setup.h"

namespace qv::test {

void SelectDrawings(App& app, int count) {
    app.workingFileName = "TEST.LOT";
    app.draws.drawCount = count;
    app.draws.picksPerDraw = 6;
    app.draws.largestNumber = 49;
    for (int d = 1; d <= count; ++d) {
        app.draws.setDate(d, "D" + std::to_string(d));
        // Picks lie 7 apart modulo 49, so the six differ and stay within 1 to 49: drawing 1 holds
        // 9, 16, 23, 30, 37, 44.
        for (int p = 1; p <= 6; ++p) app.draws.setNumber(p, d, (d + 7 * p) % 49 + 1);
    }
    app.settings.predictFor = count + 1;
}

void FinishAnalysisWith(Harness& h, const std::vector<std::string>& lines) {
    h.dir.write("analysis.lot", ReportText(lines));
    h.app->analysisWindow.lineCount = static_cast<int>(lines.size());
    h.app->analysisWindow.done = true;
}

void AddRating(App& app, char letter, int depth, int rating) {
    // The count is raised before it is used as the index, so from an empty list the first rating
    // goes to entries[1].
    RatingEntry& e = app.ratings.entries[++app.ratings.ratingCount];
    e.letter = letter;
    e.depth = static_cast<std::uint8_t>(depth);
    e.rating = static_cast<std::uint16_t>(rating);
}

void AddHit(App& app, int d, char letter, int depth, int hits) {
    // A zero letter marks a free slot; when all slots of the drawing are taken, nothing is
    // entered. The hit table must already be allocated.
    for (int i = 1; i <= HitTable::kEntries; ++i) {
        HitEntry& e = app.hitTable->drawings[d][i];
        if (e.letter != 0) continue;
        e.letter = letter;
        e.depth = static_cast<std::uint8_t>(depth);
        e.hits = static_cast<std::uint8_t>(hits);
        return;
    }
}

std::string BottomLine(const Harness& h) {
    const std::string row = h.row(25);
    const auto first = row.find_first_not_of(' ');
    // A blank row has no first character to cut from, so it gives an empty string.
    if (first == std::string::npos) return {};
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

std::string PaddedTo(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

} // namespace qv::test
