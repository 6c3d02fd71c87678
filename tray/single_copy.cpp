#include "tray/single_copy.h"

#include <string>

#include "tray/tray_icon.h"

namespace tray {
namespace {

// How long a running copy may take to answer before it counts as hung.
constexpr UINT kAnswerWait = 3000;
constexpr DWORD kLookAgain = 100;

std::wstring Wide(const char* ascii) {
    std::wstring w;
    while (*ascii) w += static_cast<wchar_t>(*ascii++);
    return w;
}

}  // namespace

// Without the mutex (the system refused it), the copy starts as the first:
// a failed check must never keep the calendar from opening.
SingleCopy::SingleCopy(const wchar_t* name) {
    mutex_ = CreateMutexW(nullptr, FALSE, name);
    if (!mutex_) return;
    const DWORD got = WaitForSingleObject(mutex_, 0);
    first_ = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED || got == WAIT_FAILED;
    if (!first_) {
        CloseHandle(mutex_);
        mutex_ = nullptr;
    }
}

SingleCopy::~SingleCopy() {
    if (!mutex_) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

// The running copy may bring its window to the front because this copy,
// which the user has just started, lets it.
bool CallRunningCopy(DWORD waitMs) {
    const std::wstring cls = Wide(kServiceClass);
    // Counted in looks, not by the clock: a clock set far back (before 1601,
    // which the program then reports) may not advance a tick count at all.
    for (DWORD waited = 0;; waited += kLookAgain) {
        if (const HWND other = FindWindowW(cls.c_str(), nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(other, &pid);
            if (pid != 0) AllowSetForegroundWindow(pid);
            DWORD_PTR answer = 0;
            return SendMessageTimeoutW(other, TrayIcon::CallMessage(), 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerWait,
                                       &answer) != 0 &&
                   answer == 1;
        }
        if (waited >= waitMs) return false;
        Sleep(kLookAgain);
    }
}

}  // namespace tray
