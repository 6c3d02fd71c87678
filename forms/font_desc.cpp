#include "forms/font_desc.h"

#include <cmath>

#include "base/rounding.h"
#include "forms/text.h"
#include "forms/units.h"

namespace forms {

int FontHeightPixels(double points) {
    return FontHeightForPoints(points, ScreenDpi());
}

int FontHeightForPoints(double points, int dpi) { return -static_cast<int>(base::Nearest(points * dpi / 72.0)); }

LOGFONTW LogFontFor(const FontDesc& desc) {
    LOGFONTW lf = {};
    lf.lfHeight = FontHeightPixels(desc.Size);
    lf.lfWeight = desc.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = desc.Italic ? 1 : 0;
    lf.lfUnderline = desc.Underline ? 1 : 0;
    lf.lfStrikeOut = desc.Strikethrough ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(desc.Charset);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = ToWide(desc.Name, TextFace::Unicode);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    return lf;
}

UniqueFont CreateFontFor(const FontDesc& desc) {
    const LOGFONTW lf = LogFontFor(desc);
    return UniqueFont(CreateFontIndirectW(&lf));
}

HFONT FontCache::Get(const FontDesc& desc) {
    auto it = fonts_.find(desc);
    if (it == fonts_.end()) it = fonts_.emplace(desc, CreateFontFor(desc)).first;
    return it->second.get();
}

}  // namespace forms
