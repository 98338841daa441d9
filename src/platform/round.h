#pragma once
// Real-to-whole conversions: of the methods and the ratings, and of the centring of texts.
#include <cmath>

namespace qv {

// The nearest whole number, an exact half going to the even one (2.5 gives 2, 3.5 gives 4), as
// the floating-point unit rounds by default. Adding and taking away 1.5 x 2^52 leaves no bits for
// a fraction, so the addition itself rounds, half to even; that is nearbyint's result without a
// call into the maths library, which the halving of the geometric means would make millions of
// times. Numbers too large for the trick go to nearbyint.
inline long RoundHalfEven(double x) {
    constexpr double kShift = 6755399441055744.0; // 1.5 x 2^52
    constexpr double kSafe = 1e15;                // well below 2^51
    if (x > -kSafe && x < kSafe) return static_cast<long>((x + kShift) - kShift);
    return static_cast<long>(std::nearbyint(x));
}

// The fraction dropped.
inline long Trunc(double x) { return static_cast<long>(std::trunc(x)); }

} // namespace qv
