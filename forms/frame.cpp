/*
 * Paints a frame around its children: the background in its back colour, an etched border, and an
 * optional caption drawn over the border's top edge. Its windowless image areas are drawn after
 * these, in the frame's own paint. Any mouse message that the router handles stops there, and
 * everything else goes on to WindowControl.
 */
#include "forms/frame.h"

#include "forms/form.h"
#include "forms/image.h"

namespace forms {

// Frame's children are placed in twips, whatever the scale of the frame's own container.
Frame::Frame(Container& parent) : WindowControl(parent), Container(kScaleTwips) {
    TabStop = false;
    // The back colour is taken from the owner form before the window exists, so the first erase
    // already uses it.
    if (Form* f = parent.OwnerForm()) BackColor(f->BackColor());
    ForeColor(SystemColor(COLOR_BTNTEXT));
    // WS_EX_CONTROLPARENT lets dialog-style Tab navigation move into the frame's children.
    CreateOwn("OskadelFrame", 0, WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, InitialRect(),
              parent.ContainerWindow(), "");
    Created();
}

Frame::~Frame() { DestroyNow(); }

void Frame::Caption(const std::string& text) {
    caption_ = text;
    // Before the window exists, the caption is only stored, and the first paint uses it.
    if (hWnd()) InvalidateRect(hWnd(), nullptr, TRUE);
}

void Frame::ApplyFont() {
    // Assigning a new UniqueFont deletes the font made earlier.
    font_ = CreateFontFor(Font());
    if (hWnd()) InvalidateRect(hWnd(), nullptr, TRUE);
}

LRESULT Frame::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND: {
            RECT rc;
            GetClientRect(hwnd, &rc);
            // The stock DC_BRUSH takes the colour set by SetDCBrushColor, so no brush is made on
            // each erase. Returning 1 marks the background as erased.
            SetDCBrushColor(reinterpret_cast<HDC>(wParam), ToColorRef(BackColor()));
            FillRect(reinterpret_cast<HDC>(wParam), &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            return 1;
        }
        case WM_PAINT: {
            const PaintGuard paint(hwnd);
            HDC dc = paint.get();
            RECT rc;
            GetClientRect(hwnd, &rc);
            const SelectGuard sel(dc, font_.get());
            TEXTMETRICW tm = {};
            GetTextMetricsW(dc, &tm);
            RECT edge = rc;
            // The border starts half a text line down when there is a caption. For example,
            // tmHeight 16 moves its top down 8 pixels, so the caption's line runs through the
            // middle of the border.
            edge.top += caption_.empty() ? 0 : tm.tmHeight / 2;
            DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
            if (!caption_.empty()) {
                SetBkColor(dc, ToColorRef(BackColor()));
                SetTextColor(dc, ToColorRef(ForeColor()));
                // An opaque background blanks out the border line behind the caption text.
                SetBkMode(dc, OPAQUE);
                const std::wstring caption = ToWide(caption_, Face());
                TextOutW(dc, 8, 0, caption.data(), static_cast<int>(caption.size()));
            }
            // Image areas are drawn in Controls() order, so a later area covers an earlier one,
            // which matches the reverse search in ImageAreaAt.
            for (Control* c : Controls())
                if (auto* img = dynamic_cast<ImageArea*>(c)) img->PaintInto(dc);
            return 0;
        }
        default:
            if (mouse_.Handle(*this, *this, hwnd, msg, wParam, lParam, false)) return 0;
            break;
    }
    return WindowControl::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace forms
