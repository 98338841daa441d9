#pragma once
// The routines of the nine method families. Each reads the window of `depth` drawings from slot
// `start` and fills the output from entry 1; the output has been cleared before. The entry point
// for callers is RunMethod (methods.h) or, in the analysis, MethodRunner.
#include "analysis/method.h"
#include "analysis/window_counts.h"
#include "results/draw_table.h"

#include <cstdint>

namespace qv {

// The table and the settings a method reads, with the limits every routine relies on: at most 9
// picks, numbers up to 255 and at most 40 numbers per method, so no entry or count falls outside
// its table whatever the settings say.
struct MethodInput {
    MethodInput(const DrawTable& d, int numbersPerMethod);

    const DrawTable& draws;
    int picks;   // P
    int largest; // L
    int wanted;  // N

    int at(int pick, int slot) const { return draws.number(pick, slot); }
};

// Writes one entry of the output.
inline void SetEntry(MethodOutput& out, int entry, long value) {
    out.entries[entry] = static_cast<std::int16_t>(value);
}

// Family A: the rounded averages of each pick position with their neighbours (depths 2..30).
void AveragesWithNeighbours(const MethodInput& in, int depth, const WindowSums& sums, MethodOutput& out);
// Family A: the numbers by how long they have stayed away (depths 31..37).
void OverdueNumbers(const MethodInput& in, int start, int depth, MethodOutput& out);
// Family A at depth 1: the start drawing and its neighbour.
void StartDrawingCopy(const MethodInput& in, int start, MethodOutput& out);
// Families B (ties to the larger number) and C (ties to the smaller): least frequent first.
void LeastFrequent(const MethodInput& in, const WindowCounts& counts, bool largerFirst, MethodOutput& out);
// Family D: the start drawing and the drawings before it.
void StartDrawingRepeats(const MethodInput& in, int start, MethodOutput& out);
// Family E: rounded geometric means of the window's first and last drawing.
void GeometricEnds(const MethodInput& in, int start, int depth, MethodOutput& out);
// Family F: doubled last value minus first value, along a walk back one drawing per pick.
void WalkingDifferences(const MethodInput& in, int start, int depth, MethodOutput& out);
// Family G: most frequent first, the last choice repeated when the window runs out of numbers.
void MostFrequent(const MethodInput& in, const WindowCounts& counts, MethodOutput& out);
// Family H: last value minus first value plus second value.
void Trends(const MethodInput& in, int start, int depth, MethodOutput& out);
// Family I: rounded geometric means of the whole window, with neighbours.
void GeometricMeans(const MethodInput& in, int start, int depth, MethodOutput& out);

// A non-negative whole number turned into the lottery's range 1..largest: 0 gives 1, a value
// past the range is mirrored back below it.
long ReflectIntoRange(long v, int largest);

// The whole number nearest to the n-th root of g, by halving the interval 1..largest. The halving
// stops after a fixed number of rounds at the latest: a root within the working precision of a
// half-integer could otherwise keep the two bounds rounding apart for ever.
long IntegerRoot(int n, double g, int largest);
inline constexpr int kMaxRootHalvings = 400;

} // namespace qv
