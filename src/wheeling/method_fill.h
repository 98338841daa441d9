#pragma once
// The wheel's numbers filled from a method: the numbers it gives for the drawing to predict.
#include "analysis/analysis_settings.h"
#include "analysis/method.h"
#include "results/draw_table.h"
#include "wheeling/wheel_settings.h"

namespace qv {

// Runs `method` on the drawings before settings.predictFor into `output` (left holding its
// numbers), a number repeated only once unless the game's drawings repeat numbers. Its first
// min(numbersPerMethod, 18) entries go to slots 1..k, except that an entry that is no number of
// 1..99 leaves its slot as it was; the slots past k are emptied. False, with the slots and the
// output untouched, when `method` names no method (letter 0) or its window would begin before
// the first drawing.
bool FillFromMethod(const DrawTable& draws, const AnalysisSettings& settings, const MethodId& method,
                    WheelSlots& slots, MethodOutput& output);

} // namespace qv
