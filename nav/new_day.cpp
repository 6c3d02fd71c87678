// Today while the program runs: a calendar is left open for days, so the
// day it shows as today moves on when the local date changes, at the next
// midnight (a timer) or when the user sets the clock.
#include "forms/platform.h"
#include "nav/modlibrary.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"

namespace shell {
namespace {

// At most this long between two checks of the date, so that a clock set
// without notice or a change of summer time is seen within the hour.
constexpr UINT kLongestWait = 60u * 60u * 1000u;
// Past midnight by this much, so that the check never comes a moment early.
constexpr UINT kPastMidnight = 500u;

}  // namespace

// Moves today on when the system date is not the day taken last.  A date in
// the calendar's years becomes objToday and joins the year list where the
// span lacks it (as the current year does at start); a date beyond them
// leaves objToday alone and the banner says so.  The cell of today moves
// within the month shown; the shown month, the focus day and the span stay.
void frmCalendar::TakeToday() {
    const forms::Date now = forms::App().Today();
    if (now == todayTaken_) return;
    todayTaken_ = now;
    if (InCalendarYears(now.Year)) {
        ReleaseToday();
        InitToday();
        nav::AddYearEntry(cboNam, now.Year);
    }
    const int16_t before = IndexToday;
    MarkToday();
    if (IndexToday != before) {
        DrawNgay();
        ShowFocusDay();
    }
    DrawToday();
    OnNewDay();
}

void frmCalendar::WatchMidnight() {
    const UINT wait = forms::App().MillisecondsToMidnight() + kPastMidnight;
    midnight_.Start(wait < kLongestWait ? wait : kLongestWait);
}

}  // namespace shell
