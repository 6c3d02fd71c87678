// The "Xem ngày" window: opened by Enter, the pop-up menu and a double click;
// its text, read back from the control; following the focus day while open;
// Escape; Ctrl+C; no handles left behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "forms/clipboard.h"
#include "forms/text.h"
#include "nav_fixture.h"
#include "view/day_window.h"

namespace {

using testwin::Pump;

class DayWindowTest : public testwin::NavTest {
protected:
    view::DayWindow* Window() const { return static_cast<view::DayWindow*>(form->DayWindow()); }
    std::wstring Text() const { return Window() ? Window()->txtDay.Text() : L"<closed>"; }
    std::wstring FirstLine() const {
        const std::wstring t = Text();
        return t.substr(0, t.find(L"\r\n"));
    }
    static bool Has(const std::wstring& text, std::u8string_view part) {
        return text.find(forms::Utf8ToWide(std::string(part.begin(), part.end()))) != std::wstring::npos;
    }
    void CtrlKey(int vk) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        SetKeyboardState(keys);
        SendMessageA(GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
        SetKeyboardState(keys);
        Pump();
    }
};

// Enter on the grid opens the window on the focus day with the keyboard in
// its text; the text holds the whole almanac, the twelve watches as lines.
TEST_F(DayWindowTest, EnterOpensTheFocusDaysAlmanac) {
    Start(2025, 1, 29);  // Tết Ất Tỵ
    Focus(form->picCalendar);
    Key(VK_RETURN);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(forms::ReadWindowWide(Window()->hWnd()), L"Xem ngày");
    EXPECT_EQ(GetFocus(), Window()->txtDay.hWnd());
    EXPECT_EQ(GetWindow(Window()->hWnd(), GW_OWNER), form->hWnd()) << "stays above the calendar";
    const std::wstring text = Text();
    EXPECT_EQ(FirstLine(), L"Thứ Tư 29-01-2025");
    for (const char8_t* line : {u8"Âm lịch: ngày 1 tháng 1 (đủ) năm Ất Tỵ\r\n",
                                u8"Ngày Mậu Tuất, tháng Mậu Dần, năm Ất Tỵ\r\n", u8"Ngày hoàng đạo (Tư Mệnh)\r\n",
                                u8"Trực: Thu\r\n", u8"Sao: Sâm\r\n", u8"Tuổi xung: Thìn\r\n",
                                u8"Sự kiện: Tết Nguyên Đán\r\n", u8"Dần\t3–5 h\tGiáp Dần\tTư Mệnh\tHoàng đạo\r\n",
                                u8"Ngọ\t11–13 h\tMậu Ngọ\tThiên Hình\r\n"})
        EXPECT_TRUE(Has(text, line)) << forms::WideToUtf8(text);
    // The control lays the table's lines out whole: no watch wraps.
    int watches = 0;
    for (int i = 0; i < Window()->txtDay.LineCount(); ++i)
        if (Window()->txtDay.Line(i).find(L" h\t") != std::wstring::npos) ++watches;
    EXPECT_EQ(watches, 12);
}

// While it is open the window shows every new focus day: arrows, a page
// key, a click, the banner, a day of the next month; Escape in it closes it
// and the grid has the keyboard again.
TEST_F(DayWindowTest, FollowsTheFocusDayAndEscapeGivesTheGridBack) {
    Start(2026, 6, 8);
    Focus(form->picCalendar);
    Key(VK_RETURN);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(FirstLine(), L"Thứ Hai 08-06-2026");
    Focus(form->picCalendar);
    EXPECT_NE(Window(), nullptr) << "modeless: the grid takes the keyboard, the window stays";
    Key(VK_RIGHT);
    EXPECT_EQ(FirstLine(), L"Thứ Ba 09-06-2026");
    Key(VK_PRIOR);
    EXPECT_EQ(Shown(), "2026-07");
    EXPECT_NE(FirstLine().find(L"-07-2026"), std::wstring::npos) << forms::WideToUtf8(FirstLine());
    ClickCell(CellOf(20));
    EXPECT_EQ(FirstLine(), L"Thứ Hai 20-07-2026");
    ClickBanner();
    EXPECT_EQ(FirstLine(), L"Thứ Hai 08-06-2026");
    ClickCell(38);  // 1 July, a day of the next month
    EXPECT_EQ(FirstLine(), L"Thứ Tư 01-07-2026");

    // Enter again hands the keyboard to the open window.
    Key(VK_RETURN);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(GetFocus(), Window()->txtDay.hWnd());
    Key(VK_ESCAPE);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(form->picCalendar.HasFocus());
    EXPECT_TRUE(form->Loaded()) << "Escape closed the day window, not the calendar";

    // Escape on the grid closes an open window before the calendar.
    Key(VK_RETURN);
    Focus(form->picCalendar);
    Key(VK_ESCAPE);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(form->Loaded());
}

// Ctrl+C copies the whole text, whatever part of it is selected.
TEST_F(DayWindowTest, CtrlCCopiesTheWholeText) {
    Start(2025, 6, 5);
    Focus(form->picCalendar);
    Key(VK_RETURN);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(forms::CopyTextToClipboard(form->hWnd(), L"before"));
    SendMessageW(Window()->txtDay.hWnd(), EM_SETSEL, 3, 8);
    CtrlKey('C');
    EXPECT_EQ(forms::ClipboardText(form->hWnd()), Text());
    EXPECT_TRUE(Has(Text(), u8"Năm Ất Tỵ") || Has(Text(), u8"năm Ất Tỵ"));
    EXPECT_FALSE(Has(Text(), u8"Ât")) << "the stem is written in full";
}

// The pop-up menu's entry opens the window on the day under the menu; a
// double click on a day of the month shown opens it on that day.
TEST_F(DayWindowTest, MenuEntryAndDoubleClickOpenIt) {
    Start(2026, 6, 8);
    Focus(form->picCalendar);
    platform->PopupAnswer = form->mnuDay.Id();
    ClickCell(CellOf(19), MK_RBUTTON);
    platform->PopupAnswer = 0;
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(FirstLine(), L"Thứ Sáu 19-06-2026");
    EXPECT_EQ(FocusDay(), "2026-06-19");
    form->CloseDayWindow();
    Pump();
    ASSERT_EQ(Window(), nullptr);

    const shell::NgayREC& r = form->ListNgayREC[static_cast<size_t>(CellOf(24))];
    const LPARAM at = MAKELPARAM(static_cast<int>((r.X1 + r.X2) / 2), static_cast<int>((r.Y1 + r.Y2) / 2));
    HWND grid = form->picCalendar.hWnd();
    SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(grid, WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(Window(), nullptr) << "a single click only selects";
    SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(grid, WM_LBUTTONUP, 0, at);
    Pump();
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(FirstLine(), L"Thứ Tư 24-06-2026");
}

// Opening and closing the window again and again leaves no GDI or USER
// object behind.
TEST_F(DayWindowTest, NoHandlesLeftBehind) {
    Start(2026, 6, 8);
    Focus(form->picCalendar);
    auto counts = [] {
        HANDLE me = GetCurrentProcess();
        return std::make_pair(GetGuiResources(me, GR_GDIOBJECTS), GetGuiResources(me, GR_USEROBJECTS));
    };
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    const auto before = counts();
    for (int i = 0; i < 20; ++i) {
        Key(VK_RETURN);
        Focus(form->picCalendar);
        Key(VK_RIGHT);
        Key(VK_ESCAPE);
    }
    EXPECT_EQ(counts(), before);
}

}  // namespace

namespace {

// Benchmark, not a test: opening the window on the focus day (made, filled,
// shown, with the keyboard in it) and closing it again.  Disabled by
// default; run it with
//   win_tests.exe --gtest_also_run_disabled_tests --gtest_filter=DayWindowBench*
using DayWindowBench = DayWindowTest;

TEST_F(DayWindowBench, DISABLED_OpenMedian) {
    Start(2026, 6, 8);
    Focus(form->picCalendar);
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        form->ShowDayWindow();
        QueryPerformanceCounter(&t1);
        times.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
        Pump();
        form->CloseDayWindow();
        Pump();
    }
    std::sort(times.begin(), times.end());
    std::printf("day window: opening median %.2f ms, 90th percentile %.2f ms (%zu openings)\n", times[times.size() / 2],
                times[times.size() * 9 / 10], times.size());
}

}  // namespace
