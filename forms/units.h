// Units and colours shared by the forms layer.
#pragma once

#include <windows.h>

#include <cstdint>

namespace forms {

// The display's logical DPI (96 at 100 % scale).  It is read from the
// screen once, at first use, and changes only when a form is moved to a
// monitor of another scale (see Form).  Every unit conversion and every
// font size follows it.
int ScreenDpi();
void ScreenDpi(int dpi);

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

}  // namespace forms
