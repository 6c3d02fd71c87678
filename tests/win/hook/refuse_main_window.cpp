// A computer-based-training hook, in a library of its own so that Windows can
// load it into any process of the session that creates a window while the
// hook is set: it turns down every top-level window of the forms' class, as
// Windows does when it runs out of resources.  The start tests use it to see
// how the program takes a main window it cannot have.
#include <windows.h>

#include <cwchar>

extern "C" __declspec(dllexport) LRESULT CALLBACK RefuseMainWindow(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        wchar_t cls[32] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), cls, 32);
        if (std::wcscmp(cls, L"OskadelForm") == 0 && !(create->lpcs->style & WS_CHILD)) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
