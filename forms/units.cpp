#include "forms/units.h"

#include "forms/handles.h"

namespace forms {
namespace {

int ScreenDpi(int index) {
    const WindowDc dc(nullptr);
    const int dpi = dc.get() ? GetDeviceCaps(dc.get(), index) : 96;
    return dpi > 0 ? dpi : 96;
}

}  // namespace

double TwipsPerPixelX() {
    static const double tpp = 1440.0 / ScreenDpi(LOGPIXELSX);
    return tpp;
}

double TwipsPerPixelY() {
    static const double tpp = 1440.0 / ScreenDpi(LOGPIXELSY);
    return tpp;
}

COLORREF ToColorRef(Color c) {
    if (IsSystemColor(c)) return GetSysColor(static_cast<int>(c & 0xFFu));
    return static_cast<COLORREF>(c & 0x00FFFFFFu);
}

int ShiftState() {
    int s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) s |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) s |= kAltMask;
    return s;
}

}  // namespace forms
