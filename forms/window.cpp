#include "forms/window.h"

#include "forms/boundary.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace forms {

LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) return 0;
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return SendMessageW(hwnd, msg, wParam, lParam);
    const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    return proc ? CallWindowProcW(proc, hwnd, msg, wParam, lParam) : 0;
}
namespace {

constexpr const wchar_t* kOwnedMark = L"OskadelControl";

// Class names and the texts given at creation are plain ASCII.
std::wstring Ascii(const char* s) { return s ? std::wstring(s, s + strlen(s)) : std::wstring(); }

std::vector<ATOM>& OwnAtoms() {
    static std::vector<ATOM> atoms;
    return atoms;
}

ATOM RegisterOwnClass(const wchar_t* className, UINT classStyle, WNDPROC proc) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof existing;
    if (ATOM atom = static_cast<ATOM>(GetClassInfoExW(inst, className, &existing))) return atom;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    const ATOM atom = RegisterClassExW(&wc);
    if (atom) OwnAtoms().push_back(atom);
    return atom;
}

bool IsOwnClass(HWND hwnd) {
    const ATOM atom = static_cast<ATOM>(GetClassWord(hwnd, GCW_ATOM));
    const auto& atoms = OwnAtoms();
    return atom != 0 && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

}  // namespace

Window::~Window() { DestroyNow(); }

void Window::DestroyNow() noexcept {
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

Window* Window::FromHandle(HWND hwnd) noexcept {
    if (!hwnd || !IsWindow(hwnd)) return nullptr;
    if (IsOwnClass(hwnd)) return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // A system control of ours runs our procedure, with its object in the
    // user data (a part runs it too, for the object of its control); reading
    // the procedure needs no round trip to the window server.
    if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Window::SubclassProc)) {
        auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        return self && self->hwnd_ == hwnd ? self : nullptr;
    }
    // Subclassed again since by someone else, it still carries a mark, so
    // that the user data of foreign windows is never taken for an object.
    if (GetPropW(hwnd, kOwnedMark)) return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return nullptr;
}

void Window::CreateOwn(const char* className, UINT classStyle, DWORD exStyle, DWORD style, const RECT& rc,
                       HWND parent, const char* text) {
    const std::wstring name = Ascii(className);
    RegisterOwnClass(name.c_str(), classStyle, &Window::OwnProc);
    system_ = false;
    CreateWindowExW(exStyle, name.c_str(), Ascii(text).c_str(), style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, parent,
                    nullptr, GetModuleHandleW(nullptr), this);
}

void Window::CreateSystem(const char* className, DWORD exStyle, DWORD style, const RECT& rc, HWND parent,
                          const char* text) {
    system_ = true;
    HWND hwnd = CreateWindowExW(exStyle, Ascii(className).c_str(), Ascii(text).c_str(), style, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, parent, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
    if (!hwnd) return;
    hwnd_ = hwnd;
    SetPropW(hwnd, kOwnedMark, reinterpret_cast<HANDLE>(1));
    Subclass(hwnd, 0);
}

void Window::SubclassPart(HWND part, UINT_PTR partId) {
    if (!part || partId == 0) return;
    Subclass(part, partId);
}

// The window procedure is replaced directly, with the object in the window's
// user data, rather than through the common controls' subclass chain: that
// chain looks its data up in a window property at every message, which under
// Wine is a round trip to the window server.
void Window::Subclass(HWND hwnd, UINT_PTR part) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::SubclassProc)));
    subclassed_.push_back(Subclassed{hwnd, part, previous});
}

const Window::Subclassed* Window::FindSubclassed(HWND hwnd) const noexcept {
    for (const Subclassed& s : subclassed_)
        if (s.hwnd == hwnd) return &s;
    return nullptr;
}

LRESULT CALLBACK Window::OwnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return AtBoundary([&] { return OwnMessage(hwnd, msg, wParam, lParam); },
                      [&] { return DefWindowProcW(hwnd, msg, wParam, lParam); });
}

LRESULT Window::OwnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<Window*>(cs->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self) self->hwnd_ = hwnd;
    }
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        const LRESULT r = self->Dispatch(hwnd, 0, msg, wParam, lParam);
        self->hwnd_ = nullptr;
        self->OnDestroyed();
        return r;
    }
    return self->Dispatch(hwnd, 0, msg, wParam, lParam);
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return AtBoundary([&] { return SubclassMessage(hwnd, msg, wParam, lParam); },
                      [&] { return DefWindowProcW(hwnd, msg, wParam, lParam); });
}

LRESULT Window::SubclassMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const Subclassed* entry = self ? self->FindSubclassed(hwnd) : nullptr;
    if (!entry) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // The window keeps this procedure to its end; its watches and then
        // the object let go.
        LRESULT ignored = 0;
        self->TellWatches(hwnd, msg, wParam, lParam, ignored);
        const Subclassed gone = *entry;
        std::erase_if(self->subclassed_, [hwnd](const Subclassed& s) { return s.hwnd == hwnd; });
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (gone.part != 0) return CallWindowProcW(gone.previous, hwnd, msg, wParam, lParam);
        RemovePropW(hwnd, kOwnedMark);
        self->hwnd_ = nullptr;
        const LRESULT r = CallWindowProcW(gone.previous, hwnd, msg, wParam, lParam);
        self->OnDestroyed();
        return r;
    }
    return self->Dispatch(hwnd, entry->part, msg, wParam, lParam);
}

void Window::Watch(HWND hwnd, MessageWatch* watch) {
    if (hwnd && watch) watches_.push_back(Watched{hwnd, watch});
}

void Window::Unwatch(const MessageWatch* watch) noexcept {
    std::erase_if(watches_, [watch](const Watched& w) { return w.watch == watch; });
}

void Window::Unwatch(HWND hwnd, const MessageWatch* watch) noexcept {
    std::erase_if(watches_, [hwnd, watch](const Watched& w) { return w.hwnd == hwnd && w.watch == watch; });
}

bool Window::Watching(HWND hwnd, const MessageWatch* watch) const noexcept {
    return std::any_of(watches_.begin(), watches_.end(),
                       [hwnd, watch](const Watched& w) { return w.hwnd == hwnd && w.watch == watch; });
}

Window* Window::OfWindowOrPart(HWND hwnd) noexcept {
    if (Window* w = FromHandle(hwnd)) return w;
    Window* control = FromHandle(GetParent(hwnd));
    return control && control->FindSubclassed(hwnd) ? control : nullptr;
}

UINT_PTR Window::PartOf(HWND hwnd) const noexcept {
    const Subclassed* entry = FindSubclassed(hwnd);
    return entry ? entry->part : 0;
}

LRESULT Window::PassOn(HWND hwnd, const MessageWatch* watch, UINT msg, WPARAM wParam, LPARAM lParam) {
    size_t from = 0;
    while (from < watches_.size() && !(watches_[from].hwnd == hwnd && watches_[from].watch == watch)) ++from;
    LRESULT result = 0;
    if (from < watches_.size() && TellWatches(hwnd, msg, wParam, lParam, result, from + 1)) return result;
    return OnMessage(hwnd, PartOf(hwnd), msg, wParam, lParam);
}

bool Window::TellWatches(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result, size_t from) {
    for (size_t i = from; i < watches_.size();) {
        const Watched w = watches_[i];
        if (w.hwnd == hwnd && w.watch->Watch(*this, hwnd, msg, wParam, lParam, result)) return true;
        // A watch that let go while it handled the message (at the window's
        // end) leaves its place to the next one.
        if (i < watches_.size() && watches_[i].watch == w.watch) ++i;
    }
    return false;
}

LRESULT Window::Dispatch(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (TellWatches(hwnd, msg, wParam, lParam, result)) return result;
    return OnMessage(hwnd, part, msg, wParam, lParam);
}

LRESULT Window::Default(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!system_ && hwnd == hwnd_) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (const Subclassed* entry = FindSubclassed(hwnd))
        return CallWindowProcW(entry->previous, hwnd, msg, wParam, lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool Window::OnReflect(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Window::OnMessage(HWND hwnd, UINT_PTR, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Notifications of our child controls go back to the control's object.
    HWND child = nullptr;
    switch (msg) {
        case WM_COMMAND:
            child = reinterpret_cast<HWND>(lParam);
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
            child = reinterpret_cast<HWND>(lParam);
            break;
        default:
            break;
    }
    if (child && child != hwnd) {
        if (Window* w = FromHandle(child)) {
            LRESULT result = 0;
            if (w->OnReflect(msg, wParam, lParam, result)) return result;
        }
    }
    return Default(hwnd, msg, wParam, lParam);
}

}  // namespace forms
