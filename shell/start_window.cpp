// Start sequence and end of the program.
#include <windows.h>

#include "forms/platform.h"
#include "shell/start.h"

namespace shell {
namespace {

LRESULT CALLBACK PlaceholderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        DestroyWindow(hwnd);
        EndApp();
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void Main() {
    InitTenThu();
    InitTenThang();
    InitToday();

    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlaceholderProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_INACTIVECAPTIONTEXT);
    wc.lpszClassName = "OskadelMain";
    RegisterClassA(&wc);
    const int w = 5985 / 15, h = 4590 / 15;
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "Oskadel 0001 - 2049",
                                WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX,
                                (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w,
                                h, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
}

void EndApp() {
    ReleaseToday();
    forms::App().EndProgram();
}

}  // namespace shell
