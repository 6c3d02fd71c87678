/*
 * Holds the program's DPI, read from the screen once, and a scoped DPI that overrides it while a
 * DpiScope lives; ScreenDpi takes the scoped one when it is set. The shared screen DC, the pixel,
 * twip and colour conversions, and the key-repeat flag set by KeyPressScope build on these
 * statics.
 */
#include "forms/units.h"

#include "forms/handles.h"

namespace forms {
namespace {

constexpr int kDesignDpi = 96;

// Pixels are square on every display Windows supports: one DPI serves both
// directions.
int& CurrentDpi() {
    // With no screen DC, or a DPI of 0 or less, 96 is used, so scaling stays one to one.
    static int dpi = [] {
        const HDC dc = ScreenDc();
        const int screen = dc ? GetDeviceCaps(dc, LOGPIXELSY) : kDesignDpi;
        return screen > 0 ? screen : kDesignDpi;
    }();
    return dpi;
}

}  // namespace

HDC ScreenDc() {
    // As a function static it is made on first call and held until the program ends.
    static const WindowDc screen(nullptr);
    return screen.get();
}

namespace {

int& ScopedDpi() {
    static int dpi = 0;  // 0: the program's
    return dpi;
}

}  // namespace

int ScreenDpi() { return ScopedDpi() > 0 ? ScopedDpi() : CurrentDpi(); }

int ProgramDpi() { return CurrentDpi(); }

void ScreenDpi(int dpi) {
    // A DPI of 0 or less is ignored, and the program's DPI stays as it was.
    if (dpi > 0) CurrentDpi() = dpi;
}

// The outer value is saved and restored by the destructor, so scopes nest: an inner DpiScope(0)
// falls back to the program's DPI until it ends.
DpiScope::DpiScope(int dpi) noexcept : outer_(ScopedDpi()) { ScopedDpi() = dpi > 0 ? dpi : 0; }

DpiScope::~DpiScope() { ScopedDpi() = outer_; }

// Only a window aware of each monitor's scale has a DPI of its own; others
// are drawn at the system's, the program's DPI.
int WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    using GetContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using GetAwarenessFn = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    static const HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto find = [](const char* name) {
        return user ? reinterpret_cast<void*>(GetProcAddress(user, name)) : nullptr;
    };
    // These are looked up once and kept; if any of the three is missing, every call answers with
    // the program's DPI.
    static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(find("GetDpiForWindow"));
    static const auto getContext = reinterpret_cast<GetContextFn>(find("GetWindowDpiAwarenessContext"));
    static const auto getAwareness = reinterpret_cast<GetAwarenessFn>(find("GetAwarenessFromDpiAwarenessContext"));
    if (!hwnd || !getDpi || !getContext || !getAwareness) return CurrentDpi();
    if (getAwareness(getContext(hwnd)) != DPI_AWARENESS_PER_MONITOR_AWARE) return CurrentDpi();
    const int dpi = static_cast<int>(getDpi(hwnd));
    return dpi > 0 ? dpi : CurrentDpi();
}

// MulDiv rounds: at 120 DPI, 10 becomes 10 * 120 / 96 = 12.5, which rounds to 13.
int ScalePx(int pixels) { return MulDiv(pixels, ScreenDpi(), kDesignDpi); }

double TwipsPerPixelX() { return 1440.0 / ScreenDpi(); }

double TwipsPerPixelY() { return 1440.0 / ScreenDpi(); }

COLORREF ToColorRef(Color c) {
    // For a system colour the low byte picks the entry, so 0x80000005 looks up GetSysColor(5); any
    // other value loses its top byte and is used as BGR.
    if (IsSystemColor(c)) return GetSysColor(static_cast<int>(c & 0xFFu));
    return static_cast<COLORREF>(c & 0x00FFFFFFu);
}

namespace {

bool& RepeatingPress() {
    static bool repeats = false;
    return repeats;
}

}  // namespace

bool KeyRepeats() { return RepeatingPress(); }

// Bit 30 of a key press's lParam: the key was already down.
KeyPressScope::KeyPressScope(LPARAM lParam) noexcept : outer_(RepeatingPress()) {
    RepeatingPress() = (lParam & 0x40000000) != 0;
}

KeyPressScope::~KeyPressScope() { RepeatingPress() = outer_; }

int ShiftState() {
    int s = 0;
    // GetKeyState is negative while the key is down, as of the message now being handled.
    if (GetKeyState(VK_SHIFT) < 0) s |= kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) s |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) s |= kAltMask;
    return s;
}

}  // namespace forms
