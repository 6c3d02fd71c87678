// iCalendar (RFC 5545) files of the user's dates: one all-day event per
// occurrence, since iCalendar cannot repeat an event by the lunar calendar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "recurrence.h"
#include "user_date.h"

namespace userdates {

// One all-day event.  Texts are UTF-8.
struct IcsEvent {
    std::string uid;
    int32_t dayEra = 0;     // the day (the calendar's own day count)
    std::string summary;
    std::string description;
    std::string category;
};

// "Giỗ ông nội (lần thứ 12)", "Mẹ (60 tuổi)", "Cưới (25 năm)": the date's
// name with the count of the occurrence when the date has a year.
std::string OccurrenceTitle(const UserDate& date, const Occurrence& occurrence);

// "ngày 10 tháng 2 năm Giáp Thìn", the lunar date of an occurrence (UTF-8).
std::string LunarDateText(int day, int month, int lunarYear, bool leap = false);

// The events of every occurrence of the dates whose written date (the
// proleptic Gregorian one, see GregorianOf) falls from 1 January of
// `firstYear` to 31 December of `lastYear`, in day order.  The
// UID of an occurrence depends only on the date's calendar, day, month,
// leap flag, year and name and on the year of the occurrence, so that a
// calendar that imports the file again updates its events.
std::vector<IcsEvent> UserDateEvents(const std::vector<UserDate>& dates, int firstYear, int lastYear,
                                     engine::YearCache& cache);

// The whole file: CR LF line ends, lines folded at 75 octets without
// splitting a character, texts escaped.  `stamp` is the DTSTAMP, a UTC
// date-time such as "20261214T083000Z".
std::string WriteCalendar(const std::vector<IcsEvent>& events, std::string_view stamp);

// The public holidays and festivals (not the solar terms) whose written date
// lies in the years `firstYear` to `lastYear`, one event per day, with the
// day's lunar date.
std::vector<IcsEvent> FestivalEvents(int firstYear, int lastYear, engine::YearCache& cache);

// The file the program exports: the user's dates from 1 January of
// `firstYear` to 31 December of `lastYear`, with the further events (the
// festivals and holidays, when asked for) in day order among them.
std::string ExportCalendar(const std::vector<UserDate>& dates, int firstYear, int lastYear,
                           const std::vector<IcsEvent>& further, std::string_view stamp, engine::YearCache& cache);

// The DTSTAMP value of a moment in UTC ("20261214T083000Z").
std::string IcsStamp(int year, int month, int day, int hour, int minute, int second);

// A year of an export as typed or given: one to four digits naming a year of
// the calendar (engine::kFirstYear to engine::kLastYear); -1 otherwise.
int ExportYear(std::string_view text) noexcept;

// The proleptic Gregorian date of a day count, as iCalendar counts days
// (the calendar itself is Julian before 15 October 1582).
SolarDay GregorianOf(int32_t dayEra) noexcept;

}  // namespace userdates
