#pragma once

namespace qv {

struct App;

// Wheels the numbers of the wheel settings into wheel.lot (shown while it works), or shows the
// parameter message that refuses them; sets ticketsWindow.done and ticketsWindow.lineCount.
void GenerateWheel(App& app);

} // namespace qv
