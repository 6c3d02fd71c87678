// One day cell: its background in the plain or selected look, its two texts,
// and the dotted focus frame.
#include <string>

#include "base/rounding.h"
#include "engine/textnum.h"
#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "view/size_modes.h"

namespace shell {
namespace {

using base::Nearest;
using engine::IsShortMonth;

bool ValidCell(const std::shared_ptr<engine::DayGrid>& grid, int16_t index) {
    return grid && index >= 1 && index <= 42 && index <= grid->Count();
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

}  // namespace

// Prints the solar day number at the top left of the cell and the lunar day
// at its bottom right.  The first day of a lunar month, and the first cell of
// the grid, also name the lunar month with its length and leap marks.  Days
// of the neighbouring months are grey, today light grey on its dark red fill;
// a non-zero TextColor (the selected look) colours the other days.
void frmCalendar::PrintNgay(int16_t index, const double& TextColor) {
    if (!ValidCell(ColObjLichLoad, index)) return;
    const engine::clsLunarCLD& d = ColObjLichLoad->Item(index);
    if (d.DaySC() == 0) return;
    const NgayREC& r = ListNgayREC[static_cast<size_t>(index)];
    const view::SizeModeLook& look = view::LookOf(SizeMode);
    forms::PictureBox& p = picCalendar;

    forms::Color color = r.DayColor;
    if (TextColor != 0) color = static_cast<forms::Color>(Nearest(TextColor));
    if (d.flagCurrMonth == 1 || d.flagCurrMonth == 2) color = forms::SystemColor(COLOR_INACTIVECAPTION);
    if (d.flagCurrMonth == 0 && r.IsToday != 0) color = kLightGrey;
    p.ForeColor(color);

    p.FontName(forms::kAbcFontFace);
    p.FontSize(r.DaySize);
    p.FontBold(r.DayBold);
    p.CurrentX = r.TextX;
    p.CurrentY = r.TextY;
    std::string solar = std::to_string(d.DaySC());
    if (d.DaySC() == 1 && look.SolarMonthAfterDay1) {
        solar += '-';
        solar += std::to_string(d.MonthSC());
    }
    p.Print(solar);

    std::string lunar = std::to_string(d.DayLC());
    if (d.DayLC() == 1 || index == 1) {
        std::string mark = IsShortMonth(d.ThangDuThieu()) ? look.ShortMark : look.FullMark;
        if (d.ICRMonthLC()) mark += look.LeapMark;
        lunar += '/';
        lunar += std::to_string(d.MonthLC());
        lunar += mark;
    }
    p.FontName(r.LunarFont);
    p.FontSize(6);
    p.FontBold(false);
    const std::string t = Trim(lunar);
    p.CurrentX = (r.X1 + CellWidth) - (p.TextWidth(t) + forms::ScalePx(look.LunarRightMargin));
    p.CurrentY = r.Y2 - p.TextHeight("2") - forms::ScalePx(look.LunarLift);
    p.Print(t);
}

// Fills the cell's rectangle, both corners included: today dark red in either
// look, others the grid's back colour (plain) or the highlight colour
// (selected, which also draws the focus frame while the grid has the focus).
void frmCalendar::FillNgay(int16_t index, uint8_t Focused) {
    if (!ValidCell(ColObjLichLoad, index) || Focused > 1) return;
    const engine::clsLunarCLD& d = ColObjLichLoad->Item(index);
    const NgayREC& r = ListNgayREC[static_cast<size_t>(index)];
    const bool today = d.flagCurrMonth == 0 && r.IsToday != 0;
    if (Focused == 0) {
        picCalendar.FillBox(r.X1, r.Y1, r.X2, r.Y2, today ? kDarkRed : picCalendar.BackColor());
    } else {
        picCalendar.FillBox(r.X1, r.Y1, r.X2, r.Y2, today ? kDarkRed : forms::SystemColor(COLOR_HIGHLIGHT));
        DrawFocusDay(index);
    }
}

// The pixels a cell's fill covers, right and bottom exclusive.
RECT frmCalendar::CellRect(int16_t index) const {
    const NgayREC& r = ListNgayREC[static_cast<size_t>(index)];
    return RECT{static_cast<LONG>(Nearest(r.X1)), static_cast<LONG>(Nearest(r.Y1)),
                static_cast<LONG>(Nearest(r.X2 + 1)), static_cast<LONG>(Nearest(r.Y2 + 1))};
}

// Draws the dotted focus frame along the outermost filled pixels of a cell.
// The frame inverts pixels, so drawing it twice removes it.
void frmCalendar::DrawFocusDay(int16_t mIndexFocus) {
    if (flagFocus == 0) return;
    if (mIndexFocus < 1 || mIndexFocus > 42) return;
    picCalendar.ForeColor(kBlack);
    const RECT rc = CellRect(mIndexFocus);
    DrawFocusRect(picCalendar.hDC(), &rc);
}

// Losing the focus keeps the selected fill and texts but drops the frame.
void frmCalendar::OnPicCalendarLostFocus() {
    flagFocus = 0;
    NotifyFocusDay();
    if (IndexFocus == 0) return;
    FillNgay(IndexFocus, 1);
    PrintNgay(IndexFocus, 65535);
}

}  // namespace shell
