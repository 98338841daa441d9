#pragma once
// The rating of a method depth and the order of the rating list.
#include "analysis/hit_table.h"

namespace qv {

// Tenths of a percent: 1000 x h / (predictFor - depth / 3) rounded, h = hitScore / 100 being the
// number of starts that hit. The divisor is larger than the number of starts tried, so even a
// method that hit every start rates below 100%.
int RatingOf(int hitScore, int depth, int predictFor);

// Sorts entries lo..hi of the list by rating, highest first. Equal ratings come out in the
// order this exchange sort leaves them, which the ratings window shows and the prediction uses.
void SortRatings(RatingList& list, int lo, int hi);

} // namespace qv
