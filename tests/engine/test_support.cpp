/*
 * Builds the reference the engine tests compare against: every solar date of a span, listed from
 * plain month lengths with the engine's leap rule and without 5 to 14 October 1582, and a Julian
 * Day Number computed independently of the engine.
 */
#include "test_support.h"

namespace enginetest {

std::vector<SolarDate> AllDays(int firstYear, int lastYear) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<SolarDate> days;
    for (int y = firstYear; y <= lastYear; ++y)
        for (int m = 1; m <= 12; ++m) {
            int n = kDays[m - 1];
            if (m == 2 && engine::NamNhuan(static_cast<int16_t>(y))) n = 29;
            for (int d = 1; d <= n; ++d)
                if (!(y == 1582 && m == 10 && d >= 5 && d <= 14)) days.push_back({y, m, d});
        }
    return days;
}

long JulianDayNumber(int y, int m, int d) {
    // Fliegel and Van Flandern's integer formulas (Communications of the ACM, 1968).
    const long a = (14 - m) / 12;
    const long yy = y + 4800 - a;
    const long mm = m + 12 * a - 3;
    // From 15 October 1582 on, the Gregorian century correction applies; earlier dates use the
    // Julian constant.
    const bool gregorian = y > 1582 || (y == 1582 && (m > 10 || (m == 10 && d >= 15)));
    long jdn = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4;
    jdn += gregorian ? -yy / 100 + yy / 400 - 32045 : -32083;
    return jdn;
}

}  // namespace enginetest
