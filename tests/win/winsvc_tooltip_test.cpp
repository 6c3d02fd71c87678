// The tooltip wrapper on a real tooltip control: settings read back from the
// control, the font, titles and alignment through the notification hook, one
// tool per item however often the items are defined, the animation, the end
// of the object, and a real tip shown over a window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "forms/text.h"
#include "forms/units.h"
#include "shell/frm_calendar.h"
#include "tests/win/winsvc_test_support.h"
#include "winsvc/subclass.h"
#include "userdates_win/reminder_balloon.h"
#include "winsvc/tooltip.h"

namespace {

using winsvc::clsToolTip;
using winsvc_test::PumpUntil;

LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(hwnd, msg, wParam, lParam);
}

// The titles the object gives the tooltip window (TTM_SETTITLEW), seen on
// their way in: Wine's tooltip control cannot be asked for its title.
class TitleSpy final : public winsvc::ISubclass {
public:
    explicit TitleSpy(HWND tip) : tip_(tip) { winsvc::AttachMessage(this, tip_, TTM_SETTITLEW); }
    ~TitleSpy() { winsvc::DetachMessage(this, tip_, TTM_SETTITLEW); }
    TitleSpy(const TitleSpy&) = delete;
    TitleSpy& operator=(const TitleSpy&) = delete;

    int32_t MsgResponse() override { return 1; }
    void MsgResponse(int32_t) override {}
    LRESULT WindowProc(HWND, UINT, WPARAM wParam, LPARAM lParam) override {
        ++count;
        icon = wParam;
        hasTitle = lParam != 0;
        wide = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        title = forms::FromWide(wide, face);
        return 0;
    }

    int count = 0;
    WPARAM icon = 0;
    bool hasTitle = false;
    forms::TextFace face = forms::TextFace::Unicode;  // the tooltip font's
    std::wstring wide;                                // as the control receives it
    std::string title;                                // back in TCVN3

private:
    HWND tip_;
};

std::string GetToolText(HWND tip, HWND tool, UINT_PTR id) {
    wchar_t buffer[512] = {};
    TTTOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = tool;
    ti.uId = id;
    ti.lpszText = buffer;
    Send(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&ti));
    return forms::FromWide(buffer, forms::TextFace::Tcvn3Font);
}

// A notification as the tooltip control sends it to the window of a tool.
NMTTCUSTOMDRAW CustomDrawFrom(HWND tip, UINT drawFlags) {
    NMTTCUSTOMDRAW draw = {};
    draw.nmcd.hdr.hwndFrom = tip;
    draw.nmcd.hdr.idFrom = 0;
    draw.nmcd.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.uDrawFlags = drawFlags;
    return draw;
}

void Notify(HWND tool, NMHDR* header) { Send(tool, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(header)); }

// One shown tool window serves the whole suite.
class ToolTipTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        tool_ = winsvc_test::CreatePlainWindow("Tooltip tool", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 320);
    }
    static void TearDownTestSuite() { DestroyWindow(tool_); }
    void SetUp() override { ASSERT_NE(tool_, nullptr); }

    static HWND tool_;
};
HWND ToolTipTest::tool_ = nullptr;

TEST_F(ToolTipTest, SettingsReachTheControlAndReadBack) {
    clsToolTip tip;
    const HWND w = tip.hWnd();
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    EXPECT_STREQ(cls, TOOLTIPS_CLASSA);
    EXPECT_TRUE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    EXPECT_EQ(style & (TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON | WS_BORDER), TTS_ALWAYSTIP | TTS_NOPREFIX | WS_BORDER);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&tip));

    // At creation.
    EXPECT_EQ(Send(w, TTM_GETTIPBKCOLOR), 0x00EEFFFF);
    EXPECT_EQ(Send(w, TTM_GETTIPTEXTCOLOR), 0);
    EXPECT_EQ(Send(w, TTM_GETDELAYTIME, TTDT_AUTOPOP), 3000);
    EXPECT_EQ(Send(w, TTM_GETDELAYTIME, TTDT_RESHOW), 500);
    EXPECT_EQ(Send(w, TTM_GETMAXTIPWIDTH), 300);
    EXPECT_EQ(tip.Style(), 1);
    EXPECT_EQ(tip.ItemID(), 0);
    EXPECT_FALSE(tip.Font().has_value());

    // As the day grid sets them.
    const LRESULT initialDelay = Send(w, TTM_GETDELAYTIME, TTDT_INITIAL);
    tip.BkColor(0x00FFE0C0);
    tip.TxtColor(0x000000FF);
    tip.DelayTime(1000);
    tip.VisibleTime(15000);
    tip.TipWidth(250);
    tip.Margin(3);
    EXPECT_EQ(Send(w, TTM_GETTIPBKCOLOR), 0x00FFE0C0);
    EXPECT_EQ(Send(w, TTM_GETTIPTEXTCOLOR), 0x000000FF);
    EXPECT_EQ(Send(w, TTM_GETDELAYTIME, TTDT_RESHOW), 1000);
    EXPECT_EQ(Send(w, TTM_GETDELAYTIME, TTDT_INITIAL), initialDelay);  // the first tip keeps the control's own
    EXPECT_EQ(Send(w, TTM_GETDELAYTIME, TTDT_AUTOPOP), 15000);
    EXPECT_EQ(Send(w, TTM_GETMAXTIPWIDTH), 250);
    RECT margin = {};
    Send(w, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    EXPECT_EQ(margin.left, 3);
    EXPECT_EQ(margin.top, 3);
    EXPECT_EQ(margin.right, 3);
    EXPECT_EQ(margin.bottom, 3);
    EXPECT_EQ(tip.BkColor(), 0x00FFE0C0);
    EXPECT_EQ(tip.VisibleTime(), 15000);

    // Style: 2 a balloon without border, 1 a bordered rectangle, others keep the window's style.
    const struct {
        int32_t value;
        LONG_PTR expected;
    } styles[] = {{2, TTS_BALLOON}, {7, TTS_BALLOON}, {1, WS_BORDER}, {0, WS_BORDER}};
    for (const auto& s : styles) {
        tip.Style(s.value);
        EXPECT_EQ(GetWindowLongPtrA(w, GWL_STYLE) & (TTS_BALLOON | WS_BORDER), s.expected) << s.value;
        EXPECT_EQ(tip.Style(), s.value);
    }
}

TEST(FontHeight, HeightIsThePointSizeAtTheScreenResolutionRoundedHalfToEven) {
    const struct {
        double points;
        int dpi;
        int32_t height;
    } cases[] = {
        {10, 96, -13}, {8.25, 96, -11}, {9, 96, -12},
        {4.875, 96, -6},   // 6.5: the tie goes to the even 6
        {5.625, 96, -8},   // 7.5: to the even 8
        {10, 120, -17},    // 16.67
        {7.2, 120, -12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::FontHeightForPoints(c.points, c.dpi), c.height) << c.points << " pt at " << c.dpi;
}

TEST_F(ToolTipTest, FontIsBuiltFromTheDescriptionAndReplacedWithoutPilingUp) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    clsToolTip tip;
    forms::FontDesc font;
    font.Name = "ABC Sans Serif";
    font.Size = 10;
    tip.Font(font);
    const HFONT first = reinterpret_cast<HFONT>(Send(tip.hWnd(), WM_GETFONT));
    ASSERT_NE(first, nullptr);
    LOGFONTA lf = {};
    ASSERT_EQ(GetObjectA(first, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, forms::FontHeightForPoints(10, dpi));
    if (dpi == 96) {
        EXPECT_EQ(lf.lfHeight, -13);
    }
    EXPECT_STREQ(lf.lfFaceName, "ABC Sans Serif");
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(lf.lfItalic | lf.lfUnderline | lf.lfStrikeOut, 0);
    EXPECT_EQ(tip.Font()->Name, "ABC Sans Serif");

    forms::FontDesc other;
    other.Name = std::string(40, 'N');  // longer than a face name can be
    other.Size = 12;
    other.Bold = true;
    other.Italic = other.Underline = other.Strikethrough = true;
    other.Charset = DEFAULT_CHARSET;
    tip.Font(other);
    const HFONT second = reinterpret_cast<HFONT>(Send(tip.hWnd(), WM_GETFONT));
    ASSERT_NE(second, first);
    EXPECT_EQ(GetObjectType(first), 0u) << "the replaced font must be deleted";
    ASSERT_EQ(GetObjectA(second, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(31, 'N'));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut, 3);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
}

TEST_F(ToolTipTest, TitleIconAndAlignmentComeThroughTheNotificationHook) {
    clsToolTip tip;
    TitleSpy spy(tip.hWnd());
    tip.IconTT(1);
    tip.Alignment(1);
    const std::string monday = base::tcvn3(u8"Thứ Hai 08-06-2026");
    for (int32_t item = 0; item < 42; ++item) {
        std::string title = item == 3 ? "  " + monday + " " : item == 7 ? "" : "Item " + std::to_string(item);
        tip.SetToolTipItem(tool_, item, item * 10, 0, item * 10 + 10, 10, "text", true, title);
    }

    // The title follows the item under the pointer at once, so that the tip
    // is measured with it ...
    tip.ItemID(3);
    EXPECT_EQ(spy.title, monday);
    EXPECT_EQ(spy.icon, 1u);

    // ... and it is set again before the tip is drawn.
    spy.count = 0;
    spy.title.clear();
    spy.icon = 0;
    NMTTCUSTOMDRAW draw = CustomDrawFrom(tip.hWnd(), DT_NOPREFIX | DT_SINGLELINE);
    Notify(tool_, &draw.nmcd.hdr);
    EXPECT_EQ(draw.uDrawFlags, static_cast<UINT>(DT_NOPREFIX | DT_SINGLELINE | DT_CENTER));
    EXPECT_EQ(spy.count, 1);
    EXPECT_TRUE(spy.hasTitle);
    EXPECT_EQ(spy.title, monday);  // blanks trimmed, the TCVN3 bytes as they are
    EXPECT_EQ(spy.icon, 1u);

    // An item with an empty title, and item numbers without a title entry,
    // remove the title and its icon, even though IconTT is set.
    for (int32_t id : {7, 42, 500, -1}) {
        tip.ItemID(3);
        tip.ItemID(id);
        EXPECT_FALSE(spy.hasTitle) << id;
        draw = CustomDrawFrom(tip.hWnd(), 0);
        spy.count = 0;
        spy.hasTitle = true;
        spy.icon = 1;
        Notify(tool_, &draw.nmcd.hdr);
        EXPECT_EQ(spy.count, 1) << id;
        EXPECT_FALSE(spy.hasTitle) << id;
        EXPECT_EQ(spy.icon, 0u) << id;
        EXPECT_EQ(draw.uDrawFlags, static_cast<UINT>(DT_CENTER)) << id;
    }

    // Right alignment, and notifications of other windows, which are none
    // of the object's business.
    tip.Alignment(2);
    tip.ItemID(5);
    spy.title.clear();
    draw = CustomDrawFrom(tip.hWnd(), DT_CENTER);
    Notify(tool_, &draw.nmcd.hdr);
    EXPECT_EQ(draw.uDrawFlags, static_cast<UINT>(DT_CENTER | DT_RIGHT));
    EXPECT_EQ(spy.title, "Item 5");
    draw = CustomDrawFrom(tool_, 0);
    spy.count = 0;
    Notify(tool_, &draw.nmcd.hdr);
    EXPECT_EQ(draw.uDrawFlags, 0u);
    EXPECT_EQ(spy.count, 0);
}

TEST_F(ToolTipTest, RedefiningItemsKeepsOneToolPerItemWithTheLatestText) {
    clsToolTip tip;
    for (int round = 0; round < 25; ++round) {
        for (int32_t item = 0; item < 42; ++item) {
            const int32_t left = (item % 7) * 50 + round;
            tip.SetToolTipItem(tool_, item, left, (item / 7) * 40, left + 50, (item / 7) * 40 + 40,
                               "round " + std::to_string(round) + " item " + std::to_string(item), true,
                               "title " + std::to_string(round));
        }
        ASSERT_EQ(Send(tip.hWnd(), TTM_GETTOOLCOUNT), 42) << "round " << round;
    }
    for (int32_t item : {0, 17, 41}) {
        EXPECT_EQ(GetToolText(tip.hWnd(), tool_, static_cast<UINT_PTR>(item)), "round 24 item " + std::to_string(item));
        TTTOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.hwnd = tool_;
        ti.uId = static_cast<UINT_PTR>(item);
        ASSERT_TRUE(Send(tip.hWnd(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)));
        EXPECT_EQ(ti.rect.left, (item % 7) * 50 + 24);
        EXPECT_EQ(ti.uFlags & (TTF_SUBCLASS | TTF_CENTERTIP), static_cast<UINT>(TTF_SUBCLASS | TTF_CENTERTIP));
    }
    EXPECT_EQ(tip.ItemTitles().size(), 42u);

    // Items are defined in ascending order: defining item 5 alone drops the
    // titles above it.
    tip.SetToolTipItem(tool_, 5, 0, 0, 10, 10, "five", false, "new five");
    ASSERT_EQ(tip.ItemTitles().size(), 6u);
    EXPECT_EQ(tip.ItemTitles()[5], "new five");
    EXPECT_EQ(tip.ItemTitles()[4], "title 24");

    // Another window's item of the same number is another tool.
    HWND other = winsvc_test::CreatePlainWindow("other", WS_OVERLAPPED, 0, 0, 50, 50);
    tip.SetToolTipItem(other, 0, 0, 0, 10, 10, "other", false, "");
    EXPECT_EQ(Send(tip.hWnd(), TTM_GETTOOLCOUNT), 43);
    EXPECT_EQ(GetToolText(tip.hWnd(), tool_, 0), "round 24 item 0");
    DestroyWindow(other);
}

TEST_F(ToolTipTest, ShowNotificationAnimatesOnlyAStandardTipWithAShowMode) {
    const struct {
        int32_t style, showMode;
        bool shown;
    } cases[] = {{1, 16, true}, {1, 0, false}, {2, 16, false}};
    for (const auto& c : cases) {
        clsToolTip tip;
        tip.Style(c.style);
        tip.ShowMode(c.showMode);
        ShowWindow(tip.hWnd(), SW_HIDE);
        NMHDR show = {tip.hWnd(), 0, static_cast<UINT>(TTN_SHOW)};
        Notify(tool_, &show);
        EXPECT_EQ(IsWindowVisible(tip.hWnd()) != FALSE, c.shown) << "style " << c.style << " mode " << c.showMode;
    }
}

TEST_F(ToolTipTest, EndingTheObjectsRemovesWindowsHookAndFonts) {
    auto first = std::make_unique<clsToolTip>();
    auto second = std::make_unique<clsToolTip>();
    forms::FontDesc font;
    second->Font(font);
    const HWND firstWindow = first->hWnd(), secondWindow = second->hWnd();
    const HFONT secondFont = reinterpret_cast<HFONT>(Send(secondWindow, WM_GETFONT));
    const HHOOK hook = winsvc::ToolTipHook();
    ASSERT_NE(hook, nullptr);

    first.reset();
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_EQ(winsvc::ToolTipHook(), hook) << "the other object still needs the hook";
    {
        TitleSpy spy(secondWindow);
        second->SetToolTipItem(tool_, 0, 0, 0, 10, 10, "t", false, "still heard");
        NMTTCUSTOMDRAW draw = CustomDrawFrom(secondWindow, 0);
        Notify(tool_, &draw.nmcd.hdr);
        EXPECT_EQ(spy.title, "still heard");
    }

    second.reset();
    EXPECT_FALSE(IsWindow(secondWindow));
    EXPECT_EQ(winsvc::ToolTipHook(), nullptr);
    EXPECT_FALSE(UnhookWindowsHookEx(hook)) << "the hook was left installed";
    EXPECT_EQ(GetObjectType(secondFont), 0u) << "the font was left behind";
}

// The pointer rests on a cell of a window whose items were defined many
// times: the control shows one tip, for that cell, with the latest text.
TEST_F(ToolTipTest, RealTipShowsTheLatestTextOfTheCellUnderThePointer) {
    // The program's own way to the font (both faces, registered once).
    const bool fontAdded = forms::EnsureAbcFont();
    clsToolTip tip;
    TitleSpy spy(tip.hWnd());
    shell::SetUpDayTips(tip);  // as the day grid sets its tips up

    const std::string text = base::tcvn3(u8"22 tháng 4 (Thiếu, Nhuận) Năm Bính Ngọ\r\n(Ngày Giáp Tý, tháng Quý Tỵ)");
    const std::string title = base::tcvn3(u8"Thứ Hai 08-06-2026");
    for (int round = 0; round < 3; ++round)
        for (int32_t item = 0; item < 42; ++item) {
            const int32_t x = (item % 7) * 50, y = 24 + (item / 7) * 40;
            const bool last = round == 2;
            tip.SetToolTipItem(tool_, item, x, y, x + 49, y + 39, last ? text : "stale text", true,
                               last ? title : "stale title");
        }

    constexpr int32_t kCell = 16;  // row 2, column 2
    tip.ItemID(kCell);
    POINT p = {(kCell % 7) * 50 + 25, 24 + (kCell / 7) * 40 + 20};
    ClientToScreen(tool_, &p);
    SetForegroundWindow(tool_);
    PumpUntil(100);
    SetCursorPos(p.x - 3, p.y - 3);
    PumpUntil(50);
    SetCursorPos(p.x, p.y);
    PostMessageA(tool_, WM_MOUSEMOVE, 0, MAKELPARAM((kCell % 7) * 50 + 25, 24 + (kCell / 7) * 40 + 20));
    ASSERT_TRUE(PumpUntil(5000, [&] { return IsWindowVisible(tip.hWnd()) != FALSE; })) << "no tip came up";
    PumpUntil(400);

    TTTOOLINFOA current = {};
    char buffer[512] = {};
    current.cbSize = TTTOOLINFOA_V2_SIZE;
    current.lpszText = buffer;
    ASSERT_TRUE(Send(tip.hWnd(), TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.hwnd, tool_);
    EXPECT_EQ(current.uId, static_cast<UINT_PTR>(kCell));
    EXPECT_EQ(GetToolText(tip.hWnd(), tool_, kCell), text);
    spy.face = forms::TextFace::Tcvn3Font;
    EXPECT_EQ(forms::FromWide(spy.wide, spy.face), title);
    EXPECT_EQ(spy.icon, 1u);

    RECT tipRect = {}, toolRect = {};
    GetWindowRect(tip.hWnd(), &tipRect);
    GetWindowRect(tool_, &toolRect);
    RECT shot = {};
    UnionRect(&shot, &tipRect, &toolRect);
    InflateRect(&shot, 8, 8);
    EXPECT_TRUE(winsvc_test::SaveScreenBmp(shot, winsvc_test::ArtifactsDir() + "/tooltip-real-tip.bmp"));
    if (!fontAdded) std::printf("note: ABC Sans Serif stand-in not found; the screenshot uses a fallback face\n");
}

// Run again at 120, 144 and 192 DPI by the display-scale matrix: the day
// tip's and the reminder's widest line grow with the scale, so that at 200 %
// a tip wraps where it does at 100 % instead of into twice the lines.
TEST(DpiMatrixTips, TheWidthsOfTipsAndBalloonsFollowTheScale) {
    const int dpi = GetDeviceCaps(forms::ScreenDc(), LOGPIXELSY);
    clsToolTip tip;
    EXPECT_EQ(Send(tip.hWnd(), TTM_GETMAXTIPWIDTH), MulDiv(300, dpi, 96));
    EXPECT_EQ(tip.TipWidth(), 300);
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    {
        userdates_win::ReminderBalloon balloon(owner);
        balloon.Show(POINT{50, 50}, "Title", {"A line"}, 1000);
        EXPECT_EQ(Send(balloon.hWnd(), TTM_GETMAXTIPWIDTH), MulDiv(400, dpi, 96));
        balloon.Hide();
    }
    DestroyWindow(owner);
}

}  // namespace
