// A single-line text box.  Change runs when the user edits and when the
// program sets a different text; setting the same text again raises nothing.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "forms/control.h"

namespace forms {

struct TextBoxStyle {
    bool Border = true;
    bool Center = false;
    const FontDesc* Font = nullptr;  // the font to create it in (the form's when null)
};

class TextBox : public WindowControl {
public:
    explicit TextBox(Container& parent, const TextBoxStyle& style = {});

    const char* TypeName() const override { return "TextBox"; }

    std::string Text() const;
    void Text(const std::string& text);
    // The text as UTF-8, for a box where the user may write any script (a
    // name, a note): it does not pass through TCVN3.
    std::string UnicodeText() const;
    void UnicodeText(const std::string& utf8);
    int MaxLength() const noexcept { return maxLength_; }
    void MaxLength(int n);
    bool Locked() const noexcept { return locked_; }
    void Locked(bool v);
    int SelStart() const;
    void SelStart(int pos);
    int SelLength() const;
    void SelLength(int len);

    std::function<void()> Change;

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    int maxLength_ = 0;
    bool locked_ = false;
    int quiet_ = 0;
    std::string known_;  // the text as the last Change saw it
};

}  // namespace forms
