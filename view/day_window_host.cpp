// The main window's side of the "Xem ngày" window: opening it (Enter on the
// grid, the pop-up menu, a double click on a day), feeding it the focus day
// whenever that changes, and closing it.
#include <string>
#include <vector>

#include "almanac/report.h"
#include "base/tcvn3.h"
#include "shell/frm_calendar.h"
#include "view/day_window.h"
#include "view/event_marks.h"

namespace shell {

void DayWindowDeleter::operator()(forms::Form* window) const noexcept { delete window; }

namespace {

view::DayWindow* Open(const std::unique_ptr<forms::Form, DayWindowDeleter>& window) {
    return window && window->Loaded() ? static_cast<view::DayWindow*>(window.get()) : nullptr;
}

}  // namespace

forms::Form* frmCalendar::DayWindow() const noexcept { return Open(dayWindow_); }

void frmCalendar::ShowDayWindow() {
    if (!ColObjLichLoad || IndexFocus < 1 || IndexFocus > ColObjLichLoad->Count() ||
        ColObjLichLoad->Item(IndexFocus).DaySC() == 0)
        return;
    if (view::DayWindow* shown = Open(dayWindow_)) {
        shown->txtDay.SetFocus();
        return;
    }
    auto* window = new view::DayWindow();
    dayWindow_.reset(window);
    // Closing it gives the keyboard back to the grid.
    window->Closed = [this] {
        if (Loaded()) picCalendar.SetFocus();
    };
    FollowFocusDay();
    window->ShowOver(*this);
}

void frmCalendar::OnMnuDayClick() {
    if (menuCell_ != 0 && menuCell_ != IndexFocus) {
        IndexHover = menuCell_;
        SelectNgay();
    }
    ShowDayWindow();
}

void frmCalendar::OnPicCalendarDblClick() {
    if (IndexFocus == 0 || IndexHover != IndexFocus || !ColObjLichLoad) return;
    if (ColObjLichLoad->Item(IndexFocus).flagCurrMonth != 0) return;
    ShowDayWindow();
}

// The window's text: the focus day's almanac under the title of its tooltip,
// with the lines of its events.
void frmCalendar::FollowFocusDay() {
    view::DayWindow* window = Open(dayWindow_);
    if (!window || !ColObjLichLoad || IndexFocus < 1 || IndexFocus > ColObjLichLoad->Count()) return;
    const engine::GridDay& cell = ColObjLichLoad->Item(IndexFocus);
    if (cell.DaySC() == 0) return;
    // The almanac reads a whole day object; one day for the one window.
    engine::clsLunarCLD d(cell.Cache());
    d.YearSC(cell.YearSC());
    d.MonthSC(cell.MonthSC());
    d.DaySC(cell.DaySC());
    std::vector<std::string> lines;
    for (const events::DayEvent& e : EventsOf(IndexFocus)) lines.push_back(base::tcvn3_to_utf8(view::EventLine(e)));
    window->ShowText(almanac::DayText(d, base::tcvn3_to_utf8(DayTipTitle(cell)), lines));
}

bool frmCalendar::CloseDayWindow() {
    view::DayWindow* window = Open(dayWindow_);
    if (!window) return false;
    forms::UnloadForm(*window);
    return true;
}

}  // namespace shell
