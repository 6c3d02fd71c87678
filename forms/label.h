// A label: static text that may size itself to its text and react to clicks.
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

class Label : public WindowControl {
public:
    explicit Label(Container& parent);

    const char* TypeName() const override { return "Label"; }

    std::string Caption() const;
    void Caption(const std::string& text);
    // Sizes the label to its text now and whenever the text or font changes.
    bool AutoSize() const noexcept { return autoSize_; }
    void AutoSize(bool v);

protected:
    void ApplyFont() override;
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void FitToText();
    bool autoSize_ = false;
};

}  // namespace forms
