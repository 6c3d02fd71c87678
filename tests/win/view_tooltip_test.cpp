// The day tooltips of the main window: what each cell's tip says, that the
// tooltip keeps one tool per cell however often the grid is redrawn, its
// settings, and the tracking of the cell under the pointer.
#include <windows.h>
#include <commctrl.h>

#include "base/contrast.h"
#include "base/tcvn3.h"
#include "forms/colors.h"
#include "view_fixture.h"
#include "winsvc/tooltip.h"
#include "winsvc_test_support.h"

namespace testwin {
namespace {

constexpr COLORREF kTipBack = 0x00FFE0C0;  // the tips' light blue

using base::tcvn3;
using winsvc_test::PumpUntil;

class DayTooltips : public CalendarTest {
protected:
    HWND Tip() { return form->objToolTip().hWnd(); }

    int ToolCount() { return static_cast<int>(SendMessageA(Tip(), TTM_GETTOOLCOUNT, 0, 0)); }

    std::string ToolText(int item) {
        wchar_t buffer[1024] = {};
        TTTOOLINFOW ti = {};
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        ti.hwnd = form->picCalendar.hWnd();
        ti.uId = static_cast<UINT_PTR>(item);
        ti.lpszText = buffer;
        SendMessageW(Tip(), TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
        return forms::FromWide(buffer, forms::TextFace::Tcvn3Font);
    }

    std::string Title(int item) {
        const auto& titles = form->objToolTip().ItemTitles();
        return item < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(item)] : std::string("<none>");
    }

    int CellOf(int day, int month) { return form->ColObjLichLoad->Find(shell::CellKey(day, month))->IndexInColl; }
};

TEST_F(DayTooltips, TextAndTitleOfADay) {
    Show(2026, 6);
    const int cell = CellOf(8, 6);
    EXPECT_EQ(Title(cell - 1), tcvn3(u8"Thứ Hai 08-06-2026"));
    // 8 June 2026 (Julian day 2461200) is the 23rd day of the fourth lunar
    // month of Bính Ngọ, a short month (its first day is 17 May, the next
    // month's 15 June); the day is Quí Sửu (stem (JD + 9) mod 10, branch
    // (JD + 1) mod 12), and the fourth month of a Bính year (whose first
    // month is Canh Dần) is Quí Tỵ.  In the fourth month (Tỵ) Thanh Long
    // stands on Ngọ, so a Sửu day has the seventh god, Ngọc Đường.
    EXPECT_EQ(base::tcvn3_to_utf8(ToolText(cell - 1)),
              "23 tháng 4 (Thiếu) Năm Bính Ngọ\r\n(Ngày Quí Sửu, tháng Quí Tỵ)\r\nNgày hoàng đạo (Ngọc Đường)");
    // The day before, Nhâm Tý, stands under Bạch Hổ, six branches on: hắc đạo.
    EXPECT_EQ(base::tcvn3_to_utf8(ToolText(CellOf(7, 6) - 1)),
              "22 tháng 4 (Thiếu) Năm Bính Ngọ\r\n(Ngày Nhâm Tí, tháng Quí Tỵ)\r\nNgày hắc đạo (Bạch Hổ)");
}

// 2020-05-23 is the first day of a short leap fourth month.
TEST_F(DayTooltips, LengthAndLeapMarks) {
    Show(2020, 5);
    const std::string leap = ToolText(CellOf(23, 5) - 1);
    EXPECT_EQ(leap.rfind(tcvn3(u8"1 tháng 4 (Thiếu, Nhuận) Năm Canh Tí"), 0), 0u) << base::tcvn3_to_utf8(leap);
    Show(2026, 12);  // lunar month 11 of 2026 is full
    int full = 0;
    for (int i = 1; i <= 42 && !full; ++i) {
        const engine::GridDay& d = form->ColObjLichLoad->Item(i);
        if (d.ThangDuThieu() == "d" && !d.ICRMonthLC()) full = i;
    }
    ASSERT_NE(full, 0);
    EXPECT_NE(ToolText(full - 1).find(tcvn3(u8"(Đủ) Năm ")), std::string::npos);
}

TEST_F(DayTooltips, BlankCellsAndEarlyYears) {
    Show(1, 1);  // 1 January of the year 1 is a Sunday: six blank cells in front
    for (int item = 0; item < 6; ++item) {
        EXPECT_EQ(ToolText(item), "") << item;
        EXPECT_EQ(Title(item), "") << item;
    }
    EXPECT_EQ(Title(6), tcvn3(u8"Chủ Nhật 01-01-0001"));
    Show(5, 3);
    EXPECT_NE(Title(CellOf(1, 3) - 1).find("01-03-0005"), std::string::npos);
}

// Every redraw defines the 42 tools again; they replace the earlier ones.
TEST_F(DayTooltips, ToolCountStaysAt42AndShowsTheLatestMonth) {
    EXPECT_EQ(ToolCount(), 42);
    for (int i = 0; i < 30; ++i) {
        Show(2026, 1 + i % 12);
        form->DrawNgay();
    }
    EXPECT_EQ(ToolCount(), 42);
    Show(1999, 9);
    EXPECT_NE(Title(CellOf(9, 9) - 1).find("09-09-1999"), std::string::npos);
    EXPECT_NE(ToolText(CellOf(9, 9) - 1).find(form->ColObjLichLoad->Find("K0909")->DayCC()), std::string::npos);
}

TEST_F(DayTooltips, SettingsReadBackFromTheControl) {
    EXPECT_EQ(SendMessageA(Tip(), TTM_GETTIPBKCOLOR, 0, 0), 0x00FFE0C0);
    EXPECT_EQ(SendMessageA(Tip(), TTM_GETDELAYTIME, TTDT_RESHOW, 0), 1000);
    EXPECT_EQ(SendMessageA(Tip(), TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 15000);
    EXPECT_EQ(form->objToolTip().Alignment(), 1);
    EXPECT_EQ(form->objToolTip().ShowMode(), 16);
    EXPECT_EQ(form->objToolTip().IconTT(), 1);
    LOGFONTA lf = {};
    const auto font = reinterpret_cast<HFONT>(SendMessageA(Tip(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    GetObjectA(font, sizeof lf, &lf);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(lf.lfHeight, forms::FontHeightForPoints(10, dpi));
    EXPECT_STREQ(lf.lfFaceName, "ABC Sans Serif");
}

// The cell under the pointer on the full grid pitch: rows from y = 24,
// columns from x = 0; lines between cells belong to the cell right or below.
TEST_F(DayTooltips, HoverTracksTheCellUnderThePointer) {
    Show(2026, 6);
    const double cw = form->CellWidth, ch = form->CellHeight;
    const double sw = form->picCalendar.ScaleWidth(), sh = form->picCalendar.ScaleHeight();
    struct Case { double x, y; int row, col, index; };
    const Case cases[] = {
        {10, 10, 0, 0, 0},                          // header band
        {10, 24, 0, 0, 0},                          // its bottom line
        {10, 25, 0, 0, 1},                          // first row
        {cw, 30, 0, 1, 2},                          // the line between columns 1 and 2
        {cw - 1, 24 + ch, 1, 0, 8},                 // the line between rows 1 and 2
        {sw - 3, sh - 3, 5, 6, 42},                 // last row, last column
        {sw - 2, 40, 0, 0, 0},                      // right border
        {40, sh - 2, 0, 0, 0},                      // bottom border
    };
    for (const Case& c : cases) {
        form->OnPicCalendarMouseMove(0, 0, c.x, c.y);
        EXPECT_EQ(form->IndexHover, c.index) << c.x << "," << c.y;
        EXPECT_EQ(form->RowHover, c.row) << c.x << "," << c.y;
        EXPECT_EQ(form->ColHover, c.col) << c.x << "," << c.y;
        EXPECT_EQ(form->picCalendar.MousePointer(), c.index ? forms::kPointerCustom : forms::kPointerDefault);
        if (c.index) {
            EXPECT_EQ(form->objToolTip().ItemID(), c.index - 1);
            EXPECT_EQ(form->objToolTip().TxtColor(),
                      static_cast<int32_t>(forms::Readable(Rec(c.index).DayColor, kTipBack).text));
        }
    }
    // Saturday blue; Sunday red, darkened until it reads on the light blue.
    form->OnPicCalendarMouseMove(0, 0, 5 * cw + 5, 30);
    EXPECT_EQ(form->objToolTip().TxtColor(), 0x00FF0000);
    form->OnPicCalendarMouseMove(0, 0, 6 * cw + 5, 30);
    const auto sunday = static_cast<COLORREF>(form->objToolTip().TxtColor());
    EXPECT_EQ(sunday & 0xFFFF00u, 0u) << "red";
    EXPECT_GE(base::ContrastRatio(sunday, kTipBack), 4.5);
    EXPECT_LT(base::ContrastRatio(sunday, kTipBack), 4.7) << "no darker than needed";
}

// The window starts without its tooltip, and so without the tooltip's thread
// hook; the pointer's first move over the grid makes it, with every cell of
// the shown month, and that one move is enough for the tip to come up.
TEST_F(DayTooltips, AreMadeAtThePointersFirstMoveWhichAloneBringsUpTheTip) {
    EXPECT_EQ(winsvc::ToolTipHook(), nullptr) << "the start makes no tooltip";
    Show(2026, 6);
    // The window shows in the screen's top left corner, away from the
    // pointer (Wine moves the pointer only for a window in the foreground).
    form->Left(0);
    form->Top(0);
    form->Show();
    SetForegroundWindow(form->hWnd());
    SetCursorPos(1200, 1000);
    PumpUntil(200);
    ASSERT_EQ(winsvc::ToolTipHook(), nullptr) << "nothing over the grid yet";

    const int cell = CellOf(8, 6);
    POINT p{static_cast<LONG>(form->TinhLeftNgay(cell) + form->CellWidth / 2),
            static_cast<LONG>(form->TinhTopNgay(cell) + form->CellHeight / 2)};
    ClientToScreen(form->picCalendar.hWnd(), &p);
    SetCursorPos(p.x, p.y);
    ASSERT_TRUE(PumpUntil(5000, [] { return winsvc::ToolTipHook() != nullptr; })) << "no tooltip made";
    EXPECT_EQ(ToolCount(), 42);
    EXPECT_EQ(form->objToolTip().ItemID(), cell - 1);
    EXPECT_TRUE(PumpUntil(5000, [&] { return IsWindowVisible(Tip()) != FALSE; })) << "no tip without a second move";
}

TEST_F(DayTooltips, ReleaseDestroysTheWindowAndTheHook) {
    const HWND tip = Tip();
    ASSERT_TRUE(IsWindow(tip));
    ASSERT_NE(winsvc::ToolTipHook(), nullptr);
    form->ReleaseToolTip();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(winsvc::ToolTipHook(), nullptr);
}

}  // namespace
}  // namespace testwin
