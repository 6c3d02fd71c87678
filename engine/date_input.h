// Dates typed by the user, solar ("02-09-1945", "2/9/1945") or lunar
// ("15/8/2031", "15/4n/2020" for the leap fourth month), read into a day of
// the calendar, or into a Vietnamese message that says what is wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What a typed date names: a solar day of the calendar, or a message (TCVN3)
// saying why it names none.
struct DateReading {
    int32_t year = 0, month = 0, day = 0;  // the solar date, when ok()
    std::string message;

    bool ok() const noexcept { return message.empty(); }
};

// `dd-mm-yyyy` or `d/m/yyyy`; blanks around the text are ignored.
DateReading ReadSolarDate(std::string_view text);
// `d/m/yyyy` (or with "-"), an "n" right after the month for a leap month;
// the year is the lunar year, which begins at the lunar new year.
DateReading ReadLunarDate(std::string_view text);

// A lunar month as the calendar holds it: the solar date of its first day
// and its length, or found == false when the year has no such month within
// the calendar's days.
struct LunarMonthPlace {
    bool found = false;
    int32_t year = 0, month = 0, day = 0;  // solar date of the lunar day 1
    int length = 0;                        // 29 or 30
};
LunarMonthPlace FindLunarMonth(int32_t lunarYear, int month, bool leap);

// n with "." between groups of three digits, as Vietnamese writes numbers:
// 3012 is "3.012".
std::string GroupThousands(int64_t n);

// How far a day lies from today, `days` later (negative: earlier): "hôm nay",
// "còn 41 ngày", "đã qua 3.012 ngày" (TCVN3).
std::string DaysFromToday(int64_t days);

}  // namespace engine
