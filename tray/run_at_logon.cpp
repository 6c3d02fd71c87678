/*
 * Keeps the current user's Run value that starts the program at logon: its command is the running
 * executable's quoted path plus the tray argument, and it can be written, removed or looked up.
 */
#include "tray/run_at_logon.h"

#include <windows.h>

namespace tray {

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A count equal to the buffer size means the path was cut off, so the buffer doubles and
        // the call repeats; only a smaller count is the whole path.
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring RunCommand(const std::wstring& programPath) {
    return L"\"" + programPath + L"\" " + kTrayArgument;
}

bool StartsWithWindows(const wchar_t* key) {
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &run) != ERROR_SUCCESS) return false;
    const bool there = RegQueryValueExW(run, kRunValue, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(run);
    return there;
}

bool StartWithWindows(bool on, const wchar_t* key) {
    HKEY run = nullptr;
    if (on) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &run, nullptr) != ERROR_SUCCESS)
            return false;
        const std::wstring command = RunCommand(ProgramPath());
        const LONG r = RegSetValueExW(run, kRunValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                      static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(run);
        return r == ERROR_SUCCESS;
    }
    // Turning off counts as done when the key cannot be opened or when the value is already gone.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &run) != ERROR_SUCCESS) return true;
    const LONG r = RegDeleteValueW(run, kRunValue);
    RegCloseKey(run);
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

}  // namespace tray
