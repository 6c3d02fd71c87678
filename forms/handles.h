// Owners of Win32 handles and COM references: one move-only object per
// handle, released in its destructor, and guards for the paired calls
// (GetDC/ReleaseDC, BeginPaint/EndPaint, SelectObject).
#pragma once

#include <windows.h>

#include <utility>

namespace forms {

// A handle with a release function; move only.
template <class H, class Traits>
class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(H h) noexcept : h_(h) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, H{}));
        return *this;
    }
    ~UniqueHandle() { reset(); }

    H get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != H{}; }
    void reset(H h = H{}) noexcept {
        if (h_ != H{}) Traits::Close(h_);
        h_ = h;
    }
    H release() noexcept { return std::exchange(h_, H{}); }

private:
    H h_{};
};

struct GdiObjectTraits {
    static void Close(HGDIOBJ h) noexcept { DeleteObject(h); }
};
struct MemoryDcTraits {
    static void Close(HDC h) noexcept { DeleteDC(h); }
};
struct IconTraits {
    static void Close(HICON h) noexcept { DestroyIcon(h); }
};
struct CursorTraits {
    static void Close(HCURSOR h) noexcept { DestroyCursor(h); }
};
struct MenuTraits {
    static void Close(HMENU h) noexcept { DestroyMenu(h); }
};
// A window that its owner made; its owner may have destroyed it already.
struct WindowTraits {
    static void Close(HWND h) noexcept {
        if (IsWindow(h)) DestroyWindow(h);
    }
};
struct HookTraits {
    static void Close(HHOOK h) noexcept { UnhookWindowsHookEx(h); }
};
// A font file registered for this process (AddFontMemResourceEx).
struct FontResourceTraits {
    static void Close(HANDLE h) noexcept { RemoveFontMemResourceEx(h); }
};

// A kernel object (a file, a mutex, an event).
struct KernelHandleTraits {
    static void Close(HANDLE h) noexcept { CloseHandle(h); }
};
// Memory that a Windows call allocated with LocalAlloc for its caller.
struct LocalMemoryTraits {
    static void Close(void* p) noexcept { LocalFree(p); }
};

using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits>;
using UniquePen = UniqueHandle<HPEN, GdiObjectTraits>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectTraits>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueCursor = UniqueHandle<HCURSOR, CursorTraits>;
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;
using UniqueHook = UniqueHandle<HHOOK, HookTraits>;
using UniqueFontResource = UniqueHandle<HANDLE, FontResourceTraits>;
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;
template <class T>
using UniqueLocal = UniqueHandle<T*, LocalMemoryTraits>;

// A file opened by CreateFileW; empty when it failed (CreateFileW's
// INVALID_HANDLE_VALUE is not kept).
inline UniqueKernelHandle OwnFile(HANDLE h) noexcept {
    return UniqueKernelHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

// One counted reference to a COM object, released by the owner; move only.
// Adopt takes over a reference the caller already holds (as the out
// parameters of COM calls hand it over).
template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) reset(std::exchange(o.p_, nullptr));
        return *this;
    }
    ~ComPtr() { reset(); }

    static ComPtr Adopt(T* p) noexcept {
        ComPtr c;
        c.p_ = p;
        return c;
    }
    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // Releases the reference held and takes over `p`'s.
    void reset(T* p = nullptr) noexcept {
        if (p_) p_->Release();
        p_ = p;
    }
    // For a COM call that hands a new reference out through a T**: the one
    // held before is released first.
    T** put() noexcept {
        reset();
        return &p_;
    }

private:
    T* p_ = nullptr;
};

// The device context of a window's client area; keeps the window it came
// from so that ReleaseDC gets the right one.
class WindowDc {
public:
    explicit WindowDc(HWND hwnd) noexcept : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    HDC get() const noexcept { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint and EndPaint around the guard's lifetime.
class PaintGuard {
public:
    explicit PaintGuard(HWND hwnd) noexcept : hwnd_(hwnd) { BeginPaint(hwnd, &ps_); }
    PaintGuard(const PaintGuard&) = delete;
    PaintGuard& operator=(const PaintGuard&) = delete;
    ~PaintGuard() { EndPaint(hwnd_, &ps_); }
    HDC get() const noexcept { return ps_.hdc; }
    // The part of the window to paint.
    const RECT& Rect() const noexcept { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
};

// Selects an object into a DC for the guard's lifetime.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ obj) noexcept : dc_(dc), old_(obj ? SelectObject(dc, obj) : nullptr) {}
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;
    ~SelectGuard() {
        if (old_) SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace forms
