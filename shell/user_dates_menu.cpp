// The user's dates from the main window: the pop-up menu's entries and their
// keys, the dialog, and the marks on the grid kept in step with the dialog.
#include "base/tcvn3.h"
#include "forms/platform.h"
#include "shell/frm_calendar.h"
#include "shell/user_dates_dialog.h"
#include "shell/user_dates_text.h"

namespace shell {
namespace {

// The dates of a window that has no store attached: kept in memory only.
class MemoryBook final : public DateBook {
public:
    const std::vector<userdates::UserDate>& Dates() const override { return dates_; }
    bool Save(std::vector<userdates::UserDate>& dates, std::string&) override {
        dates_ = dates;
        return true;
    }
    int ReminderDays() const override { return days_; }
    bool SaveReminderDays(int days, std::string&) override {
        days_ = days;
        return true;
    }
    bool ExportIcs(const std::vector<userdates::UserDate>&, const ExportRequest&, std::string& message) override {
        message = base::tcvn3(u8"Chưa có nơi lưu các ngày: không xuất được.");
        return false;
    }

private:
    std::vector<userdates::UserDate> dates_;
    int days_ = 7;
};

}  // namespace

void frmCalendar::AttachDateBook(std::unique_ptr<DateBook> book) {
    dateBook_ = std::move(book);
    UserDates(std::make_shared<const std::vector<userdates::UserDate>>(dateBook_->Dates()));
}

void frmCalendar::ShowUserDates(const userdates::UserDate* add) {
    if (!dateBook_) AttachDateBook(std::make_unique<MemoryBook>());
    {
        UserDatesDialog dialog(*dateBook_);
        dialog.ShowModal(*this, add);
        // What the dialog holds is shown, saved or not: the user sees the
        // dates they entered even when the disk refused them.
        UserDates(std::make_shared<const std::vector<userdates::UserDate>>(dialog.Dates()));
    }
    if (Loaded()) picCalendar.SetFocus();
}

void frmCalendar::OnMnuUserDatesClick() { ShowUserDates(); }

// A new date on the day under the pop-up menu (from a key, the focus day),
// filled in with its lunar date and lunar year.
void frmCalendar::OnMnuAddDateClick() {
    userdates::UserDate d;
    const int16_t cell = menuCell_ != 0 ? menuCell_ : IndexFocus;
    if (ColObjLichLoad && cell >= 1 && cell <= ColObjLichLoad->Count()) {
        const engine::clsLunarCLD& day = ColObjLichLoad->Item(cell);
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
    const std::vector<UpcomingDate> upcoming = ByNextOccurrence(*userDates_, {t.Year, t.Month, t.Day}, userDateTables_);
    std::vector<std::string> lines;
    for (const UpcomingDate& u : upcoming) {
        if (!u.next || u.daysLeft > dateBook_->ReminderDays()) break;
        lines.push_back(OccurrenceLine((*userDates_)[u.index], u.next->count) + ": " + DaysLeftText(u.daysLeft));
    }
    if (lines.empty()) return;
    if (!reminder_) reminder_ = std::make_unique<winsvc::ReminderBalloon>(hWnd());
    // The balloon hangs from the middle of the banner's lower edge, its stem
    // pointing up into the banner: the banner's words stay readable.
    RECT banner{};
    GetWindowRect(picToday.hWnd(), &banner);
    const POINT anchor{(banner.left + banner.right) / 2, banner.bottom - 2};
    const char8_t* title = u8"Sắp đến";
    reminder_->Show(anchor, std::string(title, title + std::char_traits<char8_t>::length(title)), lines, 20000);
}

bool frmCalendar::DismissReminder() {
    if (!reminder_ || !reminder_->Shown()) return false;
    reminder_->Hide();
    return true;
}

}  // namespace shell
