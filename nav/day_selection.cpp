// The focus day: moved by the arrow keys, chosen by a click, repainted when
// the grid gets the focus, and set to today by a click on the date banner.
// Choosing a day of the previous or next month loads that month.  The keys
// themselves are in nav/keys.cpp.
#include "base/rounding.h"
#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "forms/platform.h"
#include "nav/keys.h"
#include "nav/modlibrary.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "view/size_modes.h"

namespace shell {
namespace {

constexpr double kSelectedText = 65535;  // yellow numbers of the focus day

// What a click on the banner says on a day past the calendar's years.
std::string OutsideCalendarMessage(const forms::Date& today) {
    const std::string date = engine::FormatPad(today.Day, 2) + "/" + engine::FormatPad(today.Month, 2) + "/" +
                             engine::FormatPad(today.Year, 4);
    return base::tcvn3(u8"Hôm nay là ngày ") + date +
           base::tcvn3(u8", sau năm 2049. Lịch chỉ có các năm từ 1 đến 2049 nên không có tháng của hôm nay.");
}

}  // namespace

// Makes cell IndexHover the focus day.  A day of the shown month is only
// repainted; a day of the previous or next month loads that month with the
// same day as focus day and brings both selectors (and, across a year, the
// span) along without loading again.
void frmCalendar::SelectNgay() {
    if (IndexHover < 1 || IndexHover > 42 || !ColObjLichLoad || IndexHover > ColObjLichLoad->Count()) return;
    // The grid is held here: the load below replaces it.
    const std::shared_ptr<engine::DayGrid> grid = ColObjLichLoad;
    const engine::GridDay& cell = grid->Item(IndexHover);
    if (cell.DaySC() == 0) return;
    const int16_t target = static_cast<int16_t>(IndexHover);
    if (cell.flagCurrMonth == 0) {
        if (IndexFocus != 0) {
            FillNgay(IndexFocus, 0);
            PrintNgay(IndexFocus, 0);
        }
        FillNgay(target, 1);
        PrintNgay(target, kSelectedText);
        IndexFocus = target;
        NotifyFocusDay();
        return;
    }
    if (cell.flagCurrMonth != 1 && cell.flagCurrMonth != 2) return;

    const bool newYear = (cell.MonthSC() == 12 && cell.flagCurrMonth == 1) || (cell.MonthSC() == 1 && cell.flagCurrMonth == 2);
    ShowFocusMonth(cell.YearSC(), cell.MonthSC(), cell.DaySC(), newYear);
}

void frmCalendar::ShowFocusMonth(int32_t year, int32_t month, int32_t day, bool yearMayChange) {
    IndexFocus = static_cast<int16_t>(day);
    LoadObjLich(year, month, IndexFocus);
    DrawNgay();
    flagSetThang = true;
    cboThang.ListIndex(month - 1);
    flagSetThang = false;
    if (yearMayChange) {
        const int16_t k = nav::FindItemData(cboNam, year);
        if (k == -1) {
            CenterGHNam(year);
        } else {
            flagSetNam = true;
            cboNam.ListIndex(k);
            flagSetNam = false;
        }
    }
    ShowFocusDay();
    picCalendar.SetFocus();
}

// The focus day in its selected look, framed while the grid has the focus.
void frmCalendar::ShowFocusDay() {
    if (IndexFocus == 0) return;
    FillNgay(IndexFocus, 1);
    PrintNgay(IndexFocus, kSelectedText);
}

// The window's keys, seen before the focused control (key preview): the
// grid's only while the grid has the focus, the others from anywhere; keys
// typed in the selectors and the span boxes are theirs.  Which key does what
// is the table in nav/keys.cpp.
void frmCalendar::OnKeyDown(int& KeyCode, int Shift) {
    if (nav::DispatchKey(*this, KeyCode, Shift, flagFocus != 0)) KeyCode = 0;
}

// Getting the focus repaints the focus day, now with its dotted frame.
void frmCalendar::OnPicCalendarGotFocus() {
    flagFocus = -1;
    if (IndexFocus != 0) {
        IndexHover = IndexFocus;
        SelectNgay();
    }
}

// The cell at (x, y) of the grid, for clicks and the pointer tracking alike,
// on the full grid pitch; 0 over the header band, the borders, or before the
// frame is drawn.
int32_t frmCalendar::CellAt(double x, double y) const {
    const double sw = picCalendar.ScaleWidth();
    const double sh = picCalendar.ScaleHeight();
    const int64_t w = base::Nearest(CellWidth);
    const int64_t h = base::Nearest(CellHeight);
    const int header = view::HeaderLineY();
    if (!(y > header && y < sh - 2 && x < sw - 2 && w > 0 && h > 0)) return 0;
    const int64_t row = base::Nearest(y - header) / h;
    const int64_t col = base::Nearest(x) / w;
    return row >= 0 && row < 6 && col >= 0 && col < 7 ? static_cast<int32_t>(col + row * 7 + 1) : 0;
}

// A left click selects the cell under the pointer.  The cell is found from
// the click itself, so that a click made without a move before it (after a
// key, or when the click gives the grid the focus) still selects the
// clicked cell.
void frmCalendar::OnPicCalendarMouseDown(int button, int /*shift*/, double x, double y) {
    DismissReminder();
    if (button != forms::kButtonLeft) return;
    IndexHover = CellAt(x, y);
    SelectNgay();
}

// A click on the banner shows the current month with today as the focus day.
// Today is taken again first, in case the date has changed since.  A value
// typed into a selector and not yet committed is committed first, so that
// the selectors name a month before they are compared with today's.  A date
// past the calendar's years has no month to show: a message says so.
void frmCalendar::OnPicTodayMouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {
    DismissReminder();
    TakeToday();
    const forms::Date today = forms::App().Today();
    if (!InCalendarYears(today.Year)) {
        forms::App().MsgBoxEx(OutsideCalendarMessage(today), forms::kInformation | forms::kOkOnly, "");
        picCalendar.SetFocus();
        return;
    }
    if (cboThang.ListIndex() == -1) OnCboThangLostFocus();
    if (cboNam.ListIndex() == -1) OnCboNamLostFocus();

    const int32_t Y = today.Year;
    const int32_t M = today.Month;
    const bool yearShown = cboNam.ListIndex() != -1 && cboNam.ItemData(cboNam.ListIndex()) == Y;
    const bool monthShown = cboThang.ListIndex() != -1 && cboThang.ItemData(cboThang.ListIndex()) == M;
    if (!yearShown || !monthShown) {
        int16_t none = 0;
        LoadObjLich(Y, M, none);
        IndexFocus = 0;
        DrawNgay();
    }
    if (engine::Val(cboNam.Text()) != Y) {
        // The list holds the current year (it joins at start and at each
        // change of date); should it not, the span moves around it.
        const int16_t k = nav::FindItemData(cboNam, Y);
        if (k == -1) {
            CenterGHNam(Y);
        } else {
            flagSetNam = true;
            cboNam.ListIndex(k);
            flagSetNam = false;
        }
    }
    flagSetThang = true;
    cboThang.ListIndex(nav::FindItemData(cboThang, M));
    flagSetThang = false;
    IndexHover = IndexToday;
    SelectNgay();
    picCalendar.SetFocus();
}

}  // namespace shell
