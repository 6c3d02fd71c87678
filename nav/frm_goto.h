// frmGoTo: the "Đến ngày" dialog.  The user types a solar date or a lunar
// date; as the text changes, the dialog shows the other calendar's date, the
// weekday and how far the day lies from today, or why the text names no day.
// Enter chooses the day, Escape closes without a choice.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/date_input.h"
#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/text_box.h"

namespace winsvc {
class AccessibleName;
class ComApartment;
}

namespace nav {

class frmGoTo : public forms::Form {
public:
    // `todayEra` is today's day count (clsLunarCLD::DayEra), which the
    // distances are measured from.
    explicit frmGoTo(int32_t todayEra);
    ~frmGoTo() override;

    // Shows the dialog centred on `owner`, modal, with the keyboard in the
    // solar field; true when the user chose a day (Chosen() tells which).
    bool ShowModal(forms::Form& owner);
    // The solar date of the chosen day.
    const engine::DateReading& Chosen() const noexcept { return reading_; }

    forms::Label lblSolar;
    forms::TextBox txtSolar;
    forms::Label lblSolarHint;
    forms::Label lblLunar;
    forms::TextBox txtLunar;
    forms::Label lblLunarHint;
    forms::Label lblResult;
    forms::Label lblDays;
    forms::Button cmdGo;
    forms::Button cmdClose;

private:
    void OnFieldChange(bool lunar);
    void OnGoClick();

    int32_t todayEra_;
    engine::DateReading reading_;
    bool chosen_ = false;
    std::unique_ptr<winsvc::ComApartment> com_;
    std::unique_ptr<winsvc::AccessibleName> solarName_, lunarName_;
};

}  // namespace nav
