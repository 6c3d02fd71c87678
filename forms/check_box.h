// A check box with its caption.  Click runs when the user toggles it and
// when the program sets a different value.
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

class CheckBox : public WindowControl {
public:
    explicit CheckBox(Container& parent, const FontDesc* font = nullptr);

    const char* TypeName() const override { return "CheckBox"; }

    std::string Caption() const;
    void Caption(const std::string& text);
    bool Value() const;
    void Value(bool checked);

protected:
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace forms
