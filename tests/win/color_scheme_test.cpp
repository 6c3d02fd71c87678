// Every text of the main window reads on its ground under the running colour
// scheme: the ink of each text surface, measured from the screen, has a
// contrast of at least 4.5:1 against the surface's background.  The test
// command runs these tests under Wine's default scheme with the other Win32
// tests and again under the classic scheme, Windows 10's defaults and a
// high-contrast black scheme (tests/win/scheme_matrix.sh sets them in the
// prefix; OSKADEL_TEST_SCHEME names the one a run must see).  Screenshots go
// to artifacts/scheme-<name>-*.bmp.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/contrast.h"
#include "forms/colors.h"
#include "nav/frm_goto.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "test_platform.h"
#include "userdates_win/reminder_balloon.h"
#include "winsvc_test_support.h"

namespace {

std::string SchemeName() {
    const char* s = std::getenv("OSKADEL_TEST_SCHEME");
    return s && *s ? s : "wine";
}

// The screen's pixels of a rectangle (screen coordinates), as COLORREFs.
struct Shot {
    RECT at{};
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y - at.top) * w + (x - at.left)]; }
};

Shot GrabScreen(const RECT& r) {
    Shot s;
    s.at = r;
    s.w = r.right - r.left;
    s.h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, s.w, s.h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, s.w, s.h, screen, r.left, r.top, SRCCOPY);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) s.px.push_back(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return s;
}

RECT ScreenRectOfClient(HWND hwnd, RECT client) {
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

RECT ClientOnScreen(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return ScreenRectOfClient(hwnd, rc);
}

struct Measure {
    COLORREF back = 0, ink = 0;
    double contrast = 0;
    int inkPixels = 0;
};

// The most frequent colour of the area is its ground; its ink is the pixel
// of highest contrast against it.
Measure MeasureText(const Shot& shot, const RECT& area) {
    std::map<COLORREF, int> counts;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) ++counts[shot.At(x, y)];
    Measure m;
    int most = -1;
    for (const auto& [c, n] : counts)
        if (n > most) m.back = c, most = n;
    for (const auto& [c, n] : counts) {
        if (c == m.back) continue;
        m.inkPixels += n;
        const double r = base::ContrastRatio(c, m.back);
        if (r > m.contrast) m.contrast = r, m.ink = c;
    }
    return m;
}

// The ink of a cell's solar number, in the cell's top left quarter (the
// corner marks are top right, the lunar number bottom right).
COLORREF SolarNumberInk(const Shot& shot, const RECT& cell) {
    const RECT quarter{cell.left + 1, cell.top + 1, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    return MeasureText(shot, quarter).ink;
}

std::string Hex(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

// The calendar at its largest on 10 June 2026, a Wednesday: the grid shows
// May's last days, June with today, and July's first days; 3 June is
// selected, so that the selected look, today and plain days all show.
shell::frmCalendar& StartOnTenthOfJune(testwin::PlatformScope& platform) {
    platform->TodayDate = {2026, 6, 10};
    shell::Main();
    shell::frmCalendar& form = *shell::MainForm();
    form.Move(form.Left(), form.Top(), 9120, 7005);
    SetForegroundWindow(form.hWnd());
    form.IndexHover = 10;
    form.SelectNgay();
    winsvc_test::PumpUntil(300);
    return form;
}

// A dark scheme without Windows' high-contrast switch (as the colour
// schemes set it): the neighbouring months' days keep apart from the
// month's own (both would rise to the same readable grey), and the go-to
// dialog's message stands on the dialog's own dark face, not on a light strip.
TEST(ColorSchemes, UnderADarkSchemeTheNeighbouringDaysAndTheDialogsKeepItsColours) {
    const int indices[] = {COLOR_WINDOW,           COLOR_WINDOWTEXT,   COLOR_BTNFACE,     COLOR_BTNTEXT,
                           COLOR_INACTIVECAPTION,  COLOR_GRAYTEXT,     COLOR_MENU,        COLOR_INACTIVEBORDER,
                           COLOR_INACTIVECAPTIONTEXT, COLOR_CAPTIONTEXT, COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    const COLORREF dark[] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255),
                             RGB(0, 0, 0),       RGB(63, 242, 63),   RGB(0, 0, 0), RGB(0, 0, 0),
                             RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)};
    constexpr int n = static_cast<int>(sizeof indices / sizeof indices[0]);
    COLORREF was[n];
    for (int i = 0; i < n; ++i) was[i] = GetSysColor(indices[i]);
    ASSERT_TRUE(SetSysColors(n, indices, dark));
    forms::ColorSchemeChanged();
    testwin::PlatformScope platform;
    shell::frmCalendar& form = StartOnTenthOfJune(platform);
    winsvc_test::PumpUntil(300);
    const HWND grid = form.picCalendar.hWnd();
    const auto cell = [&](int16_t i) { return ScreenRectOfClient(grid, form.CellRect(i)); };
    const RECT window = ClientOnScreen(grid);
    const Shot shot = GrabScreen(window);
    winsvc_test::SaveScreenBmp(window, winsvc_test::ArtifactsDir() + "/scheme-dark-grid.bmp");
    const COLORREF last = SolarNumberInk(shot, cell(2)), own = SolarNumberInk(shot, cell(9));

    nav::frmGoTo dialog(0);
    dialog.Show();
    dialog.txtSolar.Text("29-02-2026");
    winsvc_test::PumpUntil(300);
    const RECT message = ClientOnScreen(dialog.lblResult.hWnd());
    const Measure m = MeasureText(GrabScreen(message), message);
    winsvc_test::SaveScreenBmp(message, winsvc_test::ArtifactsDir() + "/scheme-dark-goto-message.bmp");
    forms::UnloadForm(dialog);
    SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
    SetSysColors(n, indices, was);
    forms::ColorSchemeChanged();
    winsvc_test::PumpUntil(200);

    EXPECT_GE(base::ContrastRatio(last, own), 1.5) << "last month's day " << Hex(last) << ", this month's " << Hex(own);
    EXPECT_EQ(m.back, RGB(0, 0, 0)) << "the message's ground";
    EXPECT_GE(m.contrast, base::kReadableContrast) << Hex(m.ink) << " on " << Hex(m.back);
}

}  // namespace

TEST(ColorSchemes, EveryTextReadsOnItsGround) {
    const std::string scheme = SchemeName();
    if (scheme == "hc-black") forms::SimulateHighContrast(!forms::HighContrast());
    // A colour that tells each scheme set by the matrix run.
    const struct {
        const char* name;
        int index;
        COLORREF value;
    } marks[] = {{"classic", COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
                 {"win10", COLOR_INACTIVECAPTION, RGB(191, 205, 219)},
                 {"hc-black", COLOR_WINDOW, RGB(0, 0, 0)}};
    for (const auto& mark : marks) {
        if (scheme == mark.name) {
            ASSERT_EQ(GetSysColor(mark.index), mark.value) << "the prefix's colours are not the " << scheme << " scheme";
        }
    }

    testwin::PlatformScope platform;
    shell::frmCalendar& form = StartOnTenthOfJune(platform);

    RECT window;
    GetWindowRect(form.hWnd(), &window);
    winsvc_test::SaveScreenBmp(window, winsvc_test::ArtifactsDir() + "/scheme-" + scheme + "-window.bmp");
    const Shot shot = GrabScreen(window);

    struct Surface {
        std::string name;
        RECT area;
    };
    std::vector<Surface> surfaces;
    const auto editOf = [](HWND combo) { return FindWindowExA(combo, nullptr, "Edit", nullptr); };
    surfaces.push_back({"month field", ClientOnScreen(editOf(form.cboThang.hWnd()))});
    surfaces.push_back({"year field", ClientOnScreen(editOf(form.cboNam.hWnd()))});
    surfaces.push_back({"first year", ClientOnScreen(form.txtTuNam.hWnd())});
    surfaces.push_back({"last year", ClientOnScreen(form.txtDenNam.hWnd())});
    surfaces.push_back({"banner", ClientOnScreen(form.picToday.hWnd())});
    const HWND grid = form.picCalendar.hWnd();
    const auto cell = [&](int16_t i) { return ScreenRectOfClient(grid, form.CellRect(i)); };
    // June 2026 starts on a Monday, so a whole week of May comes first:
    // 1 June is cell 8, 10 June cell 17, 1 July cell 38.
    const struct {
        const char* name;
        int16_t index;
    } cells[] = {{"last month", 2},  {"last month Sunday", 7}, {"plain day", 9},  {"selected day", 10},
                 {"Saturday", 13},   {"Sunday", 14},           {"today", 17},     {"next month", 40}};
    for (const auto& c : cells) surfaces.push_back({c.name, cell(c.index)});
    // The weekday header: the band above the first row, column by column.
    RECT first = form.CellRect(1);
    for (int k = 0; k < 7; ++k) {
        const RECT col = form.CellRect(static_cast<int16_t>(k + 1));
        RECT band{col.left, 2, col.right, first.top - 3};
        surfaces.push_back({"header " + std::to_string(k + 1), ScreenRectOfClient(grid, band)});
    }

    for (const Surface& s : surfaces) {
        RECT a = s.area;
        ASSERT_TRUE(a.left >= window.left && a.right <= window.right && a.top >= window.top && a.bottom <= window.bottom)
            << s.name;
        const Measure m = MeasureText(shot, a);
        EXPECT_GT(m.inkPixels, 4) << s.name << ": no text";
        EXPECT_GE(m.contrast, base::kReadableContrast)
            << scheme << ": " << s.name << " " << Hex(m.ink) << " on " << Hex(m.back);
    }

    // The neighbouring months' days stay apart from the month's own.
    EXPECT_GE(base::ContrastRatio(SolarNumberInk(shot, cell(2)), SolarNumberInk(shot, cell(9))), 1.5)
        << scheme << ": last month's day " << Hex(SolarNumberInk(shot, cell(2))) << ", this month's "
        << Hex(SolarNumberInk(shot, cell(9)));

    // The slider's number of years, in its bar.
    form.ShowProgress(shell::frmCalendar::kSliderNone);
    winsvc_test::PumpUntil(200);
    const RECT track = ClientOnScreen(form.picProgress.hWnd());
    winsvc_test::SaveScreenBmp(track, winsvc_test::ArtifactsDir() + "/scheme-" + scheme + "-slider.bmp");
    const Shot slider = GrabScreen(track);
    // The bar spans the years 1800 to 2010 of a track of 1 to 2049.
    const int w = track.right - track.left, h = track.bottom - track.top;
    const RECT bar{track.left + w * 1830 / 2048, track.top + 3, track.left + w * 1980 / 2048, track.top + h - 5};
    const Measure m = MeasureText(slider, bar);
    EXPECT_GT(m.inkPixels, 4) << "slider: no number";
    EXPECT_GE(m.contrast, base::kReadableContrast) << scheme << ": slider count " << Hex(m.ink) << " on " << Hex(m.back);

    SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
    forms::SimulateHighContrast(false);
}

// The day window's text and its button read on their grounds.
TEST(ColorSchemes, TheDayWindowReadsOnItsGround) {
    const std::string scheme = SchemeName();
    if (scheme == "hc-black") forms::SimulateHighContrast(!forms::HighContrast());
    testwin::PlatformScope platform;
    shell::frmCalendar& form = StartOnTenthOfJune(platform);
    form.picCalendar.SetFocus();
    form.ShowDayWindow();
    winsvc_test::PumpUntil(300);
    forms::Form* day = form.DayWindow();
    ASSERT_NE(day, nullptr);
    RECT window;
    GetWindowRect(day->hWnd(), &window);
    winsvc_test::SaveScreenBmp(window, winsvc_test::ArtifactsDir() + "/scheme-" + scheme + "-day.bmp");
    const Shot shot = GrabScreen(window);
    const HWND text = FindWindowExA(day->hWnd(), nullptr, "Edit", nullptr);
    const HWND button = FindWindowExA(day->hWnd(), nullptr, "Button", nullptr);
    ASSERT_TRUE(text && button);
    RECT lines = ClientOnScreen(text);
    lines.right -= GetSystemMetrics(SM_CXVSCROLL);
    RECT caption = ClientOnScreen(button);
    InflateRect(&caption, -4, -4);
    for (const auto& [name, area] : {std::make_pair("text", lines), std::make_pair("button", caption)}) {
        const Measure m = MeasureText(shot, area);
        EXPECT_GT(m.inkPixels, 4) << name << ": no text";
        EXPECT_GE(m.contrast, base::kReadableContrast) << scheme << ": day window " << name << " " << Hex(m.ink)
                                                       << " on " << Hex(m.back);
    }
    SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
    forms::SimulateHighContrast(false);
}

// The reminder's balloon: its title and lines, in the balloon's text area
// away from its frame and stem, read on its ground.
TEST(ColorSchemes, TheRemindersBalloonReadsOnItsGround) {
    const std::string scheme = SchemeName();
    if (scheme == "hc-black") forms::SimulateHighContrast(!forms::HighContrast());
    testwin::PlatformScope platform;
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 200, 200, 300, 100, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    {
        userdates_win::ReminderBalloon balloon(owner);
        balloon.Show(POINT{350, 300}, reinterpret_cast<const char*>(u8"Sắp đến"),
                     {reinterpret_cast<const char*>(u8"Giỗ ông Nguyễn Ước: còn 3 ngày")}, 20000);
        ASSERT_TRUE(winsvc_test::PumpUntil(3000, [&] { return balloon.Shown(); }));
        winsvc_test::PumpUntil(300);
        RECT window;
        GetWindowRect(balloon.hWnd(), &window);
        winsvc_test::SaveScreenBmp(window, winsvc_test::ArtifactsDir() + "/scheme-" + scheme + "-reminder.bmp");
        const Shot shot = GrabScreen(window);
        // The stem is on top (the balloon hangs below its point).
        const RECT area{window.left + 8, window.top + 24, window.right - 8, window.bottom - 8};
        const Measure m = MeasureText(shot, area);
        EXPECT_GT(m.inkPixels, 4) << "no text";
        EXPECT_GE(m.contrast, base::kReadableContrast) << scheme << ": reminder " << Hex(m.ink) << " on " << Hex(m.back);
    }
    DestroyWindow(owner);
    forms::SimulateHighContrast(false);
}

// A change of colour scheme shows at once, without a restart: the window's
// controls and the drawn month take the new system colours as soon as
// Windows announces them (SetSysColors sends WM_SYSCOLORCHANGE).
TEST(ColorSchemes, ANewSchemeShowsAtOnce) {
    testwin::PlatformScope platform;
    shell::frmCalendar& form = StartOnTenthOfJune(platform);

    const HWND yearField = FindWindowExA(form.cboNam.hWnd(), nullptr, "Edit", nullptr);
    const HWND grid = form.picCalendar.hWnd();
    const auto fills = [&] {
        const RECT field = ClientOnScreen(yearField);
        const RECT cell = ScreenRectOfClient(grid, form.CellRect(10));
        const Shot a = GrabScreen(field), b = GrabScreen(cell);
        return std::pair{MeasureText(a, field).back, b.At(cell.left + 1, (cell.top + cell.bottom) / 2)};
    };
    // Both new colours read with the texts drawn on them (blue, yellow), so
    // the contrast floor keeps them as they are.
    const int indices[] = {COLOR_CAPTIONTEXT, COLOR_HIGHLIGHT};
    const COLORREF was[] = {GetSysColor(COLOR_CAPTIONTEXT), GetSysColor(COLOR_HIGHLIGHT)};
    const COLORREF next[] = {RGB(255, 255, 240), RGB(0, 64, 0)};
    ASSERT_NE(fills(), std::pair(next[0], next[1]));
    ASSERT_TRUE(SetSysColors(2, indices, next));
    const bool shown = winsvc_test::PumpUntil(3000, [&] { return fills() == std::pair(next[0], next[1]); });
    const auto now = fills();
    SetSysColors(2, indices, was);
    winsvc_test::PumpUntil(300);
    EXPECT_TRUE(shown) << "year field " << Hex(now.first) << ", selected day " << Hex(now.second) << ", want "
                       << Hex(next[0]) << " and " << Hex(next[1]);
    SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
}

// Under high contrast the marks of the days' events are drawn in the user's
// colours only (each kind keeps its own shape): every pixel of every mark's
// box is one of the system colours high contrast allows.
TEST(ColorSchemes, UnderHighContrastTheMarksTakeOnlyTheUsersColours) {
    forms::SimulateHighContrast(true);
    testwin::PlatformScope platform;
    shell::frmCalendar& form = StartOnTenthOfJune(platform);

    std::vector<COLORREF> allowed;
    for (int i : {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_HOTLIGHT,
                  COLOR_BTNFACE})
        allowed.push_back(GetSysColor(i));
    const HWND grid = form.picCalendar.hWnd();
    const Shot shot = GrabScreen(ClientOnScreen(grid));
    int marks = 0;
    for (int16_t i = 1; i <= 42; ++i) {
        const RECT box = form.ListNgayREC[static_cast<size_t>(i)].MarkBox;
        if (IsRectEmpty(&box)) continue;
        ++marks;
        const RECT on = ScreenRectOfClient(grid, box);
        for (int y = on.top; y < on.bottom; ++y)
            for (int x = on.left; x < on.right; ++x) {
                const COLORREF c = shot.At(x, y);
                const bool users = std::find(allowed.begin(), allowed.end(), c) != allowed.end();
                EXPECT_TRUE(users) << "cell " << i << ": " << Hex(c) << " at " << x - on.left << "," << y - on.top;
                if (!users) break;
            }
    }
    EXPECT_GE(marks, 3) << "June 2026 has a festival, an observance and solar terms";
    SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
    forms::SimulateHighContrast(false);
}
