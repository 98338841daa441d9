/*
 * Creates the program state on the headless devices and, on request, gives it a new hit table with
 * analysis and wheel invalidated.
 */
#include "support/screens/fakes.h"

namespace qv::test {

Harness::Harness() : app(std::make_unique<App>(platform)) {}

void Harness::startLikeProgram() {
    app->hitTable = std::make_unique<HitTable>();
    InvalidateAnalysis(*app);
    InvalidateWheel(*app);
}

} // namespace qv::test
