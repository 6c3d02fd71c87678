// Reactions of the main window that belong to the day tooltips, the
// selectors, the year span, the slider and the day selection.  They are bound
// already and do nothing yet; each moves to its own file when it is written.
#include "shell/frm_calendar.h"

namespace shell {

void frmCalendar::OnKeyDown(int&, int) {}
void frmCalendar::OnCboNamChange() {}
void frmCalendar::OnCboNamClick() {}
void frmCalendar::OnCboNamKeyDown(int&, int) {}
void frmCalendar::OnCboNamKeyPress(int&) {}
void frmCalendar::OnCboNamLostFocus() {}
void frmCalendar::OnCboThangChange() {}
void frmCalendar::OnCboThangClick() {}
void frmCalendar::OnCboThangKeyDown(int&, int) {}
void frmCalendar::OnCboThangKeyPress(int&) {}
void frmCalendar::OnCboThangLostFocus() {}
void frmCalendar::OnTxtTuNamChange() {}
void frmCalendar::OnTxtTuNamGotFocus() {}
void frmCalendar::OnTxtTuNamKeyDown(int&, int) {}
void frmCalendar::OnTxtTuNamKeyPress(int&) {}
void frmCalendar::OnTxtTuNamLostFocus() {}
void frmCalendar::OnTxtDenNamChange() {}
void frmCalendar::OnTxtDenNamGotFocus() {}
void frmCalendar::OnTxtDenNamKeyDown(int&, int) {}
void frmCalendar::OnTxtDenNamKeyPress(int&) {}
void frmCalendar::OnTxtDenNamLostFocus() {}
void frmCalendar::OnPicTodayMouseDown(int, int, double, double) {}
void frmCalendar::OnPicCalendarGotFocus() {}
void frmCalendar::OnPicCalendarMouseDown(int, int, double, double) {}

}  // namespace shell

namespace shell {
// The year span is applied to the year list by the span reactions.
void frmCalendar::ApplyGHNam() {}
}  // namespace shell
