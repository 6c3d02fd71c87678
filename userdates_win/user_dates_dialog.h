// The dialog of the user's own dates ("Ngày giỗ và ngày kỷ niệm"): the list
// in the order of their next occurrence, Add / Edit / Delete, the reminder's
// number of days and the export to an iCalendar file.
#pragma once

#include <string>
#include <vector>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/list_view.h"
#include "forms/text_box.h"
#include "userdates_win/export_dialog.h"
#include "userdates_win/user_dates_text.h"
#include "userdates/user_date.h"

namespace userdates_win {

// Where the dialog keeps the dates and the reminder setting: the user's
// store, or a stand-in in tests.
class DateBook {
public:
    virtual ~DateBook() = default;
    virtual const std::vector<userdates::UserDate>& Dates() const = 0;
    // Saves `dates` as the whole list.  The list that is kept comes back in
    // `dates` (another copy of the program may have saved its changes
    // meanwhile).  On failure returns false with the reason in `message`
    // (TCVN3) and keeps the stored list as it was.
    virtual bool Save(std::vector<userdates::UserDate>& dates, std::string& message) = 0;
    // Days ahead that the reminder at start looks; 0 turns it off.
    virtual int ReminderDays() const = 0;
    virtual bool SaveReminderDays(int days, std::string& message) = 0;
    // Writes the occurrences of `dates` (and, when asked, of the festivals
    // and holidays) in the request's span of years to its iCalendar file;
    // false with the reason (TCVN3) when it cannot.
    virtual bool ExportIcs(const std::vector<userdates::UserDate>& dates, const ExportRequest& request,
                           std::string& message) = 0;
    // Whether ExportIcs can add the festivals and holidays.
    virtual bool ExportsFestivals() const { return false; }
};

class UserDatesDialog : public forms::Form {
public:
    // The next occurrences are read from the years laid out in `cache`,
    // which must outlive the dialog.
    UserDatesDialog(DateBook& book, engine::YearCache& cache);

    // Shows the dialog over `owner` with the focus on the list, and returns
    // once it is closed.  With `add`, the form of a new date opens at once,
    // filled with it.
    void ShowModal(forms::Form& owner, const userdates::UserDate* add = nullptr);

    // The dates as the dialog holds them (saved or not).
    const std::vector<userdates::UserDate>& Dates() const noexcept { return dates_; }
    // Whether the dialog holds changes that could not be saved.
    bool Unsaved() const noexcept { return unsaved_; }

    // Actions of the buttons, also for the keys of the list.
    void AddDate(const userdates::UserDate& start);
    void EditSelected();
    void DeleteSelected();
    void ExportDates();

    forms::ListView lstDates;
    forms::Button cmdAdd;
    forms::Button cmdEdit;
    forms::Button cmdDelete;
    forms::Button cmdExport;
    forms::Label lblRemind;
    forms::TextBox txtRemind;
    forms::Label lblRemindUnit;
    forms::Label lblStatus;
    forms::Button cmdClose;

private:
    void Refill(int selectIndex);
    int SelectedDate() const;
    bool SaveNow();
    void OnListKeyDown(int& keyCode, int shift);
    void OnRemindLostFocus();
    void OnUnload(int& cancel);

    DateBook& book_;
    std::vector<userdates::UserDate> dates_;
    std::vector<UpcomingDate> order_;  // the rows of the list
    engine::YearCache& cache_;
    bool unsaved_ = false;
};

}  // namespace userdates_win
