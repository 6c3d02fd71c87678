/*
 * Keeps a memory DC holding a bitmap the size of the client area, and every drawing call goes to
 * that bitmap through Image(). Image() rebuilds the bitmap lazily after WM_SIZE. WM_PAINT only
 * copies the invalid part to the screen, then lets child image areas paint on top. Dirty()
 * invalidates the window at most once between paints. Fonts, pens, text widths and line heights
 * are cached, and DpiChanged drops the font-based caches. The DC's original objects are saved at
 * construction and selected back at destruction.
 */
#include "forms/picture_box.h"

#include "base/rounding.h"
#include "forms/colors.h"

namespace forms {
namespace {

// Rounds to the nearest pixel instead of truncating: 2.6 becomes 3.
LONG Px(double v) { return static_cast<LONG>(base::Nearest(v)); }

}  // namespace

PictureBox::PictureBox(Container& parent, int scaleMode) : WindowControl(parent), Container(scaleMode) {
    BackColor(SystemColor(COLOR_BTNFACE));
    ForeColor(SystemColor(COLOR_BTNTEXT));
    HWND parentWindow = parent.ContainerWindow();
    // A new memory DC starts with a one-pixel monochrome bitmap, saved as originalBitmap_ together
    // with the original font and pen.
    dc_.reset(CreateCompatibleDC(ScreenDc()));
    originalFont_ = GetCurrentObject(dc_.get(), OBJ_FONT);
    originalPen_ = GetCurrentObject(dc_.get(), OBJ_PEN);
    originalBitmap_ = GetCurrentObject(dc_.get(), OBJ_BITMAP);
    // Transparent mode lets Print's text leave the image visible between the glyphs.
    SetBkMode(dc_.get(), TRANSPARENT);
    // Double clicks come as such: the second press is a down all the same.
    CreateOwn("OskadelPicture", CS_DBLCLKS, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, InitialRect(),
              parentWindow, "");
    Created();
}

PictureBox::~PictureBox() {
    DestroyNow();
    if (dc_) {
        // The originals go back in so the bitmap, font and pen are no longer selected when their
        // owners free them.
        SelectObject(dc_.get(), originalBitmap_);
        SelectObject(dc_.get(), originalFont_);
        SelectObject(dc_.get(), originalPen_);
    }
}

void PictureBox::BackColor(Color c) {
    WindowControl::BackColor(c);
    Cls();
}

void PictureBox::BorderStyle(int style) {
    border_ = style;
    if (!hWnd()) return;
    LONG_PTR ws = GetWindowLongPtrW(hWnd(), GWL_STYLE);
    // Style 1 adds the border; any other value removes it.
    ws = style == 1 ? (ws | WS_BORDER) : (ws & ~static_cast<LONG_PTR>(WS_BORDER));
    SetWindowLongPtrW(hWnd(), GWL_STYLE, ws);
    // SWP_FRAMECHANGED makes the window recompute its frame so the border change shows.
    SetWindowPos(hWnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void PictureBox::FontName(const std::string& name) {
    FontDesc f = Font();
    f.Name = name;
    Font(f);
}

void PictureBox::FontSize(double points) {
    FontDesc f = Font();
    f.Size = points;
    Font(f);
}

void PictureBox::FontBold(bool bold) {
    FontDesc f = Font();
    f.Bold = bold;
    Font(f);
}

// The image follows the client area: after a resize it is made again, at
// the client size, when it is next drawn on, read or painted, so a window
// laid out in several steps makes one image rather than one per step.  What
// fits of the old image stays, the rest is the back colour.
HDC PictureBox::Image() const {
    if (imageStale_) SyncImage();
    return dc_.get();
}

void PictureBox::SyncImage() const {
    // Cleared before any early return, so a missing DC or an unchanged size is not checked again
    // until the next resize.
    imageStale_ = false;
    if (!dc_) return;
    RECT rc = {};
    if (hWnd()) GetClientRect(hWnd(), &rc);
    // An empty client area still gets a 1×1 bitmap, since the bitmap needs positive dimensions.
    const SIZE want{rc.right > 0 ? rc.right : 1, rc.bottom > 0 ? rc.bottom : 1};
    if (bitmap_ && want.cx == imageSize_.cx && want.cy == imageSize_.cy) return;

    // Made compatible with the screen rather than dc_, whose default bitmap is monochrome.
    UniqueBitmap next(CreateCompatibleBitmap(ScreenDc(), want.cx, want.cy));
    const RECT all{0, 0, want.cx, want.cy};
    if (bitmap_) {
        // The old bitmap is still selected in dc_, so the new one is filled and the old contents
        // copied through a temporary DC. Example: old 100×50, new 80×70: the left 80 columns of
        // the 50 old rows are kept, and rows 50–69 are back colour.
        UniqueMemoryDc tmp(CreateCompatibleDC(ScreenDc()));
        const SelectGuard sel(tmp.get(), next.get());
        FillBack(tmp.get(), all);
        BitBlt(tmp.get(), 0, 0, imageSize_.cx, imageSize_.cy, dc_.get(), 0, 0, SRCCOPY);
    }
    // Selecting the new bitmap first releases the old one from dc_ before the move below frees it.
    SelectObject(dc_.get(), next.get());
    if (!bitmap_) FillBack(dc_.get(), all);
    bitmap_ = std::move(next);
    imageSize_ = want;
    Dirty();
}

COLORREF PictureBox::Ground() const {
    if (!groundText_) return ToColorRef(WindowControl::BackColor());
    return Readable(*groundText_, WindowControl::BackColor()).back;
}

void PictureBox::FillBack(HDC dc, const RECT& rc) const {
    // The stock DC brush takes its colour per call, so no brush is created per fill.
    SetDCBrushColor(dc, Ground());
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Drawing marks the window for a repaint once; the paint copies the image.
void PictureBox::Dirty() const {
    // dirty_ is cleared only by WM_PAINT, so drawing calls between paints invalidate once.
    if (dirty_ || !hWnd()) return;
    InvalidateRect(hWnd(), nullptr, FALSE);
    dirty_ = true;
}

POINT PictureBox::ToPixel(double x, double y) const { return POINT{Px(XToPixel(x)), Px(YToPixel(y))}; }

HFONT PictureBox::SelectDrawingFont() {
    HFONT f = fonts_.Get(Font());
    if (f != selectedFont_) {
        SelectObject(dc_.get(), f);
        selectedFont_ = f;
    }
    return f;
}

void PictureBox::DpiChanged(int, int) {
    // The original font goes back into dc_ before fonts_ frees its fonts. Widths and heights are
    // keyed by HFONT, so they are dropped with them.
    SelectObject(dc_.get(), originalFont_);
    selectedFont_ = nullptr;
    widths_.clear();
    widthsMeasured_.Clear();
    heights_.clear();
    fonts_.Clear();
}

// Text extents are asked for again and again with the same few texts (day
// numbers, weekday names); they are measured once per font.
LONG PictureBox::MeasureWidth(const std::string& text) {
    HFONT f = SelectDrawingFont();
    auto [it, added] = widths_.try_emplace(std::make_pair(f, text), 0);
    if (added) {
        const std::wstring wide = ToWide(text, Face());
        SIZE sz = {};
        GetTextExtentPoint32W(dc_.get(), wide.data(), static_cast<int>(wide.size()), &sz);
        it->second = sz.cx;
        // When Add hands back an iterator, that entry is erased, keeping widths_ bounded by
        // kWidthsKept.
        if (const std::optional<Widths::iterator> oldest = widthsMeasured_.Add(it)) widths_.erase(*oldest);
    }
    return it->second;
}

LONG PictureBox::LineHeight() {
    HFONT f = SelectDrawingFont();
    auto [it, added] = heights_.try_emplace(f, 0);
    if (added) {
        TEXTMETRICW tm = {};
        GetTextMetricsW(dc_.get(), &tm);
        // tmHeight covers ascent and descent, without external leading.
        it->second = tm.tmHeight;
    }
    return it->second;
}

HPEN PictureBox::PenFor(COLORREF color, int width) {
    // operator[] inserts an empty pen the first time a colour and width are used; the pen is
    // created then and reused afterwards.
    auto& pen = pens_[{color, width}];
    if (!pen) pen.reset(CreatePen(PS_SOLID, width, color));
    return pen.get();
}

void PictureBox::Cls() {
    if (!dc_ || !hWnd()) return;
    if (imageStale_) {
        // The image to be made next starts all in the back colour: nothing
        // of the old one is kept.
        SelectObject(dc_.get(), originalBitmap_);
        // The old bitmap is deselected before it is freed, so dc_ never holds a destroyed bitmap.
        bitmap_.reset();
    } else {
        FillBack(dc_.get(), RECT{0, 0, imageSize_.cx, imageSize_.cy});
    }
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
    Dirty();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, Color color) {
    const HDC image = Image();
    const POINT a = ToPixel(x1, y1), b = ToPixel(x2, y2);
    {
        // The guard puts the previous pen back at the end of the block, so the cached pen does not
        // stay selected in the image.
        const SelectGuard pen(image, PenFor(ToColorRef(color), drawWidth_));
        MoveToEx(image, a.x, a.y, nullptr);
        LineTo(image, b.x, b.y);
    }
    CurrentX = x2;
    CurrentY = y2;
    Dirty();
}

void PictureBox::Box(double x1, double y1, double x2, double y2, Color color) {
    const HDC image = Image();
    POINT a = ToPixel(x1, y1), b = ToPixel(x2, y2);
    // The corners are ordered so the +1 below always widens the right and bottom edges.
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    {
        const SelectGuard pen(image, PenFor(ToColorRef(color), drawWidth_));
        const SelectGuard brush(image, GetStockObject(NULL_BRUSH));
        // Rectangle leaves out the right and bottom edges, so the +1 includes both corners:
        // a=(2,3), b=(5,7) covers pixels 2–5 across and 3–7 down.
        Rectangle(image, a.x, a.y, b.x + 1, b.y + 1);
    }
    CurrentX = x2;
    CurrentY = y2;
    Dirty();
}

void PictureBox::FillBox(double x1, double y1, double x2, double y2, Color color) {
    const HDC image = Image();
    POINT a = ToPixel(x1, y1), b = ToPixel(x2, y2);
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    const RECT rc{a.x, a.y, b.x + 1, b.y + 1};
    SetDCBrushColor(image, ToColorRef(color));
    // FillRect also leaves out the right and bottom edges, hence the +1 in rc.
    FillRect(image, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    CurrentX = x2;
    CurrentY = y2;
    Dirty();
}

void PictureBox::Print(const std::string& text) {
    const HDC image = Image();
    const POINT p = ToPixel(CurrentX, CurrentY);
    SelectDrawingFont();
    SetTextColor(image, ToColorRef(ForeColor()));
    const std::wstring wide = ToWide(text, Face());
    TextOutW(image, p.x, p.y, wide.data(), static_cast<int>(wide.size()));
    CurrentX = ScaleLeft();
    // The drawing position moves down one line height in scale units and back to the left edge.
    CurrentY += TextHeight(text);
    Dirty();
}

double PictureBox::TextWidth(const std::string& text) { return MeasureWidth(text) * UnitsPerPixelX(); }

PictureBox::InkExtent PictureBox::Ink(const std::string& text) {
    const LONG advance = MeasureWidth(text);
    const std::wstring wide = ToWide(text, Face());
    ABC first = {}, last = {};
    // For an empty text, or if the ABC widths can't be read, both bearings count as zero, so the
    // ink is the whole advance.
    if (wide.empty() || !GetCharABCWidthsW(dc_.get(), wide.front(), wide.front(), &first) ||
        !GetCharABCWidthsW(dc_.get(), wide.back(), wide.back(), &last))
        first.abcA = last.abcC = 0;
    // Example: advance 40 px, first letter's A 2 px, last letter's C 3 px gives Left 2 px and
    // Width 35 px, both converted to scale units.
    return {first.abcA * UnitsPerPixelX(), (advance - first.abcA - last.abcC) * UnitsPerPixelX()};
}

// The height of a line of text in the current font.
double PictureBox::TextHeight(const std::string& /*text*/) { return LineHeight() * UnitsPerPixelY(); }

COLORREF PictureBox::Point(double x, double y) const {
    const HDC image = Image();
    const POINT p = ToPixel(x, y);
    // Points outside the bitmap return CLR_INVALID without reading the DC.
    if (p.x < 0 || p.y < 0 || p.x >= imageSize_.cx || p.y >= imageSize_.cy) return CLR_INVALID;
    return GetPixel(image, p.x, p.y);
}

HDC PictureBox::hDC() {
    const HDC image = Image();
    // The caller may draw on the returned DC, so the window is marked for repaint in advance.
    Dirty();
    return image;
}

void PictureBox::Refresh() {
    if (hWnd()) {
        InvalidateRect(hWnd(), nullptr, FALSE);
        // UpdateWindow paints at once instead of waiting for the message loop.
        UpdateWindow(hWnd());
    }
}

LRESULT PictureBox::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Erasing is skipped: the paint covers the area from the image, so the window does not
            // flicker through the back colour.
            return 1;
        case WM_PAINT: {
            const HDC image = Image();  // a new image invalidates the whole window before the paint begins
            const PaintGuard paint(hwnd);
            dirty_ = false;
            const RECT& r = paint.Rect();
            // Only the update rectangle is copied from the image.
            BitBlt(paint.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, image, r.left, r.top, SRCCOPY);
            for (Control* c : Controls())
                if (auto* img = dynamic_cast<ImageArea*>(c)) img->PaintInto(paint.get());
            return 0;
        }
        case WM_PRINTCLIENT: {
            const HDC image = Image();
            BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, imageSize_.cx, imageSize_.cy, image, 0, 0, SRCCOPY);
            return 0;
        }
        case WM_SIZE: {
            // The bitmap is not rebuilt here; Image() does that when it is next used.
            imageStale_ = true;
            Dirty();
            const SIZE now{LOWORD(lParam), HIWORD(lParam)};
            // Resize runs only when the size really changed, not on every WM_SIZE.
            if (now.cx != lastSize_.cx || now.cy != lastSize_.cy) {
                lastSize_ = now;
                if (Resize) Resize();
            }
            return 0;
        }
        case WM_GETDLGCODE:
            // Arrow keys and characters go to the box instead of being taken for dialog
            // navigation.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default:
            // Mouse input goes to the router; the box is both the control and the container whose
            // image areas are searched.
            if (mouse_.Handle(*this, *this, hwnd, msg, wParam, lParam, FocusOnClick())) return 0;
            break;
    }
    return WindowControl::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace forms
