/*
 * Builds the Active Accessibility objects that a window hands to screen readers, and the host that
 * hands them out. An AccessibleHost watches its window's messages. At the first WM_GETOBJECT for
 * the client area it asks its subclass for an object (DrawnObject for drawn content, NamedObject
 * for a renamed standard control), keeps it and returns it through LresultFromObject. A default
 * action that a screen reader asks for is posted back to the window as a registered message, and
 * the host's watch turns it into OnDefaultAction. On WM_NCDESTROY, or when the host is destroyed,
 * Detach disconnects the object so that later calls fail instead of reaching freed state.
 */
#include "winsvc/accessible.h"

#include <ole2.h>

#include <utility>

#include "forms/boundary.h"

namespace winsvc {
namespace {

// Runs a default action from the message loop: a screen reader's call
// returns at once, and whatever the action does (loading a month, moving the
// focus, a message box) happens outside it.
UINT DefaultActionMessage() {
    // The function-local static registers the message once, on first use. The object that posts
    // the message and the host's watch both compare against this one value.
    static const UINT msg = RegisterWindowMessageA("OskadelAccessibleAction");
    return msg;
}

// A text for a screen reader; an empty text is no text.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An empty text answers S_FALSE with *out already null, so the screen reader gets no string
    // rather than an empty one.
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // SysAllocStringLen copies exactly size characters; a null result is reported as
    // E_OUTOFMEMORY.
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Wraps a long in a VT_I4 VARIANT. It is used for child ids and also for role and state values,
// which MSAA passes the same way.
HRESULT ReturnChild(long child, VARIANT* out) {
    if (!out) return E_POINTER;
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = child;
    return S_OK;
}

// An empty VARIANT (VT_EMPTY after VariantInit) with S_FALSE is the MSAA answer for "no such
// object", such as no focused item or no selection.
HRESULT ReturnNothing(VARIANT* out) {
    if (!out) return E_POINTER;
    VariantInit(out);
    return S_FALSE;
}

}  // namespace

// The COM side shared by our accessible objects: reference counting, the
// interfaces (IDispatch only because IAccessible derives from it; screen
// readers call IAccessible directly) and the cut from the window.
class AccessibleObject : public IAccessible, public IOleWindow {
public:
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // IUnknown and IDispatch resolve to the IAccessible base, so every identity query returns the
    // same pointer, as COM identity requires.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
        } else if (riid == __uuidof(IOleWindow)) {
            *out = static_cast<IOleWindow*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // Each successful query hands out a new reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG n = InterlockedDecrement(&refs_);
        // At zero the object deletes itself. Because refs_ starts at 1, the reference that
        // NewObject returns is the one the host's ComPtr later releases.
        if (n == 0) delete this;
        return static_cast<ULONG>(n);
    }

    // No type information is offered, so IDispatch clients cannot late-bind; the remaining
    // IDispatch methods answer E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // Lets oleacc find the window behind this object. After Disconnect hwnd_ is null and this
    // answers E_FAIL.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
        if (!out) return E_POINTER;
        *out = hwnd_;
        return hwnd_ ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // Cuts the object from its window: every later call fails, and COM
    // drops the references that other processes hold through it.
    virtual void Disconnect() noexcept {
        // A second Disconnect stops here, so the call from a derived destructor after an earlier
        // Detach does nothing more.
        if (!hwnd_) return;
        hwnd_ = nullptr;
        // CoDisconnectObject cuts the stub connections held by other processes. Holders in this
        // process keep their pointer, but most calls then fail through the content_ or inner_
        // checks.
        CoDisconnectObject(static_cast<IAccessible*>(this), 0);
    }

protected:
    // Protected, so only subclasses create objects, and always on the heap, because Release ends
    // them with delete.
    explicit AccessibleObject(HWND hwnd) : hwnd_(hwnd) {}
    virtual ~AccessibleObject() = default;

    // Null once the object is disconnected.
    HWND hwnd_;

private:
    // Starts at 1: the reference the creator receives from NewObject.
    LONG refs_ = 1;
};

namespace {

// The accessible object of a drawn client area.  The window's standard
// client object answers for the area's place among the windows (its parent
// and its sibling windows); the content answers for everything inside.
class DrawnObject final : public AccessibleObject {
public:
    // The window's standard client object is requested once here. If CreateStdAccessibleObject
    // fails, standard_ stays empty and the parent and outward navigation answer S_FALSE.
    DrawnObject(HWND hwnd, AccessibleContent& content) : AccessibleObject(hwnd), content_(&content) {
        CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                  reinterpret_cast<void**>(standard_.put()));
    }

    // The order matters. content_ is dropped first so that any later call fails at Check, then the
    // standard object is released, then the base cuts the COM connections.
    void Disconnect() noexcept override {
        content_ = nullptr;
        standard_.reset();
        AccessibleObject::Disconnect();
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!content_) return CO_E_OBJNOTCONNECTED;
        // Not wrapped in Answer, because it never reaches the content; the parent comes from the
        // window's standard object.
        return standard_ ? standard_->get_accParent(out) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
        return Answer([&]() -> HRESULT {
            if (!out) return E_POINTER;
            if (!content_) return CO_E_OBJNOTCONNECTED;
            *out = content_->ChildCount();
            return S_OK;
        });
    }
    // The items are simple elements, known by their child ids only.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT v, IDispatch** out) override {
        return Answer([&]() -> HRESULT {
            if (!out) return E_POINTER;
            *out = nullptr;
            long child = 0;
            if (const HRESULT hr = Check(v, child); hr != S_OK) return hr;
            // Only CHILDID_SELF yields an object (this one, with a new reference). Items answer
            // S_FALSE, which tells the client to address them as this object plus a child id.
            return child == CHILDID_SELF ? QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(out)) : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT v, BSTR* out) override {
        // Each text getter passes a pointer to an AccessibleContent member; Text does the checking
        // and the conversion.
        return Text(v, out, &AccessibleContent::Name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT v, BSTR* out) override {
        return Text(v, out, &AccessibleContent::Value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT v, BSTR* out) override {
        return Text(v, out, &AccessibleContent::Description);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT v, BSTR* out) override {
        return Text(v, out, &AccessibleContent::DefaultAction);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT v, VARIANT* out) override {
        return Answer([&]() -> HRESULT {
            long child = 0;
            if (const HRESULT hr = Check(v, child); hr != S_OK) return hr;
            // Check has already confirmed that content_ is set, so the content is called without
            // another null test.
            return ReturnChild(content_->Role(child), out);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT v, VARIANT* out) override {
        return Answer([&]() -> HRESULT {
            long child = 0;
            if (const HRESULT hr = Check(v, child); hr != S_OK) return hr;
            long state = content_->State(child);
            // The window adds visibility and focus, not the content. For example, if the content
            // reports STATE_SYSTEM_SELECTABLE for child 3, the window has the focus and
            // FocusItem() is 3, the answer is SELECTABLE|FOCUSED.
            if (!IsWindowVisible(hwnd_)) state |= STATE_SYSTEM_INVISIBLE;
            if (GetFocus() == hwnd_ && content_->FocusItem() == child) state |= STATE_SYSTEM_FOCUSED;
            return ReturnChild(state, out);
        });
    }
    // There are no help or shortcut texts. Text with a null member still validates the child, then
    // answers S_FALSE.
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT v, BSTR* out) override { return Text(v, out, nullptr); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        // DISP_E_MEMBERNOTFOUND means this object has no help topic, which is distinct from being
        // disconnected.
        return content_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT v, BSTR* out) override { return Text(v, out, nullptr); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return Answer([&]() -> HRESULT {
            if (!content_) return CO_E_OBJNOTCONNECTED;
            // While another window has the focus, no item of this one is reported as focused.
            if (GetFocus() != hwnd_) return ReturnNothing(out);
            return ReturnChild(content_->FocusItem(), out);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return Answer([&]() -> HRESULT {
            if (!content_) return CO_E_OBJNOTCONNECTED;
            const long item = content_->SelectedItem();
            // Item ids are positive, so a 0 from SelectedItem means no selection and yields an
            // empty VARIANT.
            return item > 0 ? ReturnChild(item, out) : ReturnNothing(out);
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT v) override {
        return Answer([&]() -> HRESULT {
            long child = 0;
            if (const HRESULT hr = Check(v, child); hr != S_OK) return hr;
            constexpr long kSupported = SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION;
            // Only the focus and selection flags reach the content. SELFLAG_NONE and any other
            // flag are refused first: 0x3 passes, while 0x9 (with SELFLAG_ADDSELECTION) answers
            // E_INVALIDARG.
            if (flags == SELFLAG_NONE || (flags & ~kSupported) != 0) return E_INVALIDARG;
            // A false from Select becomes DISP_E_MEMBERNOTFOUND, the MSAA answer for an action the
            // item does not support.
            return content_->Select(child, flags) ? S_OK : DISP_E_MEMBERNOTFOUND;
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT v) override {
        return Answer([&]() -> HRESULT {
            if (!left || !top || !width || !height) return E_POINTER;
            *left = *top = *width = *height = 0;
            long child = 0;
            if (const HRESULT hr = Check(v, child); hr != S_OK) return hr;
            RECT rc{};
            // The area's own rectangle is its client rectangle. An item with no rectangle answers
            // S_FALSE, with all four outputs zero.
            if (child == CHILDID_SELF) GetClientRect(hwnd_, &rc);
            else if (!content_->ItemRect(child, rc)) return S_FALSE;
            // MSAA wants screen coordinates. An item at (10,20)-(60,40) in a client area whose
            // origin sits at screen (300,200) becomes left 310, top 220, width 50, height 20.
            MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&rc), 2);
            *left = rc.left;
            *top = rc.top;
            *width = rc.right - rc.left;
            *height = rc.bottom - rc.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT start, VARIANT* out) override {
        return Answer([&]() -> HRESULT {
            if (!out) return E_POINTER;
            VariantInit(out);
            long from = 0;
            if (const HRESULT hr = Check(start, from); hr != S_OK) return hr;
            const bool intoChildren = dir == NAVDIR_FIRSTCHILD || dir == NAVDIR_LASTCHILD;
            // Moves from the area itself to its siblings or its parent belong to the window, so
            // they go to the standard object.
            if (from == CHILDID_SELF && !intoChildren)
                return standard_ ? standard_->accNavigate(dir, start, out) : S_FALSE;
            if (from != CHILDID_SELF && intoChildren) return E_INVALIDARG;  // items have no children
            // The content decides the rest: the first or last child from the area, and moves
            // between items. A result of 0 means there is nowhere to go.
            const long to = content_->Navigate(from, dir);
            return to > 0 ? ReturnChild(to, out) : ReturnNothing(out);
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        return Answer([&]() -> HRESULT {
            if (!out) return E_POINTER;
            VariantInit(out);
            if (!content_) return CO_E_OBJNOTCONNECTED;
            POINT p{x, y};
            // The point arrives in screen coordinates. A point outside the client area answers
            // S_FALSE; a point inside answers the item under it, or 0 for the area.
            ScreenToClient(hwnd_, &p);
            RECT client{};
            GetClientRect(hwnd_, &client);
            if (!PtInRect(&client, p)) return S_FALSE;
            return ReturnChild(content_->ItemAt(p), out);
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT v) override {
        return Answer([&]() -> HRESULT {
            long child = 0;
            if (const HRESULT hr = Check(v, child); hr != S_OK) return hr;
            // An item without a named default action refuses it, so only actions that the content
            // advertises are ever posted.
            if (content_->DefaultAction(child).empty()) return DISP_E_MEMBERNOTFOUND;
            // The action is posted rather than run here. The child id travels in wParam, and the
            // host's watch calls OnDefaultAction when the loop reaches the message; a failed post
            // answers E_FAIL.
            return PostMessageA(hwnd_, DefaultActionMessage(), static_cast<WPARAM>(child), 0) ? S_OK : E_FAIL;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so only Release ends the object. The destructor disconnects in case the host never
    // did.
    ~DrawnObject() override { Disconnect(); }

    // S_OK with the child a VARIANT names; an error when the object is cut
    // from its window or the VARIANT names no child.
    HRESULT Check(const VARIANT& v, long& child) const {
        if (!content_) return CO_E_OBJNOTCONNECTED;
        // Valid ids run from 0 to ChildCount() inclusive. With 5 items, 0 and 5 pass, while 6, -1
        // or a non-VT_I4 VARIANT give E_INVALIDARG.
        if (v.vt != VT_I4 || v.lVal < 0 || v.lVal > content_->ChildCount()) return E_INVALIDARG;
        child = v.lVal;
        return S_OK;
    }

    HRESULT Text(const VARIANT& v, BSTR* out, std::wstring (AccessibleContent::*text)(long) const) const {
        return Answer([&]() -> HRESULT {
            if (!out) return E_POINTER;
            *out = nullptr;
            long child = 0;
            if (const HRESULT hr = Check(v, child); hr != S_OK) return hr;
            return text ? ReturnText((content_->*text)(child), out) : S_FALSE;
        });
    }

    // The content is the program's own code, reached from a screen reader's
    // call: a failure there answers E_FAIL, and is reported once the screen
    // reader has its answer.
    template <class Body>
    static HRESULT Answer(Body&& body) noexcept {
        // noexcept, so that no exception crosses into the screen reader's COM call.
        return forms::AtBoundary(std::forward<Body>(body), [] { return E_FAIL; }, forms::Report::kLater);
    }

    // Null after Disconnect; every entry point tests it, directly or through Check, before use.
    AccessibleContent* content_;
    forms::ComPtr<IAccessible> standard_;
};

// A standard control's own accessible object with another name.
class NamedObject final : public AccessibleObject {
public:
    NamedObject(HWND hwnd, const std::wstring& name) : AccessibleObject(hwnd), name_(name) {
        // inner_ is the control's own standard object, and every property except the control's own
        // name is forwarded to it.
        CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(inner_.put()));
    }

    void Disconnect() noexcept override {
        inner_.reset();
        AccessibleObject::Disconnect();
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT v, BSTR* out) override {
        if (!inner_) return CO_E_OBJNOTCONNECTED;
        // Only the control's own name is replaced. Names of its children come from the standard
        // object.
        if (v.vt == VT_I4 && v.lVal == CHILDID_SELF) return ReturnText(name_, out);
        return inner_->get_accName(v, out);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        return inner_ ? inner_->get_accParent(out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override {
        return inner_ ? inner_->get_accChildCount(out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT v, IDispatch** out) override {
        return inner_ ? inner_->get_accChild(v, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT v, BSTR* out) override {
        return inner_ ? inner_->get_accValue(v, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT v, BSTR* out) override {
        return inner_ ? inner_->get_accDescription(v, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT v, VARIANT* out) override {
        return inner_ ? inner_->get_accRole(v, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT v, VARIANT* out) override {
        return inner_ ? inner_->get_accState(v, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT v, BSTR* out) override {
        return inner_ ? inner_->get_accHelp(v, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT v, long* topic) override {
        return inner_ ? inner_->get_accHelpTopic(file, v, topic) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT v, BSTR* out) override {
        return inner_ ? inner_->get_accKeyboardShortcut(v, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        return inner_ ? inner_->get_accFocus(out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        return inner_ ? inner_->get_accSelection(out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT v, BSTR* out) override {
        return inner_ ? inner_->get_accDefaultAction(v, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT v) override {
        return inner_ ? inner_->accSelect(flags, v) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT v) override {
        return inner_ ? inner_->accLocation(left, top, width, height, v) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long dir, VARIANT start, VARIANT* out) override {
        return inner_ ? inner_->accNavigate(dir, start, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        return inner_ ? inner_->accHitTest(x, y, out) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT v) override {
        return inner_ ? inner_->accDoDefaultAction(v) : CO_E_OBJNOTCONNECTED;
    }
    // Renaming through MSAA is refused, so the name given here is neither forwarded nor replaced.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT v, BSTR value) override {
        return inner_ ? inner_->put_accValue(v, value) : CO_E_OBJNOTCONNECTED;
    }

private:
    // Private, so only Release ends the object; it disconnects in case the host never did.
    ~NamedObject() override { Disconnect(); }

    std::wstring name_;
    forms::ComPtr<IAccessible> inner_;
};

}  // namespace

AccessibleHost::AccessibleHost(HWND hwnd) : hwnd_(hwnd) {
    // If the watch cannot be set, hwnd_ stays null, so the host never answers and Detach has
    // nothing to unwatch.
    if (!forms::Watch(hwnd_, this)) hwnd_ = nullptr;
}

AccessibleHost::~AccessibleHost() { Detach(); }

// Runs from the destructor and on WM_NCDESTROY; the second run finds object_ and hwnd_ already
// empty.
void AccessibleHost::Detach() noexcept {
    if (object_) {
        // Disconnect comes before the reset, because other holders may keep the object alive and
        // must find it cut from the window and the content.
        object_->Disconnect();
        object_.reset();
    }
    if (hwnd_) forms::Unwatch(hwnd_, this);
    hwnd_ = nullptr;
}

bool AccessibleHost::Watch(forms::WatchChain&, HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Only the client-area request is answered; other object ids go on to the window's own
    // handling. lParam is compared as a 32-bit LONG because OBJID_CLIENT is a negative id.
    if (msg == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        // The object is made at the first request and reused after that. If NewObject returns
        // null, the message passes on unanswered.
        if (!object_) object_.reset(NewObject());
        if (!object_) return false;
        // LresultFromObject gives the client its own reference, while the host keeps its reference
        // in object_.
        result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object_.get()));
        return true;
    }
    if (msg == DefaultActionMessage()) {
        // wParam carries the child id posted by accDoDefaultAction.
        OnDefaultAction(static_cast<long>(wParam));
        result = 0;
        return true;
    }
    // Detaches on the window's last message, then returns false so the window still handles
    // WM_NCDESTROY itself.
    if (msg == WM_NCDESTROY) Detach();
    return false;
}

AccessibleWindow::AccessibleWindow(HWND hwnd, AccessibleContent& content) : AccessibleHost(hwnd), content_(content) {}

void AccessibleWindow::Notify(DWORD event, long child) const {
    // No event is raised once the window is gone. Child 0 (CHILDID_SELF) stands for the area
    // itself.
    if (hWnd()) NotifyWinEvent(event, hWnd(), OBJID_CLIENT, child);
}

// The host calls this only when it holds no object, so one content has one live object at a time.
AccessibleObject* AccessibleWindow::NewObject() { return new DrawnObject(hWnd(), content_); }

void AccessibleWindow::OnDefaultAction(long child) { content_.DoDefaultAction(child); }

AccessibleName::AccessibleName(HWND hwnd, std::wstring name) : AccessibleHost(hwnd), name_(std::move(name)) {}

AccessibleObject* AccessibleName::NewObject() { return new NamedObject(hWnd(), name_); }

// initialized_ records whether this call succeeded, so the destructor balances only a successful
// CoInitializeEx. S_FALSE (already initialized) counts; RPC_E_CHANGED_MODE does not.
ComApartment::ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    if (initialized_) CoUninitialize();
}

}  // namespace winsvc
