#include "forms/boundary.h"

#include <windows.h>

#include <exception>
#include <utility>
#include <vector>

#include "base/services.h"

namespace forms {
namespace {

bool gReporting = false;

// The errors waiting for the message loop, and the thread timer that
// reports them there (0 when none is set).
std::vector<std::exception_ptr> gLater;
UINT_PTR gLaterTimer = 0;

void CALLBACK ReportWaiting(HWND, UINT, UINT_PTR id, DWORD) noexcept {
    KillTimer(nullptr, id);
    if (id == gLaterTimer) gLaterTimer = 0;
    std::vector<std::exception_ptr> waiting;
    waiting.swap(gLater);
    for (const std::exception_ptr& error : waiting) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            ReportUncaught();
        }
    }
}

}  // namespace

void ReportUncaught() noexcept {
    if (gReporting) return;
    gReporting = true;
    try {
        base::ShowError();
    } catch (...) {
        // Nothing is left to report with: the error is dropped, the
        // program goes on.
    }
    gReporting = false;
}

void ReportUncaughtLater() noexcept {
    try {
        gLater.push_back(std::current_exception());
    } catch (...) {
        return;  // no memory to keep it: the error is dropped
    }
    if (gLaterTimer == 0) gLaterTimer = SetTimer(nullptr, 0, 0, &ReportWaiting);
}

}  // namespace forms
