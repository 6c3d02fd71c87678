#include "shell/start.h"

#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "engine/yeartable.h"
#include "forms/platform.h"

namespace shell {

using base::tcvn3;

std::vector<std::string> MonthNamesShort;
std::vector<std::string> WeekdayNamesFull;
std::vector<std::string> WeekdayNamesShort;
std::vector<std::string> WeekdayNamesTiny;

namespace {
std::unique_ptr<engine::clsLunarCLD> gToday;
}

engine::YearCache& YearLayouts() {
    static engine::YearCache cache;  // made at first use, before any day object that uses it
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

// The calendar holds the years 1 to 2049 only: a system date outside them
// (a clock set wrong) is named in a message, and the program then ends.
bool TodayInRange() {
    const forms::Date today = forms::App().Today();
    if (InCalendarYears(today.Year)) return true;
    const std::string date = engine::FormatPad(today.Day, 2) + "/" + engine::FormatPad(today.Month, 2) + "/" +
                             engine::FormatPad(today.Year, 4);
    forms::App().MsgBoxEx(tcvn3(u8"Ngày của máy tính là ") + date +
                              tcvn3(u8", nằm ngoài khoảng thời gian mà lịch có: từ năm 1 đến năm 2049.\r\n"
                                    u8"Hãy chỉnh lại ngày của máy tính rồi mở lại Oskadel."),
                          forms::kCritical | forms::kOkOnly, "");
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
