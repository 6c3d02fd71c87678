/*
 * Checks that a day object set to 1 January of year 1 has day count 1.
 */
#include <gtest/gtest.h>
#include "engine/lunar_cld.h"
TEST(Smoke, DayEraOfYearOne) {
    engine::clsLunarCLD d;
    d.strINI = "0011000000000000";
    d.YearSC(1); d.MonthSC(1); d.DaySC(1);
    EXPECT_EQ(d.DayEra(), 1);
}
