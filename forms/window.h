// One C++ object per window.  Windows of our own classes find their object
// through the user data set at WM_NCCREATE; system controls (edit, combo box,
// button, static) are subclassed and carry the object as their user data.  Both
// are cleared at WM_NCDESTROY, so a destroyed window never reaches a stale
// object.  Raw WPARAM/LPARAM stay in the message handlers of forms/.
#pragma once

#include <windows.h>

#include <vector>

namespace forms {

// Sends a message to a window of this thread by calling its window procedure
// directly (through any subclassing), without the thread's message hooks:
// where hooks are expensive (under Wine every hooked SendMessage is a round
// trip to the window server) filling a long list would otherwise take a
// noticeable time.  Windows of other threads get a plain SendMessage.
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class MessageWatch;

// The watches of one window, in the order they came, ahead of the window's
// own handling: the forms object of a window (or of the control whose part
// the window is) keeps them itself; any other window has one list of its own
// in its subclass chain.
class WatchChain {
public:
    // Called by a watch inside its Watch: hands the message on as if that
    // watch had not answered it, to the later watches of `hwnd` and then to
    // the window's own handling, and returns that result.
    virtual LRESULT PassOn(HWND hwnd, const MessageWatch* watch, UINT msg, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~WatchChain() = default;
};

// Something that sees the messages of a window before the window handles
// them (a screen-reader object, the subclassing service).
class MessageWatch {
public:
    // True, with the message's result, when it has handled the message.
    // `chain` holds the window's watches (see WatchChain::PassOn).
    virtual bool Watch(WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

protected:
    ~MessageWatch() = default;
};

// Hands the messages of `hwnd` to `watch` before the window handles them,
// after the watches that came earlier, until Unwatch or the window's end:
// its WM_NCDESTROY is the last message a watch sees, after which the window's
// watches are dropped.  A window of the forms layer, or a part of one, keeps
// the watch in its object's list, which its own procedure reads anyway; any
// other window gets one entry in its subclass chain for all its watches.
// False when the window cannot be watched.
bool Watch(HWND hwnd, MessageWatch* watch);
// Ends a watch; one that does not exist is ignored.  Taking the last watch
// of a window that is not of the forms layer takes the list out of its
// subclass chain, wherever it stands: subclassers that came later stay.
void Unwatch(HWND hwnd, const MessageWatch* watch) noexcept;
// Whether `watch` sees the messages of `hwnd`.
bool Watching(HWND hwnd, const MessageWatch* watch) noexcept;

class Window : public WatchChain {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND hWnd() const noexcept { return hwnd_; }
    // The object of one of our windows (not of a subclassed part such as a
    // combo box's edit field), or nullptr.
    static Window* FromHandle(HWND hwnd) noexcept;

protected:
    Window() = default;

    // Creates a window of our own class; the class is registered on first use.
    void CreateOwn(const char* className, UINT classStyle, DWORD exStyle, DWORD style, const RECT& rc, HWND parent,
                   const char* text);
    // Creates a system control of class `className` and subclasses it.
    void CreateSystem(const char* className, DWORD exStyle, DWORD style, const RECT& rc, HWND parent,
                      const char* text);
    // Routes the messages of another window (a part of this control, such as
    // a combo box's edit field) through OnMessage with the given part number.
    void SubclassPart(HWND part, UINT_PTR partId);
    // Destroys the window now (the object stays).
    void DestroyNow() noexcept;

    // Handles a message for the window (part 0) or one of its parts.
    virtual LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam);
    // The default processing of the message for that window.
    LRESULT Default(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // A notification of this control that its parent received (WM_COMMAND,
    // WM_CTLCOLOR...); returns true when handled.
    virtual bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Called after the window has been destroyed.
    virtual void OnDestroyed() {}
    // The DPI this window's messages run at (see DpiScope): its form's own,
    // or 0 for the program's.
    virtual int OwnDpi() { return 0; }

private:
    LRESULT PassOn(HWND hwnd, const MessageWatch* watch, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The window procedures of our windows and of the controls we subclass.
    // No error crosses them into Windows: one that nothing caught is
    // reported in the error box and the message gets its default handling
    // (see AtBoundary).
    static LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // A window whose procedure this object replaced: the control or a part.
    struct Subclassed {
        HWND hwnd;
        UINT_PTR part;
        WNDPROC previous;
    };

    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Subclass(HWND hwnd, UINT_PTR part);
    const Subclassed* FindSubclassed(HWND hwnd) const noexcept;
    LRESULT Dispatch(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam);
    // Hands the message to the watches of `hwnd` from position `from` on;
    // true when one answered it.
    bool TellWatches(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result, size_t from = 0);
    UINT_PTR PartOf(HWND hwnd) const noexcept;
    // The object whose procedure handles the messages of `hwnd`, which is
    // its window or one of its parts (a combo box's edit field), or nullptr.
    static Window* OfWindowOrPart(HWND hwnd) noexcept;
    // The window's end: its watches go with it.
    void DropWatches(HWND hwnd) noexcept;

    friend bool Watch(HWND hwnd, MessageWatch* watch);
    friend void Unwatch(HWND hwnd, const MessageWatch* watch) noexcept;
    friend bool Watching(HWND hwnd, const MessageWatch* watch) noexcept;

    HWND hwnd_ = nullptr;
    bool system_ = false;
    std::vector<Subclassed> subclassed_;
    struct Watched {
        HWND hwnd;
        MessageWatch* watch;
    };
    std::vector<Watched> watches_;
};

}  // namespace forms
