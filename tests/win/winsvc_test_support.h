// Small helpers shared by the Windows-services tests: message pumping, a
// plain test window class, and screenshots saved as BMP under the build
// folder's artifacts/ (converted to PNG outside Wine).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "winsvc/subclass.h"

namespace winsvc_test {

inline BOOL CALLBACK CollectStringProp(HWND, LPSTR name, HANDLE value, ULONG_PTR param) {
    auto* out = reinterpret_cast<std::vector<std::pair<std::string, intptr_t>>*>(param);
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0) out->emplace_back(name, reinterpret_cast<intptr_t>(value));
    return TRUE;
}

// The subclassing service's properties on hwnd, by name (the system may keep
// properties of its own there too, which are left out).
inline std::vector<std::pair<std::string, intptr_t>> SubclassProps(HWND hwnd) {
    std::vector<std::pair<std::string, intptr_t>> all, out;
    EnumPropsExA(hwnd, CollectStringProp, reinterpret_cast<LPARAM>(&all));
    const std::string h = winsvc::HandleText(hwnd);
    std::string windowCount = "C";
    windowCount += h;
    for (const auto& prop : all)
        if (prop.first == windowCount || prop.first.rfind(h + "#", 0) == 0) out.push_back(prop);
    return out;
}

// Processes pending messages for about ms milliseconds, or until done()
// answers true.  Returns done()'s last answer (true when there is none).
inline bool PumpUntil(DWORD ms, const std::function<bool()>& done = {}) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done && done()) return true;
        if (GetTickCount() - start >= ms) return !done;
        Sleep(5);
    }
}

// A top-level or child window of a plain class that paints its background
// in the button-face colour.
inline HWND CreatePlainWindow(const char* caption, DWORD style, int x, int y, int w, int h, HWND parent = nullptr) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "WinsvcPlainWindow";
        RegisterClassA(&wc);
        registered = true;
    }
    return CreateWindowExA(0, "WinsvcPlainWindow", caption, style, x, y, w, h, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// The folder for screenshots and other test artifacts (created on demand).
inline std::string ArtifactsDir() {
#ifdef OSKADEL_BINARY_DIR
    std::string dir = std::string("Z:") + OSKADEL_BINARY_DIR + "/artifacts";
#else
    std::string dir = "artifacts";
#endif
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

// Saves the screen rectangle r (screen coordinates) as a 24-bit BMP file.
inline bool SaveScreenBmp(const RECT& r, const std::string& path) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;  // bottom-up, as BMP files store it
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((static_cast<DWORD>(w) * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + imageSize;
    bool ok = false;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ok = WriteFile(file, &fh, sizeof fh, &written, nullptr) &&
             WriteFile(file, &bi.bmiHeader, sizeof bi.bmiHeader, &written, nullptr) &&
             WriteFile(file, bits, imageSize, &written, nullptr);
        CloseHandle(file);
    }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace winsvc_test
