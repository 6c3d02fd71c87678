// When the user's dates recur.  A lunar date recurs every lunar year on the
// same day of the regular month of that number (a date of a leap month too);
// where that month has no day 30 it falls on the 29th.  A solar date recurs on
// the same day every year; 29 February falls on 28 February in a common year.
// With a year given, the occurrences are the anniversaries from one year after
// it; their count is the number of (lunar or solar) years since it: the giỗ's
// "lần thứ N", the age.  Only days of the solar years 1 to 2049 occur.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/solar_days.h"
#include "user_date.h"

namespace userdates {

// A solar date, the engine's one type of it.
using SolarDay = engine::SolarDate;

// One day of a solar year with its lunar date.
struct YearDay {
    uint8_t month = 0, day = 0;          // solar
    uint8_t lunarMonth = 0, lunarDay = 0;
    uint8_t lunarMonthLength = 0;        // 29 or 30
    bool leap = false;
    int16_t lunarYear = 0;
};

// A lunar month as far as it touches one solar year.
struct MonthRun {
    int32_t firstDayEra = 0;  // the day count of its day 1 (may lie in the year before)
    uint8_t month = 0, length = 0;
    bool leap = false;
    int16_t lunarYear = 0;
};

// The days of one solar year, in order (1582 lacks 5 to 14 October), and
// the lunar months they belong to.
struct YearDays {
    int year = 0;
    int32_t firstDayEra = 0;             // the day count of 1 January
    std::vector<YearDay> days;           // days[i] has the day count firstDayEra + i
    std::vector<MonthRun> months;
    // Index in `days` of a solar month and day, or -1 when the year lacks it.
    int IndexOf(int month, int day) const noexcept;
    SolarDay At(int index) const noexcept { return {year, days[static_cast<size_t>(index)].month,
                                                   days[static_cast<size_t>(index)].day}; }
};

// The lunar dates of solar years as the engine computes them, made once per
// year and kept by whoever owns this object (a dialog, a view, an export).
class YearTables {
public:
    // The year's days; 1 to 2049 only (base::InvalidArgument otherwise).
    const YearDays& Year(int solarYear);

private:
    std::map<int, YearDays> years_;
};

struct Occurrence {
    SolarDay on;
    int32_t dayEra = 0;    // the day count of `on`
    int lunarDay = 0, lunarMonth = 0, lunarYear = 0;  // the lunar date of `on`
    int count = 0;         // years since the date's year; 0 when it has none
};

// The date's occurrence in the given solar year, if it has one there (a lunar
// date can have two in a solar year, one at each end: both are returned).
std::vector<Occurrence> OccurrencesInYear(const UserDate& date, int solarYear, YearTables& tables);

// Every occurrence from `first` to `last` inclusive, in order.
std::vector<Occurrence> OccurrencesInSpan(const UserDate& date, SolarDay first, SolarDay last,
                                          YearTables& tables);

// The first occurrence on or after `from`; none when it would lie past 2049.
std::optional<Occurrence> NextOccurrence(const UserDate& date, SolarDay from, YearTables& tables);

// Every occurrence of several dates from `first` to `last`, ordered by day
// and then by the dates' order: one pass per date and solar year, for a month
// grid of 42 days or an export.
struct DatedOccurrence {
    size_t date = 0;  // index into the dates
    Occurrence occurrence;
};
std::vector<DatedOccurrence> OccurrencesInSpan(const std::vector<UserDate>& dates, SolarDay first,
                                               SolarDay last, YearTables& tables);

}  // namespace userdates
