/*
 * Image areas keep their place in the container's units and turn it into client pixels through the
 * container's scale. A change repaints the area by invalidating that rectangle in the container's
 * window, and the container's paint calls PaintInto. ImageAreaAt searches for hits from the
 * topmost area down.
 */
#include "forms/image.h"

#include "base/errors.h"
#include "base/rounding.h"

namespace forms {

ImageArea::ImageArea(Container& parent) : Control(parent) {}

void ImageArea::SetGeometry(const Geometry& g) {
    // A negative size is rejected before anything changes.
    if (g.Width < 0 || g.Height < 0) throw base::InvalidPropertyValue();
    // The old rectangle is invalidated before the change and the new one after it, so both places
    // repaint.
    InvalidateContainer();
    geometry_ = g;
    InvalidateContainer();
}

void ImageArea::Visible(bool v) {
    visible_ = v;
    InvalidateContainer();
}

void ImageArea::Picture(HICON icon) {
    picture_ = icon;
    InvalidateContainer();
}

RECT ImageArea::PixelRect() const {
    RECT rc = {};
    if (!Parent()) return rc;
    const Container& c = *Parent();
    rc.left = static_cast<LONG>(base::Nearest(c.XToPixel(geometry_.Left)));
    rc.top = static_cast<LONG>(base::Nearest(c.YToPixel(geometry_.Top)));
    // Sizes are divided by the container's units per pixel. For example, 1440 twips at 15 units
    // per pixel gives 96 pixels.
    rc.right = rc.left + static_cast<LONG>(base::Nearest(geometry_.Width / c.UnitsPerPixelX()));
    rc.bottom = rc.top + static_cast<LONG>(base::Nearest(geometry_.Height / c.UnitsPerPixelY()));
    return rc;
}

void ImageArea::PaintInto(HDC dc) const {
    if (!visible_ || !picture_) return;
    const RECT rc = PixelRect();
    DrawIconEx(dc, rc.left, rc.top, picture_, rc.right - rc.left, rc.bottom - rc.top, 0, nullptr, DI_NORMAL);
}

void ImageArea::InvalidateContainer() const {
    // An area without a picture draws nothing, so nothing needs repainting.
    if (!picture_ || !Parent() || !Parent()->ContainerWindow()) return;
    const RECT rc = PixelRect();
    InvalidateRect(Parent()->ContainerWindow(), &rc, FALSE);
}

ImageArea* ImageAreaAt(const Container& c, POINT pt) {
    const auto& controls = c.Controls();
    // The last control added is drawn last, so the search runs backwards to find the topmost area
    // first.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        auto* img = dynamic_cast<ImageArea*>(*it);
        // Hidden or disabled areas let the point fall through to the areas beneath them.
        if (!img || !img->Visible() || !img->Enabled()) continue;
        const RECT rc = img->PixelRect();
        if (PtInRect(&rc, pt)) return img;
    }
    return nullptr;
}

}  // namespace forms
