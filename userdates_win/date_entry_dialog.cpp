/*
 * A modal dialog that edits one UserDate. The constructor lays out the controls and fills them
 * from the given date, and ShowModal runs the dialog and returns result_, which holds a date only
 * when OK accepted one. Changing the calendar rewrites the shown day and month in the other
 * calendar; shownCalendar_ records which calendar the boxes currently hold. OnOK reads the boxes
 * through ReadFields, which runs userdates::Check, reports the first problem and moves focus to
 * its box; the dialog closes only on a valid date or on Cancel.
 */
#include "userdates_win/date_entry_dialog.h"

#include "base/tcvn3.h"
#include "engine/date_input.h"
#include "engine/lunar_cld.h"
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
    // -2 makes Check reject the value: a month of -2 is BadMonth, and a year of -2 is BadYear
    // because it is neither 0 nor in range.
    if (text.size() > 4) return -2;
    int v = 0;
    for (const char c : text) {
        // Text that did not come through the key filter can still hold other characters.
        if (c < '0' || c > '9') return -2;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Key 8 (backspace) passes; any other non-digit key is set to 0 and the app beeps.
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
    // Each row sets a label at the left and its control beside it; the month box and the leap box
    // share the day's row and are placed by hand below.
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
        // The label sits 45 lower than its control's top, and every label has the same left and
        // width.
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
    // Items are added in Kind's order (Gio, SinhNhat, Khac), so the index and the enum value are
    // the same; ReadFields casts back the same way.
    cboKind.ListIndex(static_cast<int>(date.kind));
    cboCalendar.ListIndex(date.calendar == Calendar::Lunar ? 0 : 1);
    txtDay.Text(std::to_string(date.day));
    txtMonth.Text(std::to_string(date.month));
    chkLeap.Value(date.leap);
    // An unknown year (0) shows an empty box, and ReadFields turns an empty box (-1) back into 0.
    txtYear.Text(date.year > 0 ? std::to_string(date.year) : std::string());
    txtNote.UnicodeText(date.note);
    // Set before the first OnCalendarClick, so that call only sets the leap box and converts
    // nothing.
    shownCalendar_ = cboCalendar.ListIndex();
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
    // 1 << 16 is past any length the name box allows, so the whole name is selected.
    txtName.SelLength(1 << 16);
    Show(true, &owner);
    return result_;
}

// Switching the calendar keeps the day: the date shown is written again in
// the other calendar.  A solar date has no leap month: the box is off and
// cleared there.
void DateEntryDialog::OnCalendarClick() {
    const int now = cboCalendar.ListIndex();
    const bool lunar = now == 0;
    // No selection (-1) or the calendar already shown means nothing is converted.
    if (now >= 0 && now != shownCalendar_) {
        ConvertShownDate(lunar);
        shownCalendar_ = now;
    }
    if (!lunar) chkLeap.Value(false);
    chkLeap.Enabled(lunar);
}

// The day and month in the other calendar, in the year written (which
// changes with them where the lunar year differs from the solar one), or
// this year when none is.  A date that names no day is left as it is.
void DateEntryDialog::ConvertShownDate(bool toLunar) {
    const int day = NumberIn(txtDay), month = NumberIn(txtMonth), written = NumberIn(txtYear);
    // An empty, too long or zero day or month leaves the boxes as they are.
    if (day < 1 || month < 1) return;
    engine::clsLunarCLD d;
    if (toLunar) {
        const engine::DateReading solar = engine::ReadSolarDate(
            std::to_string(day) + "/" + std::to_string(month) + "/" +
            std::to_string(written > 0 ? written : forms::App().Today().Year));
        if (!solar.ok()) return;
        d.YearSC(solar.year);
        d.MonthSC(solar.month);
        d.DaySC(solar.day);
        txtDay.Text(std::to_string(d.DayLC()));
        txtMonth.Text(std::to_string(d.MonthLC()));
        chkLeap.Value(d.ICRMonthLC());
        // The year box is rewritten only when the user wrote a year; an empty box stays empty.
        if (written > 0) txtYear.Text(std::to_string(d.YearLC()));
        return;
    }
    int year = written;
    // With no year written, today's date is set on d and its lunar year (YearLC) is taken.
    if (year <= 0) {
        // This lunar year: the one today falls in.
        const forms::Date t = forms::App().Today();
        d.YearSC(t.Year);
        d.MonthSC(t.Month);
        d.DaySC(t.Day);
        year = d.YearLC();
    }
    // A leap month is written as "n" after the month in the text given to ReadLunarDate.
    const engine::DateReading lunar = engine::ReadLunarDate(std::to_string(day) + "/" + std::to_string(month) +
                                                            (chkLeap.Value() ? "n" : "") + "/" +
                                                            std::to_string(year));
    if (!lunar.ok()) return;
    txtDay.Text(std::to_string(lunar.day));
    txtMonth.Text(std::to_string(lunar.month));
    if (written > 0) txtYear.Text(std::to_string(lunar.year));
}

std::optional<UserDate> DateEntryDialog::ReadFields() {
    UserDate d;
    d.name = txtName.UnicodeText();
    // With no kind selected, the date becomes Gio (index 0).
    d.kind = static_cast<Kind>(cboKind.ListIndex() < 0 ? 0 : cboKind.ListIndex());
    d.calendar = cboCalendar.ListIndex() == 1 ? Calendar::Solar : Calendar::Lunar;
    d.day = NumberIn(txtDay);
    d.month = NumberIn(txtMonth);
    // A solar date always gets leap false, so a set leap box never gives it BadLeap.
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
    // Focus moves to the box at fault only while the form is still loaded.
    if (field && Loaded()) field->SetFocus();
    return std::nullopt;
}

void DateEntryDialog::OnOK() {
    std::optional<UserDate> d = ReadFields();
    if (!d) return;
    // result_ is set only here, just before the form is unloaded, so ShowModal returns a date only
    // after a valid OK.
    result_ = std::move(d);
    forms::UnloadForm(*this);
}

}  // namespace userdates_win
