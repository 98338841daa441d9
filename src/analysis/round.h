#pragma once
// Real-to-whole conversions of the methods and the ratings.
#include <cmath>

namespace qv {

// The nearest whole number, an exact half going to the even one (2.5 gives 2, 3.5 gives 4): the
// default rounding mode of the floating-point unit, which nearbyint follows.
inline long Round(double x) { return static_cast<long>(std::nearbyint(x)); }

// The fraction dropped.
inline long Trunc(double x) { return static_cast<long>(std::trunc(x)); }

} // namespace qv
