// The settings file on disk ("cai-dat.ini" beside the dates file): read
// whole, and changed a few settings at a time, the rest of its lines kept,
// written atomically like the dates file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "userdates/settings_text.h"

namespace userdates_win {

// The file's text; empty when it is missing or cannot be read.
userdates::SettingsText ReadSettings(const std::wstring& path);

// Reads the file again, sets each key to its value and writes it whole in
// one step, keeping every other line.  Returns 0 or the system error code.
unsigned long UpdateSettings(const std::wstring& path, const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace userdates_win
