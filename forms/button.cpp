#include "forms/button.h"

namespace forms {

ButtonWindow::ButtonWindow(Container& parent, DWORD style, const FontDesc* font) : WindowControl(parent, font) {
    CreateSystem("BUTTON", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, InitialRect(), parent.ContainerWindow(), "");
    // A control id of its own, by which the dialog manager's messages name
    // the button (DM_GETDEFID); ids below 0x100 are Windows' own (IDOK...).
    static int next = 0x100;
    if (hWnd()) SetWindowLongPtrW(hWnd(), GWLP_ID, next);
    next = next >= 0x7FFF ? 0x100 : next + 1;
}

std::string ButtonWindow::Caption() const { return ReadWindowText(hWnd(), Face()); }

void ButtonWindow::Caption(const std::string& text) { WriteWindowText(hWnd(), text, Face()); }

// A click by the mouse, Space, an access key or BM_CLICK: Windows reports
// each as BN_CLICKED, after a check box has toggled.
bool ButtonWindow::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        if (HIWORD(wParam) == BN_CLICKED && Click) Click();
        result = 0;
        return true;
    }
    return WindowControl::OnReflect(msg, wParam, lParam, result);
}

Button::Button(Container& parent) : ButtonWindow(parent, BS_PUSHBUTTON, nullptr) { Created(); }

}  // namespace forms
