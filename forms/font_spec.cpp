/*
 * Turns a font spec into a GDI font. The point size becomes a negative pixel height at the
 * screen's vertical DPI, the other fields fill a LOGFONTA, and FontCache creates each spec's font
 * on first request and returns that same handle afterwards.
 */
#include "forms/font_spec.h"

#include <cmath>

#include "engine/textnum.h"

namespace forms {

int FontHeightPixels(double points) {
    const WindowDc dc(nullptr);
    // Without a screen DC the height is taken at 96 DPI, so 8.25 pt gives -11.
    const int dpi = dc.get() ? GetDeviceCaps(dc.get(), LOGPIXELSY) : 96;
    return -static_cast<int>(engine::Nearest(points * dpi / 72.0));
}

UniqueFont CreateFontFor(const FontSpec& spec) {
    LOGFONTA lf = {};
    lf.lfHeight = FontHeightPixels(spec.Size);
    lf.lfWeight = spec.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = spec.Italic ? 1 : 0;
    lf.lfUnderline = spec.Underline ? 1 : 0;
    // Always ANSI_CHARSET here, whatever else the spec describes.
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // A longer face name is cut to LF_FACESIZE - 1 characters and terminated.
    lstrcpynA(lf.lfFaceName, spec.Name.c_str(), LF_FACESIZE);
    return UniqueFont(CreateFontIndirectA(&lf));
}

HFONT FontCache::Get(const FontSpec& spec) {
    auto it = fonts_.find(spec);
    // The cache keeps ownership, so callers must not delete the returned handle.
    if (it == fonts_.end()) it = fonts_.emplace(spec, CreateFontFor(spec)).first;
    return it->second.get();
}

}  // namespace forms
