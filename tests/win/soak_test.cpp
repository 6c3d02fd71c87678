// Soak: thousands of random user actions on the real main window with a
// fixed seed — month and year picks, typed values good and bad, the grid's
// keys, clicks on cells and on the banner, span edits, slider drags, resizes
// across the size limits, hovers, the pop-up menu and the About dialog
// opened and closed, minimise and restore.  Nothing may crash or report an
// error, and the GDI objects, the windows and the process's memory must end
// where they started.  (The end-to-end test runs a part of this with real
// keyboard and mouse input on the real program.)
// OSKADEL_SOAK_ACTIONS sets the number of actions (400 by default; the long
// run is 10,000).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "test_platform.h"

namespace testwin {
namespace {

// Closes whatever the action under way opened (the pop-up menu, the About
// dialog) from inside its own message loop.
void CALLBACK CloseWhatIsOpen(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EndMenu();
    if (FindWindowA(nullptr, "About Oskadel")) SendMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
}

// The resident memory of the process in kB.  Wine does not keep Windows'
// books on memory: it reads these counters from the process's /proc status.
long ResidentKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}

class Soak {
public:
    Soak(shell::frmCalendar& form, RecordingPlatform& platform) : form_(form), platform_(platform), rng_(20261213) {}

    void Act() {
        switch (Pick(0, 13)) {
            case 0: PickEntry(form_.cboThang); break;
            case 1: PickEntry(form_.cboNam); break;
            case 2: Type(form_.cboNam.EditWindow(), RandomText(6)); break;
            case 3: Type(form_.cboThang.EditWindow(), RandomText(3)); break;
            case 4:
            case 5: GridKey(); break;
            case 6: ClickCell(); break;
            case 7: Click(form_.picToday.hWnd(), 20, 7); break;
            case 8: Type(form_.txtTuNam.hWnd(), RandomText(5)); break;
            case 9: Type(form_.txtDenNam.hWnd(), RandomText(5)); break;
            case 10: DragSlider(); break;
            case 11: Resize(); break;
            default: Hover(); break;
        }
        Pump();
    }

    // What takes whole windows, slow under Wine and so not among the random
    // actions: the pop-up menu dismissed, the About dialog opened and
    // closed, minimise and restore.
    void WindowRound() {
        Menu(0);
        Menu(form_.mnuAbout.Id());
        MinimiseAndRestore();
        Pump();
    }

private:
    int Pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

    void PickEntry(forms::ComboBox& combo) {
        if (combo.ListCount() > 0) combo.ListIndex(Pick(0, combo.ListCount() - 1));
    }

    // Digits mostly, sometimes letters, blanks and Enter.
    std::string RandomText(int maxLength) {
        static const char kChars[] = "0123456789012345678901234567890123456789 a-\r";
        std::string s(static_cast<size_t>(Pick(0, maxLength)), '0');
        for (char& c : s) c = kChars[Pick(0, sizeof kChars - 2)];
        return s;
    }

    void Focus(HWND h) {
        SetFocus(h);
        Pump();
    }

    // Types into a field and then leaves it (which commits the value).
    void Type(HWND h, const std::string& text) {
        Focus(h);
        SendMessageA(h, EM_SETSEL, 0, -1);
        for (char c : text) {
            if (c == '\r') {
                SendMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
                SendMessageA(GetFocus(), WM_CHAR, '\r', 0);
            } else {
                SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 0);
            }
            Pump();
        }
        Focus(form_.picCalendar.hWnd());
    }

    void GridKey() {
        static const WPARAM kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END};
        Focus(form_.picCalendar.hWnd());
        BYTE state[256];
        GetKeyboardState(state);
        const bool shift = Pick(0, 3) == 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        const WPARAM key = kKeys[Pick(0, 7)];
        SendMessageA(form_.picCalendar.hWnd(), WM_KEYDOWN, key, 1);
        SendMessageA(form_.picCalendar.hWnd(), WM_KEYUP, key, 0xC0000001);
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }

    void Click(HWND h, int x, int y) {
        SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    void ClickCell() {
        RECT r;
        GetClientRect(form_.picCalendar.hWnd(), &r);
        Click(form_.picCalendar.hWnd(), Pick(0, r.right - 1), Pick(0, r.bottom - 1));
    }

    void Hover() {
        RECT r;
        GetClientRect(form_.picCalendar.hWnd(), &r);
        SendMessageA(form_.picCalendar.hWnd(), WM_MOUSEMOVE, 0, MAKELPARAM(Pick(0, r.right + 5), Pick(0, r.bottom + 5)));
    }

    // Opens the slider from the span box and drags one of its areas.
    void DragSlider() {
        Click(form_.picGHNam.hWnd(), 2, 2);
        Pump();
        if (!form_.picProgress.Visible()) return;
        forms::ImageArea* areas[] = {&form_.imgMin, &form_.imgSelLeng, &form_.imgMax};
        const RECT a = areas[Pick(0, 2)]->PixelRect();
        const HWND track = form_.picProgress.hWnd();
        const int y = (a.top + a.bottom) / 2, x = (a.left + a.right) / 2;
        SendMessageA(track, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        for (int i = 0; i < 3; ++i)
            SendMessageA(track, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + Pick(-300, 300), y));
        SendMessageA(track, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Focus(form_.picCalendar.hWnd());
    }

    // A right click on the grid opens the pop-up menu, which is dismissed
    // (0) or chooses the About dialog, which is then closed with Escape.
    void Menu(UINT answer) {
        platform_.RealPopups = answer == 0;
        platform_.PopupAnswer = answer;
        SetTimer(nullptr, 0, 30, CloseWhatIsOpen);
        SendMessageA(form_.picCalendar.hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 60));
        SendMessageA(form_.picCalendar.hWnd(), WM_RBUTTONUP, 0, MAKELPARAM(60, 60));
        platform_.RealPopups = false;
        platform_.PopupAnswer = 0;
    }

    // As the task bar does it.
    void MinimiseAndRestore() {
        SendMessageA(form_.hWnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Pump();
        SendMessageA(form_.hWnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    }

    void Resize() {
        const int w = Pick(150, 700), h = Pick(150, 550);
        SetWindowPos(form_.hWnd(), nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
    }

    shell::frmCalendar& form_;
    RecordingPlatform& platform_;
    std::mt19937 rng_;
};

int Actions() {
    const char* env = std::getenv("OSKADEL_SOAK_ACTIONS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 400;
}

TEST(Soak, RandomUserActionsLeaveNothingBehind) {
    PlatformScope platform;
    platform->TodayDate = {2026, 12, 13};
    shell::Main();
    shell::frmCalendar& form = *shell::MainForm();
    SetForegroundWindow(form.hWnd());
    Pump();
    Soak soak(form, *platform);
    for (int i = 0; i < 50; ++i) soak.Act();  // fonts, pens and brushes of every look made once
    const long gdiBefore = GdiObjectsInUse();
    const long windowsBefore = WindowsOfThread();
    const long memoryBefore = ResidentKb();

    const int n = Actions();
    for (int i = 0; i < n; ++i) soak.Act();
    form.picProgress.Visible(false);
    form.picCalendar.SetFocus();
    Pump();

    // Picture boxes keep the fonts and pens of the looks they met; a few may
    // first appear after the warm-up.
    EXPECT_LE(GdiObjectsInUse(), gdiBefore + 10) << "GDI objects after " << n << " actions";
    EXPECT_EQ(WindowsOfThread(), windowsBefore);
    const long memoryAfter = ResidentKb();
    ASSERT_GT(memoryBefore, 0);
    EXPECT_LE(memoryAfter - memoryBefore, 2048) << "resident kB " << memoryBefore << " -> " << memoryAfter;
    std::printf("resident memory: %ld kB -> %ld kB after %d actions\n", memoryBefore, memoryAfter, n);

    // The whole-window actions, again and again, leave every count where it was.
    soak.WindowRound();
    const long gdiWindows = GdiObjectsInUse();
    const long windowsWindows = WindowsOfThread();
    const long memoryWindows = ResidentKb();
    for (int i = 0; i < 10; ++i) soak.WindowRound();
    EXPECT_LE(GdiObjectsInUse(), gdiWindows + 1) << "GDI objects after the menu, the dialog, minimise and restore";
    EXPECT_EQ(WindowsOfThread(), windowsWindows);
    EXPECT_LE(ResidentKb() - memoryWindows, 1024);
    EXPECT_EQ(SendMessageA(form.objToolTip().hWnd(), TTM_GETTOOLCOUNT, 0, 0), 42);
    // The only message a user can bring up this way is the reversed-span warning.
    for (const auto& box : platform->Boxes) EXPECT_EQ(box.Title, base::tcvn3(u8"Giới hạn chọn năm")) << box.Text;
    SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(platform->EndPrograms, 1);
}

}  // namespace
}  // namespace testwin
