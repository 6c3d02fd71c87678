// A command button.  The form's cancel button is clicked by Escape, its
// default button by Enter, from any control of the form.
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

class Button : public WindowControl {
public:
    explicit Button(Container& parent);

    const char* TypeName() const override { return "CommandButton"; }

    std::string Caption() const;
    void Caption(const std::string& text);

    bool Cancel = false;
    bool Default = false;

protected:
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace forms
