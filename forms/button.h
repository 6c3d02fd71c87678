// Push buttons and check boxes: BUTTON windows with a caption.  The form's
// cancel button is clicked by Escape; Enter clicks the focused push button,
// or the form's default button when the focus is not on a push button.
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

// What a push button and a check box share: the window, its caption (where
// "&" marks the access key) and Click when Windows reports a click.
class ButtonWindow : public WindowControl {
public:
    std::string Caption() const;
    void Caption(const std::string& text);

protected:
    ButtonWindow(Container& parent, DWORD style, const FontDesc* font);
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

class Button : public ButtonWindow {
public:
    explicit Button(Container& parent);

    const char* TypeName() const override { return "CommandButton"; }

    bool Cancel = false;
    // The button Enter clicks while the focus is on no push button; the form
    // names it to Windows' dialog manager (DM_GETDEFID).
    bool Default = false;
};

}  // namespace forms
