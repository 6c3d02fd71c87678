#include "forms/font_desc.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/rounding.h"
#include "forms/text.h"
#include "forms/units.h"

namespace forms {

namespace {

constexpr int kDesignDpi = 96;

int CALLBACK NoteTrueType(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found) {
    if (type & TRUETYPE_FONTTYPE) *reinterpret_cast<bool*>(found) = true;
    return 1;
}

// Whether `face` has a TrueType member.  Looked up once per face: the
// answer only changes when fonts are installed.
bool HasTrueType(const std::wstring& face) {
    static std::map<std::wstring, bool> known;
    auto it = known.find(face);
    if (it != known.end()) return it->second;
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(ScreenDc(), &lf, NoteTrueType, reinterpret_cast<LPARAM>(&found), 0);
    return known.emplace(face, found).first->second;
}

struct Extent {
    int width = 0;   // of the ten digits
    int height = 0;  // of the cell
};

Extent Measure(const LOGFONTW& lf) {
    const UniqueFont font(CreateFontIndirectW(&lf));
    const HGDIOBJ old = SelectObject(ScreenDc(), font.get());
    Extent e;
    SIZE digits = {};
    TEXTMETRICW tm = {};
    if (GetTextExtentPoint32W(ScreenDc(), L"0123456789", 10, &digits) && GetTextMetricsW(ScreenDc(), &tm))
        e = {digits.cx, tm.tmHeight};
    SelectObject(ScreenDc(), old);
    return e;
}

// Above 96 DPI the bitmap faces "MS Sans Serif" and "Small Fonts" stop
// growing: their largest sizes are made for 96 DPI.  They are replaced there
// by TrueType faces of the same design, sized so that the text is as wide and
// no taller than the bitmap face's text at 96 DPI times the scale: the
// fields and cells, made for the bitmap face's metrics, hold it as they did.
// At 96 DPI nothing changes.
bool IsBitmapFace(const std::wstring& face) { return face == L"MS Sans Serif" || face == L"Small Fonts"; }

void ScaleBitmapFace(LOGFONTW& lf, double points) {
    const int dpi = ScreenDpi();
    if (dpi <= kDesignDpi) return;
    const std::wstring face = lf.lfFaceName;
    if (!IsBitmapFace(face)) return;
    LOGFONTW bitmap = lf;
    bitmap.lfHeight = FontHeightForPoints(points, kDesignDpi);
    bitmap.lfOutPrecision = OUT_RASTER_PRECIS;
    const Extent at96 = Measure(bitmap);
    // The same face when it has a TrueType member (Wine's), else Windows'
    // TrueType twin of MS Sans Serif, whose design Small Fonts shares too.
    if (!HasTrueType(face)) lstrcpynW(lf.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE);
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    constexpr int kProbe = 100;
    lf.lfHeight = -kProbe;
    const Extent probe = Measure(lf);
    if (at96.width <= 0 || probe.width <= 0 || probe.height <= 0) {
        lf.lfHeight = FontHeightForPoints(points, dpi);
        return;
    }
    const double byWidth = static_cast<double>(kProbe) * at96.width * dpi / kDesignDpi / probe.width;
    const double byHeight = static_cast<double>(kProbe) * at96.height * dpi / kDesignDpi / probe.height;
    lf.lfHeight = -static_cast<LONG>(std::floor(std::min(byWidth, byHeight)));
}

}  // namespace

bool StandsInForBitmapFace(const FontDesc& desc) {
    return ScreenDpi() > kDesignDpi && IsBitmapFace(ToWide(desc.Name, TextFace::Unicode));
}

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
    ScaleBitmapFace(lf, desc.Size);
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
