#include "forms/form.h"

#include <algorithm>
#include <cwctype>
#include <string_view>
#include <utility>

#include "base/errors.h"
#include "base/rounding.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/colors.h"
#include "forms/menu.h"
#include "forms/platform.h"

namespace forms {
namespace {

std::vector<Form*>& LoadedForms() {
    static std::vector<Form*> forms;
    return forms;
}

// Whether a control and every container up to the form are visible (the form
// itself may be hidden).
bool ShownInForm(HWND control, HWND form) {
    for (HWND h = control; h && h != form; h = GetParent(h))
        if (!(GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE)) return false;
    return true;
}

// Every control of a container and, depth first, of the containers among
// them, with its place now.
void CollectPlaces(const Container& c, std::vector<std::pair<Control*, Geometry>>& out) {
    for (Control* child : c.Controls()) {
        out.emplace_back(child, child->GetGeometry());
        if (const auto* inner = dynamic_cast<const Container*>(child)) CollectPlaces(*inner, out);
    }
}

int TwipsToPixelsX(double v) { return static_cast<int>(base::Nearest(v / TwipsPerPixelX())); }
int TwipsToPixelsY(double v) { return static_cast<int>(base::Nearest(v / TwipsPerPixelY())); }

}  // namespace

const std::vector<Form*>& Forms() { return LoadedForms(); }

Form::Form(const FormStyle& style) : Container(kScaleTwips) {
    DWORD ws = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // A fixed dialog is a pop-up window, as dialog boxes are, so that it
    // stays above the window that owns it.
    if (style.Sizable) ws |= WS_THICKFRAME;
    else ws |= DS_MODALFRAME | WS_POPUP;
    if (style.MinButton) ws |= WS_MINIMIZEBOX;
    if (style.MaxButton) ws |= WS_MAXIMIZEBOX;
    DWORD ex = WS_EX_CONTROLPARENT;
    if (!style.Sizable) ex |= WS_EX_DLGMODALFRAME;
    if (!style.ShowInTaskbar) ex |= WS_EX_TOOLWINDOW;
    CreateOwn("OskadelForm", CS_HREDRAW | CS_VREDRAW, ex, ws, RECT{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0}, nullptr, "");
    if (hWnd()) LoadedForms().push_back(this);
}

Form::~Form() {
    DestroyNow();
    auto& v = LoadedForms();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::string Form::Caption() const {
    return ReadWindowText(hWnd(), TextFace::Unicode);
}

void Form::Caption(const std::string& text) {
    // The caption is drawn in the system's caption font, not the form's.
    WriteWindowText(hWnd(), text, TextFace::Unicode);
}

void Form::Icon(HICON big, HICON small) {
    if (!hWnd()) return;
    SendMessageW(hWnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hWnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void Form::BackColor(Color c) {
    backColor_ = c;
    if (hWnd()) InvalidateRect(hWnd(), nullptr, TRUE);
}

bool Form::Minimized() const { return hWnd() && IsIconic(hWnd()); }

namespace {
RECT OuterRect(HWND h) {
    RECT rc = {};
    if (h) GetWindowRect(h, &rc);
    return rc;
}
}  // namespace

double Form::Left() const { return OuterRect(hWnd()).left * TwipsPerPixelX(); }
double Form::Top() const { return OuterRect(hWnd()).top * TwipsPerPixelY(); }
double Form::Width() const {
    const RECT rc = OuterRect(hWnd());
    return (rc.right - rc.left) * TwipsPerPixelX();
}
double Form::Height() const {
    const RECT rc = OuterRect(hWnd());
    return (rc.bottom - rc.top) * TwipsPerPixelY();
}

void Form::Move(double left, double top, double width, double height) {
    if (!hWnd()) return;
    if (Minimized()) throw base::AppError("Can't move or size a minimized or maximized window", 384);
    if (width < 0 || height < 0) throw base::InvalidPropertyValue();
    SetWindowPos(hWnd(), nullptr, TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                 TwipsToPixelsY(height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::ClientSize(double width, double height) {
    if (!hWnd()) return;
    RECT rc{0, 0, TwipsToPixelsX(width), TwipsToPixelsY(height)};
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrA(hWnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(hWnd(), GWL_EXSTYLE)));
    SetWindowPos(hWnd(), nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Left(double v) { Move(v, Top(), Width(), Height()); }
void Form::Top(double v) { Move(Left(), v, Width(), Height()); }
void Form::Width(double v) { Move(Left(), Top(), v, Height()); }
void Form::Height(double v) { Move(Left(), Top(), Width(), v); }

void Form::CenterOnScreen() {
    if (!hWnd()) return;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT rc = OuterRect(hWnd());
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    SetWindowPos(hWnd(), nullptr, work.left + (work.right - work.left - w) / 2,
                 work.top + (work.bottom - work.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CenterOn(const Form& owner) {
    if (!hWnd() || !owner.hWnd()) return;
    const RECT o = OuterRect(owner.hWnd());
    const RECT rc = OuterRect(hWnd());
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    SetWindowPos(hWnd(), nullptr, o.left + (o.right - o.left - w) / 2, o.top + (o.bottom - o.top - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form::Visible() const { return hWnd() && IsWindowVisible(hWnd()); }

void Form::Hide() {
    if (hWnd()) ShowWindow(hWnd(), SW_HIDE);
}

void Form::Show(bool modal, Form* owner) {
    if (!hWnd()) return;
    TakeWindowDpi();
    if (modal && owner && owner->hWnd() && owner != this)
        SetWindowLongPtrA(hWnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner->hWnd()));
    ShowWindow(hWnd(), SW_SHOWNORMAL);
    UpdateWindow(hWnd());
    if (!modal) return;
    // Disable the other forms while this one is up, and run the messages
    // until it is unloaded.
    for (Form* f : Forms())
        if (f != this && f->hWnd() && IsWindowEnabled(f->hWnd())) {
            EnableWindow(f->hWnd(), FALSE);
            disabledByModal_.push_back(f->hWnd());
        }
    MSG msg;
    while (Loaded()) {
        const BOOL r = GetMessageW(&msg, nullptr, 0, 0);
        if (r <= 0) {
            if (r == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EnableDisabledForms();
}

// The forms a modal form disabled take input again.  This runs before the
// modal form's window goes away, so that Windows hands the activation (and
// with it the keyboard focus) back to the owner rather than to no window.
void Form::EnableDisabledForms() {
    for (HWND h : disabledByModal_)
        if (IsWindow(h)) EnableWindow(h, TRUE);
    disabledByModal_.clear();
}

void Form::PopupMenu(Menu& menu) {
    if (!hWnd() || !menu.Handle()) return;
    POINT pt = {};
    GetCursorPos(&pt);
    const UINT id = App().TrackPopup(menu.Handle(), hWnd(), pt);
    if (id != 0) menu.RaiseClick(id);
}

// The main window (the first form) carries the program's DPI, which
// everything outside a form's messages uses; any other form keeps a DPI of
// its own, so that a move of a dialog leaves the main window as it is.
void Form::ChangeDpi(int dpi, const RECT& suggested) {
    if (!hWnd()) return;
    const int old = dpi_ > 0 ? dpi_ : ProgramDpi();
    const bool main = !LoadedForms().empty() && LoadedForms().front() == this;
    std::vector<std::pair<Control*, Geometry>> places;
    if (dpi > 0 && dpi != old) {
        CollectPlaces(*this, places);
        if (main) ScreenDpi(dpi);
        else dpi_ = dpi;
    }
    const DpiScope scope(dpi_);
    for (auto& [control, place] : places) {
        try {
            control->SetGeometry(control->Parent()->Rescaled(place, old, dpi));
        } catch (const std::exception&) {
            // A place that no longer fits is left to the layout.
        }
        control->DpiChanged(old, dpi);
    }
    SetWindowPos(hWnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (Resize) Resize();
    if (DpiChanged) DpiChanged();
    RedrawWindow(hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A form is made at the program's DPI; on a monitor of another scale it
// takes that monitor's at once, grown or shrunk about its top left corner.
void Form::TakeWindowDpi() {
    if (tookWindowDpi_ || !hWnd()) return;
    tookWindowDpi_ = true;
    const int now = dpi_ > 0 ? dpi_ : ProgramDpi();
    const int own = WindowDpi(hWnd());
    if (own == now) return;
    RECT r;
    GetWindowRect(hWnd(), &r);
    const RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, own, now),
                         r.top + MulDiv(r.bottom - r.top, own, now)};
    ChangeDpi(own, suggested);
}

void Form::AddToTabOrder(WindowControl* c) { tabOrder_.push_back(c); }

void Form::RemoveFromTabOrder(WindowControl* c) {
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), c), tabOrder_.end());
}

void Form::MoveInTabOrder(WindowControl* c, int index) {
    RemoveFromTabOrder(c);
    const int n = static_cast<int>(tabOrder_.size());
    index = index < 0 ? 0 : index > n ? n : index;
    tabOrder_.insert(tabOrder_.begin() + index, c);
}

void Form::TabFocus(bool backward) {
    const int n = static_cast<int>(tabOrder_.size());
    if (n == 0) return;
    int current = backward ? n : -1;
    for (int i = 0; i < n; ++i)
        if (tabOrder_[static_cast<size_t>(i)]->HasFocus()) current = i;
    for (int step = 1; step <= n; ++step) {
        const int i = ((backward ? current - step : current + step) % n + n) % n;
        WindowControl* c = tabOrder_[static_cast<size_t>(i)];
        if (c->TabStop && c->hWnd() && ShownInForm(c->hWnd(), hWnd()) && IsWindowEnabled(c->hWnd())) {
            FocusFromKeyboard(*c);
            return;
        }
    }
}

bool Form::PreviewKeyDown(int& keyCode, int shift) {
    if (!KeyPreview || !KeyDown) return true;
    HWND self = hWnd();
    KeyDown(keyCode, shift);
    return keyCode != 0 && IsWindow(self);
}

bool Form::PreviewKeyUp(int& keyCode, int shift) {
    if (!KeyPreview || !KeyUp) return true;
    HWND self = hWnd();
    KeyUp(keyCode, shift);
    return keyCode != 0 && IsWindow(self);
}

bool Form::PreviewKeyPress(int& keyAscii) {
    if (!KeyPreview || !KeyPress) return true;
    HWND self = hWnd();
    KeyPress(keyAscii);
    return keyAscii != 0 && IsWindow(self);
}

// As Windows' dialog manager does: an edit field that takes the focus from
// Tab or its label's access key has its whole text selected (a click places
// the caret instead), so that typing replaces what it holds.
void Form::FocusFromKeyboard(WindowControl& c) {
    c.SetFocus();
    HWND h = GetFocus();
    if (h && c.HasFocus() && (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessageW(h, EM_SETSEL, 0, -1);
}

bool Form::ClickDialogButton(bool cancel) {
    if (!cancel) return PressEnter(GetFocus());
    for (WindowControl* c : tabOrder_) {
        auto* b = dynamic_cast<Button*>(c);
        if (b && b->Cancel && b->Enabled()) {
            if (b->Click) b->Click();
            return true;
        }
    }
    return false;
}

Button* Form::ButtonWithId(int id) const {
    for (WindowControl* c : tabOrder_)
        if (auto* b = dynamic_cast<Button*>(c); b && b->hWnd() && GetDlgCtrlID(b->hWnd()) == id) return b;
    return nullptr;
}

// The rule of Windows' dialog manager: a push button with the focus (it says
// so to WM_GETDLGCODE) is the one Enter presses; elsewhere Enter presses the
// dialog's default button, if it has one and it is enabled.
bool Form::PressEnter(HWND focus) {
    Button* pressed = nullptr;
    if (focus && IsChild(hWnd(), focus) &&
        (SendMessageW(focus, WM_GETDLGCODE, VK_RETURN, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        pressed = ButtonWithId(GetDlgCtrlID(focus));
    if (!pressed) {
        const LRESULT def = SendMessageW(hWnd(), DM_GETDEFID, 0, 0);
        if (HIWORD(def) == DC_HASDEFID) pressed = ButtonWithId(LOWORD(def));
    }
    if (!pressed || !pressed->Enabled()) return false;
    if (pressed->Click) pressed->Click();
    return true;
}

namespace {

// The letter a caption marks with "&" ("&&" is a plain "&"), lower case, or 0.
wchar_t MarkedLetter(HWND h) {
    wchar_t buffer[256] = {};
    const LRESULT got = CallProc(h, WM_GETTEXT, sizeof buffer / sizeof buffer[0], reinterpret_cast<LPARAM>(buffer));
    const std::wstring_view text(buffer, static_cast<size_t>(got > 0 ? got : 0));
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] != L'&') return static_cast<wchar_t>(towlower(text[i + 1]));
        ++i;
    }
    return 0;
}

bool CanTakeFocus(const WindowControl* c, HWND form) {
    return c->TabStop && c->hWnd() && ShownInForm(c->hWnd(), form) && IsWindowEnabled(c->hWnd());
}

}  // namespace

bool Form::AccessKey(wchar_t key) {
    key = static_cast<wchar_t>(towlower(key));
    const size_t n = tabOrder_.size();
    for (size_t i = 0; i < n; ++i) {
        WindowControl* c = tabOrder_[i];
        if (!c->hWnd() || !ShownInForm(c->hWnd(), hWnd()) || MarkedLetter(c->hWnd()) != key) continue;
        if (auto* b = dynamic_cast<Button*>(c)) {
            if (!IsWindowEnabled(b->hWnd())) continue;
            b->SetFocus();
            if (b->Click) b->Click();
            return true;
        }
        if (auto* box = dynamic_cast<CheckBox*>(c)) {
            if (!IsWindowEnabled(box->hWnd())) continue;
            HWND self = hWnd();
            box->SetFocus();
            // BM_CLICK toggles the box as a click does and reports it to Click.
            if (IsWindow(self) && box->hWnd()) CallProc(box->hWnd(), BM_CLICK, 0, 0);
            return true;
        }
        for (size_t step = 1; step < n; ++step) {
            WindowControl* next = tabOrder_[(i + step) % n];
            if (CanTakeFocus(next, hWnd())) {
                FocusFromKeyboard(*next);
                return true;
            }
        }
    }
    return false;
}

void Form::OnDestroyed() {
    auto& v = LoadedForms();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

LRESULT Form::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CLOSE:
            UnloadForm(*this);
            return 0;
        case kToFrontMessage:
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetForegroundWindow(hwnd);
            return 0;
        case WM_SIZE:
            if (Resize) Resize();
            return 0;
        case WM_DPICHANGED:
            ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            // A new colour scheme or high-contrast setting shows at once: the
            // form and every control paint again in the colours decided now.
            ColorSchemeChanged();
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            break;
        case WM_ERASEBKGND: {
            RECT rc;
            GetClientRect(hwnd, &rc);
            UniqueBrush brush(CreateSolidBrush(ToColorRef(backColor_)));
            FillRect(reinterpret_cast<HDC>(wParam), &rc, brush.get());
            return 1;
        }
        case WM_PAINT: {
            const PaintGuard paint(hwnd);
            if (Paint) Paint();
            return 0;
        }
        case WM_ACTIVATE:
            // While a modal form disables this one, activating this one (the
            // task bar, a click) activates the modal form instead and brings
            // it to the front, as Windows does with a window's last active
            // pop-up.
            if (LOWORD(wParam) != WA_INACTIVE && !IsWindowEnabled(hwnd)) {
                for (Form* f : Forms())
                    if (std::find(f->disabledByModal_.begin(), f->disabledByModal_.end(), hwnd) !=
                        f->disabledByModal_.end()) {
                        PostMessageA(f->hWnd(), kToFrontMessage, 0, 0);
                        return 0;
                    }
            }
            // Give the focus back to the control that had it when the form
            // was last deactivated.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND f = GetFocus();
                if (f && IsChild(hwnd, f)) lastFocus_ = f;
                return 0;
            }
            if (lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd, lastFocus_)) {
                ::SetFocus(lastFocus_);
                return 0;
            }
            break;
        case DM_GETDEFID:
            for (WindowControl* c : tabOrder_)
                if (auto* b = dynamic_cast<Button*>(c); b && b->Default && b->hWnd())
                    return MAKELRESULT(GetDlgCtrlID(b->hWnd()), DC_HASDEFID);
            return 0;
        case DM_SETDEFID:
            for (WindowControl* c : tabOrder_)
                if (auto* b = dynamic_cast<Button*>(c); b && b->hWnd())
                    b->Default = GetDlgCtrlID(b->hWnd()) == static_cast<int>(wParam);
            return TRUE;
        case WM_TIMECHANGE:
            if (TimeChange) TimeChange();
            return 0;
        case WM_SETCURSOR:
            if (ShowPointer(hwnd, wParam, lParam, nullptr)) return TRUE;
            break;
        case WM_KEYDOWN: {
            const KeyPressScope press(lParam);
            int code = static_cast<int>(wParam);
            if (code == VK_TAB) {
                TabFocus(ShiftState() & kShiftMask);
                return 0;
            }
            if (KeyDown) KeyDown(code, ShiftState());
            return 0;
        }
        case WM_KEYUP: {
            int code = static_cast<int>(wParam);
            if (KeyUp) KeyUp(code, ShiftState());
            return 0;
        }
        case WM_CHAR: {
            int ascii = static_cast<int>(wParam);
            if (KeyPress && ascii != '\t') KeyPress(ascii);
            return 0;
        }
        case WM_SYSCHAR:
            if (AccessKey(static_cast<wchar_t>(wParam))) return 0;
            break;
        default:
            break;
    }
    return Window::OnMessage(hwnd, part, msg, wParam, lParam);
}

void UnloadForm(Form& form) {
    if (!form.Loaded() || form.unloading_) return;
    form.unloading_ = true;
    int cancel = 0;
    if (form.Unload) form.Unload(cancel);
    if (cancel != 0) {
        form.unloading_ = false;
        return;
    }
    form.EnableDisabledForms();
    form.DestroyNow();
    form.unloading_ = false;
    // The program's message loop ends with its last form.
    if (Forms().empty()) App().AllFormsUnloaded();
}

}  // namespace forms
