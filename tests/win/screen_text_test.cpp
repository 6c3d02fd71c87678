// What the screen shows of every Vietnamese text: each surface's pixels are
// compared with a reference rendering of the expected Unicode text in the same
// face and size.  Text in "ABC Sans Serif" is compared with Liberation Sans,
// the face the stand-in is made from (registered here from its file, so no
// fallback face is involved); text in any other face with the same font the
// window uses, after checking that the font really has every letter.
//
// The test command runs these tests under code page 1252 and again under
// 1258 (Vietnamese Windows); CodePage.IsTheOneThisRunIsFor makes sure of it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <cmath>
#include <cstdlib>

#include "base/errors.h"
#include "engine/lunar_cld.h"
#include "base/services.h"
#include "base/tcvn3.h"
#include "base/rounding.h"
#include "forms/font_desc.h"
#include "forms/text.h"
#include "screen_support.h"
#include "view/size_modes.h"
#include "view_fixture.h"
#include "winsvc/frm_about.h"
#include "winsvc_test_support.h"

namespace {

using screentest::Ink;
using screentest::InkOf;
using screentest::Utf16;
using screentest::Utf8;

TEST(CodePage, IsTheOneThisRunIsFor) {
    const char* wanted = std::getenv("OSKADEL_EXPECT_ACP");
    if (!wanted) GTEST_SKIP() << "OSKADEL_EXPECT_ACP is not set (the test command sets it)";
    EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(wanted)));
}

std::wstring W(std::u8string_view utf8) { return Utf16(Utf8(utf8)); }

// Liberation Sans in the size and style of a font description.
screentest::Font Reference(forms::FontDesc desc) {
    static const bool registered = [] {
        bool ok = true;
        for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
            ok = AddFontResourceExA((std::string(screentest::kLiberationDir) + file).c_str(), FR_PRIVATE, nullptr) >
                     0 && ok;
        return ok;
    }();
    EXPECT_TRUE(registered);
    desc.Name = "Liberation Sans";
    screentest::Font font(forms::CreateFontFor(desc).release());
    EXPECT_EQ(screentest::FaceOf(font.get()), "Liberation Sans");
    return font;
}

// The ink of the texts drawn at their places (relative to the area's origin).
struct Placed {
    HFONT font;
    int x, y;
    std::wstring text;
};

Ink ReferenceInkAt(int width, int height, const std::vector<Placed>& texts) {
    screentest::Canvas canvas(width + 400, height + 40);
    for (const Placed& t : texts) screentest::DrawW(canvas, t.font, t.x, t.y, t.text);
    return InkOf(screentest::Pixels{canvas.Width(), canvas.Height(), canvas.Pixels()}, 0xFFFFFF);
}

Ink InkInside(const screentest::Pixels& drawn) {
    const RECT inside = {2, 2, drawn.width - 2, drawn.height - 2};
    return InkOf(drawn, screentest::BackgroundOf(drawn, inside), inside);
}

// The ink of an edit field's text as the field drew it (WM_PRINT), and of the
// expected text in a fresh edit field of the same font and size: an edit
// field lays its text out with the script engine, which spaces glyphs a
// little differently from plain text drawing.
void ExpectEditTextDrawn(HWND hwnd, const std::wstring& expected, const std::string& what) {
    const screentest::Pixels drawn = screentest::PrintOf(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    const DWORD style = (static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    HWND fresh = CreateWindowExW(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), L"EDIT", expected.c_str(), style,
                                 0, 0, r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
    ASSERT_NE(fresh, nullptr);
    SendMessageW(fresh, WM_SETFONT, reinterpret_cast<WPARAM>(screentest::FontOfWindow(hwnd)), FALSE);
    const Ink reference = InkInside(screentest::PrintOf(fresh));
    DestroyWindow(fresh);
    const Ink ink = InkInside(drawn);
    EXPECT_FALSE(reference.Empty()) << what;
    EXPECT_EQ(ink, reference) << what << "\ndrawn:\n"
                              << screentest::Show(ink) << "expected:\n"
                              << screentest::Show(reference);
    EXPECT_EQ(screentest::MissingGlyphs(screentest::FontOfWindow(hwnd), expected), L"")
        << what << ": " << screentest::Hex(screentest::MissingGlyphs(screentest::FontOfWindow(hwnd), expected));
}

std::wstring WindowTextW(HWND hwnd) {
    std::wstring s(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(hwnd, s.data(), static_cast<int>(s.size()))));
    return s;
}

const std::u8string_view kMonths[] = {u8"Tháng Giêng", u8"Tháng Hai",  u8"Tháng Ba",     u8"Tháng Tư",
                                      u8"Tháng Năm",   u8"Tháng Sáu",  u8"Tháng Bảy",    u8"Tháng Tám",
                                      u8"Tháng Chín",  u8"Tháng Mười", u8"Th. Mười Một", u8"Th. Mười Hai"};

class ScreenText : public testwin::CalendarTest {};

// ---------------------------------------------------------------------------
// The selectors and the span boxes.

TEST_F(ScreenText, MonthFieldShowsEveryMonthNameWhole) {
    const HWND edit = form->cboThang.EditWindow();
    RECT client;
    GetClientRect(edit, &client);
    for (int m = 0; m < 12; ++m) {
        form->cboThang.ListIndex(m);
        const std::wstring shown = WindowTextW(edit);
        const std::wstring expected = L" " + W(kMonths[m]);
        EXPECT_EQ(shown, expected) << m + 1;
        EXPECT_EQ(shown.find(L'\u00AD'), std::wstring::npos) << "an edit field hides the soft hyphen";
        ExpectEditTextDrawn(edit, expected, Utf8(kMonths[m]));
        const screentest::Pixels drawn = screentest::PrintOf(edit);
        const Ink ink = InkOf(drawn, screentest::BackgroundOf(drawn));
        EXPECT_LT(ink.box.right, client.right - 1) << Utf8(kMonths[m]) << " fits its field";
    }
}

TEST_F(ScreenText, MonthListShowsEveryNameInTheFieldsFace) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(form->cboThang.hWnd(), &info));
    EXPECT_EQ(screentest::FontOfWindow(info.hwndList), screentest::FontOfWindow(form->cboThang.EditWindow()));
    SendMessageW(form->cboThang.hWnd(), CB_SHOWDROPDOWN, TRUE, 0);
    winsvc_test::PumpUntil(50);
    const screentest::Pixels list = screentest::PrintOf(info.hwndList);
    SendMessageW(form->cboThang.hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
    RECT frame, client;
    GetWindowRect(info.hwndList, &frame);
    GetClientRect(info.hwndList, &client);
    POINT origin = {0, 0};
    ClientToScreen(info.hwndList, &origin);
    const int dx = origin.x - frame.left, dy = origin.y - frame.top;
    for (int m = 0; m < 12; ++m) {
        RECT item = {};
        ASSERT_NE(SendMessageW(info.hwndList, LB_GETITEMRECT, m, reinterpret_cast<LPARAM>(&item)), LB_ERR);
        if (item.bottom > client.bottom) break;  // below the dropped part
        const RECT area = {item.left + dx + 1, item.top + dy + 1, item.right + dx - 1, item.bottom + dy - 1};
        const uint32_t background = list.At(area.right - 2, area.top + 1);
        const Ink ink = InkOf(list, background, area);
        const Ink reference = screentest::ReferenceInk(screentest::FontOfWindow(info.hwndList), L" " + W(kMonths[m]));
        EXPECT_EQ(ink, reference) << Utf8(kMonths[m]) << "\ndrawn:\n"
                                  << screentest::Show(ink) << "expected:\n"
                                  << screentest::Show(reference);
    }
}

TEST_F(ScreenText, YearFieldAndSpanBoxesShowTheirYears) {
    ExpectEditTextDrawn(form->cboNam.EditWindow(), L" 2026", "year field");
    ExpectEditTextDrawn(form->txtTuNam.hWnd(), L"1800", "first year");
    ExpectEditTextDrawn(form->txtDenNam.hWnd(), L"2010", "last year");
}

// ---------------------------------------------------------------------------
// The day grid and the banner, at the narrowest and widest of each size mode.

constexpr double kFullHeight = 7005;

// The form widths (twips, at full height) where each size mode begins and
// ends, found by bisection: the mode only falls as the window narrows.
struct ModeWidths {
    double narrowest[4], widest[4];
};

class ScreenTextModes : public ScreenText {
protected:
    int ModeAt(double width) {
        form->Move(form->Left(), form->Top(), width, kFullHeight);
        return form->SizeMode;
    }
    // The first width (in whole pixels) at which the mode is at most `mode`.
    double FirstWidthWithModeAtMost(int mode) {
        const double px = forms::TwipsPerPixelX();
        double lo = 3975, hi = 9120;  // the form's own limits
        while (hi - lo > px) {
            const double mid = lo + std::floor((hi - lo) / 2 / px) * px;
            if (ModeAt(mid) <= mode) hi = mid; else lo = mid;
        }
        return hi;
    }
    ModeWidths Widths() {
        const double px = forms::TwipsPerPixelX();
        ModeWidths w{};
        const double to2 = FirstWidthWithModeAtMost(2), to1 = FirstWidthWithModeAtMost(1);
        w.narrowest[3] = 3975;
        w.widest[3] = to2 - px;
        w.narrowest[2] = to2;
        w.widest[2] = to1 - px;
        w.narrowest[1] = to1;
        w.widest[1] = 9120;
        return w;
    }
    template <class Body>
    void ForEachModeWidth(Body body) {
        const ModeWidths w = Widths();
        for (int mode = 1; mode <= 3; ++mode)
            for (const double width : {w.narrowest[mode], w.widest[mode]}) {
                if (ModeAt(width) != mode) continue;  // a mode that the height alone decides
                // The window is not shown, so nothing paints it: draw as Paint would.
                form->DrawCalendar();
                Show(2023, 3);
                form->DrawToday();
                body(mode, testwin::Cat("mode ", mode, " at ", width, " twips"));
            }
    }
};

std::wstring WeekdayName(int mode, int column) {  // column 1 = Monday
    static const std::u8string_view full[] = {u8"Thứ Hai", u8"Thứ Ba",  u8"Thứ Tư",  u8"Thứ Năm",
                                              u8"Thứ Sáu", u8"Thứ Bảy", u8"Chủ Nhật"};
    static const std::u8string_view shortNames[] = {u8"Hai", u8"Ba", u8"Tư", u8"Năm", u8"Sáu", u8"Bảy", u8"CN"};
    static const std::u8string_view tiny[] = {u8"T2", u8"T3", u8"T4", u8"T5", u8"T6", u8"T7", u8"CN"};
    const auto& names = mode == 1 ? full : mode == 2 ? shortNames : tiny;
    return W(names[column - 1]);
}

TEST_F(ScreenTextModes, WeekdayNamesFitTheirColumns) {
    ForEachModeWidth([&](int mode, const std::string& where) {
        const view::SizeModeLook& look = view::LookOf(mode);
        forms::FontDesc desc;
        desc.Name = forms::kAbcFontFace;
        desc.Size = look.HeaderFontSize;
        const screentest::Font reference = Reference(desc);
        const int cell = static_cast<int>(form->CellWidth);
        const int width = static_cast<int>(form->picCalendar.ScaleWidth());
        for (int k = 1; k <= 7; ++k) {
            // Between the grid lines, below the border and above the header's line.
            const RECT column = {(k - 1) * cell + 2, 2, k == 7 ? width - 2 : k * cell, 24};
            const screentest::Pixels drawn = screentest::Grab(form->picCalendar.hDC(), column);
            const Ink ink = InkOf(drawn, screentest::BackgroundOf(drawn));
            const Ink expected = screentest::ReferenceInk(reference.get(), WeekdayName(mode, k));
            EXPECT_EQ(ink, expected) << where << ", column " << k << "\ndrawn:\n"
                                     << screentest::Show(ink) << "expected:\n"
                                     << screentest::Show(expected);
        }
    });
}

// 22 March 2023 opens the leap second lunar month: its cell names the month
// with the length and leap marks of the size mode.
TEST_F(ScreenTextModes, CellWithAMonthNameAndItsMarks) {
    ForEachModeWidth([&](int mode, const std::string& where) {
        const view::SizeModeLook& look = view::LookOf(mode);
        const int index = form->ColObjLichLoad->Find(shell::CellKey(22, 3))->IndexInColl;
        const engine::GridDay& day = form->ColObjLichLoad->Item(index);
        ASSERT_EQ(day.DayLC(), 1);
        ASSERT_TRUE(day.ICRMonthLC());
        const shell::NgayREC& r = Rec(index);
        const RECT cell = {static_cast<LONG>(r.X1), static_cast<LONG>(r.Y1), static_cast<LONG>(r.X2) + 1,
                           static_cast<LONG>(r.Y2) + 1};
        const screentest::Pixels drawn = screentest::Grab(form->picCalendar.hDC(), cell);
        const Ink ink = InkOf(drawn, screentest::BackgroundOf(drawn));

        const bool full = day.ThangDuThieu().back() != 't';
        std::wstring lunar = L"1/2";
        if (mode == 1) lunar += full ? W(u8" đ") : L" th";
        if (mode == 2) lunar += full ? W(u8" đ") : L" t";
        lunar += mode == 1 ? L" N" : mode == 2 ? L"n" : L"";
        forms::FontDesc dayFont;
        dayFont.Name = forms::kAbcFontFace;
        dayFont.Size = look.DaySize;
        dayFont.Bold = look.DayBold;
        forms::FontDesc lunarFont;
        lunarFont.Name = look.LunarFont;
        lunarFont.Size = 6;
        const screentest::Font solar = Reference(dayFont);
        // Mode 3 draws its lunar digits in Small Fonts, which has no
        // Vietnamese letters to check; its text is compared in that face.
        const screentest::Font lunarRef = mode == 3 ? screentest::Font(forms::CreateFontFor(lunarFont).release())
                                                    : Reference(lunarFont);
        HDC dc = form->picCalendar.hDC();
        SIZE lunarSize = {}, digit = {};
        {
            const forms::SelectGuard sel(dc, lunarRef.get());
            GetTextExtentPoint32W(dc, lunar.data(), static_cast<int>(lunar.size()), &lunarSize);
            GetTextExtentPoint32W(dc, L"2", 1, &digit);
        }
        const int lunarX = static_cast<int>(base::Nearest((r.X1 + form->CellWidth) -
                                                            (lunarSize.cx + look.LunarRightMargin))) - cell.left;
        const int lunarY = static_cast<int>(base::Nearest(r.Y2 - digit.cy - look.LunarLift)) - cell.top;
        const std::wstring solarText = L"22";
        const Ink expected = ReferenceInkAt(
            cell.right - cell.left, cell.bottom - cell.top,
            {{solar.get(), static_cast<int>(base::Nearest(r.TextX)) - cell.left,
              static_cast<int>(base::Nearest(r.TextY)) - cell.top, solarText},
             {lunarRef.get(), lunarX, lunarY, lunar}});
        EXPECT_EQ(ink, expected) << where << "\ndrawn:\n" << screentest::Show(ink) << "expected:\n"
                                 << screentest::Show(expected);
        EXPECT_EQ(ink.box.left, expected.box.left) << where;
        EXPECT_EQ(ink.box.top, expected.box.top) << where;
    });
}

// Today is Monday 8 June 2026: 23rd day of the fourth lunar month (short) of
// the year Bính Ngọ.
TEST_F(ScreenTextModes, BannerFitsItsPane) {
    ForEachModeWidth([&](int mode, const std::string& where) {
        const engine::clsLunarCLD& today = shell::objToday();
        ASSERT_EQ(today.MonthLC(), 4);
        const std::wstring lunarDay = std::to_wstring(today.DayLC());
        const bool full = today.ThangDuThieu().back() != 't';
        std::wstring bold = mode == 3 ? L"" : W(u8"Thứ Hai ");
        bold += L"08-06-2026";
        std::wstring rest = L",  " + lunarDay + W(u8" tháng 4 (");
        if (mode == 1) rest += full ? W(u8"đủ) ") : W(u8"thiếu) ");
        if (mode == 2) rest += full ? W(u8"đủ) ") : L"th) ";
        if (mode == 3) rest += full ? W(u8"đ) ") : L"t) ";
        if (mode != 3) rest += W(u8"Bính Ngọ");

        forms::FontDesc desc = form->picToday.Font();
        desc.Bold = true;
        const screentest::Font boldRef = Reference(desc);
        desc.Bold = false;
        const screentest::Font plainRef = Reference(desc);
        HDC dc = form->picToday.hDC();
        SIZE boldSize = {};
        {
            const forms::SelectGuard sel(dc, boldRef.get());
            GetTextExtentPoint32W(dc, bold.data(), static_cast<int>(bold.size()), &boldSize);
        }
        const int width = static_cast<int>(form->picToday.ScaleWidth());
        const int height = static_cast<int>(form->picToday.ScaleHeight());
        const screentest::Pixels drawn = screentest::Grab(dc, RECT{0, 0, width, height});
        const Ink ink = InkOf(drawn, screentest::BackgroundOf(drawn));
        const Ink expected = ReferenceInkAt(width, height, {{boldRef.get(), 2, 0, bold},
                                                            {plainRef.get(), 2 + boldSize.cx, 0, rest}});
        EXPECT_EQ(ink, expected) << where << "\ndrawn:\n" << screentest::Show(ink) << "expected:\n"
                                 << screentest::Show(expected);
        EXPECT_LT(expected.box.right, width) << where << ": the banner runs out of its pane";
    });
}

// ---------------------------------------------------------------------------
// The day tooltip, brought up by the pointer resting on a day.

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Brings up the tip of a day of the shown month with the pointer, as a user
// does, and returns its pixels and its body's lines in Unicode.
struct ShownTip {
    screentest::Pixels drawn;
    uint32_t background = 0;
    std::vector<std::wstring> lines;
};

ShownTip HoverTip(shell::frmCalendar& form, int index) {
    ShownTip out;
    const shell::NgayREC& r = form.ListNgayREC[static_cast<size_t>(index)];
    const HWND grid = form.picCalendar.hWnd();
    const HWND tip = form.objToolTip().hWnd();
    POINT p = {static_cast<LONG>((r.X1 + r.X2) / 2), static_cast<LONG>((r.Y1 + r.Y2) / 2)};
    const POINT client = p;
    ClientToScreen(grid, &p);
    SetForegroundWindow(form.hWnd());
    winsvc_test::PumpUntil(100);
    SetCursorPos(p.x - 3, p.y - 3);
    winsvc_test::PumpUntil(50);
    SetCursorPos(p.x, p.y);
    PostMessageW(grid, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    EXPECT_TRUE(winsvc_test::PumpUntil(5000, [&] { return IsWindowVisible(tip) != FALSE; })) << "no tip came up";
    winsvc_test::PumpUntil(500);  // the tip grows from its centre
    out.drawn = screentest::PrintOf(tip);
    out.background = screentest::BackgroundOf(out.drawn);

    // The body: the cell's text, TCVN3 in "ABC Sans Serif", one line at a time.
    wchar_t buffer[1024] = {};
    TTTOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = grid;
    ti.uId = static_cast<UINT_PTR>(index - 1);
    ti.lpszText = buffer;
    SendMessageW(tip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
    const std::u16string body = base::tcvn3_to_utf16(forms::FromWide(buffer, forms::TextFace::Tcvn3Font));
    out.lines = Lines(std::wstring(body.begin(), body.end()));
    return out;
}

TEST_F(ScreenText, TooltipTitleAndBodyReadInVietnamese) {
    form->Show();
    Show(2026, 6);
    const int index = form->ColObjLichLoad->Find(shell::CellKey(8, 6))->IndexInColl;
    const ShownTip tip = HoverTip(*form, index);
    const screentest::Pixels& drawn = tip.drawn;
    const uint32_t background = tip.background;
    const std::vector<std::wstring>& lines = tip.lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, 6), W(u8"(Ngày "));
    EXPECT_EQ(lines[2], W(u8"Ngày hoàng đạo (Ngọc Đường)"));
    const screentest::Font bodyRef = Reference(*form->objToolTip().Font());
    for (const std::wstring& line : lines)
        EXPECT_TRUE(screentest::Contains(drawn, background, screentest::ReferenceInk(bodyRef.get(), line)))
            << forms::FromWide(line, forms::TextFace::Unicode);

    // The title, in the bold copy of the tooltip's font that the control
    // draws titles in.
    forms::FontDesc titleDesc = *form->objToolTip().Font();
    titleDesc.Bold = true;
    const screentest::Font titleRef = Reference(titleDesc);
    EXPECT_TRUE(screentest::Contains(drawn, background, screentest::ReferenceInk(titleRef.get(), W(u8"Thứ Hai 08-06-2026"))))
        << "the title";
    // Kept for a look at every display scale (the scale matrix runs this test too).
    const int dpi = GetDeviceCaps(forms::ScreenDc(), LOGPIXELSY);
    screentest::SaveBmp(drawn, winsvc_test::ArtifactsDir() + "/dpi" + std::to_string(dpi) + "-day-tip.bmp");
}

// A day with a festival and a solar term (23 September 1980: Trung Thu on
// the autumn equinox): its tip has a line for each after the described
// text, and the cell's accessible name the same words, read the same under
// either code page.
TEST_F(ScreenText, FestivalAndTermLinesOfATipAndTheCellsName) {
    form->Show();
    Show(1980, 9);
    const int index = form->ColObjLichLoad->Find(shell::CellKey(23, 9))->IndexInColl;
    const ShownTip tip = HoverTip(*form, index);
    ASSERT_EQ(tip.lines.size(), 5u);
    EXPECT_EQ(tip.lines[2], W(u8"Ngày hắc đạo (Huyền Vũ)"));
    EXPECT_EQ(tip.lines[3], W(u8"Tết Trung Thu"));
    EXPECT_EQ(tip.lines[4], W(u8"Tiết Thu phân"));
    const screentest::Font bodyRef = Reference(*form->objToolTip().Font());
    for (const std::wstring& line : tip.lines)
        EXPECT_TRUE(screentest::Contains(tip.drawn, tip.background, screentest::ReferenceInk(bodyRef.get(), line)))
            << forms::FromWide(line, forms::TextFace::Unicode);
    if (HasFailure()) screentest::SaveBmp(tip.drawn, winsvc_test::ArtifactsDir() + "/tooltip-events-failed.bmp");

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* grid = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(form->picCalendar.hWnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&grid)),
              S_OK);
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = index;
    BSTR name = nullptr;
    EXPECT_EQ(grid->get_accName(child, &name), S_OK);
    const std::wstring spoken = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
    SysFreeString(name);
    grid->Release();
    CoUninitialize();
    const std::wstring tail = W(u8", Tết Trung Thu, Tiết Thu phân");
    ASSERT_GE(spoken.size(), tail.size());
    EXPECT_EQ(spoken.substr(spoken.size() - tail.size()), tail) << forms::FromWide(spoken, forms::TextFace::Unicode);
    EXPECT_EQ(spoken.rfind(W(u8"Thứ Ba 23-09-1980, "), 0), 0u) << forms::FromWide(spoken, forms::TextFace::Unicode);
}

// ---------------------------------------------------------------------------
// The About dialog.

TEST(ScreenTextAbout, LabelsAndButtonReadInVietnamese) {
    ASSERT_TRUE(forms::EnsureAbcFont());
    winsvc::frmAbout about;
    const struct {
        HWND hwnd;
        std::wstring text;
    } labels[] = {
        {about.Label1.hWnd(), W(u8"Tác giả: Oskadel developers")},
        {about.Label2.hWnd(), W(u8"Địa chỉ: Oskadel project")},
        {about.Label4.hWnd(), L"Mobile: n/a"},
        {about.Label3.hWnd(), L"Email:"},
        {about.Label5.hWnd(), W(u8"oskadel@example.org")},
        {about.Command1.hWnd(), W(u8"Đóng")},
    };
    forms::FontDesc desc = about.Font();
    for (const auto& l : labels) {
        desc.Underline = l.hwnd == about.Label5.hWnd();
        const screentest::Font reference = Reference(desc);
        const screentest::Pixels drawn = screentest::PrintOf(l.hwnd);
        const bool button = l.hwnd == about.Command1.hWnd();
        // A button draws its face and edges; its caption lies inside them.
        const RECT area = button ? RECT{4, 4, drawn.width - 4, drawn.height - 4} : RECT{0, 0, drawn.width, drawn.height};
        const uint32_t background = drawn.At(area.left, area.top);
        const Ink ink = InkOf(drawn, background, area);
        const Ink expected = screentest::ReferenceInk(reference.get(), l.text);
        EXPECT_EQ(ink, expected) << forms::FromWide(l.text, forms::TextFace::Unicode) << "\ndrawn:\n"
                                 << screentest::Show(ink) << "expected:\n"
                                 << screentest::Show(expected);
    }
    EXPECT_EQ(WindowTextW(about.hWnd()), L"About Oskadel");

    // The version line, in its own smaller size of the face.
    const std::wstring version = W(u8"Phiên bản ") + Utf16(OSKADEL_PROJECT_VERSION);
    const screentest::Pixels drawn = screentest::PrintOf(about.lblVersion.hWnd());
    const Ink ink = InkOf(drawn, drawn.At(0, 0), RECT{0, 0, drawn.width, drawn.height});
    const Ink expected = screentest::ReferenceInk(Reference(about.lblVersion.Font()).get(), version);
    EXPECT_EQ(ink, expected) << "drawn:\n" << screentest::Show(ink) << "expected:\n" << screentest::Show(expected);
}

}  // namespace
