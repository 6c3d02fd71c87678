#include "forms/button.h"

namespace forms {

Button::Button(Container& parent) : WindowControl(parent) {
    CreateSystem("BUTTON", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, InitialRect(),
                 parent.ContainerWindow(), "");
    Created();
}

std::string Button::Caption() const {
    return ReadWindowText(hWnd(), Face());
}

void Button::Caption(const std::string& text) {
    WriteWindowText(hWnd(), text, Face());
}

bool Button::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        if (HIWORD(wParam) == BN_CLICKED && Click) Click();
        result = 0;
        return true;
    }
    return WindowControl::OnReflect(msg, wParam, lParam, result);
}

}  // namespace forms
