/*
 * Runs a single method through a temporary runner, so no window counts or sums outlive the call.
 */
#include "analysis/methods.h"

#include "analysis/method_runner.h"

namespace qv {

bool RunMethod(const DrawTable& draws, int numbersPerMethod, const MethodId& method, int start,
               MethodOutput& output) {
    MethodRunner runner(draws, numbersPerMethod);
    return runner.Run(method, start, output);
}

} // namespace qv
