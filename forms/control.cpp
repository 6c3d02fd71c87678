/*
 * Converts between a container's units and pixels, and gives every window control its place, font,
 * colours, focus reactions and key and mouse routing. A Container keeps one Axis per direction
 * (origin, twips or pixels, an optional fixed span) and the list of its controls; each Control
 * adds itself to that list when built and leaves it when destroyed. The single-value setters all
 * read GetGeometry, change one field and hand the result to SetGeometry, which remembers the exact
 * values so GetGeometry can report them back. Keys pass the form's previews, then the control's
 * handlers, then the form's own Tab, Escape and Enter handling before the window sees them.
 */
#include "forms/control.h"

#include <algorithm>

#include "base/errors.h"
#include "base/rounding.h"
#include "forms/colors.h"
#include "forms/form.h"
#include "forms/platform.h"

namespace forms {
namespace {

// GetGeometry rounds with this same function, so its pixel comparisons match exactly what
// SetGeometry placed.
int ToPixels(double v) { return static_cast<int>(base::Nearest(v)); }

}  // namespace

// ---------------------------------------------------------------------------
// Container

Container::Container(int scaleMode) : mode_(kScalePixels) { ScaleMode(scaleMode); }

// Controls that outlive their container find parent_ null, so their destructors skip the vector
// that is gone and OwnerForm returns null.
Container::~Container() {
    for (Control* c : controls_) c->parent_ = nullptr;
}

// Without a window the rectangle stays zero and the client area measures 0 by 0.
SIZE Container::ClientPixels() const {
    RECT rc = {};
    if (HWND h = ContainerWindow()) GetClientRect(h, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// User mode keeps both axes as they are; any other mode resets both to origin 0 with no fixed
// span, in twips only for kScaleTwips.
void Container::ScaleMode(int mode) {
    mode_ = mode;
    if (mode == kScaleUser) return;
    const bool twips = mode == kScaleTwips;
    x_ = Axis{0, twips, false, 0};
    y_ = Axis{0, twips, false, 0};
}

// Moving an origin switches to user mode but keeps the axis's twips and span settings.
void Container::ScaleLeft(double v) {
    x_.origin = v;
    mode_ = kScaleUser;
}

void Container::ScaleTop(double v) {
    y_.origin = v;
    mode_ = kScaleUser;
}

// With a fixed span the units spread over the client size: a span of 1000 over 500 pixels gives 2
// units per pixel. A client size of 0 or less counts as 1 pixel, so the division never divides by
// zero.
double Container::PerPixel(const Axis& a, LONG clientPx, double twipsPerPixel) {
    if (a.fixedSpan) return a.span / static_cast<double>(clientPx > 0 ? clientPx : 1);
    return a.twips ? twipsPerPixel : 1.0;
}

// The client size is only looked up when a fixed span needs it.
double Container::UnitsPerPixelX() const {
    return PerPixel(x_, x_.fixedSpan ? ClientPixels().cx : 0, TwipsPerPixelX());
}
double Container::UnitsPerPixelY() const {
    return PerPixel(y_, y_.fixedSpan ? ClientPixels().cy : 0, TwipsPerPixelY());
}

// Without a fixed span the width is measured: 500 pixels at 15 units per pixel report 7500.
double Container::ScaleWidth() const {
    if (x_.fixedSpan) return x_.span;
    return ClientPixels().cx * UnitsPerPixelX();
}

double Container::ScaleHeight() const {
    if (y_.fixedSpan) return y_.span;
    return ClientPixels().cy * UnitsPerPixelY();
}

// Only pixel-unit axes follow a change of DPI: 100 at 96 to 144 becomes 150. Twips, fixed spans
// and an unknown old DPI (0 or less) keep the value.
Geometry Container::Rescaled(const Geometry& g, int oldDpi, int newDpi) const {
    const auto scale = [&](const Axis& a, double v) {
        return a.twips || a.fixedSpan || oldDpi <= 0 ? v : v * newDpi / oldDpi;
    };
    return Geometry{scale(x_, g.Left), scale(y_, g.Top), scale(x_, g.Width), scale(y_, g.Height)};
}

// A span of 0 would make UnitsPerPixelX 0, and SetGeometry divides by it.
void Container::ScaleWidth(double v) {
    if (v == 0) throw base::InvalidPropertyValue();
    x_.fixedSpan = true;
    x_.span = v;
    mode_ = kScaleUser;
}

void Container::ScaleHeight(double v) {
    if (v == 0) throw base::InvalidPropertyValue();
    y_.fixedSpan = true;
    y_.span = v;
    mode_ = kScaleUser;
}

// ---------------------------------------------------------------------------
// Control

Control::Control(Container& parent) : parent_(&parent) { parent.controls_.push_back(this); }

// Takes this control out of its container's list, unless the container has already gone.
Control::~Control() {
    if (parent_) {
        auto& v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

// Left goes through Move with only the left edge given.
void Control::Left(double v) { Move(v); }

// The current geometry is read first so the other three fields keep their reported values, exact
// ones included.
void Control::Top(double v) {
    Geometry g = GetGeometry();
    g.Top = v;
    SetGeometry(g);
}

void Control::Width(double v) {
    Geometry g = GetGeometry();
    g.Width = v;
    SetGeometry(g);
}

void Control::Height(double v) {
    Geometry g = GetGeometry();
    g.Height = v;
    SetGeometry(g);
}

// Each value left unset keeps what GetGeometry reports.
void Control::Move(double left, std::optional<double> top, std::optional<double> width,
                   std::optional<double> height) {
    Geometry g = GetGeometry();
    g.Left = left;
    if (top) g.Top = *top;
    if (width) g.Width = *width;
    if (height) g.Height = *height;
    SetGeometry(g);
}

// Acts only when the cursor is in the client area of this very window. The application's screen
// cursor wins over the control's own, and false leaves the message to default handling.
bool ShowPointer(HWND hwnd, WPARAM wParam, LPARAM lParam, HCURSOR own) {
    if (reinterpret_cast<HWND>(wParam) != hwnd || LOWORD(lParam) != HTCLIENT) return false;
    HCURSOR c = App().ScreenCursor();
    if (!c) c = own;
    if (!c) return false;
    SetCursor(c);
    return true;
}

// A custom pointer without an icon falls back to the arrow; any other value gives null, and then
// ShowPointer defers to default handling.
HCURSOR Control::PointerCursor() const {
    switch (pointer_) {
        case kPointerArrow: return LoadCursor(nullptr, IDC_ARROW);
        case kPointerCross: return LoadCursor(nullptr, IDC_CROSS);
        case kPointerIBeam: return LoadCursor(nullptr, IDC_IBEAM);
        case kPointerHourglass: return LoadCursor(nullptr, IDC_WAIT);
        case kPointerCustom: return icon_ ? icon_ : LoadCursor(nullptr, IDC_ARROW);
        default: return nullptr;
    }
}

// ---------------------------------------------------------------------------
// WindowControl

WindowControl::WindowControl(Container& parent, const FontDesc* font) : Control(parent) {
    // An explicit font wins, then the owner form's font; with neither, font_ keeps its default.
    if (font)
        font_ = *font;
    else if (Form* f = parent.OwnerForm())
        font_ = f->Font();
}

WindowControl::~WindowControl() {
    // The control leaves the tab order before its window is destroyed.
    if (Form* f = OwnerForm()) f->RemoveFromTabOrder(this);
    DestroyNow();
}

Form* WindowControl::OwnerForm() const { return Parent() ? Parent()->OwnerForm() : nullptr; }

// 0 when the control has no form.
int WindowControl::OwnDpi() {
    const Form* f = OwnerForm();
    return f ? f->OwnDpiValue() : 0;
}

// Subclasses call this once their window exists, as ComboBox does; ApplyFont does nothing without
// a window.
void WindowControl::Created() {
    if (Form* f = OwnerForm()) f->AddToTabOrder(this);
    ApplyFont();
}

// Part windows, such as a combo box's edit field, count as the control itself for focus.
bool WindowControl::IsOwnWindow(HWND h) const {
    if (!h) return false;
    if (h == hWnd()) return true;
    return std::find(partWindows_.begin(), partWindows_.end(), h) != partWindows_.end();
}

// A control keeps the position and size it was given in its container's
// units and reports them exactly as long as the window still stands where
// they put it; a window moved or sized by other means (or a container whose
// scale changed) reports what its pixels measure.
Geometry WindowControl::GetGeometry() const {
    Geometry g;
    HWND h = hWnd();
    // Without a window or a container this returns a default-constructed Geometry.
    if (!h || !Parent()) return g;
    RECT rc = {};
    GetWindowRect(h, &rc);
    // Maps the screen rectangle into the parent's client coordinates, where SetWindowPos places
    // the window.
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
    const Container& c = *Parent();
    g.Left = c.PixelToX(rc.left);
    g.Top = c.PixelToY(rc.top);
    g.Width = (rc.right - rc.left) * c.UnitsPerPixelX();
    g.Height = (rc.bottom - rc.top) * c.UnitsPerPixelY();
    // A Width of 1000 twips at 15 twips per pixel rounds to 67 pixels. Measured, that would read
    // 1005, but 1000 is reported as long as the window is still 67 wide and the scale is
    // unchanged.
    if (placed_ && placedScale_ == ScaleOf(c)) {
        if (ToPixels(c.XToPixel(placed_->Left)) == rc.left) g.Left = placed_->Left;
        if (ToPixels(c.YToPixel(placed_->Top)) == rc.top) g.Top = placed_->Top;
        if (ToPixels(placed_->Width / c.UnitsPerPixelX()) == rc.right - rc.left) g.Width = placed_->Width;
        if (ToPixels(placed_->Height / c.UnitsPerPixelY()) == rc.bottom - rc.top) g.Height = placed_->Height;
    }
    return g;
}

// A snapshot of origin and unit size on both axes; any change to it discards the remembered exact
// values.
WindowControl::Scale WindowControl::ScaleOf(const Container& c) {
    return Scale{c.PixelToX(0), c.PixelToY(0), c.UnitsPerPixelX(), c.UnitsPerPixelY()};
}

void WindowControl::SetGeometry(const Geometry& g) {
    // A negative size throws before anything changes. Without a window nothing is remembered.
    if (g.Width < 0 || g.Height < 0) throw base::InvalidPropertyValue();
    HWND h = hWnd();
    if (!h || !Parent()) return;
    const Container& c = *Parent();
    const int x = ToPixels(c.XToPixel(g.Left));
    const int y = ToPixels(c.YToPixel(g.Top));
    const int w = ToPixels(g.Width / c.UnitsPerPixelX());
    const int hgt = ToPixels(g.Height / c.UnitsPerPixelY());
    // The exact values are recorded even when the move below is skipped, so a call that changes no
    // pixel still changes what GetGeometry reports.
    placed_ = g;
    placedScale_ = ScaleOf(c);
    // A window already standing there is left alone: the move would change
    // nothing, yet under Wine it costs a dozen round trips to the server.
    RECT rc = {};
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
    if (rc.left == x && rc.top == y && rc.right - rc.left == w && rc.bottom - rc.top == hgt) return;
    // Moves and sizes without touching the z-order or activating the window.
    SetWindowPos(h, nullptr, x, y, w, hgt, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool WindowControl::Visible() const {
    return hWnd() && (GetWindowLongPtrW(hWnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void WindowControl::Visible(bool v) {
    // SW_SHOWNA shows the window without activating it.
    if (hWnd()) ShowWindow(hWnd(), v ? SW_SHOWNA : SW_HIDE);
}

bool WindowControl::Enabled() const { return hWnd() && IsWindowEnabled(hWnd()); }

void WindowControl::Enabled(bool v) {
    if (hWnd()) EnableWindow(hWnd(), v ? TRUE : FALSE);
}

void WindowControl::SetFocus() {
    if (hWnd()) ::SetFocus(hWnd());
}

int WindowControl::TabIndex() const {
    const Form* f = OwnerForm();
    if (!f) return 0;
    const auto& order = f->TabOrder();
    // A control missing from the order gets the order's size as its index.
    return static_cast<int>(std::find(order.begin(), order.end(), this) - order.begin());
}

void WindowControl::TabIndex(int index) {
    if (Form* f = OwnerForm()) f->MoveInTabOrder(this, index);
}

bool WindowControl::HasFocus() const { return IsOwnWindow(GetFocus()); }

void WindowControl::ForeColor(Color c) {
    // An equal colour changes nothing; BackColor instead always drops the brush, so the next paint
    // builds one.
    if (c == foreColor_) return;
    foreColor_ = c;
    ColorsChanged();
}

void WindowControl::BackColor(Color c) {
    backColor_ = c;
    backBrush_.reset();
    ColorsChanged();
}

void WindowControl::ColorsChanged() {
    // Erasing the background as well makes the next paint ask OnReflect for both colours again.
    if (hWnd()) InvalidateRect(hWnd(), nullptr, TRUE);
}

void WindowControl::Font(const FontDesc& f) {
    // The font is created again when it differs, or when none was ever created for the window.
    if (f == font_ && hfont_) return;  // already in that font
    font_ = f;
    ApplyFont();
}

void WindowControl::DpiChanged(int, int) { ApplyFont(); }

void WindowControl::ApplyFont() {
    if (!hWnd()) return;
    UniqueFont next = CreateFontFor(font_);
    SendMessageW(hWnd(), WM_SETFONT, reinterpret_cast<WPARAM>(next.get()), TRUE);
    // The old handle is replaced only after the window has switched to the new font, so the window
    // never holds a released font.
    hfont_ = std::move(next);
    // An edit field (a text box, or a combo box's field) gives a bitmap face
    // no margins and a TrueType face half a character each side: with the
    // TrueType stand-in, a field sized for the bitmap face would clip its text.
    if (StandsInForBitmapFace(font_)) {
        wchar_t cls[16] = {};
        GetClassNameW(hWnd(), cls, 16);
        // The control itself if it is an edit field, else its first Edit child, such as a combo
        // box's field.
        HWND edit = lstrcmpiW(cls, L"Edit") == 0 ? hWnd() : FindWindowExW(hWnd(), nullptr, L"Edit", nullptr);
        if (edit) SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    }
}

// The focus reactions follow the form's active control: moving between the
// controls of a form raises them, while switching to another window (another
// program, a message box, another form) and back leaves the form's active
// control as it was and raises nothing.
void WindowControl::FocusEntered(HWND previous) {
    // Focus moving between the control's own windows is not an entry.
    if (IsOwnWindow(previous)) return;
    Form* form = OwnerForm();
    if (form) {
        // Focus coming back from another program or a message box finds the control still active
        // and raises nothing.
        if (form->ActiveControl() == hWnd()) return;
        form->ActiveControl(hWnd());
    }
    PostFocusEvent(true);
}

void WindowControl::FocusLeft(HWND next) {
    if (IsOwnWindow(next)) return;
    Form* form = OwnerForm();
    if (form) {
        HWND top = form->hWnd();
        // A null next window, or one outside the form, means the focus left the form: the active
        // control stays and no event follows.
        const bool inForm = next && top && (next == top || IsChild(top, next));
        if (!inForm) return;
        if (form->ActiveControl() == hWnd()) form->ActiveControl(nullptr);
    }
    PostFocusEvent(false);
}

void WindowControl::PostFocusEvent(bool got) {
    // Posted rather than called, so GotFocus and LostFocus run after the focus change has
    // finished, through kFocusMessage in OnMessage.
    if (hWnd()) PostMessageW(hWnd(), kFocusMessage, got ? 1 : 0, 0);
}

// A handler may change the key code, or set it to 0 to swallow the key, and may destroy the
// window, hence each IsWindow check. True passes the possibly changed key on to the window.
bool WindowControl::RouteKeyDown(HWND hwnd, WPARAM& vk) {
    int code = static_cast<int>(vk);
    const int shift = ShiftState();
    Form* form = OwnerForm();
    if (form && !form->PreviewKeyDown(code, shift)) return false;
    if (!IsWindow(hwnd)) return false;
    // Tab never reaches KeyDown; the form moves the focus backwards when Shift is held.
    if (code == VK_TAB && form) {
        form->TabFocus((shift & kShiftMask) != 0);
        return false;
    }
    if (KeyDown) {
        KeyDown(code, shift);
        if (!IsWindow(hwnd) || code == 0) return false;
    }
    if (form && code == VK_ESCAPE && form->ClickDialogButton(true)) return false;
    if (form && code == VK_RETURN && form->PressEnter(hwnd)) return false;
    vk = static_cast<WPARAM>(code);
    return true;
}

bool WindowControl::RouteKeyUp(HWND hwnd, WPARAM& vk) {
    int code = static_cast<int>(vk);
    const int shift = ShiftState();
    Form* form = OwnerForm();
    if (form && !form->PreviewKeyUp(code, shift)) return false;
    if (!IsWindow(hwnd)) return false;
    if (KeyUp) {
        KeyUp(code, shift);
        if (!IsWindow(hwnd) || code == 0) return false;
    }
    vk = static_cast<WPARAM>(code);
    return true;
}

// Same route as key-down: a KeyPress that sets ascii to 0 swallows the character.
bool WindowControl::RouteChar(HWND hwnd, WPARAM& ch) {
    // Tab moves the focus (on its key-down); its character goes nowhere.
    if (ch == '\t') return false;
    int ascii = static_cast<int>(ch);
    Form* form = OwnerForm();
    if (form && !form->PreviewKeyPress(ascii)) return false;
    if (!IsWindow(hwnd)) return false;
    if (KeyPress) {
        KeyPress(ascii);
        if (!IsWindow(hwnd) || ascii == 0) return false;
    }
    ch = static_cast<WPARAM>(ascii);
    return true;
}

// Default handling runs first, so the control has already acted on the click. The events then
// report button, Shift, Ctrl and Alt state, and a position in twips from the window's client
// origin, 10 pixels at 15 twips per pixel being 150.
bool WindowControl::SystemMouse(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    int button = 0;
    switch (msg) {
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: button = kButtonLeft; break;
        case WM_RBUTTONDOWN: case WM_RBUTTONUP: button = kButtonRight; break;
        case WM_MBUTTONDOWN: case WM_MBUTTONUP: button = kButtonMiddle; break;
        case WM_MOUSEMOVE: break;
        default: return false;
    }
    result = Default(hwnd, msg, wParam, lParam);
    // A window destroyed by its own default handling raises no event.
    if (!IsWindow(hwnd)) return true;
    int shift = 0;
    if (wParam & MK_SHIFT) shift |= kShiftMask;
    if (wParam & MK_CONTROL) shift |= kCtrlMask;
    // Alt is not part of a mouse message's wParam, so it is read from the key state.
    if (GetKeyState(VK_MENU) < 0) shift |= kAltMask;
    // The cast to short keeps coordinates negative when a captured mouse is left of or above the
    // window.
    const double x = static_cast<short>(LOWORD(lParam)) * TwipsPerPixelX();
    const double y = static_cast<short>(HIWORD(lParam)) * TwipsPerPixelY();
    switch (msg) {
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
            if (MouseDown) MouseDown(button, shift, x, y);
            break;
        case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
            if (MouseUp) MouseUp(button, shift, x, y);
            break;
        default: {
            int buttons = 0;
            if (wParam & MK_LBUTTON) buttons |= kButtonLeft;
            if (wParam & MK_RBUTTON) buttons |= kButtonRight;
            if (wParam & MK_MBUTTON) buttons |= kButtonMiddle;
            if (MouseMove) MouseMove(buttons, shift, x, y);
            break;
        }
    }
    return true;
}

bool WindowControl::OnReflect(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (msg) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN: {
            // The colours are decided at every paint, so a change of the
            // system's scheme shows at the next one.
            HDC dc = reinterpret_cast<HDC>(wParam);
            // A control on its form's own ground (a dialog's labels and
            // boxes) keeps that ground: the dialog is one surface in the
            // scheme's colours.
            const Form* form = OwnerForm();
            // Only a direct child of the form whose background equals the form's keeps that ground
            // under high contrast.
            const bool onFormFace = form && Parent() == form && backColor_ == form->BackColor();
            const TextColors colors = onFormFace ? ReadableOn(foreColor_, backColor_) : Readable(foreColor_, backColor_);
            SetTextColor(dc, colors.text);
            SetBkColor(dc, colors.back);
            // The brush is reused while the background colour stays the same.
            if (!backBrush_ || brushColor_ != colors.back) {
                backBrush_.reset(CreateSolidBrush(colors.back));
                brushColor_ = colors.back;
            }
            result = reinterpret_cast<LRESULT>(backBrush_.get());
            return true;
        }
        default:
            return false;
    }
}

// Handles the posted focus events. Key and character messages that the routing swallows return 0;
// everything else goes on to Window::OnMessage.
LRESULT WindowControl::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case kFocusMessage:
            if (wParam) {
                if (GotFocus) GotFocus();
            } else {
                if (LostFocus) LostFocus();
            }
            return 0;
        case WM_SETFOCUS:
            FocusEntered(reinterpret_cast<HWND>(wParam));
            break;
        case WM_KILLFOCUS:
            FocusLeft(reinterpret_cast<HWND>(wParam));
            break;
        case WM_KEYDOWN: {
            const KeyPressScope press(lParam);
            if (!RouteKeyDown(hwnd, wParam)) return 0;
            break;
        }
        case WM_KEYUP:
            if (!RouteKeyUp(hwnd, wParam)) return 0;
            break;
        case WM_CHAR:
            if (!RouteChar(hwnd, wParam)) return 0;
            break;
        case WM_SYSCHAR:
            // Alt with a character goes to the form's access keys, which consume it when one
            // matches.
            if (Form* form = OwnerForm(); form && form->AccessKey(static_cast<wchar_t>(wParam))) return 0;
            break;
        case WM_SETCURSOR: {
            // The cursor position in this window's client coordinates lets PointerAt choose a
            // pointer by where it stands.
            POINT pt{};
            GetCursorPos(&pt);
            ScreenToClient(hwnd, &pt);
            if (ShowPointer(hwnd, wParam, lParam, PointerAt(pt))) return TRUE;
            break;
        }
        default:
            break;
    }
    return Window::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace forms
