// The date banner under the grid: today's solar date (bold) and its lunar
// date with the month marks and the year name; for a date past the
// calendar's years, a note that says so in place of the lunar date.
#include <string>
#include <utility>

#include "base/tcvn3.h"
#include "engine/solar_days.h"
#include "engine/textnum.h"
#include "forms/colors.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "view/size_modes.h"

namespace shell {

using forms::ScalePx;

namespace {

// After the date of a day the calendar does not hold.
std::string OutsideNote() { return base::tcvn3(u8",  ngoài lịch (sau năm 2049)"); }

}  // namespace

// The banner's two parts as drawn: the bold weekday and solar date, then the
// lunar part after a comma, both of objToday: the day the window took as
// today (the clock may have passed midnight a moment before the window takes
// the new day).  A date taken past the calendar's years has no lunar part:
// its weekday is counted here and a note follows the date.
std::pair<std::string, std::string> frmCalendar::BannerTexts() const {
    const view::SizeModeLook& look = view::LookOf(SizeMode);
    const engine::clsLunarCLD& d = objToday();
    const bool outside = !InCalendarYears(todayTaken_.Year);
    const forms::Date now = outside ? todayTaken_ : forms::Date{d.YearSC(), d.MonthSC(), d.DaySC()};
    const int32_t w = outside ? engine::Weekday(engine::DayNumberOf({now.Year, now.Month, now.Day})) : d.thu();
    std::string bold;
    if (look.BannerWeekday && w >= 1 && w <= 7) bold = WeekdayNamesFull[static_cast<size_t>(w - 1)] + " ";
    bold += engine::FormatPad(now.Day, 2);
    bold += '-';
    bold += engine::FormatPad(now.Month, 2);
    bold += '-';
    bold += engine::FormatPad(now.Year, 4);
    if (outside) return {bold, OutsideNote()};

    const std::string& opening = d.ICRMonthLC() ? look.BannerLeapOpening : std::string(" (");
    const bool shortMonth = engine::IsShortMonth(d.ThangDuThieu());
    std::string lunar = ",  ";
    lunar += std::to_string(d.DayLC());
    lunar += base::tcvn3(u8" tháng ");
    lunar += std::to_string(d.MonthLC());
    lunar += opening;
    lunar += shortMonth ? look.BannerShort : look.BannerFull;
    if (look.BannerYearName) lunar += d.YearCC();
    return {bold, lunar};
}

// Places the banner 4 pixels (at 96 DPI) above the pane's bottom and writes it.
void frmCalendar::DrawToday() {
    try {
        picToday.Move(ScalePx(4), picCalendarNen.ScaleHeight() - picToday.Height() - ScalePx(4),
                      picCalendarNen.ScaleWidth() - ScalePx(8));
    } catch (const std::exception&) {
        // Too small a pane (a minimized window): the banner keeps its place.
    }
    picToday.Cls();
    picToday.ForeColor(forms::Readable(kDarkRed, picToday.BackColor()).text);

    const auto [bold, plain] = BannerTexts();
    picToday.FontBold(true);
    picToday.CurrentX = ScalePx(2);
    picToday.CurrentY = 0;
    picToday.Print(bold);
    const double boldWidth = picToday.TextWidth(bold);
    picToday.FontBold(false);
    picToday.CurrentX = boldWidth + ScalePx(2);
    picToday.CurrentY = 0;
    picToday.Print(plain);
}

}  // namespace shell
