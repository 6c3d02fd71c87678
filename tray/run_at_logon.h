// Starting with Windows: the value "Oskadel" under the current user's Run
// key, holding the quoted path of the program and "--khay" (start hidden in
// the notification area).  Nothing else is written anywhere.
#pragma once

#include <string>

namespace tray {

inline constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const wchar_t* kRunValue = L"Oskadel";
// The argument of a start with Windows.
inline constexpr const wchar_t* kTrayArgument = L"--khay";

// The running program's path.
std::wstring ProgramPath();
// "\"<path>\" --khay".
std::wstring RunCommand(const std::wstring& programPath);

// Whether the value is there (under HKCU\`key`).
bool StartsWithWindows(const wchar_t* key = kRunKey);
// Writes the value with this program's command, or removes it; true when it
// is done.
bool StartWithWindows(bool on, const wchar_t* key = kRunKey);

}  // namespace tray
