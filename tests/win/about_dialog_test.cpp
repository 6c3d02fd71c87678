// The About dialog: its texts, Escape closing it, and the mail link starting
// the mail command once per click.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "test_platform.h"
#include "winsvc/frm_about.h"

namespace {

using base::tcvn3;
using testwin::Pump;

// Sends a button press and release at client point (2,2) straight to the window, then pumps
// messages so that anything the click posts has run before the caller checks the result.
void Click(HWND h) {
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
}

TEST(AboutDialog, ShowsTheProgramsMakerAndAMailLink) {
    testwin::PlatformScope platform;
    forms::EnsureAbcFont();
    winsvc::frmAbout about;
    EXPECT_EQ(about.Caption(), "About Oskadel");
    EXPECT_EQ(about.Font().Name, "ABC Sans Serif");
    EXPECT_EQ(about.Command1.Caption(), tcvn3(u8"Đóng"));
    EXPECT_TRUE(about.Command1.Cancel);
    EXPECT_EQ(about.Label1.Caption(), tcvn3(u8"Tác giả: ") + "Oskadel developers");
    EXPECT_EQ(about.Label2.Caption().rfind(tcvn3(u8"Địa chỉ: "), 0), 0u);
    EXPECT_EQ(about.Label4.Caption().rfind("Mobile: ", 0), 0u);
    EXPECT_EQ(about.Label3.Caption(), "Email:");
    EXPECT_EQ(about.Label5.Caption(), "oskadel@example.org");
    // A COLORREF is laid out as 0x00BBGGRR, so this is pure blue; with the underline and the
    // custom pointer it marks the label as a link.
    EXPECT_EQ(about.Label5.ForeColor(), 0x00FF0000u);
    EXPECT_TRUE(about.Label5.Font().Underline);
    EXPECT_EQ(about.Label5.MousePointer(), forms::kPointerCustom);
    EXPECT_NE(about.Image1.Picture(), nullptr);
    const LONG_PTR style = GetWindowLongPtrA(about.hWnd(), GWL_STYLE);
    // A fixed dialog: no minimize or maximize box and no sizing border.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // 3945 x 2235 twips is the client area, and the button lies inside it
    // with the margin the frame keeps at its sides.
    RECT client{};
    GetClientRect(about.hWnd(), &client);
    // Pixels are turned into twips, and one pixel's worth of twips is allowed either way; at 15
    // twips per pixel, 3945 twips is 263 pixels.
    EXPECT_NEAR(client.right * forms::TwipsPerPixelX(), 3945, forms::TwipsPerPixelX());
    EXPECT_NEAR(client.bottom * forms::TwipsPerPixelY(), 2235, forms::TwipsPerPixelY());
    RECT button{};
    GetWindowRect(about.Command1.hWnd(), &button);
    MapWindowPoints(nullptr, about.hWnd(), reinterpret_cast<POINT*>(&button), 2);
    // The 90-twip margin becomes whole pixels by integer division, e.g. 6 pixels at 15 twips per
    // pixel.
    EXPECT_GE(client.bottom - button.bottom, static_cast<LONG>(90 / forms::TwipsPerPixelY()));
}

// The version line sits in the corner left of the button, level with it,
// under the frame, and touches neither.
TEST(AboutDialog, NamesTheProgramsVersionLeftOfTheButton) {
    testwin::PlatformScope platform;
    forms::EnsureAbcFont();
    winsvc::frmAbout about;
    EXPECT_EQ(about.lblVersion.Caption(), tcvn3(u8"Phiên bản ") + OSKADEL_PROJECT_VERSION);
    auto rectIn = [&](HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        MapWindowPoints(nullptr, about.hWnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT version = rectIn(about.lblVersion.hWnd()), button = rectIn(about.Command1.hWnd()),
               frame = rectIn(about.Frame1.hWnd());
    EXPECT_EQ(version.left, frame.left) << "under the frame's left edge";
    // The label ends before the button starts, so the two never overlap.
    EXPECT_LT(version.right, button.left);
    EXPECT_GE(version.top, frame.bottom);
    EXPECT_GE(version.top, button.top);
    // Together with the line above, the label lies within the button's vertical band.
    EXPECT_LE(version.bottom, button.bottom);
}

TEST(AboutDialog, TheMailLinkRunsTheMailCommandOncePerClickAndEscapeCloses) {
    testwin::PlatformScope platform;
    winsvc::frmAbout about;
    about.Show();
    // The close button gets the focus so that the Escape sent to the focused window further down
    // lands on a control of this dialog.
    about.Command1.SetFocus();
    Pump();
    Click(about.Label5.hWnd());
    Click(about.Label5.hWnd());
    // Two clicks record two commands, so a repeated click is not swallowed.
    EXPECT_EQ(platform->Shells,
              (std::vector<std::string>{"Start mailto:oskadel@example.org", "Start mailto:oskadel@example.org"}));
    EXPECT_TRUE(about.Loaded()) << "the dialog stays open";
    // The other labels start nothing.
    Click(about.Label3.hWnd());
    EXPECT_EQ(platform->Shells.size(), 2u);

    // Escape goes to the focused close button, which is the dialog's Cancel button, and that
    // unloads the dialog.
    SendMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(about.Loaded());
}

}  // namespace
