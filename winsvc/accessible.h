// Screen-reader access through Microsoft Active Accessibility: an accessible
// object for a window whose content is drawn (its items described by an
// AccessibleContent), and an accessible name for a standard control that has
// no label of its own.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

#include "forms/handles.h"
#include "forms/window.h"

namespace winsvc {

// What a screen reader learns about a drawn client area.  Child 0
// (CHILDID_SELF) is the area itself, children 1 to ChildCount() its items.
class AccessibleContent {
public:
    virtual ~AccessibleContent() = default;

    virtual long ChildCount() const { return 0; }
    virtual long Role(long child) const = 0;
    virtual std::wstring Name(long child) const = 0;
    virtual std::wstring Value(long /*child*/) const { return {}; }
    virtual std::wstring Description(long /*child*/) const { return {}; }
    // STATE_SYSTEM_* flags; the accessible object adds the focus and the
    // visibility of the window.
    virtual long State(long child) const = 0;
    // An item's rectangle in client pixels; false when it has none.
    virtual bool ItemRect(long /*child*/, RECT& /*rc*/) const { return false; }
    // The item under a point of the client area, 0 for the area itself.
    virtual long ItemAt(POINT /*client*/) const { return 0; }
    // The item reached from `from` in direction `dir` (NAVDIR_*; from 0 for
    // the first and last child), 0 for none.
    virtual long Navigate(long /*from*/, long /*dir*/) const { return 0; }
    // The item that has the keyboard focus while the window has it, 0 for
    // the area itself.
    virtual long FocusItem() const { return 0; }
    // The selected item, 0 for none.
    virtual long SelectedItem() const { return 0; }
    // The name of the default action, empty for none.
    virtual std::wstring DefaultAction(long /*child*/) const { return {}; }
    // Runs the default action (from the message loop, after the screen
    // reader's call has returned).
    virtual void DoDefaultAction(long /*child*/) {}
    // SELFLAG_TAKEFOCUS and SELFLAG_TAKESELECTION on an item; false when the
    // item cannot take them.
    virtual bool Select(long /*child*/, long /*flags*/) { return false; }
};

class AccessibleObject;

// Answers WM_GETOBJECT for a window's client area with one accessible
// object, made at the first request and kept for the window's life.  The
// host sees the window's messages through a watch (forms::Watch), on a
// window of the forms layer and on any other window of this process alike.
// When the window is destroyed, or this owner ends first, the object is
// disconnected: a screen reader that still holds it gets errors
// (CO_E_OBJNOTCONNECTED), never a freed window or content.
class AccessibleHost : private forms::MessageWatch {
public:
    AccessibleHost(const AccessibleHost&) = delete;
    AccessibleHost& operator=(const AccessibleHost&) = delete;
    virtual ~AccessibleHost();

    // The window, or nullptr once it is gone.
    HWND hWnd() const noexcept { return hwnd_; }

protected:
    explicit AccessibleHost(HWND hwnd);
    // A new object with one reference, which the host keeps.
    virtual AccessibleObject* NewObject() = 0;
    // A default action posted by the object.
    virtual void OnDefaultAction(long /*child*/) {}

private:
    bool Watch(forms::WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Detach() noexcept;

    HWND hwnd_;
    forms::ComPtr<AccessibleObject> object_;
};

// The accessible object of a drawn client area, described by `content`,
// which must outlive this host.
class AccessibleWindow final : public AccessibleHost {
public:
    AccessibleWindow(HWND hwnd, AccessibleContent& content);

    // Raises a WinEvent (EVENT_OBJECT_*) for an item, 0 for the area.
    void Notify(DWORD event, long child) const;

private:
    AccessibleObject* NewObject() override;
    void OnDefaultAction(long child) override;

    AccessibleContent& content_;
};

// A standard control with a name of our own; everything else is the
// control's standard accessible object.
class AccessibleName final : public AccessibleHost {
public:
    AccessibleName(HWND hwnd, std::wstring name);

private:
    AccessibleObject* NewObject() override;

    std::wstring name_;
};

// COM for this thread, as a single-threaded apartment, while it lives: the
// accessible objects reach other processes through COM marshalling.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_ = false;
};

}  // namespace winsvc
