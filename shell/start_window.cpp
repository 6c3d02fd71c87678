// Start sequence and end of the program.
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "forms/form.h"
#include "forms/platform.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "userdates_win/store_book.h"
#include "userdates_win/date_store.h"
#include "userdates_win/settings_file.h"
#include "shell/window_settings.h"
#include "tray/tray_icon.h"

namespace shell {
namespace {

std::unique_ptr<frmCalendar> gMainForm;

}  // namespace

frmCalendar* MainForm() { return gMainForm.get(); }

// Builds the name tables, records the start day, registers the TCVN3 font if
// it is not installed, then prepares the main window fully, with the user's
// dates, before showing it with the keyboard focus on the day grid.  A system date outside the
// calendar's years is reported and the program does not start; so is a main
// window that cannot be made (Windows refuses to create it, or its
// preparation fails), with the reason.
bool Main(const StartOptions& options) {
    InitTenThu();
    InitTenThang();
    if (!TodayInRange()) return false;
    InitToday();
    forms::EnsureAbcFont();
    std::string message;
    WindowSettings saved;
    try {
        const std::wstring storePath = userdates_win::DefaultDateStorePath();
        gMainForm = std::make_unique<frmCalendar>();
        if (options.desktop) {
            gMainForm->UseSettingsFile(userdates_win::SettingsPathFor(storePath));
            saved = ReadWindowSettings(userdates_win::ReadSettings(gMainForm->SettingsFile()));
            gMainForm->TakeSettings(saved);
        }
        gMainForm->InitFormLoad();
        // A dates file that is gone while its backup is there is named, and
        // the user chooses whether the backup comes back.
        const auto askRestore = [](const std::string& question) {
            return forms::App().MsgBoxEx(question, forms::kYesNo | forms::kQuestion, "") == IDYES;
        };
        gMainForm->AttachDateBook(userdates_win::OpenStoreBook(storePath, message, askRestore));
        if (options.desktop) gMainForm->AttachTray(std::make_unique<tray::TrayIcon>(), saved.tray);
    } catch (...) {
        const std::string why = base::CurrentErrorDescription();
        try {
            gMainForm.reset();
        } catch (...) {
        }
        forms::App().MsgBoxEx(
            base::tcvn3(u8"Không mở được cửa sổ của Oskadel nên chương trình phải dừng lại.\r\nLý do: ") + why,
            forms::kCritical | forms::kOkOnly, "");
        return false;
    }
    // Started with Windows, the calendar waits in the notification area;
    // without its icon there it shows as usual.
    if (!(options.hidden && gMainForm->TrayOn())) {
        gMainForm->Show();
        gMainForm->picCalendar.SetFocus();
    }
    // Lines of the dates file that could not be read are named once; the
    // reminder comes after, over the window the user now sees.
    if (!message.empty()) forms::App().MsgBoxEx(message, forms::kExclamation, "");
    gMainForm->ShowReminder();
    return true;
}

// Ends the program whatever fails on the way: releases the start day, unloads
// every form still loaded (the main window's own unload is already under way
// and is skipped) and ends the process.
void EndApp() {
    try {
        ReleaseToday();
    } catch (...) {
    }
    const std::vector<forms::Form*> loaded = forms::Forms();
    for (forms::Form* f : loaded) {
        try {
            forms::UnloadForm(*f);
        } catch (...) {
        }
    }
    forms::App().EndProgram();
}

}  // namespace shell
