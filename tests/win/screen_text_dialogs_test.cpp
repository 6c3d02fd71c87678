// What the "Đến ngày" dialog and the keys list show: each label's and
// button's pixels against a reference rendering of the expected Unicode text
// in the font the window draws with (after checking that the font has every
// letter).  Run under code pages 1252 and 1258, as the other screen tests.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/tcvn3.h"
#include "forms/font_desc.h"
#include "forms/text.h"
#include "forms/units.h"
#include "nav/frm_goto.h"
#include "almanac/report.h"
#include "engine/lunar_cld.h"
#include "nav/frm_keys.h"
#include "view/day_window.h"
#include "screen_support.h"
#include "shell/start.h"
#include "test_platform.h"
#include "winsvc_test_support.h"

namespace {

using screentest::Ink;
using screentest::InkOf;
using testwin::Pump;

std::wstring W(std::u8string_view utf8) { return screentest::Utf16(screentest::Utf8(utf8)); }

// The text's ink as a static control or a button lays it out (DrawText: an
// "&" marks the next letter and is not drawn itself).
Ink ReferenceInk(HFONT font, const std::wstring& text) {
    screentest::Canvas canvas(1200, 80);
    HGDIOBJ old = SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    RECT r{8, 8, 1190, 70};
    DrawTextW(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_SINGLELINE);
    SelectObject(canvas.Dc(), old);
    return InkOf(screentest::Pixels{canvas.Width(), canvas.Height(), canvas.Pixels()}, 0xFFFFFF);
}

// A label or button reads `text`: its ink is the reference's, and its font
// has every letter of it.
void ExpectReads(HWND hwnd, const std::wstring& text, bool button, const std::string& artifact) {
    const std::string what = forms::FromWide(text, forms::TextFace::Unicode);
    HFONT font = screentest::FontOfWindow(hwnd);
    EXPECT_EQ(screentest::MissingGlyphs(font, text), L"") << base::tcvn3_to_utf8(what);
    const screentest::Pixels drawn = screentest::PrintOf(hwnd);
    const RECT area = button ? RECT{4, 4, drawn.width - 4, drawn.height - 4} : RECT{0, 0, drawn.width, drawn.height};
    const Ink ink = InkOf(drawn, drawn.At(area.left, area.top), area);
    const Ink expected = ReferenceInk(font, text);
    EXPECT_FALSE(expected.Empty()) << base::tcvn3_to_utf8(what);
    EXPECT_EQ(ink, expected) << base::tcvn3_to_utf8(what) << "\ndrawn:\n"
                             << screentest::Show(ink) << "expected:\n"
                             << screentest::Show(expected);
    if (ink != expected) screentest::SaveBmp(drawn, winsvc_test::ArtifactsDir() + "/" + artifact + "-failed.bmp");
}

std::wstring WindowTextW(HWND hwnd) {
    std::wstring s(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(hwnd, s.data(), static_cast<int>(s.size()))));
    return s;
}

// Every control of the dialog lies whole inside its client area and no two
// overlap by more than a row of pixels (places in twips round to pixels one
// by one): at every display scale the dialog lays itself out without cutting
// or covering a text.
void ExpectLaidOut(HWND dialog, const std::string& what) {
    RECT client;
    GetClientRect(dialog, &client);
    std::vector<std::pair<HWND, RECT>> placed;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        RECT in;
        IntersectRect(&in, &r, &client);
        EXPECT_TRUE(EqualRect(&in, &r)) << what << ": a control at " << r.left << "," << r.top << " " << r.right - r.left
                                        << "x" << r.bottom - r.top << " reaches out of the client area "
                                        << client.right << "x" << client.bottom;
        for (const auto& [other, o] : placed) {
            EXPECT_FALSE(IntersectRect(&in, &r, &o) && in.bottom - in.top > 1 && in.right - in.left > 1)
                << what << ": controls overlap at " << in.left << "," << in.top << " " << in.right - in.left << "x"
                << in.bottom - in.top;
        }
        placed.emplace_back(c, r);
    }
    EXPECT_GT(placed.size(), 1u) << what;
}

void TypeW(HWND target, std::u8string_view utf8) {
    for (const wchar_t c : W(utf8)) SendMessageW(target, WM_CHAR, c, 1);
    Pump();
}

TEST(ScreenTextDialogs, GoToDialogReadsInVietnamese) {
    testwin::PlatformScope platform;
    shell::InitTenThu();
    nav::frmGoTo dialog(739776);  // 8 June 2026
    dialog.Show();
    Pump();
    EXPECT_EQ(WindowTextW(dialog.hWnd()), W(u8"Đến ngày"));
    TypeW(dialog.txtLunar.hWnd(), u8"15/4n/2020");
    const struct {
        HWND hwnd;
        std::wstring text;
    } texts[] = {
        {dialog.lblSolar.hWnd(), W(u8"&Dương lịch:")},
        {dialog.lblSolarHint.hWnd(), W(u8"ngày-tháng-năm")},
        {dialog.lblLunar.hWnd(), W(u8"Âm &lịch:")},
        {dialog.lblLunarHint.hWnd(), W(u8"ngày/tháng/năm, 4n: tháng 4 nhuận")},
        {dialog.lblResult.hWnd(), W(u8"Dương lịch: 06-06-2020")},
        {dialog.lblDays.hWnd(), W(u8"Thứ Bảy, đã qua 2.193 ngày")},
        {dialog.cmdGo.hWnd(), W(u8"&Xem")},
        {dialog.cmdClose.hWnd(), W(u8"Đóng")},
    };
    for (const auto& t : texts)
        ExpectReads(t.hwnd, t.text, t.hwnd == dialog.cmdGo.hWnd() || t.hwnd == dialog.cmdClose.hWnd(), "goto");

    ExpectLaidOut(dialog.hWnd(), "Đến ngày");

    // The messages too.
    TypeW(dialog.txtSolar.hWnd(), u8"29-02-2026");
    ExpectReads(dialog.lblResult.hWnd(), W(u8"tháng 2 năm 2026 chỉ có 28 ngày"), false, "goto-message");
    RECT r;
    GetWindowRect(dialog.hWnd(), &r);
    winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + "/dpi" +
                                      std::to_string(GetDeviceCaps(forms::ScreenDc(), LOGPIXELSY)) + "-goto.bmp");
}

TEST(ScreenTextDialogs, KeysListReadsInVietnamese) {
    testwin::PlatformScope platform;
    nav::frmKeys keys;
    keys.Show();
    Pump();
    EXPECT_EQ(WindowTextW(keys.hWnd()), W(u8"Các phím và ký hiệu"));
    for (const auto& line : keys.Lines) {
        // A letter TCVN3 cannot hold would have become '?' before it was drawn.
        EXPECT_EQ(line->Caption().find('?'), std::string::npos) << base::tcvn3_to_utf8(line->Caption());
        ExpectReads(line->hWnd(), forms::ToWide(line->Caption(), forms::TextFace::Unicode), false, "keys");
    }
    ExpectReads(keys.cmdClose.hWnd(), W(u8"Đóng"), true, "keys-close");
    ExpectLaidOut(keys.hWnd(), "Các phím và ký hiệu");
    RECT r;
    GetWindowRect(keys.hWnd(), &r);
    winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + "/dpi" +
                                      std::to_string(GetDeviceCaps(forms::ScreenDc(), LOGPIXELSY)) + "-keys.bmp");
}

// The day window's text in the font it is drawn with: every letter of its
// lines and of its table's cells is in the font (the stem Ất in full, which
// no TCVN3 face has), and the text is drawn.  (The edit control's glyphs do
// not match a reference drawing pixel for pixel under Wine, word by word
// either, so the ink is only required to be there.)
TEST(ScreenTextDialogs, DayWindowReadsInVietnamese) {
    testwin::PlatformScope platform;
    engine::clsLunarCLD day;
    day.YearSC(2025);
    day.MonthSC(1);
    day.DaySC(29);
    const std::string events[] = {screentest::Utf8(u8"Tết Nguyên Đán")};
    view::DayWindow window;
    window.ShowText(almanac::DayText(day, screentest::Utf8(u8"Thứ Tư 29-01-2025"), events));
    window.Show();
    Pump();
    EXPECT_EQ(WindowTextW(window.hWnd()), W(u8"Xem ngày"));
    const HWND text = window.txtDay.hWnd();
    HFONT font = screentest::FontOfWindow(text);
    const screentest::Pixels drawn = screentest::PrintOf(text);
    const uint32_t background = screentest::BackgroundOf(drawn);
    for (const char8_t* part : {u8"Thứ Tư 29-01-2025", u8"Âm lịch: ngày 1 tháng 1 (đủ) năm Ất Tỵ",
                                u8"Ngày Mậu Tuất, tháng Mậu Dần, năm Ất Tỵ", u8"Ngày hoàng đạo (Tư Mệnh)",
                                u8"Nạp âm: ngày Bình Địa Mộc, năm Phú Đăng Hỏa", u8"Tiết khí: Đại hàn, từ 20-01-2025",
                                u8"Sự kiện: Tết Nguyên Đán", u8"23–1 h", u8"Ất Mão", u8"Minh Đường", u8"Hoàng đạo"}) {
        const std::wstring w = W(part);
        EXPECT_EQ(screentest::MissingGlyphs(font, w), L"") << screentest::Utf8(part);
    }
    EXPECT_GT(screentest::InkOf(drawn, background).width, drawn.width / 2) << "no text drawn";
    ExpectReads(window.cmdClose.hWnd(), W(u8"Đóng"), true, "day-close");
    ExpectLaidOut(window.hWnd(), "Xem ngày");
    RECT r;
    GetWindowRect(window.hWnd(), &r);
    winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + "/dpi" +
                                      std::to_string(GetDeviceCaps(forms::ScreenDc(), LOGPIXELSY)) + "-day.bmp");
}

}  // namespace
