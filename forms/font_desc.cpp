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

// Noting cannot fail: nothing here can throw into the enumeration.
int CALLBACK NoteTrueType(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found) noexcept {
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

// The height of the font's character cell in pixels (0 when unknown).
int CellHeight(const LOGFONTW& lf) {
    const UniqueFont font(CreateFontIndirectW(&lf));
    const SelectGuard select(ScreenDc(), font.get());
    TEXTMETRICW tm = {};
    return GetTextMetricsW(ScreenDc(), &tm) ? tm.tmHeight : 0;
}

// Above 96 DPI the bitmap faces "MS Sans Serif" and "Small Fonts" stop
// growing: their largest sizes are made for 96 DPI.  They are replaced there
// by TrueType faces of the same design, sized so that their character cell
// is as high as the bitmap face's at 96 DPI times the scale: the text grows
// with everything around it.  The TrueType twin is a little wider for its
// height; the fields hold it because it keeps the bitmap face's margin-free
// edit fields (WindowControl::ApplyFont), which the display-scale tests
// check at 120, 144 and 192 DPI.  At 96 DPI nothing changes.
bool IsBitmapFace(const std::wstring& face) { return face == L"MS Sans Serif" || face == L"Small Fonts"; }

void ScaleBitmapFace(LOGFONTW& lf, double points) {
    const int dpi = ScreenDpi();
    if (dpi <= kDesignDpi) return;
    const std::wstring face = lf.lfFaceName;
    if (!IsBitmapFace(face)) return;
    LOGFONTW bitmap = lf;
    bitmap.lfHeight = FontHeightForPoints(points, kDesignDpi);
    bitmap.lfOutPrecision = OUT_RASTER_PRECIS;
    const int at96 = CellHeight(bitmap);
    // The same face when it has a TrueType member (Wine's), else Windows'
    // TrueType twin of MS Sans Serif, whose design Small Fonts shares too.
    if (!HasTrueType(face)) lstrcpynW(lf.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE);
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    constexpr int kProbe = 100;
    lf.lfHeight = -kProbe;
    const int probe = CellHeight(lf);
    if (at96 <= 0 || probe <= 0) {
        lf.lfHeight = FontHeightForPoints(points, dpi);
        return;
    }
    lf.lfHeight = -static_cast<LONG>(std::floor(static_cast<double>(kProbe) * at96 * dpi / kDesignDpi / probe));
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
