#include "userdates_win/date_entry_dialog.h"

#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "forms/platform.h"
#include "winsvc/dialog_look.h"

namespace userdates_win {
namespace {

using base::tcvn3;
using userdates::Calendar;
using userdates::DateProblem;
using userdates::Kind;
using userdates::UserDate;

// A number typed in a digits-only box; -1 for an empty box, -2 for one too
// long to be a day, a month or a year.
int NumberIn(const forms::TextBox& box) {
    const std::string text = box.Text();
    if (text.empty()) return -1;
    if (text.size() > 4) return -2;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -2;
        v = v * 10 + (c - '0');
    }
    return v;
}

void DigitsOnly(forms::TextBox& box, int maxLength) {
    box.MaxLength(maxLength);
    box.KeyPress = [](int& key) {
        if (key != 8 && (key < '0' || key > '9')) {
            key = 0;
            forms::App().Beep();
        }
    };
}

}  // namespace

DateEntryDialog::DateEntryDialog(const std::string& title, const UserDate& date)
    : forms::Form(forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}),
      lblName(*this),
      txtName(*this),
      lblKind(*this),
      cboKind(*this),
      lblCalendar(*this),
      cboCalendar(*this),
      lblDay(*this),
      txtDay(*this),
      lblMonth(*this),
      txtMonth(*this),
      chkLeap(*this),
      lblYear(*this),
      txtYear(*this),
      lblNote(*this),
      txtNote(*this),
      cmdOK(*this),
      cmdCancel(*this) {
    winsvc::ApplyDialogLook(*this);
    Caption(title);
    ClientSize(5520, 3240);

    struct Field {
        forms::Label& label;
        const char8_t* caption;
        forms::WindowControl& control;
        double top, left, width;
    };
    const Field fields[] = {
        {lblName, u8"&Tên:", txtName, 150, 1440, 3930},
        {lblKind, u8"&Loại:", cboKind, 570, 1440, 1800},
        {lblCalendar, u8"Lịc&h:", cboCalendar, 990, 1440, 1800},
        {lblDay, u8"N&gày:", txtDay, 1410, 1440, 540},
        {lblYear, u8"Nă&m (nếu biết):", txtYear, 1830, 1440, 720},
        {lblNote, u8"Ghi &chú:", txtNote, 2250, 1440, 3930},
    };
    for (const Field& f : fields) {
        f.label.Caption(tcvn3(f.caption));
        f.label.Move(150, f.top + 45, 1260, 255);
        f.control.Move(f.left, f.top, f.width, 315);
    }
    lblMonth.Caption(tcvn3(u8"Thá&ng:"));
    lblMonth.Move(2130, 1455, 630, 255);  // clear of the box at every scale, whatever the rounding
    txtMonth.Move(2820, 1410, 540, 315);
    chkLeap.Caption(tcvn3(u8"Tháng nh&uận"));
    chkLeap.Move(3540, 1425, 1830, 285);

    cboKind.AddItem(tcvn3(u8"Giỗ"));
    cboKind.AddItem(tcvn3(u8"Sinh nhật"));
    cboKind.AddItem(tcvn3(u8"Khác"));
    cboCalendar.AddItem(tcvn3(u8"Âm lịch"));
    cboCalendar.AddItem(tcvn3(u8"Dương lịch"));

    txtName.MaxLength(2 * userdates::kMaxNameChars);  // UTF-16 units: a character may take two
    txtNote.MaxLength(1000);
    DigitsOnly(txtDay, 2);
    DigitsOnly(txtMonth, 2);
    DigitsOnly(txtYear, 4);

    cmdOK.Caption(tcvn3(u8"Đồng ý"));
    cmdOK.Default = true;
    cmdOK.Move(2730, 2760, 1260, 375);
    cmdCancel.Caption(tcvn3(u8"Huỷ"));
    cmdCancel.Cancel = true;
    cmdCancel.Move(4110, 2760, 1260, 375);

    txtName.UnicodeText(date.name);
    cboKind.ListIndex(static_cast<int>(date.kind));
    cboCalendar.ListIndex(date.calendar == Calendar::Lunar ? 0 : 1);
    txtDay.Text(std::to_string(date.day));
    txtMonth.Text(std::to_string(date.month));
    chkLeap.Value(date.leap);
    txtYear.Text(date.year > 0 ? std::to_string(date.year) : std::string());
    txtNote.UnicodeText(date.note);
    OnCalendarClick();

    cboCalendar.Click = [this] { OnCalendarClick(); };
    cmdOK.Click = [this] { OnOK(); };
    cmdCancel.Click = [this] { forms::UnloadForm(*this); };
}

std::optional<UserDate> DateEntryDialog::ShowModal(forms::Form& owner) {
    CenterOn(owner);
    Show();
    txtName.SetFocus();
    txtName.SelStart(0);
    txtName.SelLength(1 << 16);
    Show(true, &owner);
    return result_;
}

// A solar date has no leap month: the box is off and cleared there.
void DateEntryDialog::OnCalendarClick() {
    const bool lunar = cboCalendar.ListIndex() == 0;
    if (!lunar) chkLeap.Value(false);
    chkLeap.Enabled(lunar);
}

std::optional<UserDate> DateEntryDialog::ReadFields() {
    UserDate d;
    d.name = txtName.UnicodeText();
    d.kind = static_cast<Kind>(cboKind.ListIndex() < 0 ? 0 : cboKind.ListIndex());
    d.calendar = cboCalendar.ListIndex() == 1 ? Calendar::Solar : Calendar::Lunar;
    d.day = NumberIn(txtDay);
    d.month = NumberIn(txtMonth);
    d.leap = d.calendar == Calendar::Lunar && chkLeap.Value();
    const int year = NumberIn(txtYear);
    d.year = year == -1 ? 0 : year;
    d.note = txtNote.UnicodeText();

    const char8_t* message = nullptr;
    forms::WindowControl* field = nullptr;
    switch (userdates::Check(d)) {
        case DateProblem::Ok: return d;
        case DateProblem::EmptyName: message = u8"Hãy nhập tên của ngày."; field = &txtName; break;
        case DateProblem::NameTooLong: message = u8"Tên dài quá 200 chữ."; field = &txtName; break;
        case DateProblem::BadText: message = u8"Tên hoặc ghi chú có ký tự không hợp lệ."; field = &txtName; break;
        case DateProblem::BadMonth: message = u8"Tháng phải từ 1 đến 12."; field = &txtMonth; break;
        case DateProblem::BadDay:
            message = d.calendar == Calendar::Lunar ? u8"Ngày âm lịch phải từ 1 đến 30."
                                                    : u8"Tháng này không có ngày đó.";
            field = &txtDay;
            break;
        case DateProblem::BadLeap: message = u8"Ngày dương lịch không có tháng nhuận."; field = &chkLeap; break;
        case DateProblem::BadYear: message = u8"Năm phải từ 1 đến 2049, hoặc để trống."; field = &txtYear; break;
    }
    forms::App().MsgBoxEx(tcvn3(message), forms::kExclamation, "");
    if (field && Loaded()) field->SetFocus();
    return std::nullopt;
}

void DateEntryDialog::OnOK() {
    std::optional<UserDate> d = ReadFields();
    if (!d) return;
    result_ = std::move(d);
    forms::UnloadForm(*this);
}

}  // namespace userdates_win
