#pragma once

namespace qv {

struct App;

// Fields of the parameters window: picks per ticket, the guarantee, then the 18 number slots.
constexpr int kPicksField = -1;
constexpr int kGuaranteeField = 0;
constexpr int kLastSlotField = 18;

// The picks, the guarantee and the 18 slots in their places inside the parameters box, the
// highlighted field (-1..18; any other value highlights nothing) light grey on red. The cursor
// is left at the highlighted field's value.
void DrawWheelParameters(App& app, int highlighted);

// The parameters box beside the wheeling menu, nothing highlighted.
void ShowWheelParametersPreview(App& app);

// The active parameters window: typed values, F1 fill/clear and F2 fill from a method; every
// change makes the generated wheel stale. Returns on ESC or TAB, and at once after an F2 that
// names no usable method.
void RunWheelParameters(App& app);

} // namespace qv
