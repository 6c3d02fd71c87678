/*
 * Builds the dialog that asks for a span of solar years and whether festivals go with the dates,
 * checks that span, asks for a file through AskFile and hands the request to Write. The owner sets
 * Write, and AskFile starts as AskIcsFile. The dialog unloads itself only when Write succeeds or
 * on Cancel, so a failed write leaves it open with the chosen years.
 */
#include "userdates_win/export_dialog.h"

#include <commdlg.h>

#include <algorithm>

#include "base/tcvn3.h"
#include "engine/yeartable.h"
#include "forms/platform.h"
#include "userdates/ical.h"
#include "winsvc/dialog_look.h"

namespace userdates_win {
namespace {

using base::tcvn3;

int YearIn(const forms::TextBox& box) { return userdates::ExportYear(box.Text()); }

}  // namespace

ExportDialog::ExportDialog()
    : forms::Form(forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}),
      lblFirst(*this),
      txtFirst(*this),
      lblLast(*this),
      txtLast(*this),
      chkFestivals(*this),
      cmdExport(*this),
      cmdCancel(*this) {
    // A caller may replace this hook before ShowModal.
    AskFile = AskIcsFile;
    winsvc::ApplyDialogLook(*this);
    Caption(tcvn3(u8"Xuất ra tệp .ics"));
    ClientSize(4320, 1860);

    lblFirst.Caption(tcvn3(u8"&Từ năm:"));
    lblFirst.Move(150, 195, 900, 255);
    txtFirst.Move(1080, 150, 720, 315);
    lblLast.Caption(tcvn3(u8"Đế&n năm:"));
    lblLast.Move(2070, 195, 900, 255);
    txtLast.Move(3000, 150, 720, 315);
    chkFestivals.Caption(tcvn3(u8"Cả các ngày &lễ, tết"));
    chkFestivals.Move(150, 660, 3900, 285);
    // Both year boxes take at most four characters, and only digits or Backspace (code 8). Any
    // other key is swallowed by setting it to 0, with a beep.
    for (forms::TextBox* box : {&txtFirst, &txtLast}) {
        box->MaxLength(4);
        box->KeyPress = [](int& key) {
            if (key != 8 && (key < '0' || key > '9')) {
                key = 0;
                forms::App().Beep();
            }
        };
    }
    const int year = forms::App().Today().Year;
    txtFirst.Text(std::to_string(year));
    // The last year is ten years on, capped so the default does not fail the upper bound that
    // OnExport checks.
    txtLast.Text(std::to_string(std::min(year + 10, engine::kLastYear)));

    cmdExport.Caption(tcvn3(u8"&Xuất..."));
    cmdExport.Default = true;
    cmdExport.Move(1650, 1320, 1260, 375);
    cmdCancel.Caption(tcvn3(u8"Huỷ"));
    cmdCancel.Cancel = true;
    cmdCancel.Move(3000, 1320, 1170, 375);
    cmdExport.Click = [this] { OnExport(); };
    cmdCancel.Click = [this] { forms::UnloadForm(*this); };
}

void ExportDialog::FestivalsOffered(bool offered) {
    if (!offered) chkFestivals.Value(false);
    chkFestivals.Enabled(offered);
}

void ExportDialog::ShowModal(forms::Form& owner) {
    // The dialog is first shown modeless so focus and a four-character selection can be set on the
    // first year, letting typing replace it. The second Show then runs modally until the dialog
    // unloads.
    CenterOn(owner);
    Show();
    txtFirst.SetFocus();
    txtFirst.SelStart(0);
    txtFirst.SelLength(4);
    Show(true, &owner);
}

void ExportDialog::OnExport() {
    ExportRequest request;
    request.firstYear = YearIn(txtFirst);
    request.lastYear = YearIn(txtLast);
    request.festivals = chkFestivals.Value();
    const auto bad = [](int y) { return y < engine::kFirstYear || y > engine::kLastYear; };
    if (bad(request.firstYear) || bad(request.lastYear) || request.firstYear > request.lastYear) {
        forms::App().MsgBoxEx(tcvn3(u8"Hai năm phải từ 1 đến 2049, năm đầu không sau năm cuối."),
                              forms::kExclamation, "");
        (bad(request.firstYear) ? txtFirst : txtLast).SetFocus();
        return;
    }
    // A missing hook or a cancelled save dialog returns quietly and leaves the dialog open.
    std::optional<std::wstring> path = AskFile ? AskFile(hWnd()) : std::nullopt;
    if (!path) return;
    request.path = std::move(*path);
    std::string message;
    // On failure the dialog stays open with its years, so another file can be chosen.
    if (!Write || !Write(request, message)) {
        forms::App().MsgBoxEx(message, forms::kExclamation, "");
        return;
    }
    forms::UnloadForm(*this);
}

std::optional<std::wstring> AskIcsFile(HWND owner) {
    // The buffer starts with the suggested name and receives the chosen path.
    wchar_t file[MAX_PATH] = L"ngay-ky-niem.ics";
    static const wchar_t kFilter[] = L"iCalendar (*.ics)\0*.ics\0\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"ics";
    // OFN_OVERWRITEPROMPT asks before replacing a file, and OFN_NOCHANGEDIR keeps the process's
    // current folder unchanged.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&ofn)) return std::nullopt;
    return std::wstring(file);
}

}  // namespace userdates_win
