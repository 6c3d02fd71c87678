// The yardstick of the start benchmark: a trivial window with a combo box and
// a tooltip, shown as soon as it is made.  Runs until its window is closed.
#include <windows.h>

#include <commctrl.h>

namespace {

// Ends the message loop when the frame is destroyed, so closing the window ends the program; every
// other message gets the default handling.
LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Loads the common control classes, the tooltip class among them, which must be registered
    // before a TOOLTIPS_CLASSA window can be made.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour index given as a class brush must have one added to it.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "StartProbe";
    RegisterClassA(&wc);
    HWND frame = CreateWindowExA(0, "StartProbe", "Start probe", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                                 nullptr, instance, nullptr);
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 10, 10, 120,
                                 200, frame, nullptr, instance, nullptr);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" 2026"));
    HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, frame, nullptr, instance, nullptr);
    TOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    // TTF_IDISHWND makes uId the combo box's window handle, and TTF_SUBCLASS lets the tooltip
    // watch that window's mouse messages itself, so Proc need not relay them.
    ti.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    ti.hwnd = frame;
    ti.uId = reinterpret_cast<UINT_PTR>(combo);
    ti.lpszText = const_cast<char*>("Year");
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    ShowWindow(frame, show);
    // Paints the frame at once instead of waiting for its paint message in the queue.
    UpdateWindow(frame);
    MSG msg;
    // GetMessageA returns 0 on WM_QUIT and -1 on failure; the test against zero ends the loop on
    // both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
