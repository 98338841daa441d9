#pragma once
// Small drawing tables for the tests of the methods and the analysis run.
#include "analysis/method.h"
#include "results/draw_table.h"

#include "support/files.h" // ReadTestData, which the tables' tests use beside them

#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

// A table of the given drawings in slots 1, 2, ..., with the given range; the picks are the
// length of the first drawing. Dates are "D1", "D2", ... unless given; the slot after the last
// drawing is "NextTime". hasRepeats is set when a drawing before the last repeats a number.
DrawTable MakeDraws(int largest, const std::vector<std::vector<int>>& drawings,
                    const std::vector<std::string>& dates = {});

// The drawings of results-file text ("MM/DD/YY n n n n n n" lines), with the range the largest
// number in them. Only for well-formed test files.
DrawTable ParseDraws(std::string_view text);

// Entries from..to of a method output.
std::vector<int> Entries(const MethodOutput& out, int from, int to);

} // namespace qv::test
