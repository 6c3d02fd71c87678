#include "nav/frm_goto.h"

#include "base/tcvn3.h"
#include "engine/lunar_cld.h"
#include "engine/textnum.h"
#include "forms/fonts.h"
#include "forms/platform.h"
#include "forms/text.h"
#include "shell/start.h"
#include "winsvc/accessible.h"
#include "winsvc/dialog_look.h"

namespace nav {
namespace {

using base::tcvn3;
using engine::FormatPad;

constexpr forms::Color kMessageRed = 0x00000080;

std::wstring Spoken(const std::string& text) { return forms::ToWide(text, forms::TextFace::Unicode); }

// "Thứ Hai", from the program's weekday names.
std::string WeekdayName(const engine::clsLunarCLD& d) {
    const int i = d.thu() - 1;
    const auto& names = shell::WeekdayNamesFull;
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string();
}

}  // namespace

frmGoTo::frmGoTo(int32_t todayEra)
    : forms::Form(forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}),
      lblSolar(*this),
      txtSolar(*this),
      lblSolarHint(*this),
      lblLunar(*this),
      txtLunar(*this),
      lblLunarHint(*this),
      lblResult(*this),
      lblDays(*this),
      cmdGo(*this),
      cmdClose(*this),
      todayEra_(todayEra),
      reading_(engine::ReadSolarDate("")) {
    // The dialogs' face has every Vietnamese letter: the fields take and show
    // real Unicode, and a screen reader reads the labels as they are written.
    winsvc::ApplyDialogLook(*this);
    Caption(tcvn3(u8"Đến ngày"));
    ClientSize(6600, 2550);

    // Each field follows its label in the tab order, so that the label's
    // access key lands in it.
    struct Place {
        forms::WindowControl& control;
        double left, top, width, height;
    };
    const Place places[] = {
        {lblSolar, 180, 225, 1230, 255},   {txtSolar, 1440, 180, 1530, 330}, {lblSolarHint, 3060, 225, 3360, 255},
        {lblLunar, 180, 645, 1230, 255},   {txtLunar, 1440, 600, 1530, 330}, {lblLunarHint, 3060, 645, 3360, 255},
        {lblResult, 180, 1080, 6240, 480}, {lblDays, 180, 1590, 6240, 255},  {cmdGo, 3840, 2010, 1215, 375},
        {cmdClose, 5205, 2010, 1215, 375},
    };
    for (const Place& p : places) p.control.Move(p.left, p.top, p.width, p.height);
    lblSolar.Caption(tcvn3(u8"&Dương lịch:"));
    lblSolarHint.Caption(tcvn3(u8"ngày-tháng-năm"));
    lblLunar.Caption(tcvn3(u8"Âm &lịch:"));
    lblLunarHint.Caption(tcvn3(u8"ngày/tháng/năm, 4n: tháng 4 nhuận"));
    txtSolar.MaxLength(24);
    txtLunar.MaxLength(24);
    cmdGo.Caption(tcvn3(u8"&Xem"));
    cmdGo.Default = true;
    cmdClose.Caption(tcvn3(u8"Đóng"));
    cmdClose.Cancel = true;

    // Enter and Escape act on the buttons at their key-down; their
    // characters go nowhere (a single-line field would beep at them).
    const auto dropEnterAndEscape = [](int& keyAscii) {
        if (keyAscii == 13 || keyAscii == 27) keyAscii = 0;
    };
    txtSolar.KeyPress = dropEnterAndEscape;
    txtLunar.KeyPress = dropEnterAndEscape;
    txtSolar.Change = [this] { OnFieldChange(false); };
    txtLunar.Change = [this] { OnFieldChange(true); };
    cmdGo.Click = [this] { OnGoClick(); };
    cmdClose.Click = [this] { forms::UnloadForm(*this); };

    // The fields' window texts are what the user typed: their names come
    // from their labels, as screen readers expect of a labelled field.
    com_ = std::make_unique<winsvc::ComApartment>();
    solarName_ = std::make_unique<winsvc::AccessibleName>(txtSolar.hWnd(), Spoken(tcvn3(u8"Dương lịch, ngày-tháng-năm")));
    lunarName_ = std::make_unique<winsvc::AccessibleName>(txtLunar.hWnd(), Spoken(tcvn3(u8"Âm lịch, ngày/tháng/năm")));
}

frmGoTo::~frmGoTo() = default;

bool frmGoTo::ShowModal(forms::Form& owner) {
    CenterOn(owner);
    Show();
    txtSolar.SetFocus();
    Show(true, &owner);
    return chosen_;
}

// The field typed in last is the one Enter goes by; the other one is left as
// it is.
void frmGoTo::OnFieldChange(bool lunar) {
    const std::string text = (lunar ? txtLunar : txtSolar).Text();
    reading_ = lunar ? engine::ReadLunarDate(text) : engine::ReadSolarDate(text);
    if (!reading_.ok()) {
        lblResult.ForeColor(kMessageRed);
        lblResult.Caption(reading_.message);
        lblDays.Caption(std::string());
        return;
    }
    engine::clsLunarCLD day;
    day.YearSC(reading_.year);
    day.MonthSC(reading_.month);
    day.DaySC(reading_.day);
    std::string other;
    if (lunar) {
        other = tcvn3(u8"Dương lịch: ") + FormatPad(day.DaySC(), 2) + "-" + FormatPad(day.MonthSC(), 2) + "-" +
                FormatPad(day.YearSC(), 4);
    } else {
        other = tcvn3(u8"Âm lịch: ") + std::to_string(day.DayLC()) + tcvn3(u8" tháng ") + std::to_string(day.MonthLC());
        if (day.ICRMonthLC()) other += tcvn3(u8" nhuận");
        other += tcvn3(u8" năm ") + day.YearCC() + " (" + std::to_string(day.YearLC()) + ")";
    }
    lblResult.ForeColor(forms::SystemColor(COLOR_BTNTEXT));
    lblResult.Caption(other);
    lblDays.Caption(WeekdayName(day) + ", " + engine::DaysFromToday(static_cast<int64_t>(day.DayEra()) - todayEra_));
}

// Enter: a day the fields name closes the dialog with it; otherwise the
// message says why, and nothing changes.
void frmGoTo::OnGoClick() {
    if (!reading_.ok()) {
        lblResult.ForeColor(kMessageRed);
        lblResult.Caption(reading_.message);
        lblDays.Caption(std::string());
        forms::App().Beep();
        return;
    }
    chosen_ = true;
    forms::UnloadForm(*this);
}

}  // namespace nav
