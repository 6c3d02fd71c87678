// The user's dates as the dialog and the grid keep them: the user's dates
// file, and the reminder's number of days in a small settings file beside it
// ("cai-dat.ini", one line "NhacTruoc=7").  A save that finds another copy
// of the program saving says so and is tried again from a timer of the
// window's thread until it goes through.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "userdates_win/user_dates_dialog.h"

namespace userdates_win {

// Reads the dates file at `path` (see DefaultDateStorePath), after removing
// the temporary files that killed saves left beside it.  What the file held
// that could not be read, or why it could not be read at all, comes back in
// `message` (TCVN3), empty when there is nothing to say.  When the file is
// gone and its backup is there, `askRestore` is asked (TCVN3) whether to
// put the backup back; without it, or on no, the book starts empty and the
// backup stays, and `message` says so.
std::unique_ptr<DateBook> OpenStoreBook(const std::wstring& path, std::string& message,
                                        const std::function<bool(const std::string&)>& askRestore = {});

// A book that keeps its dates in memory only, for a window with no store
// attached; it cannot export.
std::unique_ptr<DateBook> MemoryBook();

// The settings file that goes with the dates file at `storePath`.
std::wstring SettingsPathFor(const std::wstring& storePath);

}  // namespace userdates_win
