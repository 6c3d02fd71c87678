#include "shell/start.h"

#include <windows.h>

#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "engine/yeartable.h"
#include "engine/solar_days.h"
#include "events/day_events.h"
#include "forms/platform.h"
#include "userdates_win/export_command.h"

namespace shell {

using base::tcvn3;

std::vector<std::string> MonthNamesShort;
std::vector<std::string> WeekdayNamesFull;
std::vector<std::string> WeekdayNamesShort;
std::vector<std::string> WeekdayNamesTiny;

namespace {
std::unique_ptr<engine::clsLunarCLD> gToday;
}

// The festivals, holidays and terms are among the events of every year the
// cache lays out; the main window adds the user's dates while it has them.
engine::YearCache& YearLayouts() {
    static engine::YearCache cache;  // made at first use, before any day object that uses it
    static const bool withEvents = (cache.AddFiller(&events::BuiltInEvents()), true);
    (void)withEvents;
    return cache;
}

engine::clsLunarCLD& objToday() {
    if (!gToday) gToday = std::make_unique<engine::clsLunarCLD>(&YearLayouts());
    return *gToday;
}

void ReleaseToday() { gToday.reset(); }

void InitTenThu() {
    WeekdayNamesFull = {tcvn3(u8"Chủ Nhật"), tcvn3(u8"Thứ Hai"), tcvn3(u8"Thứ Ba"), tcvn3(u8"Thứ Tư"),
                        tcvn3(u8"Thứ Năm"),  tcvn3(u8"Thứ Sáu"), tcvn3(u8"Thứ Bảy")};
    WeekdayNamesShort = {tcvn3(u8"CN"),  tcvn3(u8"Hai"), tcvn3(u8"Ba"), tcvn3(u8"Tư"),
                         tcvn3(u8"Năm"), tcvn3(u8"Sáu"), tcvn3(u8"Bảy")};
    WeekdayNamesTiny = {"CN", "T2", "T3", "T4", "T5", "T6", "T7"};
}

void InitTenThang() {
    MonthNamesShort = {tcvn3(u8"Tháng Giêng"), tcvn3(u8"Tháng Hai"),    tcvn3(u8"Tháng Ba"),
                       tcvn3(u8"Tháng Tư"),    tcvn3(u8"Tháng Năm"),    tcvn3(u8"Tháng Sáu"),
                       tcvn3(u8"Tháng Bảy"),   tcvn3(u8"Tháng Tám"),    tcvn3(u8"Tháng Chín"),
                       tcvn3(u8"Tháng Mười"),  tcvn3(u8"Th. Mười Một"), tcvn3(u8"Th. Mười Hai")};
}

namespace {

// Whether the system clock lies before 1601, where Windows counts no time:
// the date it then gives is no date at all (Wine gives whatever its
// conversion makes of a negative count).
bool ClockBefore1601() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (now.dwHighDateTime & 0x80000000u) != 0;
}

// Says why the clock cannot be used, in a message box and on the standard
// error, where it is read when Windows cannot make a window at all (Wine
// with a clock before 1970 and no other Wine program running).
void SayClockUnusable(const std::string& utf8) {
    userdates_win::SayOnStandardError(utf8);
    forms::App().MsgBoxEx(tcvn3(utf8), forms::kCritical | forms::kOkOnly, "");
}

}  // namespace

// The calendar holds the days of the years 1 to 2049 only: a system date
// outside them (a clock set wrong), one that does not exist (5 to 14 October
// 1582) or a clock before 1601, which Windows cannot read as a date, is named
// in a message, and the program then ends.
bool TodayInRange() {
    if (ClockBefore1601()) {
        SayClockUnusable("Đồng hồ của máy tính chỉ một thời điểm trước năm 1601, mà Windows không đọc được "
                         "thành ngày; lịch có từ năm 1 đến năm 2049.\r\n"
                         "Hãy chỉnh lại ngày của máy tính rồi mở lại Oskadel.");
        return false;
    }
    const forms::Date today = forms::App().Today();
    if (InCalendarYears(today.Year) && engine::SolarDateExists(today.Year, today.Month, today.Day)) return true;
    const std::string date = engine::FormatPad(today.Day, 2) + "/" + engine::FormatPad(today.Month, 2) + "/" +
                             engine::FormatPad(today.Year, 4);
    if (!InCalendarYears(today.Year)) {
        SayClockUnusable("Ngày của máy tính là " + date +
                         ", nằm ngoài khoảng thời gian mà lịch có: từ năm 1 đến năm 2049.\r\n"
                         "Hãy chỉnh lại ngày của máy tính rồi mở lại Oskadel.");
    } else {
        SayClockUnusable("Ngày của máy tính là " + date + ", một ngày không có trong lịch "
                         "(lịch có từ năm 1 đến năm 2049, và không có các ngày từ 5 đến 14 tháng 10 năm 1582).\r\n"
                         "Hãy chỉnh lại ngày của máy tính rồi mở lại Oskadel.");
    }
    return false;
}

bool InCalendarYears(int32_t year) { return year >= engine::kFirstYear && year <= engine::kLastYear; }

// Today from the system date, set year, month, day in that order: at start,
// and again by the main window when the date changes while it runs.
void InitToday() {
    const forms::Date today = forms::App().Today();
    engine::clsLunarCLD& d = objToday();
    d.YearSC(today.Year);
    d.MonthSC(today.Month);
    d.DaySC(today.Day);
}

}  // namespace shell
