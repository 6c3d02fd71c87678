// A picture box: a container window with a persistent image.  Every drawing
// operation (and anything drawn on hDC(), such as DrawFocusRect) goes to a
// bitmap of the box's size; painting only copies that bitmap.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/recent_keys.h"
#include "forms/control.h"
#include "forms/mouse_router.h"

namespace forms {

class PictureBox : public WindowControl, public Container {
public:
    explicit PictureBox(Container& parent, int scaleMode = kScaleTwips);
    ~PictureBox() override;

    const char* TypeName() const override { return "PictureBox"; }
    HWND ContainerWindow() const override { return hWnd(); }
    Form* OwnerForm() override { return WindowControl::OwnerForm(); }

    // Setting the back colour clears the image to it.
    void BackColor(Color c) override;
    using WindowControl::BackColor;
    // The colour of the text the box shows on its back.  The back is then
    // drawn in the colour that text reads on (see Readable), which is the
    // back colour itself under every scheme where the pair reads.
    void GroundText(Color c) { groundText_ = c; }
    // The colour the back is drawn in now.
    COLORREF Ground() const;
    // 0 none, 1 a single-line border.
    int BorderStyle() const noexcept { return border_; }
    void BorderStyle(int style);

    // The drawing font.
    const std::string& FontName() const noexcept { return Font().Name; }
    void FontName(const std::string& name);
    double FontSize() const noexcept { return Font().Size; }
    void FontSize(double points);
    bool FontBold() const noexcept { return Font().Bold; }
    void FontBold(bool bold);

    double CurrentX = 0, CurrentY = 0;
    int DrawWidth() const noexcept { return drawWidth_; }
    void DrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }

    // Clears the image to the back colour and puts the drawing position at
    // the top left of the scale.
    void Cls();
    // A line from (x1, y1) to (x2, y2); the drawing position moves to its end.
    void Line(double x1, double y1, double x2, double y2, Color color);
    // A box outline whose two corners are both included.
    void Box(double x1, double y1, double x2, double y2, Color color);
    // A filled box whose two corners are both included.
    void FillBox(double x1, double y1, double x2, double y2, Color color);
    // Draws text at the drawing position in the fore colour with a
    // transparent background, then moves the position to the next line.
    void Print(const std::string& text);
    double TextWidth(const std::string& text);
    // Where the text's ink lies along the line in the current font: from
    // `Left` (the first letter's left bearing) past the drawing position,
    // `Width` wide (the advance width without both outer bearings).
    struct InkExtent {
        double Left, Width;
    };
    InkExtent Ink(const std::string& text);
    double TextHeight(const std::string& text);
    // The colour of the image at a point (CLR_INVALID outside).
    COLORREF Point(double x, double y) const;
    // The device context of the image; what is drawn on it shows at the
    // next paint.
    HDC hDC();
    // Repaints the window from the image now.
    void Refresh();

    std::function<void()> Resize;

    // Size of the image bitmap in pixels.
    SIZE ImageSize() const {
        Image();
        return imageSize_;
    }

    // The drawing fonts are made again, at the new DPI, when next used.
    void DpiChanged(int oldDpi, int newDpi) override;
    HCURSOR PointerAt(POINT client) const override { return mouse_.CursorAt(*this, *this, client); }

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void ApplyFont() override {}
    // The colours are drawing state; the image changes only by drawing.
    void ColorsChanged() override {}

private:
    HDC Image() const;
    void SyncImage() const;
    // Fills a rectangle of a DC in the back colour.
    void FillBack(HDC dc, const RECT& rc) const;
    void Dirty() const;
    POINT ToPixel(double x, double y) const;
    HFONT SelectDrawingFont();
    LONG MeasureWidth(const std::string& text);
    LONG LineHeight();
    HPEN PenFor(COLORREF color, int width);

    int border_ = 0;
    int drawWidth_ = 1;
    std::optional<Color> groundText_;
    // The image is made at the client size when first used after a resize.
    mutable SIZE imageSize_{0, 0};
    mutable bool imageStale_ = true;
    SIZE lastSize_{-1, -1};
    mutable bool dirty_ = false;  // the window has been invalidated since its last paint
    FontCache fonts_;
    HFONT selectedFont_ = nullptr;
    // Text widths by font and text.  The texts of a look come back again and
    // again, but a long session also draws ever new ones (years typed, spans
    // dragged): the entry measured longest ago goes once kWidthsKept are held.
    using Widths = std::map<std::pair<HFONT, std::string>, LONG>;
    static constexpr size_t kWidthsKept = 512;
    Widths widths_;
    base::RecentKeys<Widths::iterator> widthsMeasured_{kWidthsKept};
    std::map<HFONT, LONG> heights_;
    std::map<std::pair<COLORREF, int>, UniquePen> pens_;
    mutable UniqueBitmap bitmap_;
    UniqueMemoryDc dc_;  // destroyed before the bitmap, pens and fonts it may hold
    HGDIOBJ originalBitmap_ = nullptr;
    HGDIOBJ originalFont_ = nullptr;
    HGDIOBJ originalPen_ = nullptr;
    MouseRouter mouse_;
};

}  // namespace forms
