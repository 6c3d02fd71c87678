// A recording platform for the window tests: message boxes are answered and
// recorded, beeps, Tab keystrokes, pointers and pop-up menus are recorded,
// "today" is fixed, and ending the program only counts.
#pragma once

#include <windows.h>
#include <malloc.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "forms/platform.h"

namespace testwin {

class RecordingPlatform : public forms::Platform {
public:
    struct Box {
        std::string Text;
        unsigned Style;
        std::string Title;
    };

    std::vector<Box> Boxes;
    int Answer = IDOK;
    int Beeps = 0;
    int Tabs = 0;
    int EndPrograms = 0;
    int AllUnloaded = 0;
    forms::Date TodayDate{2026, 6, 8};
    // How far the next midnight is; an hour unless a test brings it closer.
    UINT MidnightIn = 60u * 60u * 1000u;
    HCURSOR Screen = nullptr;
    std::vector<HMENU> Popups;
    UINT PopupAnswer = 0;
    // Shows pop-up menus for real (the recorded answer is then the user's).
    bool RealPopups = false;
    // Picks an entry of a pop-up menu in place of PopupAnswer (its command id).
    std::function<UINT(HMENU)> ChoosePopup;
    std::vector<std::string> Shells;

    int MsgBoxEx(const std::string& text, unsigned style, const std::string& title) override {
        Boxes.push_back({text, style, title});
        return Answer;
    }
    void Beep() override { ++Beeps; }
    void DefaultPointer() override { Screen = nullptr; }
    void HourglassPointer() override { Screen = LoadCursor(nullptr, IDC_WAIT); }
    void ScreenPointer(HCURSOR cursor) override { Screen = cursor; }
    HCURSOR ScreenCursor() override { return Screen; }
    // The keystroke really goes to the focused window, so that the focus moves.
    void SendTab() override {
        ++Tabs;
        if (HWND f = GetFocus()) SendMessageA(f, WM_KEYDOWN, VK_TAB, 0);
    }
    void DoEvents() override { forms::Win32Platform().DoEvents(); }
    forms::Date Today() override { return TodayDate; }
    UINT MillisecondsToMidnight() override { return MidnightIn; }
    void Shell(const std::string& commandLine, int) override { Shells.push_back(commandLine); }
    void EndProgram() override { ++EndPrograms; }
    UINT TrackPopup(HMENU menu, HWND owner, POINT at) override {
        Popups.push_back(menu);
        if (ChoosePopup) return ChoosePopup(menu);
        return RealPopups ? Platform::TrackPopup(menu, owner, at) : PopupAnswer;
    }
    void AllFormsUnloaded() override { ++AllUnloaded; }
};

// Installs a fresh recording platform for the lifetime of the scope.
class PlatformScope {
public:
    PlatformScope() { forms::SetPlatform(&platform_); }
    ~PlatformScope() { forms::SetPlatform(nullptr); }
    PlatformScope(const PlatformScope&) = delete;
    PlatformScope& operator=(const PlatformScope&) = delete;
    RecordingPlatform& operator*() { return platform_; }
    RecordingPlatform* operator->() { return &platform_; }

private:
    RecordingPlatform platform_;
};

// Joins texts and numbers into one string (log lines of the tests).
template <class... Parts>
std::string Cat(const Parts&... parts) {
    std::string out;
    auto add = [&out](const auto& p) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(p)>>) {
            out += std::to_string(p);
        } else {
            out += p;
        }
    };
    (add(parts), ...);
    return out;
}

// GDI objects in use by the process.  Wine does not count them
// (GetGuiResources answers 0), so there the number of objects that can still
// be created is found, and the measure is its complement: it grows by one for
// every object in use.
inline long GdiObjectsInUse() {
    if (const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<long>(n);
    std::vector<HBRUSH> brushes;
    brushes.reserve(1 << 16);
    while (brushes.size() < (1u << 16)) {
        HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
        if (!b) break;
        brushes.push_back(b);
    }
    for (HBRUSH b : brushes) DeleteObject(b);
    return (1L << 16) - static_cast<long>(brushes.size());
}

// The blocks the C runtime's heap hands out at the moment: what the
// program's own allocations (and the standard library's) hold, without the
// pages the heap keeps in reserve or Wine's own memory.
struct HeapBlock {
    const void* at;
    size_t size;
    bool operator<(const HeapBlock& o) const { return at != o.at ? at < o.at : size < o.size; }
};

inline std::vector<HeapBlock> HeapBlocks() {
    std::vector<HeapBlock> out;
    _HEAPINFO entry{};
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) out.push_back({entry._pentry, entry._size});
    return out;
}

// The bytes in those blocks.
inline long long HeapBytesInUse() {
    _HEAPINFO entry{};
    long long used = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) used += static_cast<long long>(entry._size);
    return used;
}

// Windows of this thread, top-level ones and all their descendants.
inline long WindowsOfThread() {
    long n = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM p) -> BOOL {
            auto* count = reinterpret_cast<long*>(p);
            ++*count;
            EnumChildWindows(
                h, [](HWND, LPARAM q) -> BOOL { ++*reinterpret_cast<long*>(q); return TRUE; }, p);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

// Runs the pending messages (posted focus reactions, paints).
inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace testwin
