// Units and colours shared by the forms layer.
#pragma once

#include <windows.h>

#include <cstdint>

namespace forms {

// The display's logical DPI (96 at 100 % scale).  Every unit conversion and
// every font size follows it.  It is the program's DPI, read from the screen
// once at first use and changed when the main window moves to a monitor of
// another scale (see Form), except while a form that stands at a DPI of its
// own handles a message (see DpiScope).
int ScreenDpi();
// The program's DPI, and setting it.
int ProgramDpi();
void ScreenDpi(int dpi);

// Makes `dpi` the display's DPI for the scope's life; 0 means the program's.
// Each form's messages run inside one, so a dialog on a monitor of another
// scale lays itself out and draws at that scale while the main window stays
// at its own.
class DpiScope {
public:
    explicit DpiScope(int dpi) noexcept;
    ~DpiScope();
    DpiScope(const DpiScope&) = delete;
    DpiScope& operator=(const DpiScope&) = delete;

private:
    int outer_;
};

// The DPI of the monitor a window is on: GetDpiForWindow, looked up at run
// time (Windows 10 1607 and later), else the program's DPI.
int WindowDpi(HWND hwnd);

// A length of `pixels` at 96 DPI in pixels at the display's DPI.  Every pixel
// size of the layout and the drawings goes through here, so at 96 DPI each
// one is exactly as given.
int ScalePx(int pixels);

// The screen's device context, got at first use and kept for the life of
// the program: bitmaps and memory DCs in the screen's format are made from
// it, and fonts are looked up on it.  Getting a screen DC each time costs a
// round trip to the window server under Wine (several, in fact).
HDC ScreenDc();

// Twips per pixel: 1440 / logical DPI (15 at 96 DPI).
double TwipsPerPixelX();
double TwipsPerPixelY();

// Scale modes of a container's coordinate system.
constexpr int kScaleUser = 0;
constexpr int kScaleTwips = 1;
constexpr int kScalePixels = 3;

// Colours are held as &H00BBGGRR values; &H800000nn stands for system colour nn.
using Color = uint32_t;
constexpr Color SystemColor(int index) { return 0x80000000u | static_cast<Color>(index); }
constexpr bool IsSystemColor(Color c) { return (c & 0xFF000000u) == 0x80000000u; }
// The RGB value of a colour, a system colour looked up now.
COLORREF ToColorRef(Color c);

// Mouse pointers.
constexpr int kPointerDefault = 0;
constexpr int kPointerArrow = 1;
constexpr int kPointerCross = 2;
constexpr int kPointerIBeam = 3;
constexpr int kPointerHourglass = 11;
constexpr int kPointerCustom = 99;

// Mouse buttons and shift state as the reactions report them.
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kButtonMiddle = 4;
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

// The shift state of the keyboard now (Shift 1, Ctrl 2, Alt 4).
int ShiftState();

// Whether the key press being handled now is an auto-repeat of a key held
// down; false outside the handling of a key press.
bool KeyRepeats();
// Marks a key press (its WM_KEYDOWN's lParam) as the one being handled for
// the scope's life; presses handled inside one another nest.
class KeyPressScope {
public:
    explicit KeyPressScope(LPARAM lParam) noexcept;
    ~KeyPressScope();
    KeyPressScope(const KeyPressScope&) = delete;
    KeyPressScope& operator=(const KeyPressScope&) = delete;

private:
    bool outer_;
};

}  // namespace forms
