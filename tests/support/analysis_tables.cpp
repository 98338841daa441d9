/*
 * Builds drawing tables for the tests, either from lists of numbers or through the program's own
 * parser, and copies out part of a method's output. Slots and picks count from 1 and the vectors
 * from 0, hence the - 1 at each access.
 */
#include "support/analysis_tables.h"

#include "results/results_format.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::test {

DrawTable MakeDraws(int largest, const std::vector<std::vector<int>>& drawings,
                    const std::vector<std::string>& dates) {
    DrawTable t;
    t.drawCount = static_cast<int>(drawings.size());
    t.picksPerDraw = drawings.empty() ? 0 : static_cast<int>(drawings[0].size());
    t.largestNumber = largest;
    for (int slot = 1; slot <= t.drawCount; ++slot) {
        const auto& d = drawings[static_cast<std::size_t>(slot - 1)];
        for (int p = 1; p <= static_cast<int>(d.size()); ++p)
            t.setNumber(p, slot, d[static_cast<std::size_t>(p - 1)]);
        std::string date = "D";
        date += std::to_string(slot);
        t.setDate(slot,
                  slot <= static_cast<int>(dates.size()) ? dates[static_cast<std::size_t>(slot - 1)] : date);
        // The last drawing is left out of the check. Sorting a copy brings equal numbers together:
        // 5 2 5 becomes 2 5 5 and sets the flag.
        if (slot < t.drawCount) {
            auto sorted = d;
            std::sort(sorted.begin(), sorted.end());
            if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) t.hasRepeats = true;
        }
    }
    t.setDate(t.drawCount + 1, "NextTime");
    return t;
}

DrawTable ParseDraws(std::string_view text) {
    DrawTable t;
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller still gets a table.
    if (ParseResultsText(text, t) != LoadOutcome::Loaded) ADD_FAILURE() << "the test drawings do not load";
    return t;
}

std::vector<int> Entries(const MethodOutput& out, int from, int to) {
    std::vector<int> v;
    for (int e = from; e <= to; ++e) v.push_back(out.entries[e]);
    return v;
}

} // namespace qv::test
