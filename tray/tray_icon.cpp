#include "tray/tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "dayicon/day_picture.h"
#include "forms/units.h"

namespace tray {
namespace {

// Windows' notification messages of a version-4 icon.
#ifndef NIN_SELECT
#define NIN_SELECT (WM_USER + 0)
#endif
#ifndef NIN_KEYSELECT
#define NIN_KEYSELECT (WM_USER + 1)
#endif

// Two selections closer than this are one: Windows sends Enter on the icon
// as two, and a double click as a click and a double click.
constexpr DWORD kSameSelection = 250;

template <size_t N>
void CopyCut(wchar_t (&to)[N], const std::wstring& from) {
    const size_t n = std::min(from.size(), N - 1);
    std::memcpy(to, from.data(), n * sizeof(wchar_t));
    to[n] = L'\0';
}

}  // namespace

std::wstring CutTip(const std::wstring& tip) {
    NOTIFYICONDATAW probe{};
    const size_t room = sizeof probe.szTip / sizeof(wchar_t) - 1;
    if (tip.size() <= room) return tip;
    const size_t end = tip.rfind(L'\n', room);
    return tip.substr(0, end == std::wstring::npos || end == 0 ? room : end);
}

int TrayIconSize() {
    using MetricsForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = reinterpret_cast<MetricsForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    const int size = forDpi ? forDpi(SM_CXSMICON, static_cast<UINT>(forms::ProgramDpi())) : GetSystemMetrics(SM_CXSMICON);
    return size > 0 ? size : 16;
}

// The picture's pixels go into a 32-bit top-down DIB with their alpha; the
// mask marks the cut corners.  Windows copies both into the icon, so both
// bitmaps are released here.
forms::UniqueIcon MakeDayIcon(int day, bool firstOfMonth, int size) {
    const dayicon::Picture picture = dayicon::DrawDay(day, firstOfMonth, size);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = picture.size;
    bi.bmiHeader.biHeight = -picture.size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const forms::UniqueBitmap colour(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour || !bits) return {};
    std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(uint32_t));
    // The mask: 1 (transparent) where alpha is 0; rows of whole 16-bit words.
    const int stride = (picture.size + 15) / 16 * 2;
    std::vector<uint8_t> mask(static_cast<size_t>(stride) * picture.size, 0);
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x)
            if ((picture.At(x, y) >> 24) == 0) mask[static_cast<size_t>(y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    const forms::UniqueBitmap monochrome(CreateBitmap(picture.size, picture.size, 1, 1, mask.data()));
    if (!monochrome) return {};
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour.get();
    info.hbmMask = monochrome.get();
    return forms::UniqueIcon(CreateIconIndirect(&info));
}

UINT TrayIcon::CallMessage() {
    static const UINT message = RegisterWindowMessageW(L"Oskadel.ShowCalendar");
    return message;
}

// A hidden top-level window: Explorer broadcasts "TaskbarCreated" to
// top-level windows only, so a message-only window would miss it.
TrayIcon::TrayIcon() {
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    CallMessage();
    CreateOwn(kServiceClass, 0, WS_EX_TOOLWINDOW, WS_POPUP, RECT{0, 0, 0, 0}, nullptr, "Oskadel");
}

TrayIcon::~TrayIcon() {
    Remove();
    DestroyNow();
}

NOTIFYICONDATAW TrayIcon::IconData(UINT flags) const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hWnd();
    data.uID = kIconId;
    data.uFlags = flags;
    return data;
}

bool TrayIcon::Notify(DWORD what, UINT flags) {
    if (!hWnd()) return false;
    NOTIFYICONDATAW data = IconData(flags);
    data.uCallbackMessage = kIconMessage;
    data.hIcon = icon_.get();
    CopyCut(data.szTip, tip_);
    return Shell_NotifyIconW(what, &data) != FALSE;
}

void TrayIcon::Draw() {
    const int size = TrayIconSize();
    if (icon_ && size == iconSize_ && day_ == drawnDay_ && first_ == drawnFirst_) return;
    forms::UniqueIcon next = MakeDayIcon(day_, first_, size);
    if (!next) return;
    icon_ = std::move(next);  // the old picture goes once the new one is made
    iconSize_ = size;
    drawnDay_ = day_;
    drawnFirst_ = first_;
}

// Version 4 of the icon's messages gives the keyboard's selection and menu
// key and the menu's place; where the shell refuses it, the plain mouse
// messages serve.
void TrayIcon::Show(int day, bool firstOfMonth, const std::wstring& tip) {
    day_ = day;
    first_ = firstOfMonth;
    tip_ = CutTip(tip);
    Draw();
    const UINT flags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    if (shown_) {
        Notify(NIM_MODIFY, flags);
        return;
    }
    shown_ = Notify(NIM_ADD, flags);
    if (!shown_) return;
    NOTIFYICONDATAW data = IconData(0);
    data.uVersion = NOTIFYICON_VERSION_4;
    version4_ = Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE;
}

void TrayIcon::Remove() {
    if (!shown_) return;
    Notify(NIM_DELETE, 0);
    shown_ = false;
}

void TrayIcon::Refresh() {
    if (!shown_ || TrayIconSize() == iconSize_) return;
    Draw();
    Notify(NIM_MODIFY, NIF_ICON);
}

bool TrayIcon::Balloon(const std::wstring& title, const std::wstring& text) {
    if (!shown_) return false;
    NOTIFYICONDATAW data = IconData(NIF_INFO);
    data.dwInfoFlags = NIIF_INFO;
    CopyCut(data.szInfoTitle, title);
    CopyCut(data.szInfo, text);
    if (!Shell_NotifyIconW(NIM_MODIFY, &data)) return false;
    balloonText_ = data.szInfo;
    ++balloons_;
    return true;
}

void TrayIcon::RaiseSelect() {
    const DWORD now = GetTickCount();
    if (lastSelect_ != 0 && now - lastSelect_ < kSameSelection) return;
    lastSelect_ = now;
    if (Select) Select();
}

void TrayIcon::OnIconMessage(WPARAM wParam, LPARAM lParam) {
    const UINT event = version4_ ? LOWORD(lParam) : static_cast<UINT>(lParam);
    POINT at{};
    if (version4_) {
        at.x = static_cast<short>(LOWORD(wParam));
        at.y = static_cast<short>(HIWORD(wParam));
    } else {
        GetCursorPos(&at);
    }
    switch (event) {
        case NIN_SELECT:
        case NIN_KEYSELECT:
            if (version4_) RaiseSelect();
            break;
        case WM_LBUTTONUP:
            if (!version4_) RaiseSelect();
            break;
        case WM_CONTEXTMENU:
            if (version4_ && ContextMenu) ContextMenu(at);
            break;
        case WM_RBUTTONUP:
            if (!version4_ && ContextMenu) ContextMenu(at);
            break;
        case NIN_BALLOONUSERCLICK:
            if (BalloonClick) BalloonClick();
            break;
        default:
            break;
    }
}

LRESULT TrayIcon::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kIconMessage) {
        OnIconMessage(wParam, lParam);
        return 0;
    }
    if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
        // A new taskbar knows no icon: this one is put in again, at the size
        // that taskbar asks for.  One that still knows it takes it as a change.
        if (shown_) {
            shown_ = false;
            Show(day_, first_, tip_);
            if (!shown_) shown_ = Notify(NIM_MODIFY, NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
        }
        return 0;
    }
    if (msg == CallMessage() && CallMessage() != 0) {
        if (Called) Called();
        return 1;
    }
    if (msg == WM_DISPLAYCHANGE || msg == WM_SETTINGCHANGE) Refresh();
    return forms::Window::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace tray
