// A check box with its caption.  Click runs when the user toggles it and
// when the program sets a different value.
#pragma once

#include "forms/button.h"

namespace forms {

class CheckBox : public ButtonWindow {
public:
    explicit CheckBox(Container& parent, const FontDesc* font = nullptr);

    const char* TypeName() const override { return "CheckBox"; }

    bool Value() const;
    void Value(bool checked);
};

}  // namespace forms
