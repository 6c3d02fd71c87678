// Rounding as the whole program does it.
#pragma once

#include <cmath>
#include <cstdint>

namespace base {

// Rounds to the nearest integer, a tie going to the even integer.
inline int64_t Nearest(double x) noexcept { return static_cast<int64_t>(std::nearbyint(x)); }

}  // namespace base
