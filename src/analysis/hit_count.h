#pragma once
// How many numbers of the drawing that followed a method's window the method named.
#include "analysis/method.h"
#include "results/draw_table.h"

namespace qv {

// For games whose drawings hold no number twice. First removes repeats from entries
// 1..numbersPerMethod of `output` itself (of equal values only the last stays, so the numbers
// shown afterwards are the ones counted), then counts the pairs of a pick of drawing
// start + depth and an entry that are equal.
int CountHits(const DrawTable& draws, int numbersPerMethod, int start, int depth, MethodOutput& output);

// The two halves of CountHits. Once repeats are removed every pick matches at most one entry, so
// the count is the number of picks whose number some entry holds, and it can be taken before
// the repeats are removed: the analysis removes them only from the outputs it reports.
int CountNamed(const DrawTable& draws, int numbersPerMethod, int start, int depth,
               const MethodOutput& output);
void RemoveRepeats(int numbersPerMethod, MethodOutput& output);

// For digit games, where a drawing may hold a number twice and the order matters: the method's
// list laid along the drawing position by position at every offset; the best match counts.
// The output is not changed.
int CountPositionalHits(const DrawTable& draws, int numbersPerMethod, int start, int depth,
                        const MethodOutput& output);

} // namespace qv
