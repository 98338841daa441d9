#pragma once
// Runs methods on one unchanged drawing table. Between runs it keeps the window counts of the
// frequency families and the sums of the averages, so the analysis, which moves the start up by
// one drawing at a time, updates them by one drawing in and one out instead of recounting.
#include "analysis/families.h"
#include "analysis/method.h"
#include "analysis/window_counts.h"
#include "results/draw_table.h"

namespace qv {

class MethodRunner {
public:
    MethodRunner(const DrawTable& draws, int numbersPerMethod);

    // Clears `output` and runs `method` on the window from `start`, the same as RunMethod.
    // Returns true when the family asks the analysis to end it after this depth.
    bool Run(const MethodId& method, int start, MethodOutput& output);

private:
    bool RunFamilyA(int start, int depth, MethodOutput& output);
    const WindowCounts& CountsOf(int start, int depth);

    MethodInput in_;
    WindowCounts counts_;
    WindowSums sums_;
};

} // namespace qv
