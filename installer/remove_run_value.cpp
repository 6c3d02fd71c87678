// The installer's one custom action: when Oskadel is removed (and not
// replaced by a newer version, which keeps the user's choice), the value that
// starts it with Windows goes too.  The installer's own tables cannot remove
// a value they never wrote, so this small library does it.
#include <windows.h>

#include <msi.h>

extern "C" __declspec(dllexport) UINT __stdcall RemoveRunValue(MSIHANDLE) {
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_SET_VALUE,
                      &run) == ERROR_SUCCESS) {
        RegDeleteValueW(run, L"Oskadel");
        RegCloseKey(run);
    }
    // A value that is not there is what removal wants: never fail the removal.
    return ERROR_SUCCESS;
}
