#include "view/day_window.h"

#include <windows.h>

#include "base/tcvn3.h"
#include "forms/clipboard.h"
#include "forms/fonts.h"
#include "forms/platform.h"
#include "forms/text.h"
#include "forms/units.h"

namespace view {
namespace {

using base::tcvn3;

// Tahoma has every Vietnamese letter, Ấ included, in its regular face.
forms::FontDesc TextFont() {
    forms::FontDesc f;
    f.Name = "Tahoma";
    f.Size = 9;
    return f;
}

// Twips of the layout: the text over the whole window but a band for the
// button at the bottom.
constexpr double kMargin = 120;
constexpr double kTextWidth = 6000;
constexpr double kTextHeight = 6600;
constexpr double kButtonWidth = 1215;
constexpr double kButtonHeight = 375;

// The watches' table: the watch, its hours, its can-chi, its god, the mark
// of a good one (dialog units of the text's font).
constexpr int kTabStops[] = {32, 72, 124, 180};

}  // namespace

DayWindow::DayWindow()
    : forms::Form(forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}),
      txtDay(*this, nullptr),
      cmdClose(*this) {
    Caption(tcvn3(u8"Xem ngày"));
    Icon(forms::LoadAppIcon(32), forms::LoadAppIcon(16));
    Font(TextFont());
    txtDay.Font(TextFont());
    txtDay.Move(kMargin, kMargin, kTextWidth, kTextHeight);
    txtDay.TabStops(kTabStops);
    cmdClose.Font(TextFont());
    cmdClose.Caption(tcvn3(u8"Đóng"));
    cmdClose.Cancel = true;
    cmdClose.Move(kMargin + kTextWidth - kButtonWidth, kMargin * 2 + kTextHeight, kButtonWidth, kButtonHeight);
    cmdClose.Click = [this] { forms::UnloadForm(*this); };
    ClientSize(kMargin * 2 + kTextWidth, kMargin * 3 + kTextHeight + kButtonHeight);

    // Seen before the text: Ctrl+C takes the whole text, whatever part of
    // it is selected; Escape closes.
    KeyPreview = true;
    KeyDown = [this](int& keyCode, int shift) {
        if (keyCode == 'C' && shift == forms::kCtrlMask) {
            keyCode = 0;
            CopyAll();
        } else if (keyCode == VK_ESCAPE) {
            keyCode = 0;
            forms::UnloadForm(*this);
        }
    };
    // The character Ctrl+C makes would copy the selection over it.
    KeyPress = [](int& keyAscii) {
        if (keyAscii == 3) keyAscii = 0;
    };
    Unload = [this](int&) {
        if (Closed) Closed();
    };
}

void DayWindow::ShowOver(forms::Form& owner) {
    // Owned by the calendar: above it, minimised and closed with it.
    SetWindowLongPtrW(hWnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.hWnd()));
    RECT ownerRect = {};
    GetWindowRect(owner.hWnd(), &ownerRect);
    RECT own = {};
    GetWindowRect(hWnd(), &own);
    // Beside the calendar on its right where the screen has room, else
    // centred on it.
    const int width = own.right - own.left;
    const HMONITOR monitor = MonitorFromWindow(owner.hWnd(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    if (ownerRect.right + width <= info.rcWork.right)
        SetWindowPos(hWnd(), nullptr, ownerRect.right, ownerRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        CenterOn(owner);
    Show();
    txtDay.SetFocus();
}

void DayWindow::ShowText(const std::string& text) { txtDay.Text(forms::Utf8ToWide(text)); }

void DayWindow::CopyAll() {
    if (!forms::CopyTextToClipboard(hWnd(), txtDay.Text())) forms::App().Beep();
}

}  // namespace view
