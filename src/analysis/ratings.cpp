/*
 * Turns a hit score into a rating and sorts rated entries in descending order by recursive
 * partitioning around a middle value.
 */
#include "analysis/ratings.h"

#include "platform/round.h"

#include <utility>

namespace qv {

int RatingOf(int hitScore, int depth, int predictFor) {
    const double q = depth / 3.0;
    const double x = predictFor - q;
    // With hitScore 1000, depth 3 and predictFor 101 this is 1000 / 100 = 10 percent, returned as
    // 100.
    const double r = hitScore / x;
    return static_cast<int>(RoundHalfEven(r * 10));
}

void SortRatings(RatingList& list, int lo, int hi) {
    if (lo >= hi) return; // nothing to sort, and an empty range has no middle entry
    auto& e = list.entries;
    int i = lo, j = hi;
    // The value is copied because the swaps below may move the middle entry.
    const int pivot = e[(lo + hi) / 2].rating;
    do {
        while (e[i].rating > pivot) ++i;
        while (pivot > e[j].rating) --j;
        if (i <= j) {
            std::swap(e[i], e[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j) SortRatings(list, lo, j);
    if (i < hi) SortRatings(list, i, hi);
}

} // namespace qv
