#include "forms/units.h"

#include "forms/handles.h"

namespace forms {
namespace {

constexpr int kDesignDpi = 96;

// Pixels are square on every display Windows supports: one DPI serves both
// directions.
int& CurrentDpi() {
    static int dpi = [] {
        const HDC dc = ScreenDc();
        const int screen = dc ? GetDeviceCaps(dc, LOGPIXELSY) : kDesignDpi;
        return screen > 0 ? screen : kDesignDpi;
    }();
    return dpi;
}

}  // namespace

HDC ScreenDc() {
    static const WindowDc screen(nullptr);
    return screen.get();
}

int ScreenDpi() { return CurrentDpi(); }

void ScreenDpi(int dpi) {
    if (dpi > 0) CurrentDpi() = dpi;
}

int ScalePx(int pixels) { return MulDiv(pixels, ScreenDpi(), kDesignDpi); }

double TwipsPerPixelX() { return 1440.0 / ScreenDpi(); }

double TwipsPerPixelY() { return 1440.0 / ScreenDpi(); }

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
