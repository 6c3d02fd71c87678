// Rounding as the whole program does it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace base {

// Rounds to the nearest integer, a tie going to the even integer.  Values
// beyond the 64-bit range saturate (converting them would be undefined);
// not-a-number gives 0.
inline int64_t Nearest(double x) noexcept {
    const double r = std::nearbyint(x);
    if (std::isnan(r)) return 0;
    if (r >= 0x1p63) return std::numeric_limits<int64_t>::max();
    if (r < -0x1p63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

}  // namespace base
