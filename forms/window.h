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

class Window;

// Something that sees the messages of a window before the window's object
// handles them (a screen-reader object, for one).  It needs no subclassing
// of its own: the messages pass through the object anyway.
class MessageWatch {
public:
    // True, with the message's result, when it has handled the message.
    // `owner` is the object the window belongs to (see Window::PassOn).
    virtual bool Watch(Window& owner, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

protected:
    ~MessageWatch() = default;
};

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND hWnd() const noexcept { return hwnd_; }
    // The object of one of our windows (not of a subclassed part such as a
    // combo box's edit field), or nullptr.
    static Window* FromHandle(HWND hwnd) noexcept;

    // The object whose procedure handles the messages of `hwnd`, which is
    // its window or one of its parts (a combo box's edit field), or nullptr.
    static Window* OfWindowOrPart(HWND hwnd) noexcept;

    // Hands the messages of `hwnd` (this window or one of its parts) to
    // `watch` first, the window's WM_NCDESTROY included, until Unwatch.
    void Watch(HWND hwnd, MessageWatch* watch);
    void Unwatch(const MessageWatch* watch) noexcept;
    void Unwatch(HWND hwnd, const MessageWatch* watch) noexcept;
    bool Watching(HWND hwnd, const MessageWatch* watch) const noexcept;
    // Called by a watch inside its Watch: hands the message on as if that
    // watch had not answered it, to the later watches of `hwnd` and then to
    // the window's own handling, and returns that result.
    LRESULT PassOn(HWND hwnd, const MessageWatch* watch, UINT msg, WPARAM wParam, LPARAM lParam);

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

private:
    // The window procedures: each runs its message's handling (OwnMessage,
    // SubclassMessage) at the boundary with Windows, where an error that
    // nothing caught is reported and the message gets its default handling.
    static LRESULT CALLBACK OwnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT OwnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // A window whose procedure this object replaced: the control or a part.
    struct Subclassed {
        HWND hwnd;
        UINT_PTR part;
        WNDPROC previous;
    };

    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT SubclassMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Subclass(HWND hwnd, UINT_PTR part);
    const Subclassed* FindSubclassed(HWND hwnd) const noexcept;
    LRESULT Dispatch(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam);
    // Hands the message to the watches of `hwnd` from position `from` on;
    // true when one answered it.
    bool TellWatches(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result, size_t from = 0);
    UINT_PTR PartOf(HWND hwnd) const noexcept;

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
