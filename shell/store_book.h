// The user's dates as the dialog and the grid keep them: the user's dates
// file, and the reminder's number of days in a small settings file beside it
// ("cai-dat.ini", one line "NhacTruoc=7").
#pragma once

#include <memory>
#include <string>

#include "shell/user_dates_dialog.h"

namespace shell {

// Reads the dates file at `path` (see winsvc::DefaultDateStorePath).  What
// the file held that could not be read, or why it could not be read at all,
// comes back in `message` (TCVN3), empty when there is nothing to say.
std::unique_ptr<DateBook> OpenStoreBook(const std::wstring& path, std::string& message);

// The settings file that goes with the dates file at `storePath`.
std::wstring SettingsPathFor(const std::wstring& storePath);

}  // namespace shell
