// The fixed part of the month view: border, weekday header and grid lines,
// the cell layout, and the window's Paint reaction.
#include "base/errors.h"
#include "base/rounding.h"
#include "engine/textnum.h"
#include "forms/colors.h"
#include "forms/fonts.h"
#include "forms/platform.h"
#include "shell/frm_calendar.h"
#include "view/size_modes.h"

namespace shell {
namespace {

using base::Nearest;

constexpr const char* kMissingFontMessage = "Can cai dat font 'ABC Sans Serif' truoc khi chay chuong trinh!";

}  // namespace

// Columns run Monday (1) to Sunday (7); rows 1 to 6 start two pixels below
// the header band's bottom line.
double frmCalendar::TinhLeftNgay(int32_t i) const {
    const int32_t c = i % 7 == 0 ? 7 : i % 7;
    return CellWidth * (c - 1) + 2;
}

double frmCalendar::TinhTopNgay(int32_t i) const {
    const int32_t r = i % 7 == 0 ? i / 7 : i / 7 + 1;
    return CellHeight * (r - 1) + view::HeaderLineY() + 2;
}

// The fill rectangle of each cell lies two pixels inside the grid lines.
void frmCalendar::TinhNgayREC() {
    const view::SizeModeLook& look = view::LookOf(SizeMode);
    for (int32_t i = 1; i <= 42; ++i) {
        NgayREC& r = ListNgayREC[static_cast<size_t>(i)];
        r.X1 = TinhLeftNgay(i);
        r.Y1 = TinhTopNgay(i);
        r.X2 = CellWidth + r.X1 - 4;
        r.Y2 = CellHeight + r.Y1 - 4;
        r.TextX = r.X1 + forms::ScalePx(look.TextXOffset);
        r.TextY = r.Y1 + forms::ScalePx(look.TextYOffset);
        r.DaySize = static_cast<uint8_t>(look.DaySize);
        r.DayBold = look.DayBold;
        r.LunarFont = look.LunarFont;
        r.DayColor = i % 7 == 6 ? kBlue : i % 7 == 0 ? kRed : kBlack;
    }
}

// Draws the frame and recomputes the cell layout.  Without the TCVN3 font the
// drawing stops before the header, the user is told, and the frame stays
// marked as not drawn so that Paint leaves the grid alone.
int16_t frmCalendar::DrawCalendar() {
    forms::PictureBox& p = picCalendar;
    try {
        p.Cls();
        const double sw = p.ScaleWidth();
        const double sh = p.ScaleHeight();
        const int header = view::HeaderLineY();
        CellWidth = static_cast<float>(Nearest(sw - 2) / 7);
        CellHeight = static_cast<float>(Nearest(sh - header - 2) / 6);
        TinhNgayREC();
        p.ForeColor(kBlack);
        // Under high contrast the lines and the header band take the user's
        // window colours.
        const forms::Color dark = forms::Surface(kBlack, COLOR_WINDOWTEXT);
        const forms::Color light = forms::Surface(kLightGrey, COLOR_GRAYTEXT);
        const forms::Color headerBand = forms::Surface(kHeaderYellow, COLOR_WINDOW);

        p.DrawWidth(1);
        p.Box(1, 1, sw, sh, light);
        p.DrawWidth(2);
        p.Box(0, 0, sw - 1, sh - 1, dark);
        p.DrawWidth(1);
        p.FillBox(2, 2, sw - 3, header, headerBand);
        p.Line(1, header + 1, sw - 2, header + 1, light);

        if (!forms::AbcFontAvailable()) throw base::AppError("Font not found", 380);
        const view::SizeModeLook& look = view::LookOf(SizeMode);
        p.FontName(forms::kAbcFontFace);
        p.FontSize(look.HeaderFontSize);
        for (int k = 1; k <= 7; ++k) {
            const std::string& name = (*look.WeekdayNames)[static_cast<size_t>(k % 7)];
            const double x = (k - 1) * static_cast<double>(CellWidth) + 2 +
                             view::HeaderNameOffset(CellWidth - 2, p.TextWidth(name));
            const double y = (Nearest(header - p.TextHeight(name)) / 2) + 1;
            p.ForeColor(forms::Readable(k == 6 ? kBlue : k == 7 ? kRed : kBlack, headerBand).text);
            p.CurrentX = x;
            p.CurrentY = y;
            p.Print(name);
        }
        p.ForeColor(kBlack);

        for (int j = 1; j <= 5; ++j)
            p.Line(2, j * CellHeight + header + 1, sw - 3, j * CellHeight + header + 1, light);
        for (int j = 1; j <= 6; ++j) p.Line(j * CellWidth + 1, 2, j * CellWidth + 1, sh - 2, light);
        p.Line(1, header, sw - 2, header, dark);
        for (int j = 1; j <= 5; ++j) p.Line(1, j * CellHeight + header, sw, j * CellHeight + header, dark);
        for (int j = 1; j <= 6; ++j) p.Line(j * CellWidth, 0, j * CellWidth, sh, dark);
        p.Tag = std::string(1, '1');
    } catch (const std::exception&) {
        forms::App().MsgBoxEx(kMissingFontMessage, forms::kCritical | forms::kOkOnly, "");
    }
    return 0;
}

// Redraws the frame and the cells, the focus day selected again, once the
// frame has been drawn; the banner always.
void frmCalendar::OnPaint() {
    if (picCalendar.Tag == "1") {
        DrawCalendar();
        DrawNgay();
        ShowFocusDay();
    }
    DrawToday();
}

}  // namespace shell
