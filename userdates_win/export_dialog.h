// "Xuất ra tệp .ics": the span of solar years to export (this year and the
// next ten by default), whether the festivals and holidays go with the
// user's dates, then the standard dialog that asks where to save.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/text_box.h"

namespace userdates_win {

struct ExportRequest {
    std::wstring path;
    int firstYear = 0, lastYear = 0;
    bool festivals = false;
};

class ExportDialog : public forms::Form {
public:
    ExportDialog();

    // Shows the dialog over `owner` and returns once it is closed.
    void ShowModal(forms::Form& owner);
    // Whether the festivals and holidays can go with the dates (the box is
    // greyed otherwise).
    void FestivalsOffered(bool offered);

    // Asks where to save (the standard save dialog); nothing when cancelled.
    // Tests answer it themselves.
    std::function<std::optional<std::wstring>(HWND owner)> AskFile;
    // Writes the file; false with the reason (TCVN3) when it cannot.
    std::function<bool(const ExportRequest& request, std::string& message)> Write;

    forms::Label lblFirst;
    forms::TextBox txtFirst;
    forms::Label lblLast;
    forms::TextBox txtLast;
    forms::CheckBox chkFestivals;
    forms::Button cmdExport;
    forms::Button cmdCancel;

private:
    void OnExport();
};

// The standard save dialog for an .ics file, in Unicode.
std::optional<std::wstring> AskIcsFile(HWND owner);

}  // namespace userdates_win
