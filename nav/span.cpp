// The year span: the two boxes that bound the years the year selector lists,
// the check and application of a new span, and the recentring of the span on
// a year outside it.
#include "base/rounding.h"
#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "engine/yeartable.h"
#include "forms/platform.h"
#include "nav/modlibrary.h"
#include "shell/frm_calendar.h"

namespace shell {
namespace {

using base::Nearest;
using engine::Val;

void Reformat(forms::TextBox& box) {
    const std::string now = box.Text();
    const std::string next = nav::ReformatTyped(now, 4);
    if (next != now) box.Text(next);
    box.SelStart(static_cast<int>(box.Text().size()));
}

void FilterKey(int& KeyAscii) {
    if (KeyAscii == 13) {
        forms::App().SendTab();
        KeyAscii = 0;
    } else if (!nav::IsNumKey(static_cast<int16_t>(KeyAscii))) {
        forms::App().Beep();
        KeyAscii = 0;
    }
}

// A box left with 0 or with a year past the calendar's last gets the nearest
// value it may hold.
void Normalise(forms::TextBox& box, int32_t zeroGives, int32_t highest) {
    const double v = Val(box.Text());
    if (v == 0) box.Text(engine::FormatPad(zeroGives, 4));
    else if (v >= engine::kLastYear) box.Text(engine::FormatPad(highest, 4));
}

}  // namespace

void frmCalendar::OnTxtTuNamChange() {
    Reformat(txtTuNam);
    flagGHNam = true;
}

void frmCalendar::OnTxtDenNamChange() {
    Reformat(txtDenNam);
    flagGHNam = true;
}

void frmCalendar::OnTxtTuNamGotFocus() { nav::SelectAllText(txtTuNam); }

void frmCalendar::OnTxtDenNamGotFocus() { nav::SelectAllText(txtDenNam); }

void frmCalendar::OnTxtTuNamKeyPress(int& KeyAscii) { FilterKey(KeyAscii); }

void frmCalendar::OnTxtDenNamKeyPress(int& KeyAscii) { FilterKey(KeyAscii); }

void frmCalendar::OnTxtTuNamKeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == VK_RIGHT && txtTuNam.SelStart() == static_cast<int>(txtTuNam.Text().size())) {
        txtDenNam.SetFocus();
        KeyCode = 0;
    }
}

void frmCalendar::OnTxtDenNamKeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == VK_LEFT && txtDenNam.SelStart() <= 1) {
        txtTuNam.SetFocus();
        KeyCode = 0;
    }
}

// Leaving the first year only normalises it; the span is applied when the
// last year is left.
void frmCalendar::OnTxtTuNamLostFocus() { Normalise(txtTuNam, engine::kFirstYear, engine::kLastYear - 1); }

void frmCalendar::OnTxtDenNamLostFocus() {
    Normalise(txtDenNam, engine::kFirstYear + 1, engine::kLastYear);
    ApplyGHNam();
}

// Refills the year list from the two boxes once either has changed.  A span
// whose first year is not below its last is refused with a warning and the
// first box gets the focus back.  The shown year stays selected when the
// list still holds it; otherwise the first listed year is loaded.
void frmCalendar::ApplyGHNam() {
    if (!flagGHNam) return;
    // Cleared first: the warning's own message loop may run a pending focus
    // reaction that comes back here.
    flagGHNam = false;
    const double a = Val(txtTuNam.Text());
    const double b = Val(txtDenNam.Text());
    if (a >= b) {
        forms::App().MsgBoxEx(base::tcvn3(u8"Cần nhập năm sau lớn hơn năm trước."), forms::kExclamation | forms::kOkOnly,
                              base::tcvn3(u8"Giới hạn chọn năm"));
        txtTuNam.SetFocus();
        return;
    }
    nav::FillCboNam(cboNam, static_cast<int32_t>(Nearest(a)), static_cast<int32_t>(Nearest(b)));
    const int16_t k = nav::FindItemData(cboNam, NamDCurr);
    if (k == -1) {
        cboNam.ListIndex(0);
    } else {
        flagSetNam = true;
        cboNam.ListIndex(k);
        flagSetNam = false;
    }
}

// Sets a span of about a hundred years around y, kept within 1 to 2049, and
// selects y in the refilled list.  The caller has loaded year y already.
void frmCalendar::CenterGHNam(int32_t y) {
    int32_t b = y + 50;
    int32_t a = b - 100;
    if (b > engine::kLastYear) {
        a = engine::kLastYear - 100;
        b = engine::kLastYear;
    } else if (a < engine::kFirstYear) {
        a = engine::kFirstYear;
        b = engine::kFirstYear + 100;
    }
    txtTuNam.Text(engine::FormatPad(a, 4));
    txtDenNam.Text(engine::FormatPad(b, 4));
    nav::FillCboNam(cboNam, a, b);
    flagSetNam = true;
    cboNam.ListIndex(nav::FindItemData(cboNam, y));
    flagSetNam = false;
}

}  // namespace shell
