// The "Xem ngày" window: the focus day's almanac (its dates and can-chi, the
// god of the day, the officer, the mansion, nạp âm, the clashing branch, the
// solar-term period, its events and its twelve watches) as text that the
// user can select and copy and screen readers read.  Modeless: it stays
// above the calendar and shows whatever day becomes the focus day.
#pragma once

#include <functional>
#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/text_view.h"

namespace view {

class DayWindow : public forms::Form {
public:
    DayWindow();

    // Shows the window above `owner`, with the keyboard in its text.
    void ShowOver(forms::Form& owner);
    // Shows `text` (UTF-8, lines ending in "\r\n") in place of the old one.
    void ShowText(const std::string& text);

    // Puts the whole text on the clipboard (Ctrl+C).
    void CopyAll();

    // Runs when the window is being closed (Escape, the button, its close
    // box), while its window is still there.
    std::function<void()> Closed;

    forms::TextView txtDay;
    forms::Button cmdClose;
};

}  // namespace view
