// A font as the controls describe it: face name, size in points, style.
// Fonts are created with ANSI_CHARSET so that TCVN3 bytes drawn with the
// ...A calls map the same whatever the system's code page.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "forms/handles.h"

namespace forms {

struct FontDesc {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    auto Key() const { return std::tie(Name, Size, Bold, Italic, Underline); }
    bool operator<(const FontDesc& o) const { return Key() < o.Key(); }
    bool operator==(const FontDesc& o) const { return Key() == o.Key(); }
};

// The character height in pixels for a size in points at the screen's DPI
// (negative, as LOGFONT wants it): 8.25 pt gives -11 at 96 DPI.
int FontHeightPixels(double points);

UniqueFont CreateFontFor(const FontDesc& desc);

// Fonts created on demand and kept, so that repeated drawing in the same
// fonts creates no new GDI objects.  The cache owns every font it returns.
class FontCache {
public:
    HFONT Get(const FontDesc& desc);
    size_t Size() const noexcept { return fonts_.size(); }
    // Deletes every font (none may still be selected into a DC).
    void Clear() noexcept { fonts_.clear(); }

private:
    std::map<FontDesc, UniqueFont> fonts_;
};

}  // namespace forms
