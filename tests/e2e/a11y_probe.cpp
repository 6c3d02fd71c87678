// What a screen reader gets from a running oskadel.exe, asked from another
// process the way a screen reader asks (Active Accessibility: the objects of
// the real windows, and WinEvents).  For the accessibility end-to-end test;
// runs under Wine next to the program and prints UTF-8 lines:
//   a11y_probe grid        the day grid: "grid COUNT NAME", then
//                          "selected CELL" and "highlight R,G,B"
//   a11y_probe cell N      "cell N LEFT TOP WIDTH HEIGHT STATE NAME"
//   a11y_probe banner      "banner NAME", then runs its default action
//   a11y_probe banner name "banner NAME" only
//   a11y_probe today       "today CELL NAME" of the cell described as today,
//                          "today 0" when no cell is
//   a11y_probe listen S    "ready", then for S seconds every focus and
//                          selection event of a grid cell:
//                          "focus|selection CELL NAME"
// The table and the banner are found by their roles among the window's
// picture boxes.  Exit status 1 when something is missing.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HWND gMain = nullptr;
HWND gGrid = nullptr;
HWND gBanner = nullptr;

std::string Utf8(const wchar_t* s, int n) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, s, n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s, n, out.data(), size, nullptr, nullptr);
    return out;
}

VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

IAccessible* ObjectOf(HWND h) {
    IAccessible* a = nullptr;
    if (FAILED(AccessibleObjectFromWindow(h, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&a))))
        return nullptr;
    return a;
}

std::string Name(IAccessible* a, long child) {
    BSTR b = nullptr;
    std::string out = "<none>";
    if (a->get_accName(Child(child), &b) == S_OK && b) out = Utf8(b, static_cast<int>(SysStringLen(b)));
    SysFreeString(b);
    return out;
}

long Role(IAccessible* a) {
    VARIANT v;
    VariantInit(&v);
    a->get_accRole(Child(CHILDID_SELF), &v);
    return v.vt == VT_I4 ? v.lVal : -1;
}

// Finds the grid (a table) and the banner (a button) among the picture boxes.
BOOL CALLBACK FindParts(HWND h, LPARAM) {
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (std::strcmp(cls, "OskadelPicture") != 0) return TRUE;
    if (IAccessible* a = ObjectOf(h)) {
        const long role = Role(a);
        if (role == ROLE_SYSTEM_TABLE) gGrid = h;
        if (role == ROLE_SYSTEM_PUSHBUTTON) gBanner = h;
        a->Release();
    }
    return TRUE;
}

int Grid() {
    IAccessible* a = ObjectOf(gGrid);
    if (!a) return 1;
    long count = 0;
    a->get_accChildCount(&count);
    std::printf("grid %ld %s\n", count, Name(a, CHILDID_SELF).c_str());
    VARIANT v;
    VariantInit(&v);
    a->get_accSelection(&v);
    std::printf("selected %ld\n", v.vt == VT_I4 ? v.lVal : 0L);
    const COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
    std::printf("highlight %d,%d,%d\n", GetRValue(c), GetGValue(c), GetBValue(c));
    a->Release();
    return 0;
}

int Cell(long n) {
    IAccessible* a = ObjectOf(gGrid);
    if (!a) return 1;
    long l = 0, t = 0, w = 0, h = 0;
    const HRESULT hr = a->accLocation(&l, &t, &w, &h, Child(n));
    VARIANT state;
    VariantInit(&state);
    a->get_accState(Child(n), &state);
    std::printf("cell %ld %ld %ld %ld %ld %ld %s\n", n, l, t, w, h, state.vt == VT_I4 ? state.lVal : -1L,
                Name(a, n).c_str());
    a->Release();
    return hr == S_OK ? 0 : 1;
}

std::string Description(IAccessible* a, long child) {
    BSTR b = nullptr;
    std::string out;
    if (a->get_accDescription(Child(child), &b) == S_OK && b) out = Utf8(b, static_cast<int>(SysStringLen(b)));
    SysFreeString(b);
    return out;
}

int Today() {
    IAccessible* a = ObjectOf(gGrid);
    if (!a) return 1;
    long found = 0;
    for (long n = 1; n <= 42 && found == 0; ++n)
        if (Description(a, n) == "H\xC3\xB4m nay") found = n;  // "Hôm nay"
    if (found == 0) std::printf("today 0\n");
    else std::printf("today %ld %s\n", found, Name(a, found).c_str());
    a->Release();
    return 0;
}

int Banner(bool act) {
    IAccessible* a = ObjectOf(gBanner);
    if (!a) return 1;
    std::printf("banner %s\n", Name(a, CHILDID_SELF).c_str());
    if (!act) {
        a->Release();
        return 0;
    }
    const HRESULT hr = a->accDoDefaultAction(Child(CHILDID_SELF));
    a->Release();
    return hr == S_OK ? 0 : 1;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    if (hwnd != gGrid || object != OBJID_CLIENT || child == CHILDID_SELF) return;
    IAccessible* a = nullptr;
    VARIANT v;
    VariantInit(&v);
    std::string name = "<none>";
    if (AccessibleObjectFromEvent(hwnd, object, child, &a, &v) == S_OK) {
        name = Name(a, v.vt == VT_I4 ? v.lVal : child);
        a->Release();
    }
    std::printf("%s %ld %s\n", event == EVENT_OBJECT_FOCUS ? "focus" : "selection", static_cast<long>(child),
                name.c_str());
    std::fflush(stdout);
}

int Listen(int seconds) {
    DWORD process = 0;
    GetWindowThreadProcessId(gMain, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION, nullptr, OnEvent, process, 0,
                                         WINEVENT_OUTOFCONTEXT);
    if (!hook) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    for (DWORD now = GetTickCount(); now < end; now = GetTickCount()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    UnhookWinEvent(hook);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    gMain = FindWindowA(nullptr, "Oskadel 0001 - 2049");
    if (gMain) EnumChildWindows(gMain, FindParts, 0);
    int rc = 1;
    const std::string command = argv[1];
    if (!gGrid || !gBanner) std::printf("no grid or banner\n");
    else if (command == "grid") rc = Grid();
    else if (command == "cell" && argc > 2) rc = Cell(std::atol(argv[2]));
    else if (command == "banner") rc = Banner(!(argc > 2 && std::strcmp(argv[2], "name") == 0));
    else if (command == "today") rc = Today();
    else if (command == "listen" && argc > 2) rc = Listen(std::atoi(argv[2]));
    CoUninitialize();
    return rc;
}
