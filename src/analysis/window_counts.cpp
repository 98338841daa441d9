/*
 * Keeps two running tallies of a sliding window of drawings: how often each number occurs, and the
 * sum at each pick position. Follow slides by one slot when picks, depth and range are unchanged
 * and the start moved on by one; otherwise it calls Build. It compares the window's bounds but not
 * the drawings, so after a change to the table itself Build has to be called directly.
 */
#include "analysis/window_counts.h"

#include <algorithm>

namespace qv {

void WindowCounts::Build(const DrawTable& draws, int picks, int largest, int first, int depth) {
    picks_ = picks;
    largest_ = std::clamp(largest, 0, kMaxNumber);
    first_ = first;
    depth_ = depth;
    count_.Fill(0);
    for (int slot = first; slot < first + depth; ++slot)
        for (int p = 1; p <= picks; ++p) {
            const int n = draws.number(p, slot);
            if (n >= 1 && n <= largest_) ++count_[n];
        }
    top_ = 0;
    for (int n = 1; n <= largest_; ++n) top_ = std::max<int>(top_, count_[n]);
    // Sets above top_ keep stale members until Move raises top_ and clears them.
    for (int c = 0; c <= top_; ++c) byCount_[c].Clear();
    for (int n = 1; n <= largest_; ++n) byCount_[count_[n]].Insert(n);
}

void WindowCounts::Follow(const DrawTable& draws, int picks, int largest, int first, int depth) {
    const bool same = picks == picks_ && std::clamp(largest, 0, kMaxNumber) == largest_ && depth == depth_;
    if (same && first == first_) return;
    if (!same || depth <= 0 || first != first_ + 1) {
        Build(draws, picks, largest, first, depth);
        return;
    }
    // With start 5 and depth 3 moving to start 6, slot 5 leaves and slot 8 enters; both slots
    // derive from the old first_, so it is updated last.
    Drawing(draws, first_, -1);
    Drawing(draws, first_ + depth_, +1);
    first_ = first;
}

void WindowCounts::Drawing(const DrawTable& draws, int slot, int delta) {
    for (int p = 1; p <= picks_; ++p) {
        const int n = draws.number(p, slot);
        if (n >= 1 && n <= largest_) Move(n, delta);
    }
}

void WindowCounts::Move(int n, int delta) {
    auto& c = count_[n];
    byCount_[c].Erase(n);
    c = static_cast<std::uint16_t>(c + delta);
    // A step of +1 passes top_ by one at most, so one Clear is enough. top_ is not lowered again;
    // walks merely cross empty sets.
    if (c > top_) {
        top_ = c;
        byCount_[c].Clear();
    }
    byCount_[c].Insert(n);
}

void WindowSums::Build(const DrawTable& draws, int picks, int first, int depth) {
    picks_ = picks;
    first_ = first;
    depth_ = depth;
    sum_.Fill(0);
    for (int slot = first; slot < first + depth; ++slot)
        for (int p = 1; p <= picks; ++p) sum_[p] += draws.number(p, slot);
}

void WindowSums::Follow(const DrawTable& draws, int picks, int first, int depth) {
    const bool same = picks == picks_ && depth == depth_;
    if (same && first == first_) return;
    if (!same || depth <= 0 || first != first_ + 1) {
        Build(draws, picks, first, depth);
        return;
    }
    for (int p = 1; p <= picks; ++p) sum_[p] += draws.number(p, first_ + depth_) - draws.number(p, first_);
    first_ = first;
}

} // namespace qv
