// An image area: a windowless rectangle in a container that takes the mouse
// and shows its own pointer; it may show an icon.  Its container routes the
// mouse to it.  An area has no scale of its own: its mouse reactions report X
// and Y in twips from its top left corner, while its place and size are kept
// exactly in the container's units (a user scale included).
#pragma once

#include "forms/control.h"

namespace forms {

class ImageArea : public Control {
public:
    explicit ImageArea(Container& parent);

    const char* TypeName() const override { return "Image"; }
    // Position and size are kept exactly in the container's units.
    Geometry GetGeometry() const override { return geometry_; }
    void SetGeometry(const Geometry& g) override;
    bool Visible() const override { return visible_; }
    void Visible(bool v) override;
    bool Enabled() const override { return enabled_; }
    void Enabled(bool v) override { enabled_ = v; }

    // The icon shown in the area (none by default); a shared resource, not
    // destroyed by the area.
    void Picture(HICON icon);
    HICON Picture() const noexcept { return picture_; }

    // The area in its container's client pixels.
    RECT PixelRect() const;
    // Draws the picture, if any, into a DC of the container's client area.
    void PaintInto(HDC dc) const;

private:
    void InvalidateContainer() const;

    Geometry geometry_;
    bool visible_ = true;
    bool enabled_ = true;
    HICON picture_ = nullptr;
};

// The topmost visible, enabled image area of `c` at client pixel `pt`.
ImageArea* ImageAreaAt(const Container& c, POINT pt);

}  // namespace forms
