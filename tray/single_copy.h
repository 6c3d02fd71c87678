// One running copy per user session: the first copy holds a named mutex of
// the session; a later one finds the first one's hidden window, asks it to
// show its calendar, and ends.  A mutex left by a copy that crashed is
// abandoned, and the next copy takes it over.
#pragma once

#include <windows.h>

namespace tray {

// The session's mark of a running copy.
inline constexpr const wchar_t* kCopyMutex = L"Local\\Oskadel.RunningCopy";

class SingleCopy {
public:
    // Takes the mark `name`; First() tells whether this copy has it.
    explicit SingleCopy(const wchar_t* name = kCopyMutex);
    ~SingleCopy();
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;

    bool First() const noexcept { return first_; }

private:
    HANDLE mutex_ = nullptr;
    bool first_ = true;
};

// Asks the running copy to show its window and come to the front, waiting
// up to `waitMs` for its window to appear (it may be starting).  False when
// no running copy answered: it is gone or does not respond, and this copy
// should start after all.
bool CallRunningCopy(DWORD waitMs);

}  // namespace tray
