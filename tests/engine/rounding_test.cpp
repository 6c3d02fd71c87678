#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/rounding.h"
#include "engine/textnum.h"

namespace {

// Rounding to an integer: ties to even, and numbers of any size are safe:
// beyond the 64-bit range they saturate, and the conversion never overflows
// (the sanitizer build checks float-to-integer overflow).
TEST(Nearest, RoundsHalfToEvenAndSaturates) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const struct {
        double in;
        int64_t out;
    } cases[] = {
        {0.5, 0},          {1.5, 2},           {2.5, 2},          {-2.5, -2},       {2049.4, 2049},
        {1e20, kMax},      {-1e20, kMin},      {0x1p63, kMax},    {-0x1p63, kMin},  {0x1p62, int64_t{1} << 62},
        {HUGE_VAL, kMax},  {-HUGE_VAL, kMin},  {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(base::Nearest(c.in), c.out) << c.in;
    // A 20-digit number as the fields read it.
    EXPECT_EQ(base::Nearest(engine::Val("12345678901234567890")), kMax);
}

}  // namespace
