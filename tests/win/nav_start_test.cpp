// The prepared main window: both selectors filled and set to the current
// month, which is loaded once and drawn; the keyboard's way through the
// window; the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tcvn3.h"
#include "nav_fixture.h"

namespace {

using base::tcvn3;
using testwin::NavTest;

using NavStart = NavTest;

TEST_F(NavStart, SelectorsHoldTheSpanAndTheCurrentYearAndShowTheCurrentMonth) {
    struct Case {
        forms::Date today;
        int entries;        // of the year list
        int yearIndex;      // where the current year stands in it
        int16_t todayCell;  // grid index of today
    };
    const Case cases[] = {
        {{2026, 12, 13}, 212, 211, 14},  // after the span 1800-2010
        {{2000, 2, 29}, 211, 200, 30},   // inside the span: no extra entry
        {{1700, 5, 1}, 212, 0, 6},       // before the span: in front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testwin::Cat(c.today.Year, "-", c.today.Month, "-", c.today.Day));
        Start(c.today.Year, c.today.Month, c.today.Day);
        const forms::ComboBox& nam = form->cboNam;
        ASSERT_EQ(nam.ListCount(), c.entries);
        EXPECT_EQ(nam.ListIndex(), c.yearIndex);
        EXPECT_EQ(nam.ItemData(c.yearIndex), c.today.Year);
        EXPECT_EQ(nam.Text(), Entry(engine::FormatPad(c.today.Year, 4)));
        const int firstSpan = c.yearIndex == 0 ? 1 : 0;
        EXPECT_EQ(nam.List(firstSpan), " 1800");
        EXPECT_EQ(nam.ItemData(firstSpan + 210), 2010);

        const forms::ComboBox& thang = form->cboThang;
        ASSERT_EQ(thang.ListCount(), 12);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(thang.ItemData(i), i + 1);
        EXPECT_EQ(thang.List(0), Entry(tcvn3(u8"Tháng Giêng")));
        EXPECT_EQ(thang.List(11), Entry(tcvn3(u8"Th. Mười Hai")));
        EXPECT_EQ(thang.ListIndex(), c.today.Month - 1);

        // Selecting the year was quiet; selecting the month loaded it.
        EXPECT_EQ(Loads(), 1);
        EXPECT_EQ(form->NamDCurr, c.today.Year);
        EXPECT_EQ(form->ThangDCurr, c.today.Month);
        EXPECT_EQ(form->IndexToday, c.todayCell);
        EXPECT_EQ(form->IndexFocus, c.todayCell);
        EXPECT_TRUE(platform->Boxes.empty());
        form.reset();
    }
}

// How far the opened list of a selector reaches below the selector's top,
// in pixels.
int DroppedReach(forms::ComboBox& cbo) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(cbo.hWnd(), &info);
    SendMessageA(cbo.hWnd(), CB_SHOWDROPDOWN, TRUE, 0);
    testwin::Pump();
    RECT list = {}, combo = {};
    GetWindowRect(info.hwndList, &list);
    GetWindowRect(cbo.hWnd(), &combo);
    SendMessageA(cbo.hWnd(), CB_SHOWDROPDOWN, FALSE, 0);
    testwin::Pump();
    return list.bottom - combo.top;
}

TEST_F(NavStart, ListsDropTheirOwnHeightsAndPanesGetAThinEdge) {
    Start(2026, 12, 13);
    form->Show();
    EXPECT_EQ(form->cboThang.DropHeight(), 220);
    EXPECT_EQ(form->cboNam.DropHeight(), 270);
    EXPECT_EQ(DroppedReach(form->cboNam), 270);
    // Twelve months need less room than that: the list stops after them.
    EXPECT_LE(DroppedReach(form->cboThang), 220);
    for (HWND h : {form->picCalendarNen.hWnd(), form->picGHNam.hWnd()}) {
        const LONG_PTR ex = GetWindowLongPtrA(h, GWL_EXSTYLE);
        EXPECT_TRUE(ex & WS_EX_STATICEDGE);
        EXPECT_FALSE(ex & WS_EX_CLIENTEDGE);
    }
}

TEST_F(NavStart, EnterAndTabGoMonthYearGridFirstYearLastYearAndRoundAgain) {
    Start(2026, 12, 13);
    Focus(form->cboThang);
    Enter();
    EXPECT_TRUE(form->cboNam.HasFocus());
    Enter();
    EXPECT_TRUE(form->picCalendar.HasFocus());
    Key(VK_TAB);
    EXPECT_TRUE(form->txtTuNam.HasFocus());
    Enter();
    EXPECT_TRUE(form->txtDenNam.HasFocus());
    Enter();
    EXPECT_TRUE(form->cboThang.HasFocus());
    EXPECT_EQ(platform->Tabs, 4);
    // Shift+Tab goes back the same way.
    Key(VK_TAB, true);
    EXPECT_TRUE(form->txtDenNam.HasFocus());
    // Nothing was committed that differs from what is shown.
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(Shown(), "2026-12");
    EXPECT_TRUE(platform->Boxes.empty());
}

TEST_F(NavStart, EscapeClosesTheWindowFromTheGridOnly) {
    Start(2026, 12, 13);
    for (forms::WindowControl* c : {static_cast<forms::WindowControl*>(&form->cboNam),
                                    static_cast<forms::WindowControl*>(&form->cboThang),
                                    static_cast<forms::WindowControl*>(&form->txtTuNam)}) {
        Focus(*c);
        Key(VK_ESCAPE);
        ASSERT_TRUE(form->Loaded());
    }
    EXPECT_EQ(platform->EndPrograms, 0);

    Focus(form->picCalendar);
    // An Escape held down (its repeats carry bit 30: the key was down) that
    // closed a dialog goes on into the grid; only a fresh press closes.
    SendMessageA(form->picCalendar.hWnd(), WM_KEYDOWN, VK_ESCAPE, 0x40000001);
    ASSERT_TRUE(form->Loaded()) << "an auto-repeated Escape";
    Key(VK_ESCAPE);
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(form->ColObjLichLoad, nullptr) << "the month is released";
    EXPECT_EQ(platform->EndPrograms, 1);
}

TEST_F(NavStart, ARightButtonReleaseOverTheGridOpensTheMenuALeftOneDoesNot) {
    Start(2026, 12, 13);
    int abouts = 0;
    form->mnuAbout.Click = [&] { ++abouts; };
    ClickCell(20, MK_LBUTTON);
    EXPECT_TRUE(platform->Popups.empty());
    platform->PopupAnswer = form->mnuAbout.Id();
    ClickCell(25, MK_RBUTTON);
    ASSERT_EQ(platform->Popups.size(), 1u);
    EXPECT_EQ(platform->Popups[0], form->mnuOptions.Handle());
    ASSERT_GE(form->mnuOptions.Count(), 1);
    EXPECT_EQ(form->mnuOptions.Item(form->mnuOptions.Count() - 1).Caption(), "About Oskadel");
    EXPECT_EQ(abouts, 1) << "the chosen entry's Click ran";
    // The right button selects nothing, and a dismissed menu runs nothing.
    EXPECT_EQ(form->IndexFocus, 20);
    platform->PopupAnswer = 0;
    ClickCell(25, MK_RBUTTON);
    EXPECT_EQ(abouts, 1);
}

// Run inside the dialog's own message loop: checks the open dialog and
// closes it with Escape.
struct OpenDialog {
    static inline bool seen = false;
    static inline bool mainDisabled = false;
    static inline HWND main = nullptr;
    static inline HWND owner = nullptr;

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        HWND dialog = FindWindowA(nullptr, "About Oskadel");
        seen = dialog && IsWindowVisible(dialog);
        mainDisabled = !IsWindowEnabled(main);
        owner = dialog ? GetWindow(dialog, GW_OWNER) : nullptr;
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    }
};

TEST_F(NavStart, TheMenuEntryOpensTheDialogModallyUntilItIsClosed) {
    Start(2026, 12, 13);
    platform->PopupAnswer = form->mnuAbout.Id();
    OpenDialog::main = form->hWnd();
    form->Show();
    Focus(form->picCalendar);
    SetTimer(nullptr, 0, 50, OpenDialog::OnTimer);
    ClickCell(20, MK_RBUTTON);  // returns once the dialog is closed
    EXPECT_TRUE(OpenDialog::seen);
    EXPECT_TRUE(OpenDialog::mainDisabled);
    EXPECT_EQ(OpenDialog::owner, form->hWnd()) << "the main window owns the dialog";
    EXPECT_TRUE(IsWindowEnabled(form->hWnd())) << "the main window is enabled again";
    EXPECT_EQ(GetActiveWindow(), form->hWnd()) << "and active, with the grid's focus back";
    EXPECT_EQ(GetFocus(), form->picCalendar.hWnd());
    EXPECT_EQ(FindWindowA(nullptr, "About Oskadel"), nullptr);
    EXPECT_TRUE(form->Loaded());
    EXPECT_EQ(forms::Forms().size(), 1u);
}

}  // namespace
