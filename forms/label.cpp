/*
 * Wraps a STATIC window whose clicks come back as reflected WM_COMMAND notifications. When
 * AutoSize is set, each change of caption or font resizes the window to fit its text.
 */
#include "forms/label.h"

#include "forms/form.h"

namespace forms {

Label::Label(Container& parent) : WindowControl(parent) {
    TabStop = false;
    // SS_NOTIFY makes the static control send STN_CLICKED, which Click depends on.
    CreateSystem("STATIC", 0, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOTIFY, InitialRect(), parent.ContainerWindow(), "");
    if (Form* f = parent.OwnerForm()) BackColor(f->BackColor());
    ForeColor(SystemColor(COLOR_BTNTEXT));
    Created();
}

std::string Label::Caption() const {
    return ReadWindowText(hWnd(), Face());
}

void Label::Caption(const std::string& text) {
    WriteWindowText(hWnd(), text, Face());
    FitToText();
}

void Label::AutoSize(bool v) {
    autoSize_ = v;
    FitToText();
}

void Label::ApplyFont() {
    WindowControl::ApplyFont();
    FitToText();
}

void Label::FitToText() {
    // Switching AutoSize on sizes the label at once. With no window, nothing is measured.
    if (!autoSize_ || !hWnd()) return;
    const std::wstring text = ToWide(Caption(), Face());
    const WindowDc dc(hWnd());
    // The text is measured in the font the control actually uses. If that font is null, the guard
    // selects nothing and the DC's default font is used.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(hWnd(), WM_GETFONT, 0, 0));
    const SelectGuard sel(dc.get(), font);
    SIZE sz = {};
    GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &sz);
    // Only the size changes; the text is measured as a single line.
    SetWindowPos(hWnd(), nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Label::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        // Every WM_COMMAND is consumed, but only STN_CLICKED runs Click.
        if (HIWORD(wParam) == STN_CLICKED && Click) Click();
        result = 0;
        return true;
    }
    return WindowControl::OnReflect(msg, wParam, lParam, result);
}

}  // namespace forms
