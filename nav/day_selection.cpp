// The focus day: moved by the arrow keys, chosen by a click, repainted when
// the grid gets the focus, and set to today by a click on the date banner.
// Choosing a day of the previous or next month loads that month; the page
// keys, Home and End step the selectors; Escape closes the window.
#include "base/rounding.h"
#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "forms/platform.h"
#include "nav/modlibrary.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "view/size_modes.h"

namespace shell {
namespace {

constexpr double kSelectedText = 65535;  // yellow numbers of the focus day

// Selects the entry `step` places after the selected one (before it for a
// negative step), wrapping around the list.  With no entry selected, the
// first entry is the next one and the last entry the previous one.
void StepList(forms::ComboBox& cbo, int step) {
    const int count = cbo.ListCount();
    if (count == 0) return;
    const int at = cbo.ListIndex();
    int next;
    if (step > 0) next = at < 0 || at >= count - 1 ? 0 : at + 1;
    else next = at <= 0 ? count - 1 : at - 1;
    cbo.ListIndex(next);
}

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
    const engine::clsLunarCLD& cell = grid->Item(IndexHover);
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

// The grid's keys, seen before the grid itself (key preview); keys typed in
// the selectors and the span boxes are theirs.  The page keys step the month
// (with Shift alone, the year) within the list, wrapping around; Home selects
// the last entry and End the first.
void frmCalendar::OnKeyDown(int& KeyCode, int Shift) {
    // Ctrl+G, F1 and Ctrl+K open their dialogs from anywhere in the window.
    if ((KeyCode == 'G' && Shift == forms::kCtrlMask) || (KeyCode == VK_F1 && Shift == 0) ||
        (KeyCode == 'K' && Shift == forms::kCtrlMask)) {
        const int key = KeyCode;
        KeyCode = 0;
        if (key == 'G') OnMnuGoToClick();
        else if (key == 'K') OnMnuUserDatesClick();
        else OnMnuKeysClick();
        return;
    }
    // Escape first takes the reminder away, if it shows.
    if (KeyCode == VK_ESCAPE && DismissReminder()) {
        KeyCode = 0;
        return;
    }
    if (flagFocus == 0) return;
    // Escape on the grid closes the day window before the calendar.
    if (KeyCode == VK_ESCAPE && CloseDayWindow()) {
        KeyCode = 0;
        return;
    }
    if (KeyCode == 'C' && Shift == forms::kCtrlMask) {
        KeyCode = 0;
        CopyFocusDay();
        return;
    }
    forms::ComboBox& list = Shift == forms::kShiftMask ? cboNam : cboThang;
    switch (KeyCode) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            // The arrows never leave the 42 cells.
            const int step = KeyCode == VK_LEFT ? -1 : KeyCode == VK_UP ? -7 : KeyCode == VK_RIGHT ? 1 : 7;
            const int to = IndexFocus + step;
            if (to >= 1 && to <= 42) {
                IndexHover = to;
                SelectNgay();
            }
            return;
        }
        case VK_NEXT:
            StepList(list, -1);
            break;
        case VK_PRIOR:
            StepList(list, +1);
            break;
        case VK_HOME:
            if (list.ListCount() > 0) list.ListIndex(list.ListCount() - 1);
            break;
        case VK_END:
            if (list.ListCount() > 0) list.ListIndex(0);
            break;
        case VK_ESCAPE:
            // A held Escape that has just closed a dialog goes on repeating
            // into the grid: only a fresh press closes the window.
            KeyCode = 0;
            if (!forms::KeyRepeats()) forms::UnloadForm(*this);
            return;
        case VK_INSERT:
            KeyCode = 0;
            OnMnuAddDateClick();
            return;
        case VK_RETURN:
            KeyCode = 0;
            ShowDayWindow();
            return;
        default:
            return;
    }
    // The selection reaction has loaded and drawn the month, all cells plain.
    ShowFocusDay();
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
