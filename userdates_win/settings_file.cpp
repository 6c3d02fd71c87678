/*
 * Reads the settings file whole into a SettingsText and writes changed keys back through
 * WriteFileAtomically.
 */
#include "userdates_win/settings_file.h"

#include <windows.h>

#include "forms/handles.h"
#include "userdates_win/date_store.h"

namespace userdates_win {
namespace {

// A settings file is a few lines; anything past this is not one.
constexpr DWORD kLargestSettings = 64 * 1024;

}  // namespace

userdates::SettingsText ReadSettings(const std::wstring& path) {
    // The file is shared for read, write and delete, so opening it does not block another copy
    // saving or replacing it. A missing file gives an empty text.
    const forms::UniqueKernelHandle file =
        forms::OwnFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string text(kLargestSettings, '\0');
    DWORD got = 0;
    // A single read of at most kLargestSettings bytes is made, and the string is then cut to the
    // bytes actually read.
    if (!ReadFile(file.get(), text.data(), kLargestSettings, &got, nullptr)) return {};
    text.resize(got);
    return userdates::SettingsText(text);
}

unsigned long UpdateSettings(const std::wstring& path, const std::vector<std::pair<std::string, std::string>>& values) {
    // Re-reading just before writing keeps lines another copy wrote since this one last read.
    userdates::SettingsText text = ReadSettings(path);
    for (const auto& [key, value] : values) text.Set(key, value);
    return WriteFileAtomically(path, text.Text(), false);
}

}  // namespace userdates_win
