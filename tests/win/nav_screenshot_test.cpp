// A screenshot of the window after navigating as a user would, written to the
// build folder's artifacts/ for a person to look at: a year typed outside the
// span (the span boxes and the year list moved), a month stepped with the
// page key and a focus day moved with the arrows, the grid focused.
#include <gtest/gtest.h>

#include <windows.h>

#include "nav_fixture.h"
#include "winsvc_test_support.h"

namespace {

using NavScreenshot = testwin::NavTest;

TEST_F(NavScreenshot, ANavigatedWindow) {
    Start(2026, 12, 13);
    form->Move(form->Left(), form->Top(), 6000, 5400);
    form->Show();
    SetForegroundWindow(form->hWnd());
    TypeInto(form->cboNam, "1500");
    Enter();
    Key(VK_NEXT);  // November 1500
    Key(VK_DOWN);
    Key(VK_RIGHT);
    winsvc_test::PumpUntil(300);
    EXPECT_EQ(Shown(), "1500-11");
    EXPECT_EQ(FocusDay(), "1500-11-09");
    EXPECT_EQ(Span(), "1450-1550");
    RECT r;
    GetWindowRect(form->hWnd(), &r);
    EXPECT_TRUE(winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + "/oskadel-navigated.bmp"));
    EXPECT_TRUE(platform->Boxes.empty());
}

}  // namespace
