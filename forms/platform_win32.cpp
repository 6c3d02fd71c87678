#include "forms/platform.h"

#include "forms/text.h"
#include "forms/window.h"

namespace forms {
namespace {

class Win32PlatformImpl final : public Platform {
public:
    int MsgBoxEx(const std::string& text, unsigned style, const std::string& title) override {
        // A message box draws in the system's message font, never a TCVN3
        // font: its text and title go out as real Vietnamese Unicode.
        const std::string& caption = title.empty() ? AppTitle() : title;
        return MessageBoxW(GetActiveWindow(), ToWide(text, TextFace::Unicode).c_str(),
                           ToWide(caption, TextFace::Unicode).c_str(), style | MB_TASKMODAL);
    }
    void Beep() override { MessageBeep(MB_OK); }
    void DefaultPointer() override {
        screenCursor_ = nullptr;
        RefreshCursor();
    }
    void HourglassPointer() override { ScreenPointer(LoadCursor(nullptr, IDC_WAIT)); }
    void ScreenPointer(HCURSOR cursor) override {
        screenCursor_ = cursor;
        RefreshCursor();
    }
    void SendTab() override {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = VK_TAB;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
    }
    void DoEvents() override {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    Date Today() override {
        SYSTEMTIME st;
        GetLocalTime(&st);
        return {st.wYear, st.wMonth, st.wDay};
    }
    void Shell(const std::string& commandLine, int windowStyle) override {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = static_cast<WORD>(windowStyle);
        PROCESS_INFORMATION pi = {};
        std::string cmd = "cmd.exe /c " + commandLine;
        if (CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    }
    void EndProgram() override { ExitProcess(0); }
    HCURSOR ScreenCursor() override { return screenCursor_; }

    HCURSOR screenCursor_ = nullptr;

private:
    void RefreshCursor() {
        if (screenCursor_) {
            SetCursor(screenCursor_);
            return;
        }
        // Let the window under the pointer choose its own pointer again, as
        // it does when the pointer moves.  The pointer itself is not moved:
        // setting it, even where it already is, raises a pointer move, and a
        // move handler that resets the pointer would then run in a loop.
        POINT pt;
        if (!GetCursorPos(&pt)) return;
        HWND h = WindowFromPoint(pt);
        if (!h || GetWindowThreadProcessId(h, nullptr) != GetCurrentThreadId()) return;
        // Straight to the window's procedure: a window of this thread needs
        // none of the thread's message hooks for this.
        const LRESULT hit = CallProc(h, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        CallProc(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(hit, WM_MOUSEMOVE));
    }
};

Win32PlatformImpl gWin32;
Platform* gPlatform = nullptr;

}  // namespace

UINT Platform::TrackPopup(HMENU menu, HWND owner, POINT screenPoint) {
    return static_cast<UINT>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                            screenPoint.x, screenPoint.y, 0, owner, nullptr));
}

void Platform::AllFormsUnloaded() { PostQuitMessage(0); }

UINT Platform::MillisecondsToMidnight() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    const UINT elapsed = ((st.wHour * 60u + st.wMinute) * 60u + st.wSecond) * 1000u + st.wMilliseconds;
    constexpr UINT kDay = 24u * 60u * 60u * 1000u;
    return elapsed < kDay ? kDay - elapsed : 0;
}

void Platform::MovePointer(POINT screenPoint) {
    POINT now{};
    if (GetCursorPos(&now) && now.x == screenPoint.x && now.y == screenPoint.y) return;
    SetCursorPos(screenPoint.x, screenPoint.y);
}

Platform& Win32Platform() { return gWin32; }

Platform& App() { return gPlatform ? *gPlatform : gWin32; }

void SetPlatform(Platform* p) {
    gPlatform = p;
    base::SetServices(&App());
}

const std::string& AppTitle() {
    static const std::string title = "Oskadel";
    return title;
}

}  // namespace forms
