#include "userdates_win/user_dates_dialog.h"

#include "base/tcvn3.h"
#include "engine/lunar_cld.h"
#include "forms/platform.h"
#include "userdates_win/date_entry_dialog.h"
#include "winsvc/dialog_look.h"

namespace userdates_win {
namespace {

using base::tcvn3;
using userdates::UserDate;

std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

userdates::SolarDay Today() {
    const forms::Date t = forms::App().Today();
    return {t.Year, t.Month, t.Day};
}

}  // namespace

UserDatesDialog::UserDatesDialog(DateBook& book, engine::YearCache& cache)
    : forms::Form(forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}),
      lstDates(*this),
      cmdAdd(*this),
      cmdEdit(*this),
      cmdDelete(*this),
      cmdExport(*this),
      lblRemind(*this),
      txtRemind(*this),
      lblRemindUnit(*this),
      lblStatus(*this),
      cmdClose(*this),
      book_(book),
      dates_(book.Dates()),
      cache_(cache) {
    winsvc::ApplyDialogLook(*this);
    Caption(tcvn3(u8"Ngày giỗ và ngày kỷ niệm"));
    ClientSize(9000, 4560);

    lstDates.Move(120, 120, 8760, 3000);
    // The columns fill the list's width at every scale, less its scroll bar.
    lstDates.AddColumn(U8(u8"Tên"), 140);
    lstDates.AddColumn(U8(u8"Ngày"), 145);
    lstDates.AddColumn(U8(u8"Lần tới"), 120);
    lstDates.AddColumn(U8(u8"Còn"), 75);
    lstDates.AddColumn(U8(u8"Lần / tuổi"), 80);

    struct Command {
        forms::Button& button;
        const char8_t* caption;
        double left, width;
    };
    const Command commands[] = {
        {cmdAdd, u8"&Thêm...", 120, 1140},
        {cmdEdit, u8"&Sửa...", 1350, 1140},
        {cmdDelete, u8"&Xoá", 2580, 1140},
        {cmdExport, u8"Xuất ra tệp .&ics...", 3810, 1800},
    };
    for (const Command& c : commands) {
        c.button.Caption(tcvn3(c.caption));
        c.button.Move(c.left, 3240, c.width, 375);
    }

    lblRemind.Caption(tcvn3(u8"&Nhắc trước:"));
    lblRemind.Move(120, 3810, 1080, 255);
    txtRemind.Move(1230, 3765, 540, 315);
    txtRemind.MaxLength(3);
    txtRemind.Text(std::to_string(book_.ReminderDays()));
    lblRemindUnit.Caption(tcvn3(u8"ngày (0: không nhắc)"));
    lblRemindUnit.Move(1860, 3810, 2400, 255);
    lblStatus.Move(120, 4170, 7440, 255);

    cmdClose.Caption(tcvn3(u8"Đóng"));
    cmdClose.Cancel = true;
    cmdClose.Move(7740, 4080, 1140, 375);

    // A new date starts as a giỗ on today's lunar date: a giỗ is kept on
    // the lunar calendar.
    cmdAdd.Click = [this] {
        UserDate start;
        const forms::Date t = forms::App().Today();
        engine::clsLunarCLD today;
        today.YearSC(t.Year);
        today.MonthSC(t.Month);
        today.DaySC(t.Day);
        start.kind = userdates::Kind::Gio;
        start.calendar = userdates::Calendar::Lunar;
        start.day = today.DayLC();
        start.month = today.MonthLC();
        start.leap = today.ICRMonthLC();
        AddDate(start);
    };
    cmdEdit.Click = [this] { EditSelected(); };
    cmdDelete.Click = [this] { DeleteSelected(); };
    cmdExport.Click = [this] { ExportDates(); };
    cmdClose.Click = [this] { forms::UnloadForm(*this); };
    lstDates.DblClick = [this] { EditSelected(); };
    lstDates.KeyDown = [this](int& k, int s) { OnListKeyDown(k, s); };
    txtRemind.KeyPress = [](int& key) {
        if (key != 8 && (key < '0' || key > '9')) {
            key = 0;
            forms::App().Beep();
        }
    };
    txtRemind.LostFocus = [this] { OnRemindLostFocus(); };
    Unload = [this](int& cancel) { OnUnload(cancel); };

    Refill(-1);
}

void UserDatesDialog::ShowModal(forms::Form& owner, const UserDate* add) {
    CenterOn(owner);
    Show();
    lstDates.SetFocus();
    if (!order_.empty()) lstDates.ListIndex(0);
    if (add) AddDate(*add);
    if (Loaded()) Show(true, &owner);
}

// Fills the list in the order of the next occurrences from today and
// selects the row of date `selectIndex` (an index into the dates), or the
// first row.
void UserDatesDialog::Refill(int selectIndex) {
    const userdates::SolarDay today = Today();
    order_ = ByNextOccurrence(dates_, today, cache_);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(order_.size());
    bool beyond = false;
    int selectRow = order_.empty() ? -1 : 0;
    for (size_t r = 0; r < order_.size(); ++r) {
        const UpcomingDate& u = order_[r];
        const UserDate& d = dates_[u.index];
        if (static_cast<int>(u.index) == selectIndex) selectRow = static_cast<int>(r);
        if (!u.next) {
            beyond = true;
            rows.push_back({d.name, DateText(d), U8(u8"sau năm 2049"), "", ""});
            continue;
        }
        rows.push_back({d.name, DateText(d), SolarDayText(u.next->on), DaysLeftText(u.daysLeft),
                        CountText(d, u.next->count)});
    }
    lstDates.SetRows(rows);
    if (selectRow >= 0) lstDates.ListIndex(selectRow);
    const bool any = !order_.empty();
    cmdEdit.Enabled(any);
    cmdDelete.Enabled(any);
    if (unsaved_)
        lblStatus.Caption(tcvn3(u8"Chưa lưu được các thay đổi: chúng vẫn còn trong danh sách này."));
    else if (beyond)
        lblStatus.Caption(tcvn3(u8"Lịch chỉ đến năm 2049: ngày ghi \"sau năm 2049\" không còn lần nào trong lịch."));
    else
        lblStatus.Caption("");
}

int UserDatesDialog::SelectedDate() const {
    const int row = lstDates.ListIndex();
    if (row < 0 || row >= static_cast<int>(order_.size())) return -1;
    return static_cast<int>(order_[static_cast<size_t>(row)].index);
}

// Saves the dialog's list.  When the store cannot be written, says why and
// keeps every date in the dialog, marked as not saved; the next change or
// the close tries again.
bool UserDatesDialog::SaveNow() {
    std::vector<UserDate> kept = dates_;
    std::string message;
    if (book_.Save(kept, message)) {
        dates_ = std::move(kept);
        unsaved_ = false;
        return true;
    }
    unsaved_ = true;
    forms::App().MsgBoxEx(message, forms::kExclamation, "");
    return false;
}

void UserDatesDialog::AddDate(const UserDate& start) {
    DateEntryDialog entry(tcvn3(u8"Thêm ngày"), start);
    std::optional<UserDate> d = entry.ShowModal(*this);
    if (!d || !Loaded()) return;
    dates_.push_back(std::move(*d));
    const UserDate added = dates_.back();
    SaveNow();
    // The saved list may come back in another order (another copy's
    // changes): the new date is found by its fields.
    int index = static_cast<int>(dates_.size()) - 1;
    for (size_t i = 0; i < dates_.size(); ++i)
        if (dates_[i] == added) index = static_cast<int>(i);
    Refill(index);
}

void UserDatesDialog::EditSelected() {
    const int index = SelectedDate();
    if (index < 0) return;
    DateEntryDialog entry(tcvn3(u8"Sửa ngày"), dates_[static_cast<size_t>(index)]);
    std::optional<UserDate> d = entry.ShowModal(*this);
    if (!d || !Loaded()) return;
    dates_[static_cast<size_t>(index)] = *d;
    SaveNow();
    int found = -1;
    for (size_t i = 0; i < dates_.size(); ++i)
        if (dates_[i] == *d) found = static_cast<int>(i);
    Refill(found);
}

void UserDatesDialog::DeleteSelected() {
    const int index = SelectedDate();
    if (index < 0) return;
    const std::string question = tcvn3(u8"Xoá ") + base::tcvn3(dates_[static_cast<size_t>(index)].name) + "?";
    if (forms::App().MsgBoxEx(question, forms::kYesNo | forms::kQuestion, "") != IDYES) return;
    const int row = lstDates.ListIndex();
    dates_.erase(dates_.begin() + index);
    SaveNow();
    Refill(-1);
    if (!order_.empty()) lstDates.ListIndex(std::min(row, static_cast<int>(order_.size()) - 1));
}

// The export writes the dates as the dialog holds them, saved or not.
void UserDatesDialog::ExportDates() {
    ExportDialog dialog;
    dialog.FestivalsOffered(book_.ExportsFestivals());
    dialog.Write = [this](const ExportRequest& request, std::string& message) {
        return book_.ExportIcs(dates_, request, message);
    };
    dialog.ShowModal(*this);
}

// Insert adds, Enter edits and Delete deletes the selected date.
void UserDatesDialog::OnListKeyDown(int& keyCode, int /*shift*/) {
    switch (keyCode) {
        case VK_INSERT:
            keyCode = 0;
            cmdAdd.Click();
            break;
        case VK_RETURN:
            keyCode = 0;
            EditSelected();
            break;
        case VK_DELETE:
            keyCode = 0;
            DeleteSelected();
            break;
        default:
            break;
    }
}

// The reminder's days are kept when the box is left; an empty box is 0.
void UserDatesDialog::OnRemindLostFocus() {
    const std::string text = txtRemind.Text();
    int days = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9') days = days * 10 + (c - '0');
    if (days == book_.ReminderDays()) return;
    std::string message;
    if (!book_.SaveReminderDays(days, message)) forms::App().MsgBoxEx(message, forms::kExclamation, "");
}

// Closing tries once more to save what could not be saved; if that fails
// too, the user chooses between staying (the dates are still here) and
// closing without them.
void UserDatesDialog::OnUnload(int& cancel) {
    if (txtRemind.HasFocus()) OnRemindLostFocus();
    if (!unsaved_) return;
    std::vector<UserDate> kept = dates_;
    std::string message;
    if (book_.Save(kept, message)) {
        unsaved_ = false;
        return;
    }
    const std::string question =
        message + "\r\n\r\n" + tcvn3(u8"Vẫn đóng, bỏ các thay đổi chưa lưu?");
    if (forms::App().MsgBoxEx(question, forms::kYesNo | forms::kExclamation, "") != IDYES) cancel = 1;
}

}  // namespace userdates_win
