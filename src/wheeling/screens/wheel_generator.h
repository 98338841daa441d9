#pragma once

namespace qv {

struct App;

// Wheels the numbers of the wheel settings into wheel.lot (shown while it works), or shows the
// parameter message that refuses them; sets wheelDone and wheelLineCount.
void GenerateWheel(App& app);

} // namespace qv
