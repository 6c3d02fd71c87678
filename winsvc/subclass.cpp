#include "winsvc/subclass.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "forms/boundary.h"
#include "forms/window.h"

namespace winsvc {
namespace {

UINT currentMessage = 0;

// The service's watch of one subscribed window, reached through the
// window's property h.  The clients are recorded in the window's properties;
// the watch keeps the numbers of the messages that have clients beside them,
// so that every other message of the window passes after a look at a short
// list, without building a property name or asking the window server.
class WindowWatch final : public forms::MessageWatch {
public:
    explicit WindowWatch(std::string handleText) : h_(std::move(handleText)) {}

    bool Watch(forms::WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
               LRESULT& result) override;
    // A message has passed, whether its clients handled it or one failed.
    void Passed(HWND hwnd, UINT msg) noexcept;

    void Subscribed(UINT msg) {
        if (std::find(messages_.begin(), messages_.end(), msg) == messages_.end()) messages_.push_back(msg);
    }
    void Unsubscribed(UINT msg) noexcept { std::erase(messages_, msg); }

    // The window's last subscription has ended, or the window itself: the
    // watch goes once no message is passing through it any more.
    void Retire(HWND hwnd) noexcept {
        forms::Unwatch(hwnd, this);
        retired_ = true;
        if (busy_ == 0) delete this;
    }

private:
    std::string h_;
    std::vector<UINT> messages_;
    int busy_ = 0;
    bool retired_ = false;
};

intptr_t PropValue(HWND hwnd, const std::string& name) {
    return reinterpret_cast<intptr_t>(GetPropA(hwnd, name.c_str()));
}

// Every value in the property lists is pointer-sized (a HANDLE), so client
// addresses keep all their bits on 64-bit Windows; counts are stored as small
// integers in the same slot.
bool SetPropValue(HWND hwnd, const std::string& name, intptr_t value) {
    return SetPropA(hwnd, name.c_str(), reinterpret_cast<HANDLE>(value)) != FALSE;
}

WindowWatch* WatchOf(HWND hwnd, const std::string& h) {
    return reinterpret_cast<WindowWatch*>(PropValue(hwnd, h));
}

std::string WindowCountName(const std::string& h) { return "C" + h; }
std::string MessagePrefix(const std::string& h, UINT msg) { return h + "#" + std::to_string(msg); }
std::string ClientCountName(const std::string& h, UINT msg) { return MessagePrefix(h, msg) + "C"; }
std::string ClientName(const std::string& h, UINT msg, intptr_t i) {
    return MessagePrefix(h, msg) + "#" + std::to_string(i);
}

ISubclass* ClientAt(HWND hwnd, const std::string& h, UINT msg, intptr_t i) {
    return reinterpret_cast<ISubclass*>(PropValue(hwnd, ClientName(h, msg, i)));
}

// Position (1-based) of iwp among the n clients of msg, 0 when absent.
intptr_t FindClient(HWND hwnd, const std::string& h, UINT msg, const ISubclass* iwp, intptr_t n) {
    for (intptr_t i = 1; i <= n; ++i)
        if (ClientAt(hwnd, h, msg, i) == iwp) return i;
    return 0;
}

intptr_t FindClient(HWND hwnd, const std::string& h, UINT msg, const ISubclass* iwp) {
    return FindClient(hwnd, h, msg, iwp, PropValue(hwnd, ClientCountName(h, msg)));
}

[[noreturn]] void Raise(int32_t number, const char* description) {
    throw base::AppError(description, number, ExeName() + ".WindowProc");
}

BOOL CALLBACK CollectOwnProps(HWND, LPSTR name, HANDLE, ULONG_PTR param) {
    return forms::AtBoundary(
        [&] {
            // Properties named by an atom rather than a string are not ours.
            if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) == 0) return TRUE;
            reinterpret_cast<std::vector<std::string>*>(param)->emplace_back(name);
            return TRUE;
        },
        [] { return FALSE; });
}

// A window being destroyed while still subscribed: its properties would
// outlive it (and its handle could be reused), so the bookkeeping goes with
// the window.  Clients that detach later find nothing and change nothing.
// The watch retires even when the names cannot be built (memory is short).
void ForgetWindow(HWND hwnd, const std::string& h, WindowWatch* watch) noexcept {
    forms::AtBoundary(
        [&] {
            std::vector<std::string> names;
            EnumPropsExA(hwnd, CollectOwnProps, reinterpret_cast<LPARAM>(&names));
            const std::string messagePrefix = h + "#";
            for (const std::string& name : names)
                if (name == h || name == WindowCountName(h) || name.rfind(messagePrefix, 0) == 0)
                    RemovePropA(hwnd, name.c_str());
        },
        [] {});
    watch->Retire(hwnd);
}

}  // namespace

std::string HandleText(HWND hwnd) {
    // Handles are sign-extended 32-bit values on 64-bit Windows, so the signed
    // decimal reads the same in both builds.
    return std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(hwnd)));
}

std::string ExeName() {
    char path[MAX_PATH] = {};
    const DWORD len = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name(path, len);
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

UINT CurrentMessage() noexcept { return currentMessage; }

void AttachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg) {
    assert(iwp != nullptr);
    if (!IsWindow(hwnd)) Raise(kErrInvalidWindow, "Invalid window");
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId()) Raise(kErrExternalWindow, "Can't modify external window");

    const std::string h = HandleText(hwnd);
    const intptr_t clients = PropValue(hwnd, ClientCountName(h, iMsg));
    if (FindClient(hwnd, h, iMsg, iwp, clients) != 0)
        Raise(kErrAlreadyHandled, "Message already handled by another class");

    const intptr_t windowCount = PropValue(hwnd, WindowCountName(h));
    if (windowCount == 0) {
        auto fresh = std::make_unique<WindowWatch>(h);
        fresh->Subscribed(iMsg);
        if (!forms::Watch(hwnd, fresh.get())) Raise(kErrCantSubclass, "Can't subclass window");
        if (!SetPropValue(hwnd, h, reinterpret_cast<intptr_t>(fresh.get())) ||
            !SetPropValue(hwnd, WindowCountName(h), 1)) {
            forms::Unwatch(hwnd, fresh.get());
            RemovePropA(hwnd, h.c_str());
            Raise(kErrCantSubclass, "Can't subclass window");
        }
        fresh.release();
    } else {
        WindowWatch* watch = WatchOf(hwnd, h);
        if (!watch) Raise(kErrCantSubclass, "Can't subclass window");
        watch->Subscribed(iMsg);
        SetPropValue(hwnd, WindowCountName(h), windowCount + 1);
    }

    const intptr_t n = clients + 1;
    SetPropValue(hwnd, ClientCountName(h, iMsg), n);
    SetPropValue(hwnd, ClientName(h, iMsg, n), reinterpret_cast<intptr_t>(iwp));
}

void DetachMessage(ISubclass* iwp, HWND hwnd, UINT iMsg) noexcept {
    try {
        const std::string h = HandleText(hwnd);
        const intptr_t n = PropValue(hwnd, ClientCountName(h, iMsg));
        const intptr_t found = FindClient(hwnd, h, iMsg, iwp, n);
        if (found == 0) return;  // not subscribed (or the window is gone)

        for (intptr_t i = found; i < n; ++i)
            SetPropValue(hwnd, ClientName(h, iMsg, i), PropValue(hwnd, ClientName(h, iMsg, i + 1)));
        RemovePropA(hwnd, ClientName(h, iMsg, n).c_str());
        WindowWatch* watch = WatchOf(hwnd, h);
        // A message without clients leaves no property behind.
        if (n - 1 > 0) {
            SetPropValue(hwnd, ClientCountName(h, iMsg), n - 1);
        } else {
            RemovePropA(hwnd, ClientCountName(h, iMsg).c_str());
            if (watch) watch->Unsubscribed(iMsg);
        }

        // The last subscription ends the service's watch of the window; the
        // watches and subclassers that came later stay in place.
        const intptr_t windowCount = PropValue(hwnd, WindowCountName(h));
        if (windowCount <= 1) {
            RemovePropA(hwnd, WindowCountName(h).c_str());
            RemovePropA(hwnd, h.c_str());
            if (watch) watch->Retire(hwnd);
        } else {
            SetPropValue(hwnd, WindowCountName(h), windowCount - 1);
        }
    } catch (...) {
        // Building the names can only fail for want of memory; detaching
        // reports nothing.
    }
}

namespace {

// Hands a subscribed message (n clients) to its clients in the order they
// subscribed; `previous` is the window's own processing.  The first client may
// ask for that processing first (MsgResponse 2), the last one for it
// afterwards (MsgResponse 1, its result then being the message's); it runs at
// most once.  The clients are read once at the start, and a client that was
// detached by an earlier one while the message is being handled is skipped
// rather than called.
template <class Previous>
LRESULT Deliver(HWND hwnd, const std::string& h, intptr_t n, UINT msg, WPARAM wParam, LPARAM lParam,
                Previous previous) {
    std::vector<ISubclass*> clients;
    clients.reserve(static_cast<size_t>(n));
    for (intptr_t i = 1; i <= n; ++i) clients.push_back(ClientAt(hwnd, h, msg, i));

    LRESULT result = 0;
    // Messages sent by a client nest; the outer one is current again on the
    // way out, also when a client fails.
    struct Restore {
        UINT outer = currentMessage;
        ~Restore() { currentMessage = outer; }
    } restore;
    bool prevCalled = false;
    bool lastAsked = false;
    for (size_t i = 0; i < clients.size(); ++i) {
        ISubclass* client = clients[i];
        const bool last = i + 1 == clients.size();
        if (i > 0 && FindClient(hwnd, h, msg, client) == 0) continue;
        currentMessage = msg;
        if (i == 0 && client->MsgResponse() == 2) {
            previous();
            prevCalled = true;
        }
        currentMessage = msg;
        result = client->WindowProc(hwnd, msg, wParam, lParam);
        currentMessage = msg;
        if (last) {
            lastAsked = true;
            // A last client that let go of the message inside its own
            // handler can no longer be asked; the window then gets the
            // message as if no one had been watching.
            const bool after = FindClient(hwnd, h, msg, client) == 0 || client->MsgResponse() == 1;
            if (!prevCalled && after) {
                result = previous();
                prevCalled = true;
            }
        }
    }
    if (!lastAsked && !prevCalled) result = previous();
    return result;
}

}  // namespace

// A message nobody subscribed to goes on its way untouched: to the window's
// later watches and then to the window itself.
bool WindowWatch::Watch(forms::WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                        LRESULT& result) {
    const bool subscribed = std::find(messages_.begin(), messages_.end(), msg) != messages_.end();
    if (!subscribed && msg != WM_NCDESTROY) return false;
    ++busy_;
    // A client's failure goes on to the window procedure's boundary; the
    // watch's own bookkeeping is done on the way.
    struct Leave {
        WindowWatch* watch;
        HWND hwnd;
        UINT msg;
        ~Leave() { watch->Passed(hwnd, msg); }
    } leave{this, hwnd, msg};
    const intptr_t n = subscribed ? PropValue(hwnd, ClientCountName(h_, msg)) : 0;
    if (n > 0)
        result = Deliver(hwnd, h_, n, msg, wParam, lParam,
                         [&] { return chain.PassOn(hwnd, this, msg, wParam, lParam); });
    return n > 0;
}

void WindowWatch::Passed(HWND hwnd, UINT msg) noexcept {
    --busy_;
    if (msg == WM_NCDESTROY && !retired_) {
        ForgetWindow(hwnd, h_, this);  // may end this object
    } else if (retired_ && busy_ == 0) {
        delete this;
    }
}

}  // namespace winsvc
