#pragma once
// The harness of the screen tests: the headless devices and the program state on them.
#include "app/app.h"

#include "support/devices.h"

#include <memory>

namespace qv::test {

// Everything a screen test needs: the devices, the platform and the program state.
struct Harness : Devices {
    Harness();
    std::unique_ptr<App> app;

    // Sets up the state the start-up leaves (the hit table block obtained) without the title screen.
    void startLikeProgram();
};

} // namespace qv::test
