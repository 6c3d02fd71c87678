#include "forms/window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "forms/boundary.h"
#include "forms/units.h"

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

// Hands a message to one watch.  Every watch sees the end of its window
// (WM_NCDESTROY), also when one before it fails there: that failure is
// reported on the spot, and the next watch is told all the same.
bool TellOne(MessageWatch* watch, WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
             LRESULT& result) {
    if (msg != WM_NCDESTROY) return watch->Watch(chain, hwnd, msg, wParam, lParam, result);
    return AtBoundary([&] { return watch->Watch(chain, hwnd, msg, wParam, lParam, result); }, [] { return false; });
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

// Both window procedures run the message's handling at the boundary with
// Windows: an error nothing caught is reported there and the message gets its
// default handling.  The end of a window is seen through whatever fails.
LRESULT CALLBACK Window::OwnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<Window*>(cs->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self) self->hwnd_ = hwnd;
    }
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    const auto handle = [&] { return self->Dispatch(hwnd, 0, msg, wParam, lParam); };
    const auto byDefault = [&] { return DefWindowProcW(hwnd, msg, wParam, lParam); };
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        const LRESULT r = AtBoundary(handle, byDefault);
        self->DropWatches(hwnd);
        self->hwnd_ = nullptr;
        AtBoundary([self] { self->OnDestroyed(); }, [] {});
        return r;
    }
    return AtBoundary(handle, byDefault);
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const Subclassed* entry = self ? self->FindSubclassed(hwnd) : nullptr;
    if (!entry) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // The default handling of a control is its class's own procedure.
    const WNDPROC previous = entry->previous;
    const auto byDefault = [&] { return CallWindowProcW(previous, hwnd, msg, wParam, lParam); };
    if (msg == WM_NCDESTROY) {
        // The window keeps this procedure to its end; its watches and then
        // the object let go.
        AtBoundary(
            [&] {
                LRESULT ignored = 0;
                self->TellWatches(hwnd, msg, wParam, lParam, ignored);
            },
            [] {});
        self->DropWatches(hwnd);
        const UINT_PTR part = entry->part;
        std::erase_if(self->subclassed_, [hwnd](const Subclassed& s) { return s.hwnd == hwnd; });
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (part != 0) return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
        RemovePropW(hwnd, kOwnedMark);
        self->hwnd_ = nullptr;
        const LRESULT r = CallWindowProcW(previous, hwnd, msg, wParam, lParam);
        AtBoundary([self] { self->OnDestroyed(); }, [] {});
        return r;
    }
    const UINT_PTR part = entry->part;
    return AtBoundary([&] { return self->Dispatch(hwnd, part, msg, wParam, lParam); }, byDefault);
}

void Window::DropWatches(HWND hwnd) noexcept {
    std::erase_if(watches_, [hwnd](const Watched& w) { return w.hwnd == hwnd; });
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
        if (w.hwnd == hwnd && TellOne(w.watch, *this, hwnd, msg, wParam, lParam, result)) return true;
        // A watch that let go while it handled the message (at the window's
        // end) leaves its place to the next one.
        if (i < watches_.size() && watches_[i].watch == w.watch) ++i;
    }
    return false;
}

LRESULT Window::Dispatch(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    const DpiScope dpi(OwnDpi());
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
        case WM_NOTIFY:
            if (lParam) child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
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

namespace {

// The watches of a window that is not of the forms layer: one entry in the
// window's subclass chain, whose data is this list.  A window property leads
// to the list as well, for starting and ending watches; the messages reach
// it through the chain without that look-up.
class WatchList final : public WatchChain {
public:
    static constexpr UINT_PTR kId = 0x5EA;
    static constexpr const wchar_t* kProp = L"OskadelWatches";

    static WatchList* Of(HWND hwnd) noexcept { return static_cast<WatchList*>(GetPropW(hwnd, kProp)); }

    static bool Add(HWND hwnd, MessageWatch* watch) {
        if (WatchList* list = Of(hwnd)) {
            list->watches_.push_back(watch);
            return true;
        }
        auto* list = new WatchList;
        list->watches_.push_back(watch);
        if (!SetPropW(hwnd, kProp, list)) {
            delete list;
            return false;
        }
        if (!SetWindowSubclass(hwnd, &WatchList::Proc, kId, reinterpret_cast<DWORD_PTR>(list))) {
            RemovePropW(hwnd, kProp);
            delete list;
            return false;
        }
        list->chainProc_ = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
        return true;
    }

    void Remove(HWND hwnd, const MessageWatch* watch) noexcept {
        const auto it = std::find(watches_.begin(), watches_.end(), watch);
        if (it == watches_.end()) return;
        watches_.erase(it);
        if (watches_.empty()) End(hwnd, false);
    }

    bool Has(const MessageWatch* watch) const noexcept {
        return std::find(watches_.begin(), watches_.end(), watch) != watches_.end();
    }

    LRESULT PassOn(HWND hwnd, const MessageWatch* watch, UINT msg, WPARAM wParam, LPARAM lParam) override {
        const auto at = std::find(watches_.begin(), watches_.end(), watch);
        LRESULT result = 0;
        if (at != watches_.end() && Tell(hwnd, msg, wParam, lParam, result, (at - watches_.begin()) + 1))
            return result;
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    }

private:
    // Leaves the window's subclass chain; the list itself goes once no
    // message is passing through it any more.  Taking the last entry out of
    // a chain gives the window back the procedure the chain started from, so
    // a procedure set over the chain's since (rather than joining it) would
    // be cut out: while the window lives, the empty list then stays where it
    // is and passes every message on.
    void End(HWND hwnd, bool windowEnds) noexcept {
        if (!ended_) {
            if (!windowEnds && GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != chainProc_) return;
            ended_ = true;
            RemovePropW(hwnd, kProp);
            RemoveWindowSubclass(hwnd, &WatchList::Proc, kId);
        }
        if (busy_ == 0) delete this;
    }

    bool Tell(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result, size_t from) {
        for (size_t i = from; i < watches_.size();) {
            MessageWatch* const w = watches_[i];
            if (TellOne(w, *this, hwnd, msg, wParam, lParam, result)) return true;
            // A watch that let go while it handled the message leaves its
            // place to the next one.
            if (i < watches_.size() && watches_[i] == w) ++i;
        }
        return false;
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        auto* self = reinterpret_cast<WatchList*>(data);
        ++self->busy_;
        const LRESULT result = AtBoundary(
            [&] {
                LRESULT answer = 0;
                return self->Tell(hwnd, msg, wParam, lParam, answer, 0) ? answer
                                                                         : DefSubclassProc(hwnd, msg, wParam, lParam);
            },
            [&] { return DefSubclassProc(hwnd, msg, wParam, lParam); });
        --self->busy_;
        if (msg == WM_NCDESTROY) {
            self->watches_.clear();
            self->End(hwnd, true);
        } else if (self->ended_ && self->busy_ == 0) {
            delete self;
        }
        return result;
    }

    std::vector<MessageWatch*> watches_;
    LONG_PTR chainProc_ = 0;  // the window's procedure once the list had joined its chain
    int busy_ = 0;            // messages passing through the list at the moment
    bool ended_ = false;      // out of the window's chain
};

}  // namespace

bool Watch(HWND hwnd, MessageWatch* watch) {
    if (!hwnd || !watch || !IsWindow(hwnd)) return false;
    if (Window* owner = Window::OfWindowOrPart(hwnd)) {
        owner->watches_.push_back(Window::Watched{hwnd, watch});
        return true;
    }
    return WatchList::Add(hwnd, watch);
}

void Unwatch(HWND hwnd, const MessageWatch* watch) noexcept {
    if (!hwnd || !watch) return;
    if (Window* owner = Window::OfWindowOrPart(hwnd)) {
        std::erase_if(owner->watches_,
                      [hwnd, watch](const Window::Watched& w) { return w.hwnd == hwnd && w.watch == watch; });
        return;
    }
    if (WatchList* list = WatchList::Of(hwnd)) list->Remove(hwnd, watch);
}

bool Watching(HWND hwnd, const MessageWatch* watch) noexcept {
    if (!hwnd || !watch) return false;
    if (const Window* owner = Window::OfWindowOrPart(hwnd))
        return std::any_of(owner->watches_.begin(), owner->watches_.end(),
                           [hwnd, watch](const Window::Watched& w) { return w.hwnd == hwnd && w.watch == watch; });
    const WatchList* list = WatchList::Of(hwnd);
    return list && list->Has(watch);
}

}  // namespace forms
