/*
 * Turns a container's raw mouse messages into MouseDown, MouseMove, MouseUp, Click and DblClick
 * calls on the image area under the pointer, or on the container itself when there is none. A
 * press fixes the target in captured_ and captures the mouse. Later moves and releases then reach
 * that target even outside it, until the last button is released or capture moves to another
 * window. Coordinates are given relative to the image area in twips, or in the container's scale
 * otherwise.
 */
#include "forms/mouse_router.h"

#include <windowsx.h>

namespace forms {
namespace {

int ButtonsOf(WPARAM keys) {
    int b = 0;
    if (keys & MK_LBUTTON) b |= kButtonLeft;
    if (keys & MK_RBUTTON) b |= kButtonRight;
    if (keys & MK_MBUTTON) b |= kButtonMiddle;
    return b;
}

int ShiftOf(WPARAM keys) {
    int s = 0;
    if (keys & MK_SHIFT) s |= kShiftMask;
    if (keys & MK_CONTROL) s |= kCtrlMask;
    // Alt is not among the message's key flags, so it is read from the key state; a negative value
    // means down.
    if (GetKeyState(VK_MENU) < 0) s |= kAltMask;
    return s;
}

}  // namespace

bool MouseRouter::Handle(Control& self, Container& box, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                         bool focusOnClick) {
    int button = 0;
    enum { kDown, kMove, kUp } kind;
    bool doubleClick = false;
    switch (msg) {
        // A left double-click is a press with doubleClick set; right and middle double-clicks are
        // treated as plain presses.
        case WM_LBUTTONDBLCLK: doubleClick = true; [[fallthrough]];
        case WM_LBUTTONDOWN: button = kButtonLeft; kind = kDown; break;
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONDOWN: button = kButtonRight; kind = kDown; break;
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONDOWN: button = kButtonMiddle; kind = kDown; break;
        case WM_LBUTTONUP: button = kButtonLeft; kind = kUp; break;
        case WM_RBUTTONUP: button = kButtonRight; kind = kUp; break;
        case WM_MBUTTONUP: button = kButtonMiddle; kind = kUp; break;
        case WM_MOUSEMOVE: kind = kMove; break;
        case WM_CAPTURECHANGED:
            // Losing capture to another window ends routing to the captured target; capture moving
            // to this window keeps it.
            if (reinterpret_cast<HWND>(lParam) != hwnd) {
                captured_ = nullptr;
                capturing_ = false;
            }
            return true;
        default: return false;
    }
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int shift = ShiftOf(wParam);

    if (kind == kDown) {
        if (focusOnClick && GetFocus() != hwnd) SetFocus(hwnd);
        // Taking the focus can run code that destroys the window; nothing more is delivered then.
        if (!IsWindow(hwnd)) return true;
        // Only the first press picks the target; a second button pressed meanwhile keeps it.
        if (!capturing_) {
            // A null target here means the container itself receives the events.
            captured_ = ImageAreaAt(box, pt);
            capturing_ = true;
            SetCapture(hwnd);
        }
    }
    ImageArea* target = capturing_ ? captured_ : ImageAreaAt(box, pt);
    Control& receiver = target ? static_cast<Control&>(*target) : self;
    double x, y;
    if (target) {
        const RECT rc = target->PixelRect();
        // Example: pt.x 30 in an area whose left is 10 gives 20 pixels, times TwipsPerPixelX.
        x = (pt.x - rc.left) * TwipsPerPixelX();
        y = (pt.y - rc.top) * TwipsPerPixelY();
    } else {
        x = box.PixelToX(pt.x);
        y = box.PixelToY(pt.y);
    }

    switch (kind) {
        case kDown:
            if (receiver.MouseDown) receiver.MouseDown(button, shift, x, y);
            // The MouseDown handler may have destroyed the window, hence the IsWindow check before
            // DblClick.
            if (doubleClick && receiver.DblClick && IsWindow(hwnd)) receiver.DblClick();
            break;
        case kMove:
            if (receiver.MouseMove) receiver.MouseMove(ButtonsOf(wParam), shift, x, y);
            break;
        case kUp: {
            // An up message's wParam lists the buttons still down, so zero means this was the
            // last.
            const bool last = ButtonsOf(wParam) == 0;
            if (last) {
                captured_ = nullptr;
                capturing_ = false;
                // Capture is released before MouseUp runs, so the handler sees the routing already
                // ended.
                if (IsWindow(hwnd) && GetCapture() == hwnd) ReleaseCapture();
            }
            if (receiver.MouseUp) receiver.MouseUp(button, shift, x, y);
            if (button == kButtonLeft && receiver.Click && IsWindow(hwnd)) {
                RECT client;
                GetClientRect(hwnd, &client);
                // Click runs only when the release is inside the client area, so dragging off
                // before releasing runs no Click.
                if (PtInRect(&client, pt)) receiver.Click();
            }
            break;
        }
    }
    return true;
}

HCURSOR MouseRouter::CursorAt(const Control& self, const Container& box, POINT pt) const {
    // While capturing, the captured area's cursor shows even away from it; otherwise the control's
    // own cursor is used.
    const ImageArea* img = capturing_ ? captured_ : ImageAreaAt(box, pt);
    if (img) {
        if (HCURSOR c = img->PointerCursor()) return c;
    }
    return self.PointerCursor();
}

}  // namespace forms
