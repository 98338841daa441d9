#include "analysis/hit_count.h"

#include <algorithm>

namespace qv {
namespace {

int Wanted(int numbersPerMethod) { return std::clamp(numbersPerMethod, 0, MethodOutput::kEntries); }
int Picks(const DrawTable& draws) { return std::clamp(draws.picksPerDraw, 0, DrawTable::kPicks); }

} // namespace

int HitCounter::CountHits(const DrawTable& draws, int numbersPerMethod, int start, int depth,
                          MethodOutput& output) {
    if (++stamp_ == 0) { // after four thousand million counts the marks start again
        seen_.Fill(0);
        stamp_ = 1;
    }
    // Walking from the last entry back, an entry whose value a later one holds is a repeat.
    for (int j = Wanted(numbersPerMethod); j >= 1; --j) {
        const int v = output.entries[j];
        if (v < 1 || v >= kValues) continue; // no number: never shown, never drawn
        if (seen_[v] == stamp_)
            output.entries[j] = 0;
        else
            seen_[v] = stamp_;
    }
    // The entries left are distinct, so each pick matches at most one of them.
    const int target = start + depth;
    int hits = 0;
    for (int p = 1; p <= Picks(draws); ++p) hits += seen_[draws.number(p, target)] == stamp_ ? 1 : 0;
    return hits;
}

int CountPositionalHits(const DrawTable& draws, int numbersPerMethod, int start, int depth,
                        const MethodOutput& output) {
    const int N = Wanted(numbersPerMethod), P = Picks(draws), target = start + depth;
    int best = 0;
    for (int k = 0; k <= N - P; ++k) {
        int c = 0;
        for (int p = 1; p <= P; ++p) c += output.entries[p + k] == draws.number(p, target) ? 1 : 0;
        best = std::max(best, c);
    }
    return best;
}

} // namespace qv
