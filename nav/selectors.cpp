// The month and year selectors: picking an entry loads that month at once;
// typed digits are reformatted while typing and committed when the selector
// loses the focus.
#include "base/rounding.h"
#include "engine/textnum.h"
#include "engine/yeartable.h"
#include "forms/platform.h"
#include "nav/modlibrary.h"
#include "shell/frm_calendar.h"

namespace shell {
namespace {

using base::Nearest;
using engine::Val;

// Rewrites the typed text of a selector (see nav::ReformatTyped) and puts the
// caret at its end.  Writing the rewritten text raises Change once more,
// which then finds nothing to rewrite.
void Reformat(forms::ComboBox& cbo, int digits) {
    const std::string now = cbo.Text();
    const std::string next = nav::ReformatTyped(now, digits);
    if (next != now) cbo.Text(next);
    cbo.SelStart(static_cast<int>(cbo.Text().size()));
}

// Enter moves on to the next control (which commits the typed value); a blank
// opens the list; anything but digits and control characters is refused with
// a beep (the blank too, after opening the list).
void FilterKey(forms::ComboBox& cbo, int& KeyAscii) {
    if (KeyAscii == 13) {
        forms::App().SendTab();
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == 32) nav::DropDownCombo(cbo);
    if (!nav::IsNumKey(static_cast<int16_t>(KeyAscii))) {
        forms::App().Beep();
        KeyAscii = 0;
    }
}

bool CaretAtEnd(const forms::ComboBox& cbo) { return cbo.SelStart() == static_cast<int>(cbo.Text().size()); }

// The grid index of the 1st of `month` in the loaded grid, or `otherwise`
// when the grid does not hold it (a load the engine refused).
int16_t FirstOfMonth(const frmCalendar& f, int32_t month, int16_t otherwise) {
    const engine::GridDay* first = f.ColObjLichLoad ? f.ColObjLichLoad->Find(CellKey(1, month)) : nullptr;
    return first ? first->IndexInColl : otherwise;
}

// Loads and draws the month the two selectors name.  The focus day is today
// in the current month, else the 1st.  The selector that was clicked must
// name an entry; the other one, when it names nothing (a span not yet
// applied lacks the shown year), stands for the month shown.  Afterwards
// both name the month that the grid shows, also when the engine refused to
// build the one asked for.
void ShowSelection(frmCalendar& f, const forms::ComboBox& clicked) {
    if (clicked.ListIndex() == -1) return;
    const bool hasYear = f.cboNam.ListIndex() != -1;
    const bool hasMonth = f.cboThang.ListIndex() != -1;
    if ((!hasYear || !hasMonth) && f.NamDCurr == 0) return;
    const int32_t year = hasYear ? f.cboNam.ItemData(f.cboNam.ListIndex()) : f.NamDCurr;
    const int32_t month = hasMonth ? f.cboThang.ItemData(f.cboThang.ListIndex()) : f.ThangDCurr;
    int16_t none = 0;
    f.LoadObjLich(year, month, none);
    f.IndexFocus = f.IndexToday != 0 ? f.IndexToday : FirstOfMonth(f, month, f.IndexFocus);
    f.DrawNgay();
    f.SyncSelectors();
}

}  // namespace

// Fills both selectors (the years of the span) and sets their lists' heights.
void frmCalendar::FillSelectors() {
    nav::FillCboThang(cboThang);
    SetComboDropHeight(cboThang, static_cast<int16_t>(forms::ScalePx(220)));
    nav::FillCboNam(cboNam, static_cast<int32_t>(Nearest(Val(txtTuNam.Text()))),
                    static_cast<int32_t>(Nearest(Val(txtDenNam.Text()))));
    SetComboDropHeight(cboNam, static_cast<int16_t>(forms::ScalePx(270)));
}

// The year is selected quietly; selecting the month then loads and draws the
// current month through the month selector's reaction.
void frmCalendar::SelectCurrentMonth() {
    const forms::Date today = forms::App().Today();
    flagSetNam = true;
    cboNam.ListIndex(nav::FindItemData(cboNam, today.Year));
    flagSetNam = false;
    cboThang.ListIndex(nav::FindItemData(cboThang, today.Month));
}

void frmCalendar::OnCboNamClick() {
    if (!flagSetNam) ShowSelection(*this, cboNam);
}

void frmCalendar::OnCboThangClick() {
    if (!flagSetThang) ShowSelection(*this, cboThang);
}

void frmCalendar::OnCboNamChange() { Reformat(cboNam, 4); }

void frmCalendar::OnCboThangChange() { Reformat(cboThang, 2); }

void frmCalendar::OnCboNamKeyPress(int& KeyAscii) { FilterKey(cboNam, KeyAscii); }

void frmCalendar::OnCboThangKeyPress(int& KeyAscii) { FilterKey(cboThang, KeyAscii); }

// Left leaves the year field from its start, counting the position behind
// the first character as the start too (list entries begin with a blank);
// Right leaves it from its end, for the grid.
void frmCalendar::OnCboNamKeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == VK_LEFT && cboNam.SelStart() <= 1) {
        cboThang.SetFocus();
        KeyCode = 0;
    } else if (KeyCode == VK_RIGHT && CaretAtEnd(cboNam)) {
        picCalendar.SetFocus();
        KeyCode = 0;
    }
}

void frmCalendar::OnCboThangKeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == VK_RIGHT && CaretAtEnd(cboThang)) {
        cboNam.SetFocus();
        KeyCode = 0;
    }
}

// Commits a typed year: inside the span its entry is selected, which loads
// it; outside the years 1 to 2049 the shown year is put back silently; any
// other year is loaded directly and the span moves around it.
void frmCalendar::OnCboNamLostFocus() {
    const double y = Val(cboNam.Text());
    const double a = Val(txtTuNam.Text());
    const double b = Val(txtDenNam.Text());
    if (y == NamDCurr) {
        // The shown year typed again: nothing to load, but the entry is
        // selected again so that the month keys and the month list go on
        // loading with this year.
        if (cboNam.ListIndex() == -1) {
            flagSetNam = true;
            cboNam.ListIndex(nav::FindItemData(cboNam, NamDCurr));
            flagSetNam = false;
        }
        return;
    }
    if (a <= y && y <= b) {
        // No entry when the boxes hold a span not applied yet: the selection
        // is removed and nothing loads.
        cboNam.ListIndex(nav::FindItemData(cboNam, static_cast<int32_t>(Nearest(y))));
        return;
    }
    if (y < engine::kFirstYear || y > engine::kLastYear) {
        flagSetNam = true;
        cboNam.ListIndex(nav::FindItemData(cboNam, NamDCurr));
        flagSetNam = false;
        return;
    }
    const int32_t year = static_cast<int32_t>(Nearest(y));
    const int32_t month = cboThang.ListIndex() != -1 ? cboThang.ItemData(cboThang.ListIndex()) : ThangDCurr;
    int16_t none = 0;
    LoadObjLich(year, month, none);
    IndexFocus = FirstOfMonth(*this, month, IndexFocus);
    DrawNgay();
    CenterGHNam(year);
}

void frmCalendar::SyncSelectors() {
    if (NamDCurr == 0) return;
    if (cboNam.ListIndex() == -1 || cboNam.ItemData(cboNam.ListIndex()) != NamDCurr) {
        const int16_t k = nav::FindItemData(cboNam, NamDCurr);
        if (k != -1) {
            flagSetNam = true;
            cboNam.ListIndex(k);
            flagSetNam = false;
        }
    }
    if (cboThang.ListIndex() == -1 || cboThang.ItemData(cboThang.ListIndex()) != ThangDCurr) {
        flagSetThang = true;
        cboThang.ListIndex(nav::FindItemData(cboThang, ThangDCurr));
        flagSetThang = false;
    }
}

// Commits a typed month; anything else (a month name, 0, 13 or more, the
// shown month) puts the shown month back without loading.
void frmCalendar::OnCboThangLostFocus() {
    const double m = Val(cboThang.Text());
    const int index = static_cast<int>(Nearest(m)) - 1;
    if (m > 0 && m < 13 && m != ThangDCurr && index >= 0 && index < cboThang.ListCount()) {
        cboThang.ListIndex(index);
        return;
    }
    flagSetThang = true;
    cboThang.ListIndex(nav::FindItemData(cboThang, ThangDCurr));
    flagSetThang = false;
}

}  // namespace shell
