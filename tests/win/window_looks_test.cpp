// The flat look of the main window's selectors and banner, and screenshots of
// the open slider and of a hot selector for a person to look at.
#include <windows.h>

#include "view_fixture.h"
#include "winsvc_test_support.h"

namespace testwin {
namespace {

class WindowLooks : public CalendarTest {};

TEST_F(WindowLooks, TheSelectorsAndTheBannerLookFlatUntilReleased) {
    ASSERT_EQ(form->nFlatCtl, 3);
    // The leading nullptr lets the indices 1 to 3 of FlatCtl pick their windows straight from this
    // array.
    const HWND windows[] = {nullptr, form->cboThang.hWnd(), form->cboNam.hWnd(), form->picToday.hWnd()};
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(form->FlatCtl[i]) << i;
        EXPECT_EQ(form->FlatCtl[i]->ControlWindow(), windows[i]) << i;
        EXPECT_TRUE(form->FlatCtl[i]->Subclassed()) << i;
        // The two combo boxes take the combo path, while the banner picture box (i == 3) takes the
        // text path.
        EXPECT_EQ(form->FlatCtl[i]->ComboPath(), i != 3) << i;
        EXPECT_FALSE(winsvc_test::SubclassProps(windows[i]).empty()) << i;
    }
    form->ReleaseFlatLook();
    // The other two boxes of the form are checked as well, so release must clear subclassing from
    // every window touched, not only the three controls.
    for (HWND h : {form->cboThang.hWnd(), form->cboNam.hWnd(), form->picToday.hWnd(), form->picControlCLD.hWnd(),
                   form->picCalendarNen.hWnd()})
        EXPECT_TRUE(winsvc_test::SubclassProps(h).empty()) << "subclassing left behind";
}

TEST(WindowScreenshots, TheOpenSliderAndAHotSelector) {
    PlatformScope platform;
    platform->TodayDate = {2026, 6, 8};
    shell::Main();
    shell::frmCalendar& form = *shell::MainForm();
    form.Move(form.Left(), form.Top(), 7000, 5600);
    SetForegroundWindow(form.hWnd());
    winsvc_test::PumpUntil(300);
    RECT r;
    // The rectangle is read once, so both screenshots cover the same area of the screen.
    GetWindowRect(form.hWnd(), &r);

    form.ShowProgress(2);
    winsvc_test::PumpUntil(300);
    EXPECT_TRUE(form.picProgress.Visible());
    EXPECT_TRUE(winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + "/oskadel-slider-open.bmp"));

    // The focus goes to the grid first, because a focused combo box stays hot and starts no hover.
    form.picCalendar.SetFocus();
    winsvc_test::PumpUntil(100);
    RECT combo;
    GetWindowRect(form.cboNam.hWnd(), &combo);
    SetCursorPos((combo.left + combo.right) / 2, (combo.top + combo.bottom) / 2);
    // The message is sent directly, so the hover starts without waiting for a real pointer move.
    SendMessageA(form.cboNam.hWnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    winsvc_test::PumpUntil(5);
    EXPECT_TRUE(form.FlatCtl[2]->MouseOver());
    EXPECT_TRUE(winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + "/oskadel-combo-hot.bmp"));
    SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace testwin
