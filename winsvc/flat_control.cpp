#include "winsvc/flat_control.h"

#include "base/errors.h"
#include "forms/handles.h"
#include "forms/units.h"
#include "forms/window.h"

namespace winsvc {
namespace {

constexpr forms::Color kButtonFace = forms::SystemColor(COLOR_BTNFACE);
constexpr forms::Color kButtonShadow = forms::SystemColor(COLOR_BTNSHADOW);
constexpr forms::Color kHighlight = forms::SystemColor(COLOR_BTNHIGHLIGHT);  // three-dimensional highlight
constexpr forms::Color kWindowBackground = forms::SystemColor(COLOR_WINDOW);

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverPeriodMs = 10;
constexpr LONG_PTR kDropDownStyleBit = 0x2;  // CBS_DROPDOWN and CBS_DROPDOWNLIST share it

enum PaintState { kFlat = 1, kHot = 2, kDown = 4 };

// Draws a polyline in one solid one-pixel pen.
void DrawLines(HDC dc, uint32_t colour, const POINT* points, int count) {
    const forms::UniquePen pen(CreatePen(PS_SOLID, 1, forms::ToColorRef(colour)));
    const forms::SelectGuard select(dc, pen.get());
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
}

}  // namespace

void Frame3D(HDC dc, const RECT& r, uint32_t colour1, uint32_t colour2) {
    const POINT topLeft[] = {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}};
    DrawLines(dc, colour1, topLeft, 3);
    if (r.left != r.right) {
        const POINT bottomRight[] = {{r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
        DrawLines(dc, colour2, bottomRight, 3);
    }
}

clsFlatControl::~clsFlatControl() { UnhookControl(); }

// The control's own procedure paints first; everything else reaches this
// object before the control.
int32_t clsFlatControl::MsgResponse() { return CurrentMessage() == WM_PAINT ? 2 : 1; }

void clsFlatControl::MsgResponse(int32_t) {}

void clsFlatControl::Attach(FlatTarget& objThis) {
    UnhookControl();

    HWND hwnd = nullptr;
    try {
        hwnd = objThis.Hwnd();
    } catch (...) {
        hwnd = nullptr;
    }
    if (!hwnd)
        throw base::AppError(
            "Incorrect control type passed to 'Attach' parameter - must be a control with a hWnd property.",
            kErrIncorrectControl, ExeName() + ".cFlatControl");

    bCombo = false;
    bool textPath = false;
    const std::string type = objThis.TypeName();
    if (type == "ImageCombo") {
        hWndNotify = hwnd;
        hwnd = FindWindowExA(hwnd, nullptr, "ComboBox", nullptr);
        bCombo = true;
    } else if (type == "ComboBox") {
        hWndNotify = GetParent(hwnd);
        bCombo = true;
    } else if (type == "OwnerDrawComboList") {
        hWndNotify = hwnd;
        bCombo = true;
    } else if (type == "TextBox") {
        textPath = true;
    } else if (GetWindowLongPtrA(hwnd, GWL_STYLE) & kDropDownStyleBit) {
        hWndNotify = objThis.ParentObjectHwnd();
        bCombo = true;
    } else {
        textPath = true;  // a picture box, for one
    }

    // On the text path the frame goes around the control, on its parent:
    // the control gives up 2 pixels on every side for it.
    if (textPath) {
        double left = 0, top = 0, width = 0, height = 0;
        objThis.GetRect(left, top, width, height);
        const int scaleMode = objThis.ContainerScaleMode();
        if (scaleMode == 1) {
            const double twipsX = forms::TwipsPerPixelX();
            const double twipsY = forms::TwipsPerPixelY();
            objThis.Move(left + 2 * twipsX, top + 2 * twipsY, width - 4 * twipsX, height - 4 * twipsY);
        } else if (scaleMode == 3) {
            objThis.Move(left + 2, top + 2, width - 4, height - 4);
        }
    }

    try {
        HookControl(hwnd);
    } catch (...) {
        // A control whose messages cannot be watched keeps its own look.
    }
}

void clsFlatControl::Subscribe(HWND hwnd, UINT msg) {
    AttachMessage(this, hwnd, msg);
    subscriptions_.emplace_back(hwnd, msg);
}

// Subscribes to the messages that change the look.  When a subscription is
// refused part-way, the ones already made are ended again, so the object is
// either wholly attached or not at all.
void clsFlatControl::HookControl(HWND hWnd) {
    hWndCtl = hWnd;
    if (!hWnd) return;
    if (GetWindowLongPtrA(hWnd, GWL_STYLE) & kDropDownStyleBit) hWndEdit = GetWindow(hWnd, GW_CHILD);
    try {
        for (UINT msg : {WM_PAINT, WM_SETFOCUS, WM_KILLFOCUS, WM_MOUSEMOVE, WM_TIMER}) Subscribe(hWndCtl, msg);
        if (hWndEdit)
            for (UINT msg : {WM_SETFOCUS, WM_KILLFOCUS, WM_MOUSEMOVE}) Subscribe(hWndEdit, msg);
        if (bCombo && hWndNotify) Subscribe(hWndNotify, WM_COMMAND);
    } catch (...) {
        for (const auto& [window, msg] : subscriptions_) DetachMessage(this, window, msg);
        subscriptions_.clear();
        hWndCtl = hWndEdit = hWndNotify = nullptr;
        throw;
    }
    bSubclassed = true;
}

// Ends every subscription and the hover (a hover timer left running would
// keep ticking on a control that nobody watches any more).
void clsFlatControl::UnhookControl() noexcept {
    if (bMouseOver && hWndCtl) KillTimer(hWndCtl, kHoverTimer);
    bMouseOver = false;
    if (bSubclassed)
        for (const auto& [window, msg] : subscriptions_) DetachMessage(this, window, msg);
    subscriptions_.clear();
    bSubclassed = false;
    hWndCtl = hWndEdit = hWndNotify = nullptr;
}

bool clsFlatControl::DroppedDown() const {
    // Asked of the control's procedure directly: the state is read at every
    // paint and pointer move, and a message through the thread's hooks is a
    // round trip to the window server under Wine.
    return bCombo && hWndCtl && forms::CallProc(hWndCtl, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

bool clsFlatControl::Focused() const {
    const HWND focus = GetFocus();
    return focus && (focus == hWndCtl || focus == hWndEdit);
}

LRESULT clsFlatControl::WindowProc(HWND, UINT iMsg, WPARAM wParam, LPARAM lParam) {
    switch (iMsg) {
    case WM_PAINT: {
        const bool focused = Focused();
        const bool down = DroppedDown();
        DrawState(focused || down, down);
        if (focused || down) StopHover(false);
        break;
    }
    case WM_SETFOCUS:
        DrawState(true, false);
        StopHover(false);
        break;
    case WM_KILLFOCUS:
        DrawState(false, false);
        break;
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == hWndCtl && hWndCtl) {
            if (HIWORD(wParam) == CBN_CLOSEUP) DrawState(Focused(), false);
            StopHover(false);
        }
        break;
    case WM_TIMER:
        // Only the hover timer's ticks; a timer of the control's own must
        // not end a hover or flatten a focused control.
        if (wParam == kHoverTimer) {
            StopHover(true);
            if (!bMouseOver) DrawState(false, false);
        }
        break;
    case WM_MOUSEMOVE:
        if (!bMouseOver && !Focused() && !DroppedDown()) {
            DrawState(true, false);
            bMouseOver = true;
            SetTimer(hWndCtl, kHoverTimer, kHoverPeriodMs, nullptr);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Ends the hover, unless the cursor is still over the control and the caller
// asked to check that.
void clsFlatControl::StopHover(bool bCheckCursor) {
    if (bCheckCursor) {
        POINT cursor = {};
        RECT r = {};
        GetCursorPos(&cursor);
        GetWindowRect(hWndCtl, &r);
        if (PtInRect(&r, cursor)) return;
    }
    if (hWndCtl) KillTimer(hWndCtl, kHoverTimer);
    bMouseOver = false;
}

void clsFlatControl::DrawState(bool bHot, bool bDown) {
    int state = kFlat;
    uint32_t colour1 = kButtonFace, colour2 = kButtonFace;
    if (bHot) {
        state = bDown ? kDown : kHot;
        colour1 = kButtonShadow;
        colour2 = kHighlight;
    }
    if (!hWndCtl) return;
    if (bCombo)
        PaintCombo(state, colour1, colour2);
    else
        PaintFrame(state, colour1, colour2);
}

// Inside the combo box: the outer edge, a ring that hides the control's own
// border, and the drop-down button flat, raised or pressed.
void clsFlatControl::PaintCombo(int state, uint32_t colour1, uint32_t colour2) {
    const forms::WindowDc windowDc(hWndCtl);
    HDC dc = windowDc.get();
    const bool enabled = IsWindowEnabled(hWndCtl) != FALSE;
    RECT r = {};
    GetClientRect(hWndCtl, &r);
    Frame3D(dc, r, colour1, colour2);

    InflateRect(&r, -1, -1);
    const uint32_t ring = enabled ? kButtonFace : kHighlight;
    Frame3D(dc, r, ring, ring);

    InflateRect(&r, -1, -1);
    r.left = r.right - GetSystemMetrics(SM_CXHTHUMB);  // the drop-down button
    Frame3D(dc, r, kButtonFace, kButtonFace);
    InflateRect(&r, -1, -1);
    Frame3D(dc, r, kButtonFace, kButtonFace);

    if (enabled) {
        switch (state) {
        case kFlat:
            r.top -= 1;
            r.bottom += 1;
            Frame3D(dc, r, kHighlight, kHighlight);
            // One line in the field's colour just left of the button.
            r.left -= 1;
            r.right = r.left;
            Frame3D(dc, r, kWindowBackground, kWindowBackground);
            break;
        case kHot:
            r.top -= 1;
            r.bottom += 1;
            r.right += 1;
            Frame3D(dc, r, kHighlight, kButtonShadow);  // raised
            break;
        case kDown:
            r.left -= 1;
            r.top -= 2;
            OffsetRect(&r, 1, 1);
            Frame3D(dc, r, kButtonShadow, kHighlight);  // pressed
            break;
        default:
            break;
        }
    }
}

// Around the control, on its parent: the edge, a ring in the button face,
// and for hot and down three more rings in the highlight colour.
void clsFlatControl::PaintFrame(int state, uint32_t colour1, uint32_t colour2) {
    HWND parent = GetParent(hWndCtl);
    if (!parent) return;  // a top-level window has no parent to paint on
    const forms::WindowDc parentDc(parent);
    HDC dc = parentDc.get();
    const bool enabled = IsWindowEnabled(hWndCtl) != FALSE;
    RECT r = {};
    GetWindowRect(hWndCtl, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    InflateRect(&r, 2, 2);
    Frame3D(dc, r, colour1, colour2);

    InflateRect(&r, -1, -1);
    const uint32_t ring = enabled ? kButtonFace : kHighlight;
    Frame3D(dc, r, ring, ring);

    if (enabled && (state == kHot || state == kDown)) {
        for (int i = 0; i < 3; ++i) {
            InflateRect(&r, -1, -1);
            Frame3D(dc, r, kHighlight, kHighlight);
        }
    }
}

}  // namespace winsvc
