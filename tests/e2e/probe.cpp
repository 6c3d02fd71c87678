// Reads the state of a running oskadel.exe for the end-to-end test: every
// window of the program with its class, screen rectangle, visibility and
// text, and the item data of each combo box's selection.  Runs under Wine
// next to the program; prints one line per window, tab-separated:
//   1 class  2-5 left top right bottom  6 visible  7 selection-item-data
//   8 text (TCVN3 read as UTF-8)  9 window  10 owner  11-12 client width height
//   13 enabled  14 text as Unicode (UTF-8)
// then the thread's focus and active windows ("#focus", "#active": class and
// window).  The program is found by the main window's caption, or by the
// caption given as the last argument.
//
// With "minimize" or "restore" first, it minimises or restores the main
// window the way the task bar does, and prints nothing.  With "clipboard", it
// prints the clipboard's Unicode text as UTF-8 (line ends as they are).
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/tcvn3.h"

namespace {

DWORD gProcess = 0;

std::string Utf8(const wchar_t* w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    s.resize(std::strlen(s.c_str()));
    return s;
}

// Line breaks would split the line: they are shown as "|".
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t') c = '|';
    return s;
}

void Print(HWND h) {
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    RECT r{};
    GetWindowRect(h, &r);
    RECT client{};
    GetClientRect(h, &client);
    char text[512] = {};
    SendMessageTimeoutA(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    wchar_t wide[512] = {};
    SendMessageTimeoutW(h, WM_GETTEXT, sizeof wide / sizeof wide[0], reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG,
                        2000, nullptr);
    long item = -1;
    if (lstrcmpiA(cls, "ComboBox") == 0) {
        DWORD_PTR sel = 0;
        SendMessageTimeoutA(h, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &sel);
        if (static_cast<LRESULT>(sel) != CB_ERR) {
            DWORD_PTR data = 0;
            SendMessageTimeoutA(h, CB_GETITEMDATA, sel, 0, SMTO_ABORTIFHUNG, 2000, &data);
            item = static_cast<long>(data);
        }
    }
    std::printf("%s\t%ld\t%ld\t%ld\t%ld\t%d\t%ld\t%s\t%p\t%p\t%ld\t%ld\t%d\t%s\n", cls, r.left, r.top, r.right,
                r.bottom, IsWindowVisible(h) ? 1 : 0, item, OneLine(base::tcvn3_to_utf8(text)).c_str(),
                static_cast<void*>(h), static_cast<void*>(GetWindow(h, GW_OWNER)), client.right, client.bottom,
                IsWindowEnabled(h) ? 1 : 0, OneLine(Utf8(wide)).c_str());
}

void PrintNamed(const char* name, HWND h) {
    char cls[64] = {};
    if (h) GetClassNameA(h, cls, sizeof cls);
    std::printf("#%s\t%s\t%p\n", name, cls, static_cast<void*>(h));
}

BOOL CALLBACK Child(HWND h, LPARAM) {
    Print(h);
    return TRUE;
}

BOOL CALLBACK TopLevel(HWND h, LPARAM) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != gProcess) return TRUE;
    Print(h);
    EnumChildWindows(h, Child, 0);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "clipboard") == 0) {
        if (!OpenClipboard(nullptr)) return 1;
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
        if (text) {
            _setmode(_fileno(stdout), _O_BINARY);  // the clipboard's own line ends
            std::fputs(Utf8(text).c_str(), stdout);
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text ? 0 : 1;
    }
    const bool minimize = argc > 1 && std::strcmp(argv[1], "minimize") == 0;
    const bool restore = argc > 1 && std::strcmp(argv[1], "restore") == 0;
    const int named = minimize || restore ? 2 : 1;
    const char* caption = argc > named ? argv[named] : "Oskadel 0001 - 2049";
    HWND main = FindWindowA(nullptr, caption);
    if (!main) {
        std::printf("no window\n");
        return 1;
    }
    if (minimize || restore) {
        // The task bar minimises a window (also a disabled one), and restores
        // it and brings it to the front.
        ShowWindow(main, minimize ? SW_MINIMIZE : SW_RESTORE);
        if (restore) SetForegroundWindow(main);
        return 0;
    }
    const DWORD thread = GetWindowThreadProcessId(main, &gProcess);
    EnumWindows(TopLevel, 0);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread, &info);
    PrintNamed("focus", info.hwndFocus);
    PrintNamed("active", info.hwndActive);
    return 0;
}
