#pragma once
// The bodies of the ratings and dates-hit printouts: the lines the printer receives between the
// printout's title and its closing line ends, each ended by CR LF.
#include "analysis/hit_table.h"
#include "results/draw_table.h"

#include <string>

namespace qv {

// Tenths of a percent as "12.5", "4.0" or ".5", right-aligned in four columns.
std::string RatingText(int rating);

// " Method #A7  rated 12.5%   ": the line of one rated method, on the screen and on paper.
std::string RatingLine(char letter, int depth, int rating);

// Every entry of the rating list, best first, one rating line each.
std::string RatingsListText(const RatingList& ratings);

// Each drawing 1..predictFor - 1: " date", then "  Hit by: " and its methods with their hits,
// "A2(3), B5(4)", 14 to a line (continuation lines indented), or "none". At most 100 methods of
// a drawing are listed.
std::string DatesHitText(const DrawTable& draws, const HitTable& hits, int predictFor);

} // namespace qv
