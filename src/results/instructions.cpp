#include "results/instructions.h"

namespace qv {

void RunInstructions(App&) {}

} // namespace qv
