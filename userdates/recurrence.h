// When the user's dates recur.  A lunar date recurs every lunar year on the
// same day of the regular month of that number (a date of a leap month too);
// where that month has no day 30 it falls on the 29th.  A solar date recurs on
// the same day every year; 29 February falls on 28 February in a common year.
// With a year given, the occurrences are the anniversaries from one year after
// it; their count is the number of (lunar or solar) years since it: the giỗ's
// "lần thứ N", the age.  Only days of the solar years 1 to 2049 occur.
// The lunar dates of a year are those of the engine's laid-out year, from
// the year cache the caller gives.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/solar_days.h"
#include "engine/year_cache.h"
#include "user_date.h"

namespace userdates {

// A solar date, the engine's one type of it.
using SolarDay = engine::SolarDate;

struct Occurrence {
    SolarDay on;
    int32_t dayEra = 0;    // the day count of `on`
    int lunarDay = 0, lunarMonth = 0, lunarYear = 0;  // the lunar date of `on`
    int count = 0;         // years since the date's year; 0 when it has none
};

// The date's occurrence in the given solar year, if it has one there (a lunar
// date can have two in a solar year, one at each end: both are returned).
std::vector<Occurrence> OccurrencesInYear(const UserDate& date, int solarYear, engine::YearCache& cache);
// The same of a laid-out year, appended to `out`.
void AppendOccurrences(const UserDate& date, const engine::TableYear& year, std::vector<Occurrence>& out);

// Every occurrence from `first` to `last` inclusive, in order.
std::vector<Occurrence> OccurrencesInSpan(const UserDate& date, SolarDay first, SolarDay last,
                                          engine::YearCache& cache);

// The first occurrence on or after `from`; none when it would lie past 2049.
std::optional<Occurrence> NextOccurrence(const UserDate& date, SolarDay from, engine::YearCache& cache);

// Every occurrence of several dates from `first` to `last`, ordered by day
// and then by the dates' order: one pass per date and solar year, for a month
// grid of 42 days or an export.
struct DatedOccurrence {
    size_t date = 0;  // index into the dates
    Occurrence occurrence;
};
std::vector<DatedOccurrence> OccurrencesInSpan(const std::vector<UserDate>& dates, SolarDay first,
                                               SolarDay last, engine::YearCache& cache);

}  // namespace userdates
