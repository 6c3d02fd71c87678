// Going straight to a day, copying the focus day, and the list of keys.
#include "base/tcvn3.h"
#include "engine/canchi_unicode.h"
#include "forms/clipboard.h"
#include "forms/platform.h"
#include "forms/text.h"
#include "nav/frm_goto.h"
#include "nav/frm_keys.h"
#include "shell/frm_calendar.h"
#include "view/event_marks.h"

namespace shell {
namespace {

// Today's day count, which the dialog measures distances from; 0 when the
// system date lies outside the calendar (the program does not run then).
int32_t TodayEra() {
    const forms::Date today = forms::App().Today();
    try {
        engine::clsLunarCLD day;
        day.YearSC(today.Year);
        day.MonthSC(today.Month);
        day.DaySC(today.Day);
        return day.DayEra();
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// A day of the shown month is selected as a click on it selects it; any
// other day loads its month the way a click on a day of the next or previous
// month does, the year selector and the span following.
void frmCalendar::GoToDay(int32_t year, int32_t month, int32_t day) {
    if (ColObjLichLoad && year == NamDCurr && month == ThangDCurr) {
        if (const engine::GridDay* cell = ColObjLichLoad->Find(CellKey(day, month))) {
            IndexHover = cell->IndexInColl;
            SelectNgay();
            picCalendar.SetFocus();
            return;
        }
    }
    ShowFocusMonth(year, month, day, true);
}

void frmCalendar::OnMnuGoToClick() {
    nav::frmGoTo dialog(TodayEra());
    if (dialog.ShowModal(*this)) {
        const engine::DateReading& chosen = dialog.Chosen();
        GoToDay(chosen.year, chosen.month, chosen.day);
    }
    picCalendar.SetFocus();
}

void frmCalendar::OnMnuKeysClick() {
    nav::frmKeys keys;
    keys.ShowModal(*this);
    picCalendar.SetFocus();
}

std::string frmCalendar::FocusDayText() const {
    if (!ColObjLichLoad || IndexFocus < 1 || IndexFocus > ColObjLichLoad->Count()) return {};
    const engine::GridDay& d = ColObjLichLoad->Item(IndexFocus);
    const std::string title = DayTipTitle(d);
    if (title.empty()) return {};
    return title + "\r\n" + DayTipText(d, EventsOf(IndexFocus));
}

// Another program pastes the text in real Vietnamese letters, the stem Ất in
// full in the day's own lines (the events' names go as they are); a clipboard
// that another program holds gets a beep.
void frmCalendar::CopyFocusDay() {
    const std::string text = FocusDayText();
    if (text.empty()) return;
    const engine::GridDay& d = ColObjLichLoad->Item(IndexFocus);
    std::wstring wide = forms::Utf8ToWide(engine::WithStemAtInFull(base::tcvn3_to_utf8(DayTipTitle(d) + "\r\n" + DayTipText(d))));
    for (const events::DayEvent& e : EventsOf(IndexFocus))
        wide += forms::ToWide("\r\n" + view::EventLine(e), forms::TextFace::Unicode);
    if (!forms::CopyTextToClipboard(hWnd(), wide)) forms::App().Beep();
}

}  // namespace shell
