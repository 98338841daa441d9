#pragma once
// Optimiser settings for tests: work limits only, no clock, so a result is the same on every
// machine.
#include "wheeling/wheel_optimiser.h"

#include <cstdint>

namespace qv::test {

inline WheelOptimiseSettings Rounds(long rounds, int threads = 2, std::uint64_t seed = 1) {
    WheelOptimiseSettings s;
    s.seconds = 0;
    s.maxRounds = rounds;
    s.threads = threads;
    s.seed = seed;
    return s;
}

} // namespace qv::test
