// How the user's dates read in the dialog, on the grid and in the reminder:
// their dates, their next occurrence and the words for their count.  Texts
// are UTF-8 (names may be in any script).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "userdates/recurrence.h"
#include "userdates/user_date.h"

namespace userdates_win {

// "10/3 âm lịch", "10/3 nhuận âm lịch", "2/9 dương lịch"; with the year
// when it is known: "10/3/1990 âm lịch".
std::string DateText(const userdates::UserDate& date);
// "Thứ Hai 14-04-2025".
std::string SolarDayText(userdates::SolarDay day);
// "hôm nay", "ngày mai", "12 ngày": the list's "Còn" column.
std::string DaysLeftText(int days);
// The count of an occurrence by the date's kind: "lần thứ 12" for a giỗ,
// "12 tuổi" for a birthday, "12 năm" otherwise; empty when the date has no
// year or the count is 0.
std::string CountText(const userdates::UserDate& date, int count);
// The date's line on the grid and in the reminder, as the export titles its
// events: the name, and the count in brackets when there is one ("Giỗ ông
// nội (lần thứ 12)", "Mẹ (60 tuổi)", "Cưới (25 năm)").
std::string OccurrenceLine(const userdates::UserDate& date, int count);

// A date of the list with its next occurrence from a day on.
struct UpcomingDate {
    size_t index = 0;  // into the dates
    std::optional<userdates::Occurrence> next;  // none when it lies past 2049
    int daysLeft = 0;
};

// The dates in the order of their next occurrence from `today` (those past
// 2049 last, in their list order).
std::vector<UpcomingDate> ByNextOccurrence(const std::vector<userdates::UserDate>& dates,
                                           userdates::SolarDay today, engine::YearCache& cache);

// The reminder's lines: each date whose next occurrence from `today` lies
// within `days` days, in that order, with the days left ("Giỗ ông nội (lần
// thứ 12): còn 3 ngày").
std::vector<std::string> ReminderLines(const std::vector<userdates::UserDate>& dates, userdates::SolarDay today,
                                       int days, engine::YearCache& cache);

}  // namespace userdates_win
