// Day tooltips: what resting the pointer on a day tells, and the tracking of
// the cell under the pointer.
#include <cmath>

#include "almanac/almanac.h"
#include "almanac/names.h"
#include "base/rounding.h"
#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "forms/colors.h"
#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "view/event_marks.h"

namespace shell {

using engine::FormatPad;
using base::Nearest;
using base::tcvn3;

constexpr forms::Color kTipBack = 0x00FFE0C0;  // light blue

// The tooltip is made at its first use, normally the pointer's first move
// over the grid: it takes its settings and the shown month's cells then.
// Until that moment there is no tooltip window to feed at each redraw and no
// thread hook on every message the window sends, which keeps the start short.
winsvc::clsToolTip& frmCalendar::objToolTip() {
    if (!objToolTip_) {
        objToolTip_ = std::make_unique<winsvc::clsToolTip>();
        SetupToolTip();
        for (int16_t i = 1; i <= 42; ++i) FillTootipREC(i);
    }
    return *objToolTip_;
}

void frmCalendar::ReleaseToolTip() { objToolTip_.reset(); }

void frmCalendar::SetupToolTip() { SetUpDayTips(objToolTip()); }

// Light blue tips with centred text, growing from their centre, an
// information icon before the title, and the calendar's own font.
void SetUpDayTips(winsvc::clsToolTip& tip) {
    forms::FontDesc font;
    font.Name = forms::kAbcFontFace;
    font.Size = 10;
    tip.BkColor(static_cast<int32_t>(kTipBack));
    tip.Alignment(1);
    tip.ShowMode(16);
    tip.IconTT(1);
    tip.DelayTime(1000);
    tip.VisibleTime(15000);
    tip.Font(font);
}

// The text of a day's tip: the lunar date with the month's length and leap
// state and the year's name, then the names of the day and the month, then
// whether the day is hoàng đạo or hắc đạo and under which god, then a line
// for each event of the day ("Tết Trung Thu", "Tiết Thu phân").  The god
// comes from the day count and the lunar month alone, which the cell
// already holds.
std::string DayTipText(const engine::GridDay& d, std::span<const events::DayEvent> dayEvents) {
    if (d.YearSC() == 0) return {};
    std::string text = std::to_string(d.DayLC()) + tcvn3(u8" tháng ") + std::to_string(d.MonthLC()) + " (";
    text += engine::IsShortMonth(d.ThangDuThieu()) ? tcvn3(u8"Thiếu") : tcvn3(u8"Đủ");
    if (d.ICRMonthLC()) text += tcvn3(u8", Nhuận");
    text += tcvn3(u8") Năm ") + d.YearCC();
    text += "\r\n";
    text += tcvn3(u8"(Ngày ") + d.DayCC() + tcvn3(u8", tháng ") + d.MonthCC() + ")";
    text += "\r\n";
    text += almanac::DayGodLine(almanac::DayGodOf(d.DayEra(), d.MonthLC()));
    for (const events::DayEvent& e : dayEvents) {
        text += "\r\n";
        text += view::EventLine(e);
    }
    return text;
}

// The title of a day's tip: the weekday and the solar date.
std::string DayTipTitle(const engine::GridDay& d) {
    if (d.YearSC() == 0) return {};
    std::string title;
    const int weekday = d.thu() - 1;
    if (weekday >= 0 && weekday < static_cast<int>(WeekdayNamesFull.size())) title = WeekdayNamesFull[weekday];
    title += ' ';
    title += FormatPad(d.DaySC(), 2);
    title += '-';
    title += FormatPad(d.MonthSC(), 2);
    title += '-';
    title += FormatPad(d.YearSC(), 4);
    return title;
}

// The tip of cell mID, over the cell's fill.  A blank cell gets an empty tip.
void frmCalendar::FillTootipREC(int16_t mID) {
    if (!ColObjLichLoad || mID < 1 || mID > ColObjLichLoad->Count()) return;
    const engine::GridDay& d = ColObjLichLoad->Item(mID);
    const NgayREC& r = ListNgayREC[mID];
    objToolTip().SetToolTipItem(picCalendar.hWnd(), mID - 1, static_cast<int32_t>(Nearest(TinhLeftNgay(mID))),
                                static_cast<int32_t>(Nearest(TinhTopNgay(mID))),
                                static_cast<int32_t>(std::floor(r.X2)), static_cast<int32_t>(std::floor(r.Y2)),
                                DayTipText(d, EventsOf(mID)), true, DayTipTitle(d));
}

// Tracks the cell under the pointer on the full grid pitch (rows from the
// header's bottom line, columns from x = 0, so a line between cells belongs
// to the cell to its right or below), shows the hand over the cells and the
// arrow elsewhere, and tells the tooltip which cell's title and colour to use.
void frmCalendar::OnPicCalendarMouseMove(int, int, double x, double y) {
    IndexHover = CellAt(x, y);
    if (IndexHover == 0) {  // the header band, a border, or no frame drawn yet
        RowHover = ColHover = 0;
        picCalendar.MousePointer(forms::kPointerDefault);
        return;
    }
    RowHover = (IndexHover - 1) / 7;
    ColHover = (IndexHover - 1) % 7;
    picCalendar.MousePointer(forms::kPointerCustom);
    const bool madeNow = !objToolTip_;
    objToolTip().ItemID(IndexHover - 1);
    objToolTip().TxtColor(static_cast<int32_t>(forms::Readable(ListNgayREC[IndexHover].DayColor, kTipBack).text));
    // A tooltip made by this move watches the grid from the next one on: it
    // is told of this one, so that a pointer that comes to rest at once
    // still gets its tip.
    if (madeNow)
        objToolTip().RelayMouseMove(picCalendar.hWnd(), static_cast<int>(Nearest(x)), static_cast<int>(Nearest(y)));
}

}  // namespace shell
