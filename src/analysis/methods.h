#pragma once
// The nine method families. A method reads the drawings start..start+depth-1 and predicts the
// drawing that follows them.
#include "analysis/method.h"
#include "results/draw_table.h"

namespace qv {

// Clears `output` and runs the family of `method` on the window that begins at `start`.
// Returns true when the family asks the analysis to end it after this depth.
bool RunMethod(const DrawTable& draws, int numbersPerMethod, const MethodId& method, int start,
               MethodOutput& output);

} // namespace qv
