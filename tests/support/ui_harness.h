#pragma once
// The harness of the toolkit tests: the headless devices and a toolkit on them, no program state.
#include "ui/toolkit.h"

#include "support/devices.h"

namespace qv::test {

struct UiHarness : Devices {
    Tui ui{screen, keys, speaker, clock};
};

} // namespace qv::test
