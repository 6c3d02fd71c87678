// Soak: thousands of random user actions on the real main window with a
// fixed seed — month and year picks, typed values good and bad, the grid's
// keys, clicks on cells and on the banner, span edits, slider drags, resizes
// across the size limits, hovers, the pop-up menu and the About dialog
// opened and closed, minimise and restore.  Nothing may crash or report an
// error, and after a warm-up the GDI objects, the windows and the process's
// memory (the C runtime's heap in use, and the resident set) must stay
// level: a second phase of as many actions as the first may not end above
// it.  (The end-to-end test runs a part of this with real
// keyboard and mouse input on the real program.)
// OSKADEL_SOAK_ACTIONS sets the number of actions of the two phases together
// (400 by default; the long run is 10,000).  When the heap grows, the
// disabled SoakTest.DISABLED_ShowWhatTheSecondPhaseKept lists the blocks the
// second phase left behind, by size and with their first bytes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "still_date_book.h"
#include "test_platform.h"
#include "tray/tray_icon.h"

namespace testwin {
namespace {

// Closes whatever the action under way opened (the pop-up menu, a dialog,
// a dialog over a dialog) from inside its own message loop.
void CALLBACK CloseWhatIsOpen(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EndMenu();
    // A dialog over the main window closes with Escape; the one under it, if
    // any, at the next tick.  No tick is left once the dialogs are gone: it
    // would come during a later action (with the day window open, say).
    if (forms::Forms().size() > 1) {
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
        if (forms::Forms().size() > 1) SetTimer(nullptr, 0, 30, CloseWhatIsOpen);
    }
}

// A few hundred of the user's dates, on both calendars and of every kind,
// some in leap months and on the 30th: their marks, tooltip lines and the
// dialog's list take part in every action.
std::unique_ptr<StillDateBook> ManyUserDates() {
    auto book = std::make_unique<StillDateBook>();
    std::mt19937 rng(314);
    for (int i = 0; i < 300; ++i) {
        userdates::UserDate d;
        d.name = "Ng\xC3\xA0y " + std::to_string(i);
        d.kind = static_cast<userdates::Kind>(i % 3);
        d.calendar = i % 4 == 0 ? userdates::Calendar::Solar : userdates::Calendar::Lunar;
        d.month = static_cast<int>(rng() % 12) + 1;
        d.day = d.calendar == userdates::Calendar::Solar ? static_cast<int>(rng() % 28) + 1
                                                         : static_cast<int>(rng() % 30) + 1;
        d.leap = d.calendar == userdates::Calendar::Lunar && i % 37 == 0;
        d.year = i % 5 == 0 ? 0 : 1900 + static_cast<int>(rng() % 126);
        book->dates.push_back(std::move(d));
    }
    return book;
}

// The resident memory of the process in kB.  Wine does not keep Windows'
// books on memory: it reads these counters from the process's /proc status.
long ResidentKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}

// The C runtime's heap in use, in kB.
long HeapInUseKb() { return static_cast<long>(HeapBytesInUse() / 1024); }

class Soak {
public:
    Soak(shell::frmCalendar& form, RecordingPlatform& platform) : form_(form), platform_(platform), rng_(20261213) {}

    // Something run after every action (a planted leak, for one).
    std::function<void()> AfterAction;

    // `n` actions, after which the window is brought to rest: the slider
    // closed and the focus on the grid, as after the warm-up.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            Act();
            if (AfterAction) AfterAction();
        }
        form_.picProgress.Visible(false);
        form_.picCalendar.SetFocus();
        Pump();
        // The only message a user can bring up this way is the reversed-span
        // warning; the record of the boxes is the test's, not the program's
        // memory, and is let go once checked.
        for (const auto& box : platform_.Boxes) EXPECT_EQ(box.Title, base::tcvn3(u8"Giới hạn chọn năm")) << box.Text;
        platform_.Boxes.clear();
        platform_.Boxes.shrink_to_fit();
    }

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
        // An Enter typed while the grid has the keyboard opens the day
        // window; it is closed again, as the window rounds close theirs.
        form_.CloseDayWindow();
        Pump();
    }

    // What takes whole windows, slow under Wine and so not among the random
    // actions: the pop-up menu dismissed, the About dialog, the "Đến ngày"
    // dialog, the keys list, the dialog of the user's dates and the form of a
    // new date over it opened and closed, the focus day copied, the day
    // window opened and closed, minimise and restore.
    void WindowRound() {
        Menu(0);
        Menu(form_.mnuAbout.Id());
        Menu(form_.mnuGoTo.Id());
        Menu(form_.mnuKeys.Id());
        Menu(form_.mnuUserDates.Id());
        Menu(form_.mnuAddDate.Id());
        CopyDay();
        DayWindowRound();
        MinimiseAndRestore();
        Pump();
    }

    // The day window opened by Enter on the grid, following a key, closed by
    // Escape.
    void DayWindowRound() {
        Focus(form_.picCalendar.hWnd());
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
        Pump();
        Focus(form_.picCalendar.hWnd());
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_RIGHT, 1);
        Pump();
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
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

    // Ctrl+C on the grid.
    void CopyDay() {
        Focus(form_.picCalendar.hWnd());
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
        SendMessageA(form_.picCalendar.hWnd(), WM_KEYDOWN, 'C', 1);
        state[VK_CONTROL] = 0;
        SetKeyboardState(state);
        Pump();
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

// What a phase of the soak is measured by.
struct Counts {
    long Gdi;
    long Windows;
    long HeapKb;
    long ResidentKb;
};

Counts Measure() { return {GdiObjectsInUse(), WindowsOfThread(), HeapInUseKb(), ResidentKb()}; }

// The heap in use moves by a few kB with what the last actions left (the
// texts of the lists and the slider's span); a cache that kept what every
// action made (a year laid out is 17 kB) goes past it within a phase.
constexpr long kHeapNoiseKb = 48;
// Resident memory moves by a few pages with the heap's and Wine's own
// housekeeping, whatever the program does.
constexpr long kResidentNoiseKb = 512;

// Whether the second of two equal phases stayed level with the first: not
// one GDI object or window more, and the heap in use and resident memory
// within their noise.
testing::AssertionResult Level(const Counts& first, const Counts& second) {
    std::string grew;
    if (second.Gdi > first.Gdi) grew += " GDI objects " + std::to_string(first.Gdi) + " -> " + std::to_string(second.Gdi);
    if (second.Windows != first.Windows)
        grew += " windows " + std::to_string(first.Windows) + " -> " + std::to_string(second.Windows);
    if (second.HeapKb - first.HeapKb > kHeapNoiseKb)
        grew += " heap kB " + std::to_string(first.HeapKb) + " -> " + std::to_string(second.HeapKb);
    if (second.ResidentKb - first.ResidentKb > kResidentNoiseKb)
        grew += " resident kB " + std::to_string(first.ResidentKb) + " -> " + std::to_string(second.ResidentKb);
    if (grew.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "grew in the second phase:" << grew;
}

// The main window started as the program starts it, with its icon in the
// notification area, driven by a soak.
class SoakTest : public testing::Test {
protected:
    void SetUp() override {
        platform->TodayDate = {2026, 12, 13};
        shell::Main();
        form = shell::MainForm();
        form->AttachTray(std::make_unique<tray::TrayIcon>(), true);
        form->AttachDateBook(ManyUserDates());
        SetForegroundWindow(form->hWnd());
        Pump();
        soak = std::make_unique<Soak>(*form, *platform);
    }
    void TearDown() override {
        form->ExitProgram();
        EXPECT_EQ(platform->EndPrograms, 1);
    }

    // A new day every so many actions: the icon is drawn again each time
    // (500 in the long run, more often in the short one so that days pass).
    void NewDays() {
        const int every = Actions() >= 5000 ? 500 : 50;
        soak->AfterAction = [this, every, n = 0]() mutable {
            if (++n % every != 0) return;
            forms::Date& d = platform->TodayDate;
            d.Day = d.Day % 28 + 1;
            if (d.Day == 1) d.Month = d.Month % 12 + 1;
            form->TakeToday();
        };
    }

    // The warm-up makes the fonts, pens and brushes of every look once,
    // fills the caches that are meant to fill, and lets the heap settle.
    void WarmUp(int actions) {
        soak->Run(actions);
        Measure();
    }

    PlatformScope platform;
    shell::frmCalendar* form = nullptr;
    std::unique_ptr<Soak> soak;
};

TEST_F(SoakTest, RandomUserActionsKeepEveryCountLevel) {
    NewDays();
    WarmUp(200);
    const int half = Actions() / 2;
    soak->Run(half);
    const Counts first = Measure();
    soak->Run(half);
    const Counts second = Measure();
    EXPECT_TRUE(Level(first, second));
    std::printf("after %d + %d actions: GDI objects %ld -> %ld, windows %ld -> %ld, heap in use %ld kB -> %ld kB, "
                "resident %ld kB -> %ld kB\n",
                half, half, first.Gdi, second.Gdi, first.Windows, second.Windows, first.HeapKb, second.HeapKb,
                first.ResidentKb, second.ResidentKb);

    // The whole-window actions, again and again, leave every count where it was.
    soak->WindowRound();
    const Counts windowsFirst = Measure();
    for (int i = 0; i < 10; ++i) soak->WindowRound();
    EXPECT_TRUE(Level(windowsFirst, Measure())) << "the menu, the dialog, minimise and restore";
    EXPECT_EQ(SendMessageA(form->objToolTip().hWnd(), TTM_GETTOOLCOUNT, 0, 0), 42);
    EXPECT_TRUE(form->Tray()->Shown());
}

// Not a check but a look: the blocks of the C runtime's heap that the second
// phase left that were not there after the first, counted by size, the first
// bytes of some shown (texts and pointers tell whose they are).
//   OSKADEL_SOAK_ACTIONS=2000 win_tests.exe --gtest_also_run_disabled_tests
//     --gtest_filter=SoakTest.DISABLED_ShowWhatTheSecondPhaseKept
void ShowNewBlocks(const std::vector<HeapBlock>& before, const std::vector<HeapBlock>& after) {
    const std::set<HeapBlock> old(before.begin(), before.end());
    std::map<size_t, int> bySize;
    std::vector<HeapBlock> fresh;
    for (const HeapBlock& b : after)
        if (!old.count(b)) {
            ++bySize[b.size];
            fresh.push_back(b);
        }
    std::printf("blocks %zu -> %zu; not there after the first phase: %zu\n", before.size(), after.size(),
                fresh.size());
    for (const auto& [size, n] : bySize) std::printf("  %6zu bytes x %d\n", size, n);
    for (size_t i = 0; i < fresh.size() && i < 40; ++i) {
        const auto* p = static_cast<const unsigned char*>(fresh[i].at);
        const size_t n = std::min<size_t>(fresh[i].size, 48);
        std::printf("  %p %5zu: ", fresh[i].at, fresh[i].size);
        for (size_t k = 0; k < n; ++k) std::printf("%02x", p[k]);
        std::printf(" |");
        for (size_t k = 0; k < n; ++k) std::printf("%c", p[k] >= 32 && p[k] < 127 ? p[k] : '.');
        std::printf("|\n");
    }
}

TEST_F(SoakTest, DISABLED_ShowWhatTheSecondPhaseKept) {
    WarmUp(200);
    const int half = Actions() / 2;
    soak->Run(half);
    Measure();
    const std::vector<HeapBlock> first = HeapBlocks();
    soak->Run(half);
    Measure();
    ShowNewBlocks(first, HeapBlocks());
}

// The check itself: one GDI object left behind per action is caught.
TEST_F(SoakTest, TheLevelCheckCatchesALeakOfOneGdiObjectPerAction) {
    WarmUp(30);
    std::vector<HPEN> leaked;
    soak->AfterAction = [&] { leaked.push_back(CreatePen(PS_SOLID, 1, RGB(1, 2, 3))); };
    soak->Run(15);
    const Counts first = Measure();
    soak->Run(15);
    const Counts second = Measure();
    const testing::AssertionResult level = Level(first, second);
    EXPECT_FALSE(level);
    EXPECT_NE(std::string(level.message()).find("GDI objects"), std::string::npos) << level.message();
    EXPECT_EQ(second.Gdi - first.Gdi, 15);
    for (HPEN pen : leaked) DeleteObject(pen);
}

// And so is memory kept per action: 4 kB, a quarter of a year's layout.
TEST_F(SoakTest, TheLevelCheckCatchesMemoryKeptPerAction) {
    WarmUp(30);
    std::vector<std::vector<char>> kept;
    soak->AfterAction = [&] { kept.emplace_back(4096, '\1'); };
    soak->Run(15);
    const Counts first = Measure();
    soak->Run(15);
    const Counts second = Measure();
    const testing::AssertionResult level = Level(first, second);
    EXPECT_FALSE(level);
    EXPECT_NE(std::string(level.message()).find("heap kB"), std::string::npos) << level.message();
    EXPECT_GE(second.HeapKb - first.HeapKb, 60);
}

}  // namespace
}  // namespace testwin
