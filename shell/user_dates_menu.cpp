// The user's dates from the main window: the pop-up menu's entries and their
// keys, the dialog, and the marks on the grid kept in step with the dialog.
// The dialogs, the book and the reminder are in userdates_win/; this is the
// main window's side of them.
#include "forms/platform.h"
#include "forms/text.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "userdates_win/store_book.h"
#include "userdates_win/user_dates_dialog.h"
#include "userdates_win/user_dates_text.h"

namespace shell {

void frmCalendar::AttachDateBook(std::unique_ptr<userdates_win::DateBook> book) {
    dateBook_ = std::move(book);
    UserDates(std::make_shared<const std::vector<userdates::UserDate>>(dateBook_->Dates()));
}

void frmCalendar::ShowUserDates(const userdates::UserDate* add) {
    if (!dateBook_) AttachDateBook(userdates_win::MemoryBook());
    {
        userdates_win::UserDatesDialog dialog(*dateBook_, YearLayouts());
        dialog.ShowModal(*this, add);
        // What the dialog holds is shown, saved or not: the user sees the
        // dates they entered even when the disk refused them.
        UserDates(std::make_shared<const std::vector<userdates::UserDate>>(dialog.Dates()));
    }
    UpdateTrayIcon();
    if (Loaded()) picCalendar.SetFocus();
}

void frmCalendar::OnMnuUserDatesClick() { ShowUserDates(); }

// A new date on the day under the pop-up menu (from a key, the focus day),
// filled in with its lunar date and lunar year.
void frmCalendar::OnMnuAddDateClick() {
    userdates::UserDate d;
    const int16_t cell = menuCell_ != 0 ? menuCell_ : IndexFocus;
    if (ColObjLichLoad && cell >= 1 && cell <= ColObjLichLoad->Count()) {
        const engine::GridDay& day = ColObjLichLoad->Item(cell);
        if (day.DaySC() != 0) {
            d.calendar = userdates::Calendar::Lunar;
            d.day = day.DayLC();
            d.month = day.MonthLC();
            d.leap = day.ICRMonthLC();
            d.year = day.YearLC() >= 1 && day.YearLC() <= 2049 ? day.YearLC() : 0;
        }
    }
    ShowUserDates(&d);
}

void frmCalendar::ShowReminder() {
    if (!dateBook_ || dateBook_->ReminderDays() <= 0 || !userDates_) return;
    const forms::Date t = forms::App().Today();
    const std::vector<std::string> lines =
        userdates_win::ReminderLines(*userDates_, {t.Year, t.Month, t.Day}, dateBook_->ReminderDays(), YearLayouts());
    if (lines.empty()) return;
    const char8_t* title = u8"Sắp đến";
    // With the icon in the notification area the reminder is its balloon,
    // which shows whether the window does or not.
    if (trayOn_ && tray_ && tray_->Shown()) {
        std::wstring text;
        for (const std::string& line : lines) text += (text.empty() ? L"" : L"\n") + forms::Utf8ToWide(line);
        tray_->Balloon(forms::Utf8ToWide(std::string(title, title + std::char_traits<char8_t>::length(title))), text);
        return;
    }
    if (!reminder_) reminder_ = std::make_unique<userdates_win::ReminderBalloon>(hWnd());
    // The balloon hangs from the middle of the banner's lower edge, its stem
    // pointing up into the banner: the banner's words stay readable.
    RECT banner{};
    GetWindowRect(picToday.hWnd(), &banner);
    const POINT anchor{(banner.left + banner.right) / 2, banner.bottom - 2};
    reminder_->Show(anchor, std::string(title, title + std::char_traits<char8_t>::length(title)), lines, 20000);
}

bool frmCalendar::DismissReminder() {
    if (!reminder_ || !reminder_->Shown()) return false;
    reminder_->Hide();
    return true;
}

}  // namespace shell
