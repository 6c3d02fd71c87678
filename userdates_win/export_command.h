// oskadel.exe --export-ics FILE FIRST_YEAR LAST_YEAR [--festivals]: the
// iCalendar export without a window, for scripts and scheduled tasks.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace userdates_win {

// True when the command line asks for the export (its first argument after
// the program is --export-ics).
bool IsExportCommand(const std::vector<std::wstring>& args);

// Runs the export of `args` (the program first) with the dates of the store
// at `storePath`; messages (UTF-8) go to `say`.  Returns the exit code: 0 done,
// 2 bad arguments, 3 the store cannot be read, 4 the file cannot be written.
int RunExportCommand(const std::vector<std::wstring>& args, const std::wstring& storePath,
                     const std::function<void(const std::string&)>& say);

// The DTSTAMP of an export made now (UTC).
std::string IcsStampNow();

// The command line as arguments, and messages to the console or the file
// the error output goes to.
std::vector<std::wstring> CommandLineArgs();
void SayOnStandardError(const std::string& text);

}  // namespace userdates_win
