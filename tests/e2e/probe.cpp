// Reads the state of a running oskadel.exe for the end-to-end test: every
// window of the program with its class, screen rectangle, visibility and
// text, and the item data of each combo box's selection.  Runs under Wine
// next to the program; prints one line per window, tab-separated:
//   class  left top right bottom  visible  selection-item-data  text(UTF-8)
#include <windows.h>

#include <cstdio>
#include <string>

#include "engine/tcvn3.h"

namespace {

DWORD gProcess = 0;

void Print(HWND h) {
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    RECT r{};
    GetWindowRect(h, &r);
    char text[256] = {};
    SendMessageTimeoutA(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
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
    std::printf("%s\t%ld\t%ld\t%ld\t%ld\t%d\t%ld\t%s\n", cls, r.left, r.top, r.right, r.bottom,
                IsWindowVisible(h) ? 1 : 0, item, engine::tcvn3_to_utf8(text).c_str());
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

int main() {
    HWND main = FindWindowA(nullptr, "Oskadel 0001 - 2049");
    if (!main) {
        std::printf("no window\n");
        return 1;
    }
    GetWindowThreadProcessId(main, &gProcess);
    EnumWindows(TopLevel, 0);
    return 0;
}
