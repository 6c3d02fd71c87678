// A font as the controls and the tooltip describe it: face name, size in
// points, style, character set.  Fonts are created with ANSI_CHARSET unless
// the description says otherwise: a TCVN3 font declares Latin-1 only, and a
// Vietnamese system would otherwise realise another character set for it.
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
    bool Strikethrough = false;
    int Charset = ANSI_CHARSET;

    auto Key() const { return std::tie(Name, Size, Bold, Italic, Underline, Strikethrough, Charset); }
    bool operator<(const FontDesc& o) const { return Key() < o.Key(); }
    bool operator==(const FontDesc& o) const { return Key() == o.Key(); }
};

// The character height in pixels for a size in points at the screen's DPI
// (negative, as LOGFONT wants it): 8.25 pt gives -11 at 96 DPI.
int FontHeightPixels(double points);
// The same for a given vertical resolution, rounded half to even.
int FontHeightForPoints(double points, int dpi);

// Whether the font drawn for `desc` at the screen's DPI is a TrueType face
// standing in for a bitmap face (MS Sans Serif, Small Fonts) above 96 DPI.
// An edit field gives a TrueType face margins of half a character each side
// where a bitmap face has none; the fields sized for the bitmap face keep it
// margin-free (see WindowControl::ApplyFont).
bool StandsInForBitmapFace(const FontDesc& desc);

// The one LOGFONT builder of the program.
LOGFONTW LogFontFor(const FontDesc& desc);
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
