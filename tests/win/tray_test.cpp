// The notification-area icon and what goes with it: the icon's picture as
// Windows gets it, the main window hidden instead of closed while the icon
// shows, the icon's menu, the start with Windows, one running copy, and the
// window's settings between runs.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <thread>

#include "base/tcvn3.h"
#include "dayicon/day_picture.h"
#include "forms/text.h"
#include "shell/window_settings.h"
#include "still_date_book.h"
#include "tray/run_at_logon.h"
#include "tray/single_copy.h"
#include "tray/tray_icon.h"
#include "userdates_win/settings_file.h"
#include "view_fixture.h"

namespace {

using testwin::CalendarTest;

// The colour pixels of an icon, top-down 0xAARRGGBB.
std::vector<uint32_t> IconPixels(HICON icon, int& size) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    size = bm.bmWidth;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, info.hbmColor, 0, bm.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

TEST(TrayIconPicture, TheIconHoldsTheDaysPictureAtEachSizeAndLetsGoOfItsBitmaps) {
    for (const int size : {16, 20, 24, 32}) {
        const forms::UniqueIcon icon = tray::MakeDayIcon(27, false, size);
        ASSERT_TRUE(icon);
        int got = 0;
        const std::vector<uint32_t> pixels = IconPixels(icon.get(), got);
        EXPECT_EQ(got, size);
        const dayicon::Picture expected = dayicon::DrawDay(27, false, size);
        ASSERT_EQ(pixels.size(), expected.pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            if (expected.pixels[i] >> 24) {
                ASSERT_EQ(pixels[i] & 0xFFFFFFu, expected.pixels[i] & 0xFFFFFFu) << size << " at " << i;
            }
    }
    // A new day's icon every time, the old one released: nothing stays behind.
    { forms::UniqueIcon warm = tray::MakeDayIcon(1, true, 16); }
    const long before = testwin::GdiObjectsInUse();
    for (int i = 0; i < 300; ++i) {
        forms::UniqueIcon icon = tray::MakeDayIcon(i % 30 + 1, i % 30 == 0, 16 + 4 * (i % 5));
        ASSERT_TRUE(icon);
    }
    EXPECT_LE(testwin::GdiObjectsInUse() - before, 2);
}

TEST(TrayService, TheIconComesAndGoesAndItsPictureFollowsTheDay) {
    tray::TrayIcon icon;
    ASSERT_NE(icon.hWnd(), nullptr);
    EXPECT_FALSE(IsWindowVisible(icon.hWnd()));
    icon.Show(14, false, L"Hôm nay");
    ASSERT_TRUE(icon.Shown()) << "the shell took the icon";
    EXPECT_EQ(icon.PictureSize(), tray::TrayIconSize());
    int size = 0;
    const std::vector<uint32_t> day14 = IconPixels(icon.Picture(), size);
    icon.Show(15, false, L"Hôm nay");
    EXPECT_NE(IconPixels(icon.Picture(), size), day14);
    // Explorer started again: the icon is put in again.
    SendMessageW(icon.hWnd(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(icon.Shown());
    icon.Remove();
    EXPECT_FALSE(icon.Shown());
}

// Windows holds 127 characters of a tip: whole lines are kept while they
// fit, and a first line too long is cut.
TEST(TrayService, TheTipIsCutToWhatWindowsHoldsAtALineEnd) {
    NOTIFYICONDATAW probe{};
    const size_t room = sizeof probe.szTip / sizeof(wchar_t) - 1;
    const std::wstring line1(60, L'a'), line2(50, L'b'), line3(40, L'c');
    EXPECT_EQ(tray::CutTip(line1 + L"\n" + line2 + L"\n" + line3), line1 + L"\n" + line2);
    EXPECT_EQ(tray::CutTip(line1 + L"\n" + line2), line1 + L"\n" + line2);
    EXPECT_EQ(tray::CutTip(std::wstring(300, L'x')), std::wstring(room, L'x'));
    tray::TrayIcon icon;
    icon.Show(3, false, line1 + L"\n" + line2 + L"\n" + line3);
    EXPECT_EQ(icon.Tip(), line1 + L"\n" + line2);
    icon.Remove();
}

TEST(RunAtLogon, TheValueHoldsTheQuotedProgramAndTheTrayArgumentAndGoesWhenTurnedOff) {
    const wchar_t* key = L"Software\\OskadelTests\\Run";
    ASSERT_TRUE(tray::StartWithWindows(false, key));
    EXPECT_FALSE(tray::StartsWithWindows(key));
    ASSERT_TRUE(tray::StartWithWindows(true, key));
    EXPECT_TRUE(tray::StartsWithWindows(key));
    wchar_t value[1024] = {};
    DWORD bytes = sizeof value;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, key, tray::kRunValue, RRF_RT_REG_SZ, nullptr, value, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(value), L"\"" + tray::ProgramPath() + L"\" --khay");
    ASSERT_TRUE(tray::StartWithWindows(false, key));
    EXPECT_FALSE(tray::StartsWithWindows(key));
    EXPECT_TRUE(tray::StartWithWindows(false, key)) << "turning off what is off is done";
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OskadelTests");
}

TEST(SingleCopy, OnlyTheFirstHoldsTheMarkAndACrashedHolderBlocksNothing) {
    const wchar_t* name = L"Local\\OskadelTests.Copy";
    {
        tray::SingleCopy first(name);
        EXPECT_TRUE(first.First());
        // Another process's view, from another thread (a mutex is its
        // thread's).
        bool second = true;
        std::thread([&] { second = tray::SingleCopy(name).First(); }).join();
        EXPECT_FALSE(second);
    }
    // A holder that ends without letting go (a crash) leaves the mark
    // abandoned: the next copy takes it.
    std::thread([&] {
        HANDLE m = CreateMutexW(nullptr, TRUE, name);
        (void)m;  // neither released nor closed
    }).join();
    EXPECT_TRUE(tray::SingleCopy(name).First());
}

TEST(SingleCopy, ASecondCopyReachesTheRunningOnesWindowAndNoneMeansStart) {
    EXPECT_FALSE(tray::CallRunningCopy(0)) << "no running copy";
    tray::TrayIcon running;
    int called = 0;
    running.Called = [&] { ++called; };
    EXPECT_TRUE(tray::CallRunningCopy(0));
    EXPECT_EQ(called, 1);
}

// The main window with the icon service attached and the settings in a
// file of the test's own.
class TrayWindow : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        settings = std::wstring(temp) + L"oskadel-tray-test-cai-dat.ini";
        DeleteFileW(settings.c_str());
        form->UseSettingsFile(settings);
        form->Show();
        testwin::Pump();
    }
    void TearDown() override {
        DeleteFileW(settings.c_str());
        CalendarTest::TearDown();
    }
    std::string Setting(const char* key) {
        return userdates_win::ReadSettings(settings).Get(key).value_or("(none)");
    }
    // The icon's menu, the entry named `caption` chosen.
    void ChooseFromIconMenu(const char8_t* caption) {
        chosenMenuTexts.clear();
        platform->ChoosePopup = [&, want = forms::Utf8ToWide(reinterpret_cast<const char*>(caption))](HMENU m) -> UINT {
            UINT pick = 0;
            for (int i = 0; i < GetMenuItemCount(m); ++i) {
                wchar_t text[128] = {};
                GetMenuStringW(m, i, text, 128, MF_BYPOSITION);
                chosenMenuTexts.push_back(text);
                if (want == text) pick = GetMenuItemID(m, i);
            }
            return pick;
        };
        form->OnTrayMenu(POINT{100, 100});
        platform->ChoosePopup = nullptr;
    }
    std::wstring settings;
    std::vector<std::wstring> chosenMenuTexts;
};

TEST_F(TrayWindow, TheMenuEntrySwitchesTheIconAndKeepsTheChoice) {
    form->AttachTray(std::make_unique<tray::TrayIcon>(), false);
    EXPECT_FALSE(form->Tray()->Shown());
    EXPECT_FALSE(form->mnuShowInTray.Checked());
    EXPECT_EQ(form->mnuShowInTray.Caption(), base::tcvn3(u8"Hiện ngày âm lịch ở khay hệ thống"));
    form->mnuOptions.RaiseClick(form->mnuShowInTray.Id());
    EXPECT_TRUE(form->Tray()->Shown());
    EXPECT_TRUE(form->mnuShowInTray.Checked());
    EXPECT_EQ(Setting("Khay"), "1");
    form->mnuOptions.RaiseClick(form->mnuShowInTray.Id());
    EXPECT_FALSE(form->Tray()->Shown());
    EXPECT_EQ(Setting("Khay"), "0");
}

TEST_F(TrayWindow, WithTheIconOnClosingHidesTheWindowAndExitEndsTheProgram) {
    form->AttachTray(std::make_unique<tray::TrayIcon>(), true);
    ASSERT_TRUE(form->Tray()->Shown());
    // The close box (and Alt+F4) and Escape on the grid hide the window.
    SendMessageW(form->hWnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(form->hWnd()));
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(platform->EndPrograms, 0);
    form->ShowFromTray();
    EXPECT_TRUE(form->Visible());
    form->picCalendar.SetFocus();
    form->flagFocus = -1;  // the grid has the keys (the test's window need not be active)
    SendMessageA(form->picCalendar.hWnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(form->Tray()->Shown());
    EXPECT_EQ(platform->EndPrograms, 0);
    // The hidden window kept its place for the next start.
    EXPECT_NE(Setting("ViTri"), "(none)");
    // "Thoát" from the icon's menu: the described close, the icon gone.
    ChooseFromIconMenu(u8"Thoát");
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(platform->EndPrograms, 1);
    EXPECT_FALSE(form->Tray()->Shown());
}

TEST_F(TrayWindow, TheIconsMenuNamesItsEntriesAndOpensTodaysAlmanac) {
    form->AttachTray(std::make_unique<tray::TrayIcon>(), true);
    ChooseFromIconMenu(u8"(nothing)");
    std::vector<std::wstring> expected;
    for (const char8_t* t : {u8"Mở lịch", u8"Xem ngày hôm nay...", u8"Đến ngày...", u8"Ngày giỗ và ngày kỷ niệm...",
                             u8"Khởi động cùng Windows", u8"Thoát"})
        expected.push_back(forms::Utf8ToWide(reinterpret_cast<const char*>(t)));
    EXPECT_EQ(chosenMenuTexts, expected);
    // From a hidden window showing another month: today's almanac.
    Show(2026, 3);
    form->HideToTray();
    ChooseFromIconMenu(u8"Xem ngày hôm nay...");
    EXPECT_TRUE(form->Visible());
    ASSERT_NE(form->DayWindow(), nullptr);
    EXPECT_EQ(form->ThangDCurr, 6);
    EXPECT_EQ(form->IndexFocus, form->IndexToday);
    forms::UnloadForm(*form->DayWindow());
    // Without the almanac's window the entry is not offered.
    form->ShowTodayAlmanac = nullptr;
    ChooseFromIconMenu(u8"(nothing)");
    EXPECT_EQ(chosenMenuTexts.size(), 5u);
    // "Mở lịch" shows a hidden window.
    form->HideToTray();
    ChooseFromIconMenu(u8"Mở lịch");
    EXPECT_TRUE(form->Visible());
}

TEST_F(TrayWindow, WithTheIconOffClosingEndsTheProgramAsBefore) {
    form->AttachTray(std::make_unique<tray::TrayIcon>(), false);
    SendMessageW(form->hWnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(platform->EndPrograms, 1);
}

TEST_F(TrayWindow, TheTipNamesTodayInBothCalendarsAndTheIconFollowsANewDay) {
    SetToday(2026, 12, 14);
    form->AttachTray(std::make_unique<tray::TrayIcon>(), true);
    const std::wstring tip = form->TrayTip();
    const std::wstring first = tip.substr(0, tip.find(L'\n'));
    EXPECT_EQ(first, forms::Utf8ToWide(reinterpret_cast<const char*>(u8"Hôm nay 14-12-2026 — 6 tháng 11 năm Bính Ngọ")));
    int size = 0;
    const std::vector<uint32_t> before = IconPixels(form->Tray()->Picture(), size);
    platform->TodayDate = forms::Date{2026, 12, 15};
    form->TakeToday();
    EXPECT_NE(IconPixels(form->Tray()->Picture(), size), before);
    EXPECT_NE(form->Tray()->Tip(), tip);
}

// While the icon shows, the reminder of the user's dates is its balloon, at
// start and again at each new day, and the window's own balloon stays down;
// with the icon switched off a new day brings no balloon.
TEST_F(TrayWindow, TheReminderIsTheIconsBalloonAtStartAndAtEachNewDay) {
    SetToday(2026, 12, 14);
    auto book = std::make_unique<testwin::StillDateBook>();
    for (const auto& [name, day] : {std::pair<const char*, int>{"Mai", 16}, {"Lan", 22}}) {
        userdates::UserDate d;
        d.name = name;
        d.calendar = userdates::Calendar::Solar;
        d.kind = userdates::Kind::Khac;
        d.day = day;
        d.month = 12;
        book->dates.push_back(d);
    }
    form->AttachDateBook(std::move(book));
    form->AttachTray(std::make_unique<tray::TrayIcon>(), true);
    const auto windowsBalloonDown = [&] { return form->Reminder() == nullptr || !form->Reminder()->Shown(); };

    form->ShowReminder();  // as at start
    EXPECT_EQ(form->Tray()->Balloons(), 1);
    EXPECT_EQ(forms::WideToUtf8(form->Tray()->BalloonText()), reinterpret_cast<const char*>(u8"Mai: còn 2 ngày"));
    EXPECT_TRUE(windowsBalloonDown());

    platform->TodayDate = forms::Date{2026, 12, 20};
    form->TakeToday();
    EXPECT_EQ(form->Tray()->Balloons(), 2);
    EXPECT_EQ(forms::WideToUtf8(form->Tray()->BalloonText()), reinterpret_cast<const char*>(u8"Lan: còn 2 ngày"));
    EXPECT_TRUE(windowsBalloonDown());

    form->mnuOptions.RaiseClick(form->mnuShowInTray.Id());  // the icon off
    ASSERT_FALSE(form->Tray()->Shown());
    platform->TodayDate = forms::Date{2026, 12, 21};
    form->TakeToday();
    EXPECT_EQ(form->Tray()->Balloons(), 2);
    EXPECT_TRUE(windowsBalloonDown());
}

TEST_F(TrayWindow, PlaceSizeAndSpanComeBackAndAnOffScreenPlaceIsNotUsed) {
    form->txtTuNam.Text("1900");
    form->txtDenNam.Text("2030");
    form->ApplyGHNam();
    SetWindowPos(form->hWnd(), nullptr, 40, 50, 560, 440, SWP_NOZORDER | SWP_NOACTIVATE);
    userdates_win::UpdateSettings(settings, {{"NhacTruoc", "5"}, {"Mau", "xanh"}});
    form->SaveWindowSettings();
    EXPECT_EQ(Setting("ViTri"), "40,50");
    EXPECT_EQ(Setting("KhoangNam"), "1900-2030");
    EXPECT_EQ(Setting("Mau"), "xanh") << "a line the program does not know is kept";
    EXPECT_EQ(Setting("NhacTruoc"), "5");
    const shell::WindowSettings saved = shell::ReadWindowSettings(userdates_win::ReadSettings(settings));
    const int mode = form->SizeMode;

    shell::frmCalendar next;
    next.TakeSettings(saved);
    next.InitFormLoad();
    RECT r{};
    GetWindowRect(next.hWnd(), &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    EXPECT_NEAR(r.right - r.left, 560, 1);
    EXPECT_NEAR(r.bottom - r.top, 440, 1);
    EXPECT_EQ(next.SizeMode, mode);
    EXPECT_EQ(mode, 1) << "the large mode, not the one a window starts in";
    EXPECT_EQ(next.txtTuNam.Text(), "1900");
    EXPECT_EQ(next.txtDenNam.Text(), "2030");
    EXPECT_EQ(next.cboNam.ListCount(), 2030 - 1900 + 1);
    EXPECT_FALSE(next.flagGHNam);

    // Off every monitor, or unusable: the window starts where it would.
    shell::frmCalendar centred;
    RECT home{};
    GetWindowRect(centred.hWnd(), &home);
    for (const char* text : {"ViTri=-5000,-5000\r\n", "ViTri=40,99999\r\n", "ViTri=abc\r\nKhoangNam=2010-1800\r\nKichThuoc=1,1\r\n"}) {
        shell::frmCalendar w;
        w.TakeSettings(shell::ReadWindowSettings(userdates::SettingsText(text)));
        w.InitFormLoad();
        RECT got{};
        GetWindowRect(w.hWnd(), &got);
        EXPECT_EQ(got.left, home.left) << text;
        EXPECT_EQ(got.top, home.top) << text;
        EXPECT_EQ(got.right - got.left, home.right - home.left) << text;
        EXPECT_EQ(w.txtTuNam.Text(), "1800") << text;
        EXPECT_EQ(w.txtDenNam.Text(), "2010") << text;
    }
}

}  // namespace
