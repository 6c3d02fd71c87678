// The 24 solar terms: the moments the sun's apparent geocentric longitude
// reaches each multiple of 15 degrees, and the days they fall on in the
// calendar's time zone (UTC+8 up to 1967, UTC+7 from 1968).  The moments are
// those of the year-table generator's astronomy, committed beside the table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace events {

struct SolarTerm {
    int degrees;        // 0, 15, ... 345 (0 is the March equinox)
    int32_t utcMinute;  // minutes of Universal Time from 0001-01-01 00:00 UT, rounded down
    int32_t dayEra;     // the day it falls on in the calendar's time zone (day count, 1 = 0001-01-01)
};

// The term's name in TCVN3 ("Xuân phân" for 0); degrees a multiple of 15.
const std::string& TermName(int degrees);

// The terms whose day lies in the solar year (1 to 2049), in order; none
// outside those years.
std::vector<SolarTerm> SolarTermsOfYear(int year);

// The last term whose day (in the calendar's time zone) is on or before the
// day `dayEra`; false for the days before the first term of the year 1.
bool LastTermOnOrBefore(int32_t dayEra, SolarTerm& term) noexcept;

// Offset of the calendar's time zone from UTC, in minutes, at a moment.
int32_t ZoneMinutesAt(int32_t utcMinute) noexcept;

// The day (day count) a moment falls on in the calendar's time zone.
int32_t LocalDayOf(int32_t utcMinute) noexcept;

}  // namespace events
