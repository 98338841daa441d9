/*
 * Clears the output, then picks a family routine by the method's letter to fill it. B, C and G
 * share one set of window counts, and A's averages use running sums; both are moved to the current
 * window just before they are read. The result tells whether to end the family, not whether
 * numbers were named.
 */
#include "analysis/method_runner.h"

namespace qv {

MethodRunner::MethodRunner(const DrawTable& draws, int numbersPerMethod) : in_(draws, numbersPerMethod) {}

bool MethodRunner::Run(const MethodId& method, int start, MethodOutput& output) {
    output.Clear();
    if (start < 1 || method.letter == 0) return false;
    const int d = method.depth;
    switch (method.letter) {
    case 'A': return RunFamilyA(start, d, output);
    case 'B':
    case 'C':
        if (d >= 3) LeastFrequent(in_, CountsOf(start, d), method.letter == 'B', output);
        return false;
    case 'D':
        if (d <= 99) StartDrawingRepeats(in_, start, output);
        return false;
    case 'E':
        if (d <= 99) GeometricEnds(in_, start, d, output);
        return false;
    case 'F':
        if (d <= 99) WalkingDifferences(in_, start, d, output);
        return false;
    case 'G':
        if (d >= 3) MostFrequent(in_, CountsOf(start, d), output);
        return false;
    case 'H':
        if (d <= 99) Trends(in_, start, d, output);
        return false;
    // True comes after the numbers are filled in, so I25 still yields its output.
    case 'I': GeometricMeans(in_, start, d, output); return d == 25; // the family ends after depth 25
    default: return false;
    }
}

bool MethodRunner::RunFamilyA(int start, int depth, MethodOutput& output) {
    // The output stays cleared here: A38 names nothing and ends the family, while A37 still runs.
    if (depth >= 38) return true;
    if (depth >= 31) {
        OverdueNumbers(in_, start, depth, output);
    } else if (depth >= 2) {
        sums_.Follow(in_.draws, in_.picks, start, depth);
        AveragesWithNeighbours(in_, depth, sums_, output);
    } else if (depth == 1) {
        StartDrawingCopy(in_, start, output);
    }
    // Depth 0 has no drawings to average: it names no numbers.
    return false;
}

// The reference is to the shared member, so the next call changes what it shows.
const WindowCounts& MethodRunner::CountsOf(int start, int depth) {
    counts_.Follow(in_.draws, in_.picks, in_.largest, start, depth);
    return counts_;
}

} // namespace qv
