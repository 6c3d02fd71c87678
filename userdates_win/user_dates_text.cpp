/*
 * Turns the user's dates into the UTF-8 texts of the dialog, grid and reminder, and orders the
 * dates by their next occurrence. ByNextOccurrence finds each date's next occurrence through
 * userdates::NextOccurrence and the year cache, then sorts by day number. ReminderLines walks that
 * order and stops at the first date past the reminder's reach.
 */
#include "userdates_win/user_dates_text.h"

#include <algorithm>

#include "engine/textnum.h"
#include "userdates/ical.h"

namespace userdates_win {
namespace {

using userdates::Calendar;
using userdates::Kind;
using userdates::SolarDay;
using userdates::UserDate;

// Copies the bytes of a u8 literal unchanged, since a char8_t view does not convert to std::string
// by itself.
std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

// Monday first; 1 January 2024 was a Monday.
const char8_t* const kWeekdays[7] = {u8"Thứ Hai", u8"Thứ Ba",  u8"Thứ Tư",  u8"Thứ Năm",
                                     u8"Thứ Sáu", u8"Thứ Bảy", u8"Chủ Nhật"};

}  // namespace

std::string DateText(const UserDate& date) {
    std::string text = std::to_string(date.day);
    text += '/';
    text += std::to_string(date.month);
    if (date.year != 0) {
        text += '/';
        text += std::to_string(date.year);
    }
    if (date.calendar == Calendar::Solar) return text + U8(u8" dương lịch");
    if (date.leap) text += U8(u8" nhuận");
    return text + U8(u8" âm lịch");
}

std::string SolarDayText(SolarDay day) {
    const int32_t monday = engine::DayNumberOf(SolarDay{2024, 1, 1});
    // The double modulo keeps days before 2024 in range: 31 December 2023 gives -1 % 7 = -1, then
    // +7 = 6, so Sunday; 8 January 2024 gives 7 % 7 = 0, Monday.
    const int weekday = static_cast<int>(((engine::DayNumberOf(day) - monday) % 7 + 7) % 7);  // [0, 6], 0 Monday
    return U8(kWeekdays[weekday]) + " " + engine::FormatPad(day.day, 2) + "-" + engine::FormatPad(day.month, 2) +
           "-" + engine::FormatPad(day.year, 4);
}

std::string DaysLeftText(int days) {
    if (days == 0) return U8(u8"hôm nay");
    if (days == 1) return U8(u8"ngày mai");
    return std::to_string(days) + U8(u8" ngày");
}

std::string CountText(const UserDate& date, int count) {
    // A count of 0 or below yields empty, as does an unknown year.
    if (date.year == 0 || count <= 0) return {};
    switch (date.kind) {
        case Kind::Gio: return U8(u8"lần thứ ") + std::to_string(count);
        case Kind::SinhNhat: return std::to_string(count) + U8(u8" tuổi");
        case Kind::Khac: break;
    }
    // Khac, and any kind the switch does not return for, reads as years.
    return std::to_string(count) + U8(u8" năm");
}

std::string OccurrenceLine(const UserDate& date, int count) {
    userdates::Occurrence occurrence;
    occurrence.count = count;
    return userdates::OccurrenceTitle(date, occurrence);
}

std::vector<UpcomingDate> ByNextOccurrence(const std::vector<UserDate>& dates, SolarDay today,
                                           engine::YearCache& cache) {
    std::vector<UpcomingDate> out;
    out.reserve(dates.size());
    const int32_t todayEra = engine::DayNumberOf(today);
    for (size_t i = 0; i < dates.size(); ++i) {
        UpcomingDate u;
        u.index = i;
        u.next = userdates::NextOccurrence(dates[i], today, cache);
        // Without an occurrence daysLeft stays 0; such rows sort last and callers check next
        // first.
        if (u.next) u.daysLeft = u.next->dayEra - todayEra;
        out.push_back(std::move(u));
    }
    std::stable_sort(out.begin(), out.end(), [](const UpcomingDate& a, const UpcomingDate& b) {
        // Dates with an occurrence come first; two without one compare equal, so the stable sort
        // keeps them in list order.
        if (a.next.has_value() != b.next.has_value()) return a.next.has_value();
        return a.next && a.next->dayEra < b.next->dayEra;
    });
    return out;
}

std::vector<std::string> ReminderLines(const std::vector<UserDate>& dates, SolarDay today, int days,
                                       engine::YearCache& cache) {
    std::vector<std::string> lines;
    for (const UpcomingDate& u : ByNextOccurrence(dates, today, cache)) {
        // The rows are sorted, so once one lacks an occurrence or lies past `days`, every later
        // row does too.
        if (!u.next || u.daysLeft > days) break;
        // In a sentence of its own the days left read "còn 3 ngày".
        const std::string when = u.daysLeft > 1 ? U8(u8"còn ") + DaysLeftText(u.daysLeft) : DaysLeftText(u.daysLeft);
        lines.push_back(OccurrenceLine(dates[u.index], u.next->count) + ": " + when);
    }
    return lines;
}

}  // namespace userdates_win
