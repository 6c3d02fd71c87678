// The user's dates file on disk: where it lives, reading it, and saving it so
// that a crash at any moment leaves the old or the new file whole, and two
// running copies of the program never undo each other's changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "userdates/store_text.h"
#include "userdates/user_date.h"

namespace userdates_win {

// The file beside the program when there is one (the program carried on a
// USB stick), otherwise the roaming application-data folder's Oskadel folder.
std::wstring DefaultDateStorePath();
// The same choice for given folders (no trailing backslash).
std::wstring ChooseDateStorePath(const std::wstring& programFolder, const std::wstring& appDataFolder);

// Writes `bytes` to `path` in one step: a temporary file beside it, flushed
// to disk, then moved over the old file with write-through; with
// `keepBackup` the old file is kept as `path` + ".bak" first.  The folder is
// created when missing.  Returns 0 or the system error code.
unsigned long WriteFileAtomically(const std::wstring& path, std::string_view bytes, bool keepBackup);

// Why a write failed, in words (UTF-8): read-only, disk full, held by
// another program, or the system's own text.
std::string SaveErrorReason(unsigned long error);
// The clear message (UTF-8) for a save of the dates that failed.
std::string SaveErrorMessage(unsigned long error, const std::wstring& path);

class DateStore {
public:
    explicit DateStore(std::wstring path) : path_(std::move(path)) {}

    const std::wstring& Path() const noexcept { return path_; }

    // Reads the file (or its backup when a save was cut off before the new
    // file moved in); a missing file is an empty list.  False, with the
    // message set, when it exists but cannot be read; a later save then
    // writes only when it can read the file first.
    bool Load();

    // The dates as this copy of the program has them.
    const std::vector<userdates::UserDate>& Dates() const noexcept { return dates_; }
    void SetDates(std::vector<userdates::UserDate> dates) { dates_ = std::move(dates); }

    // Reads the file again under a lock, applies this copy's changes since
    // its last load or save to it, and writes it atomically; the dates then
    // are the file's (including another copy's changes).  False, with
    // Message() set and the dates kept in memory, when that fails.
    bool Save();

    // The last failure's message, or the report of lines that cannot be
    // read, each line reported once per run (UTF-8); empty when there is
    // nothing to say.  Taking it clears it.
    std::string TakeMessage();

private:
    bool Absorb(const std::string& bytes);

    std::wstring path_;
    std::vector<userdates::UserDate> dates_;
    std::vector<userdates::UserDate> base_;  // the file's dates at the last load or save
    std::vector<std::string> reported_;      // unreadable lines already reported
    std::string message_;
};


}  // namespace userdates_win
