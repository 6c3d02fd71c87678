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

// Writes `bytes` to `path` in one step: a temporary file beside it
// (`path` + ".tmp" + the process id), flushed to disk, then moved over the
// old file with write-through; with `keepBackup` the old file is kept as
// `path` + ".bak" first, written and flushed the same way.  The folder is
// created when missing.  Returns 0 or the system error code.
unsigned long WriteFileAtomically(const std::wstring& path, std::string_view bytes, bool keepBackup);

// Removes the temporary files that saves of `path` by processes that are
// gone left behind (a save killed before its move), never those of a
// process still running.  Returns how many it removed.
int SweepAbandonedTemporaries(const std::wstring& path);

// The error WriteFileAtomically gives when `path` names a folder.
inline constexpr unsigned long kErrorIsAFolder = 336;  // ERROR_DIRECTORY_NOT_SUPPORTED

// Why a write of `path` failed, in Vietnamese words (UTF-8): read-only, disk
// full, held by another program, a folder, a drive or folder that is not
// there, a bad name; otherwise the system error's number and text.
std::string SaveErrorReason(unsigned long error, const std::wstring& path = {});
// The clear message (UTF-8) for a save of the dates that failed.
std::string SaveErrorMessage(unsigned long error, const std::wstring& path);

class DateStore {
public:
    explicit DateStore(std::wstring path) : path_(std::move(path)) {}

    const std::wstring& Path() const noexcept { return path_; }

    // Reads the file; a missing file is an empty list.  False, with the
    // message set, when it exists but cannot be read or its encoding cannot
    // be told; a later save then writes only when it can read the file
    // first.  A missing file whose backup is there (the user deleted it) is
    // said in the message, and RestoreBackup can bring it back.
    bool Load();

    // Whether the last Load found the file missing and its backup there.
    bool CanRestoreBackup() const noexcept { return backupDates_ >= 0; }
    // The number of dates the backup holds (when CanRestoreBackup).
    int BackupDateCount() const noexcept { return backupDates_; }
    // Puts the backup back as the file (written atomically) and loads it.
    bool RestoreBackup();

    // The dates as this copy of the program has them.
    const std::vector<userdates::UserDate>& Dates() const noexcept { return dates_; }
    void SetDates(std::vector<userdates::UserDate> dates) { dates_ = std::move(dates); }

    // Reads the file again under a lock, applies this copy's changes since
    // its last load or save to it, and writes it atomically; the dates then
    // are the file's (including another copy's changes).  False, with
    // Message() set and the dates kept in memory, when that fails.  Waits at
    // most 100 ms for another copy's save; when that copy still holds the
    // lock, Save fails with Busy() set, and the caller tries again later.
    bool Save();
    // Whether the last Save failed only because another copy was saving.
    bool Busy() const noexcept { return busy_; }

    // The last failure's message, or the report of lines that cannot be
    // read, each line reported once per run (UTF-8); empty when there is
    // nothing to say.  Taking it clears it.
    std::string TakeMessage();

private:
    bool Absorb(const userdates::StoreText& text);

    std::wstring path_;
    std::vector<userdates::UserDate> dates_;
    std::vector<userdates::UserDate> base_;  // the file's dates at the last load or save
    std::vector<std::string> reported_;      // unreadable lines already reported
    std::string message_;
    int backupDates_ = -1;  // the backup's dates when the file is missing and the backup is there
    bool busy_ = false;
};


}  // namespace userdates_win
