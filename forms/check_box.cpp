/*
 * Creates an auto-toggling check box coloured like its form, and reads or sets its checked state
 * through button messages.
 */
#include "forms/check_box.h"

#include "forms/form.h"

namespace forms {

CheckBox::CheckBox(Container& parent, const FontDesc* font) : ButtonWindow(parent, BS_AUTOCHECKBOX, font) {
    if (Form* f = parent.OwnerForm()) BackColor(f->BackColor());
    ForeColor(SystemColor(COLOR_BTNTEXT));
    Created();
}

bool CheckBox::Value() const { return CallProc(hWnd(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::Value(bool checked) {
    // With no window or an unchanged value, nothing is sent and Click does not run.
    if (!hWnd() || checked == Value()) return;
    CallProc(hWnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (Click) Click();
}

}  // namespace forms
