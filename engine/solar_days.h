// The solar calendar as small pure functions: leap years, month lengths, the
// gap of October 1582 and the day count that every date pivots through.  The
// Julian calendar runs up to Thursday 4 October 1582, the Gregorian from
// Friday 15 October 1582; the year 4 has no leap day (the leap years of the
// early empire were irregular and the calendar counts 4 as common).
#pragma once

#include <cstdint>

namespace engine {

// DayEra + kJulianDayOffset is the Julian Day Number of the date from
// 1 March of the year 4 on; earlier dates are one day later than proleptic
// Julian dates of the same label, as the year 4 has no leap day.
constexpr int32_t kJulianDayOffset = 1721424;

// Leap-year rule: Gregorian from 1584, Julian before, except the year 4.
constexpr bool NamNhuan(int16_t year) noexcept {
    if (year >= 1584) return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return year % 4 == 0 && year != 4;
}

// The gap of October 1582: the ten days 5 to 14 October 1582 never existed.
constexpr int32_t kGapYear = 1582, kGapMonth = 10, kGapFirstLabel = 5, kGapDays = 10;

// How many of the gap's days come before the date labelled y-m-d (0 or 10).
// Every rule about the gap below is made from this one.
constexpr int32_t GapDaysBefore(int32_t y, int32_t m, int32_t d) noexcept {
    return (y == kGapYear && (m > kGapMonth || (m == kGapMonth && d >= kGapFirstLabel))) ? kGapDays : 0;
}

// Whether y-m-d is one of the gap's labels, which no day has.
constexpr bool InGap(int32_t y, int32_t m, int32_t d) noexcept {
    return y == kGapYear && m == kGapMonth && d >= kGapFirstLabel && d < kGapFirstLabel + kGapDays;
}

// The gap's days inside month m of year y before its k-th day.
constexpr int32_t GapDaysInMonthBefore(int32_t y, int32_t m, int32_t k) noexcept {
    return GapDaysBefore(y, m, k) - GapDaysBefore(y, m, 1);
}

// The k-th day (from 1) of a month is labelled k, except in October 1582
// from the 5th day on (the 5th day is the 15th).
constexpr int32_t DayLabel(int32_t year, int32_t month, int32_t k) noexcept {
    return k + GapDaysInMonthBefore(year, month, k);
}

// Days in a solar month: October 1582 has 21; a month number outside 1 to 12
// counts 30.
constexpr int32_t DaysInSolarMonth(int32_t year, int32_t month) noexcept {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 12: return 31;
        case 10: return 31 - GapDaysInMonthBefore(year, month, 31);
        case 2: return year >= INT16_MIN && year <= INT16_MAX && NamNhuan(static_cast<int16_t>(year)) ? 29 : 28;
        default: return 30;
    }
}

// Days in a solar year of the given leap flag: 1582 lost ten days.
constexpr int32_t DaysInSolarYear(int32_t year, bool leap) noexcept {
    return (leap ? 366 : 365) - GapDaysBefore(year, 12, 31);
}

// Days of the plain Julian count (365 days a year, a leap day every fourth
// year) that never happened up to month m, day d of year y: the leap day of the
// year 4, the ten days of October 1582 and the Gregorian century years without
// a leap day.  Meant for the years 1 to 2100; 0 outside them.
constexpr int32_t DaysDropped(int32_t y, int32_t m, int32_t d) noexcept {
    if (y < 5 || y > 2100) return 0;
    if (y < 1582) return 1;
    if (y == 1582) return 1 + GapDaysBefore(y, m, d);
    const int32_t c = (y - 1) / 100 - (y - 1) / 400;  // [12, 15] Julian leap days the Gregorian rule drops by y
    return 11 + c - 12;                              // [11, 14]
}

// Days before the first of a month (1 to 12) in a common year.
constexpr int32_t DaysBeforeMonth(int32_t m) noexcept {
    constexpr int32_t kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return kBefore[m - 1];
}

// The day count of a date: 1 January of the year 1 is day 1.  `leap` is the
// year's leap flag; m is 1 to 12, y and d are taken as they come (a day
// outside its month counts on from the month's first).
constexpr int64_t DaysFromCivil(int64_t y, int32_t m, int64_t d, bool leap) noexcept {
    const int64_t before = DaysBeforeMonth(m) + (leap && m > 2 ? 1 : 0);  // [0, 335]
    return (y - 1) * 365 + (y - 1) / 4 + before + d - DaysDropped(static_cast<int32_t>(y), m, static_cast<int32_t>(d));
}

// Day of the year from 0 (1 January) of the same date, counting only days
// that happened in that year.
constexpr int64_t DayOfSolarYear(int64_t y, int32_t m, int64_t d, bool leap) noexcept {
    const int64_t before = DaysBeforeMonth(m) + (leap && m > 2 ? 1 : 0);
    return before + d - 1 - GapDaysBefore(static_cast<int32_t>(y), m, static_cast<int32_t>(d));
}

// The label of the last day of a month (31 for October 1582).
constexpr int32_t LastDayLabel(int32_t year, int32_t month) noexcept {
    return DayLabel(year, month, DaysInSolarMonth(year, month));
}

// Whether a day has the label y-m-d: within its month (1 to 12) and not in
// the gap.
constexpr bool SolarDateExists(int32_t y, int32_t m, int32_t d) noexcept {
    return m >= 1 && m <= 12 && d >= 1 && d <= LastDayLabel(y, m) && !InGap(y, m, d);
}

// Weekday of a day count: 1 Sunday to 7 Saturday (day 1 was a Sunday).
constexpr int32_t Weekday(int64_t dayEra) noexcept { return static_cast<int32_t>((dayEra + 6) % 7 + 1); }

// A day of the calendar by its label: the date as the calendar writes it.
struct SolarDate {
    int year = 0, month = 0, day = 0;
    friend constexpr auto operator<=>(const SolarDate&, const SolarDate&) = default;
};

// The day count of a date (DaysFromCivil with the year's own leap flag).
constexpr int32_t DayNumberOf(SolarDate s) noexcept {
    return static_cast<int32_t>(DaysFromCivil(s.year, s.month, s.day, s.year >= INT16_MIN && s.year <= INT16_MAX &&
                                                                         NamNhuan(static_cast<int16_t>(s.year))));
}

// The day count of 1 January of a year.
constexpr int32_t YearStartDay(int year) noexcept { return DayNumberOf({year, 1, 1}); }

// The first day of the Gregorian calendar, 15 October 1582, and the first day
// after the leap day the year 4 lacks, 1 March of the year 4.
constexpr int32_t kFirstGregorianDay = 577737;
constexpr int32_t kAfterYear4Leap = 1155;
static_assert(DayNumberOf({kGapYear, kGapMonth, kGapFirstLabel + kGapDays}) == kFirstGregorianDay);
static_assert(DayNumberOf({4, 3, 1}) == kAfterYear4Leap);

namespace solar_detail {

constexpr int64_t FloorDiv(int64_t a, int64_t b) noexcept { return (a >= 0 ? a : a - (b - 1)) / b; }

// Month and day of a day of a year that starts on 1 March (Hinnant's
// "chrono-compatible low-level date algorithms", civil_from_days).
constexpr void MarchYearDay(int64_t doy, int& month, int& day) noexcept {
    const int64_t mp = (5 * doy + 2) / 153;                // [0, 11] from March
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);  // [1, 31]
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);   // [1, 12]
}

// The proleptic Julian date of a Julian Day Number.
constexpr SolarDate JulianOf(int64_t jdn) noexcept {
    const int64_t z = jdn - 1721118;             // days from 1 March of the year 0
    const int64_t era = FloorDiv(z, 1461);       // four-year cycles
    const int64_t doe = z - era * 1461;          // [0, 1460]
    const int64_t yoe = (doe - doe / 1460) / 365;  // [0, 3]
    SolarDate s;
    MarchYearDay(doe - 365 * yoe, s.month, s.day);
    s.year = static_cast<int>(yoe + era * 4 + (s.month <= 2 ? 1 : 0));
    return s;
}

// The proleptic Gregorian date of a Julian Day Number.
constexpr SolarDate GregorianOf(int64_t jdn) noexcept {
    const int64_t z = jdn - 1721120;                                          // days from 1 March of the year 0
    const int64_t era = FloorDiv(z, 146097);                                  // 400-year cycles
    const int64_t doe = z - era * 146097;                                     // [0, 146096]
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    SolarDate s;
    MarchYearDay(doe - (365 * yoe + yoe / 4 - yoe / 100), s.month, s.day);
    s.year = static_cast<int>(yoe + era * 400 + (s.month <= 2 ? 1 : 0));
    return s;
}

}  // namespace solar_detail

// The Julian Day Number of the day a day count stands for.  From 1 March of
// the year 4 on it is DayEra + kJulianDayOffset; before, one less: those days
// have the labels of the proleptic Julian calendar, which counts a 29 February
// of the year 4 that this calendar does not.
constexpr int64_t JulianDayNumberOf(int32_t dayEra) noexcept {
    return static_cast<int64_t>(dayEra) + kJulianDayOffset - (dayEra < kAfterYear4Leap ? 1 : 0);
}

// The date of a day count: Julian labels up to 4 October 1582, Gregorian
// from the next day, 15 October 1582.  Exact for every day the calendar has;
// DayNumberOf(SolarDateOf(n)) == n.
constexpr SolarDate SolarDateOf(int32_t dayEra) noexcept {
    const int64_t jdn = JulianDayNumberOf(dayEra);
    return dayEra >= kFirstGregorianDay ? solar_detail::GregorianOf(jdn) : solar_detail::JulianOf(jdn);
}

// The proleptic Gregorian date of a day count, as iCalendar counts days.
constexpr SolarDate ProlepticGregorianOf(int32_t dayEra) noexcept {
    return solar_detail::GregorianOf(JulianDayNumberOf(dayEra));
}

static_assert(SolarDateOf(1) == SolarDate{1, 1, 1});
static_assert(SolarDateOf(kAfterYear4Leap - 1) == SolarDate{4, 2, 28});
static_assert(SolarDateOf(kFirstGregorianDay - 1) == SolarDate{1582, 10, 4});
static_assert(SolarDateOf(kFirstGregorianDay) == SolarDate{1582, 10, 15});

}  // namespace engine
