// The solar calendar: leap years, the day count, weekdays, October 1582.
#include <gtest/gtest.h>

#include "test_support.h"

using namespace enginetest;

TEST(NamNhuan, JulianBefore1584GregorianAfterAndNoLeapDayInTheYear4) {
    struct Case { int year; bool leap; };
    const Case cases[] = {{4, false}, {8, true}, {1, false}, {100, true}, {1500, true}, {1582, false},
                          {1583, false}, {1584, true}, {1600, true}, {1700, false}, {1800, false},
                          {1900, false}, {2000, true}, {2024, true}, {2049, false}};
    for (const Case& c : cases) EXPECT_EQ(engine::NamNhuan(static_cast<int16_t>(c.year)), c.leap) << c.year;
}

TEST(DayEra, KnownDays) {
    struct Case { int y, m, d, era, thu; };
    const Case cases[] = {
        {1, 1, 1, 1, 1},               // the count starts on a Sunday
        {2000, 1, 1, 730121, 7},       // a Saturday, JDN 2451545
        {1582, 10, 4, 577736, 5},      // Thursday ...
        {1582, 10, 15, 577737, 6},     // ... followed by Friday 15 October
        {4, 2, 28, 1154, 0},           // the year 4 has no 29 February
        {4, 3, 1, 1155, 0},
        {4, 12, 31, 1460, 0},
        {5, 1, 1, 1461, 0},
    };
    for (const Case& c : cases) {
        const engine::clsLunarCLD day = Day(c.y, c.m, c.d);
        EXPECT_EQ(day.DayEra(), c.era) << c.y << "-" << c.m << "-" << c.d;
        if (c.thu) {
            EXPECT_EQ(day.thu(), c.thu) << c.y << "-" << c.m << "-" << c.d;
        }
    }
    EXPECT_EQ(Day(2000, 1, 1).DayJulius(), 2451545);
}

// Every existing day of the range is one day after the previous one, the
// weekday cycles, and from the year 5 on DayJulius is the Julian Day Number of
// the date (Julian calendar up to 4 October 1582, Gregorian after).  Before
// 1 March of the year 4 the dates are one day later than proleptic Julian
// dates with the same label, because the year 4 had no leap day.
TEST(DayEra, WholeRangeIsContinuousAndMatchesJulianDayNumbers) {
    int expectedEra = 1;
    int checked = 0;
    for (int y = 1; y <= 2049; ++y) {
        engine::clsLunarCLD day;
        day.YearSC(y);
        for (const SolarDate& s : AllDays(y, y)) {
            day.MonthSC(s.m);
            day.DaySC(s.d);
            ASSERT_EQ(day.DayEra(), expectedEra) << s.y << "-" << s.m << "-" << s.d;
            const bool beforeMarch4 = y < 4 || (y == 4 && s.m < 3);
            const long jdn = JulianDayNumber(s.y, s.m, s.d) + (beforeMarch4 ? 1 : 0);
            ASSERT_EQ(day.DayJulius(), jdn) << s.y << "-" << s.m << "-" << s.d;
            // The weekday from the Julian Day Number: JDN 0 was a Monday, so
            // (JDN + 1) mod 7 counts from Sunday (thu 1) to Saturday (thu 7).
            ASSERT_EQ(day.thu(), (jdn + 1) % 7 + 1) << s.y << "-" << s.m << "-" << s.d;
            ++expectedEra;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 748383);
}

// The day count and the date, both ways, for every day of the range: the
// date of day n is the n-th label the calendar walks through (AllDays, made
// by stepping through the months), and its day count is n again.  Around the
// range the conversion still runs on without a gap.
TEST(SolarDateOf, EveryDayOfTheRangeRoundTrips) {
    int32_t n = 0;
    for (const SolarDate& s : AllDays()) {
        ++n;
        const engine::SolarDate want{s.y, s.m, s.d};
        ASSERT_EQ(engine::SolarDateOf(n), want) << n;
        ASSERT_EQ(engine::DayNumberOf(want), n) << s.y << "-" << s.m << "-" << s.d;
    }
    EXPECT_EQ(n, 748383);
    EXPECT_EQ(engine::SolarDateOf(n + 1), (engine::SolarDate{2050, 1, 1}));
    EXPECT_EQ(engine::SolarDateOf(0), (engine::SolarDate{0, 12, 31}));
    EXPECT_EQ(engine::YearStartDay(1583) - engine::YearStartDay(1582), 355);
    EXPECT_EQ(engine::YearStartDay(5) - engine::YearStartDay(4), 365) << "the year 4 has no leap day";
}

TEST(DaySC, SettingTheDayAgainRecomputesFromTheStoredYearAndMonth) {
    engine::clsLunarCLD day = Day(2026, 3, 1);
    day.MonthSC(2);  // alone, changes nothing derived
    EXPECT_EQ(day.DayEra(), Day(2026, 3, 1).DayEra());
    day.DaySC(28);
    EXPECT_EQ(day.DayEra(), Day(2026, 2, 28).DayEra());
    EXPECT_EQ(day.DayLC(), Day(2026, 2, 28).DayLC());
}

TEST(DaySC, WithoutYearOrMonthShowsTheLoadDataBoxAndComputesNothing) {
    RecordingServices services;
    engine::clsLunarCLD day;
    day.DaySC(5);
    day.YearSC(2026);
    day.DaySC(6);  // month still missing
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(Utf8(services.boxes[0].text), "Chưa nhập tháng hoặc năm");
    EXPECT_EQ(services.boxes[0].icon, base::MsgIcon::Critical);
    EXPECT_EQ(services.boxes[0].title, "Load data");
    EXPECT_EQ(day.DaySC(), 6);
    EXPECT_EQ(day.DayEra(), 0);
    EXPECT_EQ(day.DayLC(), 0);
    EXPECT_TRUE(day.DayCC().empty());
}

TEST(DayEra, AMonthOutsideOneToTwelveIsReportedAndGivesZero) {
    RecordingServices services;
    engine::clsLunarCLD day;
    day.YearSC(2026);
    day.MonthSC(13);
    day.DaySC(1);
    EXPECT_EQ(day.DayEra(), 0);
    ASSERT_FALSE(services.boxes.empty());
    EXPECT_EQ(services.boxes[0].title, "Error");
    EXPECT_EQ(services.boxes[0].icon, base::MsgIcon::Critical);
    EXPECT_GE(services.beeps, 1);
}

// Which labels a day has, by the one rule of the gap of October 1582 and of
// the leap years; and each day that has one is one day after the one before
// it, across the gap too.
TEST(SolarDateExists, TheGapOf1582AndTheLeapDays) {
    struct Case {
        int y, m, d;
        bool exists;
    };
    const Case cases[] = {
        {1582, 10, 4, true},  {1582, 10, 5, false},  {1582, 10, 14, false}, {1582, 10, 15, true},
        {1582, 10, 31, true}, {1582, 10, 32, false}, {1582, 9, 5, true},    {1583, 10, 5, true},
        {4, 2, 29, false},    {8, 2, 29, true},      {1500, 2, 29, true},   {1700, 2, 29, false},
        {1600, 2, 29, true},  {2049, 4, 31, false},  {2049, 12, 31, true},  {2020, 0, 1, false},
        {2020, 13, 1, false}, {2020, 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SolarDateExists(c.y, c.m, c.d), c.exists) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(engine::DaysFromCivil(1582, 10, 15, false), engine::DaysFromCivil(1582, 10, 4, false) + 1);
    int labels = 0;
    for (int d = 1; d <= 31; ++d) labels += engine::SolarDateExists(1582, 10, d) ? 1 : 0;
    EXPECT_EQ(labels, engine::DaysInSolarMonth(1582, 10));
}
