#include "forms/font_desc.h"

#include <cmath>

#include "base/rounding.h"
#include "forms/units.h"

namespace forms {

int FontHeightPixels(double points) {
    return -static_cast<int>(base::Nearest(points * ScreenDpi() / 72.0));
}

UniqueFont CreateFontFor(const FontDesc& desc) {
    LOGFONTA lf = {};
    lf.lfHeight = FontHeightPixels(desc.Size);
    lf.lfWeight = desc.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = desc.Italic ? 1 : 0;
    lf.lfUnderline = desc.Underline ? 1 : 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    lstrcpynA(lf.lfFaceName, desc.Name.c_str(), LF_FACESIZE);
    return UniqueFont(CreateFontIndirectA(&lf));
}

HFONT FontCache::Get(const FontDesc& desc) {
    auto it = fonts_.find(desc);
    if (it == fonts_.end()) it = fonts_.emplace(desc, CreateFontFor(desc)).first;
    return it->second.get();
}

}  // namespace forms
