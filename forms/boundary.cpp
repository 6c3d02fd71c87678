#include "forms/boundary.h"

#include "base/services.h"

namespace forms {
namespace {

bool gReporting = false;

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

}  // namespace forms
