// Reactions of the main window that belong to the day tooltips, the
// selectors, the year span, the slider and the day selection.  They are bound
// already and do nothing yet; each moves to its own file when it is written.
#include "shell/frm_calendar.h"

namespace shell {

void frmCalendar::FillTootipREC(int16_t) {}
void frmCalendar::DrawProgress(int32_t, int32_t) {}
double frmCalendar::HandleOffset(const forms::ImageArea&) const { return 0; }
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
void frmCalendar::OnPicGHNamMouseDown(int, int, double, double) {}
void frmCalendar::OnTxtTuNamChange() {}
void frmCalendar::OnTxtTuNamGotFocus() {}
void frmCalendar::OnTxtTuNamKeyDown(int&, int) {}
void frmCalendar::OnTxtTuNamKeyPress(int&) {}
void frmCalendar::OnTxtTuNamLostFocus() {}
void frmCalendar::OnTxtTuNamMouseDown(int, int, double, double) {}
void frmCalendar::OnTxtDenNamChange() {}
void frmCalendar::OnTxtDenNamGotFocus() {}
void frmCalendar::OnTxtDenNamKeyDown(int&, int) {}
void frmCalendar::OnTxtDenNamKeyPress(int&) {}
void frmCalendar::OnTxtDenNamLostFocus() {}
void frmCalendar::OnTxtDenNamMouseDown(int, int, double, double) {}
void frmCalendar::OnTxtDauCachMouseDown(int, int, double, double) {}
void frmCalendar::OnImgSelLengMouseDown(int, int, double, double) {}
void frmCalendar::OnImgSelLengMouseMove(int, int, double, double) {}
void frmCalendar::OnImgSelLengMouseUp(int, int, double, double) {}
void frmCalendar::OnImgMinMouseDown(int, int, double, double) {}
void frmCalendar::OnImgMinMouseMove(int, int, double, double) {}
void frmCalendar::OnImgMinMouseUp(int, int, double, double) {}
void frmCalendar::OnImgMaxMouseDown(int, int, double, double) {}
void frmCalendar::OnImgMaxMouseMove(int, int, double, double) {}
void frmCalendar::OnImgMaxMouseUp(int, int, double, double) {}
void frmCalendar::OnPicTodayMouseDown(int, int, double, double) {}
void frmCalendar::OnPicCalendarGotFocus() {}
void frmCalendar::OnPicCalendarMouseDown(int, int, double, double) {}
void frmCalendar::OnPicCalendarMouseMove(int, int, double, double) {}

}  // namespace shell
