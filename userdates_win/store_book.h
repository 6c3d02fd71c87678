// The user's dates as the dialog and the grid keep them: the user's dates
// file, and the reminder's number of days in a small settings file beside it
// ("cai-dat.ini", one line "NhacTruoc=7").
#pragma once

#include <memory>
#include <string>

#include "userdates_win/user_dates_dialog.h"

namespace userdates_win {

// Reads the dates file at `path` (see DefaultDateStorePath).  What
// the file held that could not be read, or why it could not be read at all,
// comes back in `message` (TCVN3), empty when there is nothing to say.
std::unique_ptr<DateBook> OpenStoreBook(const std::wstring& path, std::string& message);

// A book that keeps its dates in memory only, for a window with no store
// attached; it cannot export.
std::unique_ptr<DateBook> MemoryBook();

// The settings file that goes with the dates file at `storePath`.
std::wstring SettingsPathFor(const std::wstring& storePath);

}  // namespace userdates_win
