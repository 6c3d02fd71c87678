// Screenshots of the whole main window in the three size modes, written as
// BMP files to the build folder's artifacts/ for a person to look at: the
// weekday header, the month marks, the month selector and the banner in
// Vietnamese letters.  The names carry the ANSI code page of the run
// (oskadel-mode1-cp1252.bmp, oskadel-mode1-cp1258.bmp), since the test
// command takes them under both.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "test_platform.h"
#include "winsvc_test_support.h"

TEST(ViewScreenshots, TheWindowInEachSizeMode) {
    struct Shot {
        forms::Date today;
        double width, height;
        int mode;
        const char* name;
    } shots[] = {
        {{2026, 6, 8}, 9120, 7005, 1, "oskadel-mode1.bmp"},
        {{2026, 6, 8}, 6000, 5400, 2, "oskadel-mode2.bmp"},
        {{2026, 6, 8}, 5985, 4590, 3, "oskadel-mode3.bmp"},
        // A leap month in the banner, a full month with its marks in the grid.
        {{2023, 3, 22}, 9120, 7005, 1, "oskadel-mode1-leap-month.bmp"},
        {{2020, 6, 21}, 6000, 5400, 2, "oskadel-mode2-full-month.bmp"},
    };
    for (const Shot& s : shots) {
        testwin::PlatformScope platform;
        platform->TodayDate = s.today;
        shell::Main();
        shell::frmCalendar& form = *shell::MainForm();
        ASSERT_TRUE(form.Visible());
        form.Move(form.Left(), form.Top(), s.width, s.height);
        SetForegroundWindow(form.hWnd());
        winsvc_test::PumpUntil(300);
        EXPECT_EQ(form.SizeMode, s.mode) << s.name;
        RECT r;
        GetWindowRect(form.hWnd(), &r);
        std::string name = s.name;
        name.insert(name.size() - 4, "-cp" + std::to_string(GetACP()));
        EXPECT_TRUE(winsvc_test::SaveScreenBmp(r, winsvc_test::ArtifactsDir() + "/" + name)) << name;
        EXPECT_TRUE(platform->Boxes.empty());
        SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(platform->EndPrograms, 1);
    }
}
