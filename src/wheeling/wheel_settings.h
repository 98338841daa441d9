#pragma once
// What the wheeling menu wheels: the picks per ticket, the guarantee and up to 18 numbers.
#include "platform/one_based.h"

#include <cstdint>

namespace qv {

// A number slot holds two digits.
constexpr int kLargestWheelNumber = 99;

// The 18 number slots, 0..99 each, 0 an empty slot.
using WheelSlots = OneBased<std::uint8_t, 18>;

struct WheelSettings {
    int picksPerTicket = 0;
    int guarantee = 0;
    WheelSlots wheelNumbers;
};

} // namespace qv
