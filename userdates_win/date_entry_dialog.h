// The form of one of the user's dates: name, kind, calendar, day, month,
// leap month, optional year and note.  Enter confirms, Escape cancels; every
// field has its access key.
#pragma once

#include <optional>

#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/choice_list.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/text_box.h"
#include "userdates/user_date.h"

namespace userdates_win {

class DateEntryDialog : public forms::Form {
public:
    // `title` is the window's caption (TCVN3); the fields start as `date`.
    DateEntryDialog(const std::string& title, const userdates::UserDate& date);

    // Shows the dialog over `owner` with the focus on the name, and returns
    // the date once the user confirms a valid one, nothing when cancelled.
    std::optional<userdates::UserDate> ShowModal(forms::Form& owner);

    // The date the fields hold now, or nothing after saying (in a message
    // box) what is wrong and putting the focus on that field.
    std::optional<userdates::UserDate> ReadFields();

    forms::Label lblName;
    forms::TextBox txtName;
    forms::Label lblKind;
    forms::ChoiceList cboKind;
    forms::Label lblCalendar;
    forms::ChoiceList cboCalendar;
    forms::Label lblDay;
    forms::TextBox txtDay;
    forms::Label lblMonth;
    forms::TextBox txtMonth;
    forms::CheckBox chkLeap;
    forms::Label lblYear;
    forms::TextBox txtYear;
    forms::Label lblNote;
    forms::TextBox txtNote;
    forms::Button cmdOK;
    forms::Button cmdCancel;

private:
    void OnCalendarClick();
    void ConvertShownDate(bool toLunar);
    void OnOK();

    std::optional<userdates::UserDate> result_;
    int shownCalendar_ = 0;  // the calendar (list index) the day and month are written in
};

}  // namespace userdates_win
