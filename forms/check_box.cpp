#include "forms/check_box.h"

#include "forms/form.h"

namespace forms {

CheckBox::CheckBox(Container& parent, const FontDesc* font) : WindowControl(parent, font) {
    CreateSystem("BUTTON", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, InitialRect(),
                 parent.ContainerWindow(), "");
    if (Form* f = parent.OwnerForm()) BackColor(f->BackColor());
    ForeColor(SystemColor(COLOR_BTNTEXT));
    Created();
}

std::string CheckBox::Caption() const { return ReadWindowText(hWnd(), Face()); }

void CheckBox::Caption(const std::string& text) { WriteWindowText(hWnd(), text, Face()); }

bool CheckBox::Value() const { return CallProc(hWnd(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::Value(bool checked) {
    if (!hWnd() || checked == Value()) return;
    CallProc(hWnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (Click) Click();
}

bool CheckBox::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        if (HIWORD(wParam) == BN_CLICKED && Click) Click();
        result = 0;
        return true;
    }
    return WindowControl::OnReflect(msg, wParam, lParam, result);
}

}  // namespace forms
