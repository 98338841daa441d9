#pragma once
#include "platform/one_based.h"

#include <cstdint>

namespace qv {

struct WheelSettings {
    int picksPerTicket = 0;
    int guarantee = 0;
    OneBased<std::uint8_t, 18> wheelNumbers; // 0..99, 0 is an empty slot
};

} // namespace qv
