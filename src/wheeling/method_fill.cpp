/*
 * Runs one method on the drawings before the one to predict and copies its leading numbers into
 * the wheel's slots, once unwanted repeats are removed.
 */
#include "wheeling/method_fill.h"

#include "analysis/hit_count.h"
#include "analysis/methods.h"

#include <algorithm>

namespace qv {

bool FillFromMethod(const DrawTable& draws, const AnalysisSettings& settings, const MethodId& method,
                    WheelSlots& slots, MethodOutput& output) {
    // With predictFor 100 and depth 10 the window starts at drawing 90; a start below 1 is refused
    // before anything is written.
    const int start = settings.predictFor - method.depth;
    if (method.letter == 0 || start < 1) return false;
    RunMethod(draws, settings.numbersPerMethod, method, start, output);
    const int n = std::clamp(settings.numbersPerMethod, 0, MethodOutput::kEntries);
    if (!draws.hasRepeats) RemoveRepeats(n, output);
    const int slotCount = static_cast<int>(slots.size());
    const int k = std::min(n, slotCount);
    for (int i = 1; i <= slotCount; ++i) {
        const int v = i <= k ? output.entries[i] : 0;
        if (i > k)
            slots[i] = 0;
        else if (v >= 1 && v <= kLargestWheelNumber)
            slots[i] = static_cast<std::uint8_t>(v);
    }
    return true;
}

} // namespace qv
