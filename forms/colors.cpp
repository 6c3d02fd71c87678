#include "forms/colors.h"

#include <array>

#include "base/contrast.h"

namespace forms {
namespace {

// The classic scheme ("Windows Standard"), system colours 0 to 30.
constexpr std::array<COLORREF, 31> kClassic = {
    RGB(192, 192, 192),  // 0 scroll bar
    RGB(0, 128, 128),    // 1 desktop
    RGB(0, 0, 128),      // 2 active caption
    RGB(128, 128, 128),  // 3 inactive caption
    RGB(192, 192, 192),  // 4 menu
    RGB(255, 255, 255),  // 5 window
    RGB(0, 0, 0),        // 6 window frame
    RGB(0, 0, 0),        // 7 menu text
    RGB(0, 0, 0),        // 8 window text
    RGB(255, 255, 255),  // 9 caption text
    RGB(192, 192, 192),  // 10 active border
    RGB(192, 192, 192),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application workspace
    RGB(0, 0, 128),      // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(192, 192, 192),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(192, 192, 192),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(0, 0, 0),        // 21 3D dark shadow
    RGB(223, 223, 223),  // 22 3D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    RGB(192, 192, 192),  // 25 (unused)
    RGB(0, 0, 128),      // 26 hot-tracked item
    RGB(16, 132, 208),   // 27 active caption gradient
    RGB(181, 181, 181),  // 28 inactive caption gradient
    RGB(0, 0, 128),      // 29 menu highlight
    RGB(192, 192, 192),  // 30 menu bar
};

COLORREF Classic(Color c) {
    return IsSystemColor(c) ? ClassicSystemColor(static_cast<int>(c & 0xFFu)) : ToColorRef(c);
}

bool ReadHighContrast() {
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

bool simulatedHighContrast = false;

bool& HighContrastFlag() {
    static bool on = ReadHighContrast();
    return on;
}

}  // namespace

COLORREF ClassicSystemColor(int index) {
    return index >= 0 && index < static_cast<int>(kClassic.size()) ? kClassic[static_cast<size_t>(index)]
                                                                    : GetSysColor(index);
}

TextColors Readable(Color text, Color back) {
    if (HighContrast()) {
        // The user's own colours only: text on the highlight stays
        // highlighted, the greyed colour stays grey, all else is window text.
        if (ToColorRef(back) == GetSysColor(COLOR_HIGHLIGHT))
            return {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
        if (text == SystemColor(COLOR_INACTIVECAPTION) || text == SystemColor(COLOR_GRAYTEXT))
            return {GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_WINDOW)};
        return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)};
    }
    const COLORREF t = ToColorRef(text), b = ToColorRef(back);
    if (base::Reads(t, b)) return {t, b};
    const COLORREF classicText = Classic(text), classicBack = Classic(back);
    return {base::NearestReadable(classicText, classicBack), classicBack};
}

TextColors ReadableOn(Color text, Color back) {
    const COLORREF b = ToColorRef(back);
    if (HighContrast()) {
        return {GetSysColor(back == SystemColor(COLOR_BTNFACE) ? COLOR_BTNTEXT : COLOR_WINDOWTEXT), b};
    }
    const COLORREF t = ToColorRef(text);
    return {base::Reads(t, b) ? t : base::NearestReadable(t, b), b};
}

COLORREF Surface(Color c, int highContrastIndex) {
    return HighContrast() ? GetSysColor(highContrastIndex) : ToColorRef(c);
}

bool HighContrast() { return HighContrastFlag() || simulatedHighContrast; }

void SimulateHighContrast(bool on) { simulatedHighContrast = on; }

void ColorSchemeChanged() { HighContrastFlag() = ReadHighContrast(); }

}  // namespace forms
