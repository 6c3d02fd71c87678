// One day cell: its background in the plain or selected look, its two texts,
// and the dotted focus frame.
#include <cmath>
#include <string>

#include "base/contrast.h"
#include "base/rounding.h"
#include "engine/textnum.h"
#include "forms/colors.h"
#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "view/event_marks.h"
#include "view/size_modes.h"

namespace shell {
namespace {

using base::Nearest;
using engine::IsShortMonth;

// How far apart (as a contrast ratio) the neighbouring months' day numbers
// stay from the month's own.
constexpr double kDistinctDays = 1.5;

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
    const engine::GridDay& d = ColObjLichLoad->Item(index);
    if (d.DaySC() == 0) return;
    const NgayREC& r = ListNgayREC[static_cast<size_t>(index)];
    const view::SizeModeLook& look = view::LookOf(SizeMode);
    forms::PictureBox& p = picCalendar;

    forms::Color color = r.DayColor;
    if (TextColor != 0) color = static_cast<forms::Color>(Nearest(TextColor));
    if (d.flagCurrMonth == 1 || d.flagCurrMonth == 2) color = forms::SystemColor(COLOR_INACTIVECAPTION);
    if (d.flagCurrMonth == 0 && r.IsToday != 0) color = kLightGrey;
    const COLORREF fill = CellFill(index, TextColor != 0);
    forms::Color drawn = forms::Readable(color, fill).text;
    // The neighbouring months' days must stay apart from the month's own:
    // where the scheme brings their grey to the month's text colour (a dark
    // scheme raises both to the same readable grey), they take the
    // scheme's grey-text colour.
    if ((d.flagCurrMonth == 1 || d.flagCurrMonth == 2) && TextColor == 0) {
        const COLORREF own = forms::Readable(kBlack, fill).text;
        if (base::ContrastRatio(drawn, own) < kDistinctDays)
            drawn = forms::Readable(forms::SystemColor(COLOR_GRAYTEXT), fill).text;
    }
    p.ForeColor(drawn);

    // Under high contrast, where every day has the same colours, today and
    // Sundays keep their distinction in bold numbers.
    const bool today = d.flagCurrMonth == 0 && r.IsToday != 0;
    const bool sunday = index % 7 == 0 && d.flagCurrMonth == 0;
    p.FontName(forms::kAbcFontFace);
    p.FontSize(r.DaySize);
    p.FontBold(r.DayBold || (forms::HighContrast() && (today || sunday)));
    p.CurrentX = r.TextX;
    p.CurrentY = r.TextY;
    std::string solar = std::to_string(d.DaySC());
    if (d.DaySC() == 1 && look.SolarMonthAfterDay1) {
        solar += '-';
        solar += std::to_string(d.MonthSC());
    }
    p.Print(solar);
    const double solarRight = r.TextX + p.TextWidth(solar);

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
    const double lunarTop = p.CurrentY;
    p.Print(t);

    // The day's events: marks in the free corner right of the solar day and
    // above the lunar day, two pixels clear of both and of the cell's edges
    // (where the focus frame runs).  On today's dark fill or the highlight
    // each mark gets a frame in the day's text colour, so it stands out there.
    NgayREC& rec = ListNgayREC[static_cast<size_t>(index)];
    rec.MarkBox = RECT{};
    const uint8_t kinds = DayEvents.Kinds(index - 1);
    if (kinds == 0) return;
    const int gap = forms::ScalePx(2);
    const RECT room{static_cast<LONG>(std::ceil(solarRight)) + gap, static_cast<LONG>(Nearest(r.Y1)) + gap,
                    static_cast<LONG>(Nearest(r.X2)) - gap, static_cast<LONG>(std::floor(lunarTop)) - gap};
    const bool framed = TextColor != 0 || (d.flagCurrMonth == 0 && r.IsToday != 0);
    rec.MarkBox = view::DrawEventMarks(p, room, kinds, drawn, framed);
}

// Fills the cell's rectangle, both corners included: today dark red in either
// look, others the grid's back colour (plain) or the highlight colour
// (selected, which also draws the focus frame while the grid has the focus).
void frmCalendar::FillNgay(int16_t index, uint8_t Focused) {
    if (!ValidCell(ColObjLichLoad, index) || Focused > 1) return;
    const NgayREC& r = ListNgayREC[static_cast<size_t>(index)];
    picCalendar.FillBox(r.X1, r.Y1, r.X2, r.Y2, CellFill(index, Focused == 1));
    // Under high contrast today is not filled dark red but framed.
    const engine::GridDay& d = ColObjLichLoad->Item(index);
    if (forms::HighContrast() && d.flagCurrMonth == 0 && r.IsToday != 0)
        picCalendar.Box(r.X1 + 1, r.Y1 + 1, r.X2 - 1, r.Y2 - 1, GetSysColor(COLOR_WINDOWTEXT));
    if (Focused == 1) DrawFocusDay(index);
}

// The selected look's fill is the highlight colour as the selected day's
// yellow number reads on it.
COLORREF frmCalendar::CellFill(int16_t index, bool selected) const {
    const engine::GridDay& d = ColObjLichLoad->Item(index);
    if (d.flagCurrMonth == 0 && ListNgayREC[static_cast<size_t>(index)].IsToday != 0 && !forms::HighContrast())
        return kDarkRed;
    if (selected) return forms::Readable(kYellow, forms::SystemColor(COLOR_HIGHLIGHT)).back;
    return picCalendar.Ground();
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
