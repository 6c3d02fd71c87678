/*
 * Gives dialogs one Tahoma 8.25 pt font description, built once on first use, and applies it, with
 * the program's icon, to a form and its window controls.
 */
#include "winsvc/dialog_look.h"

#include "forms/fonts.h"

namespace winsvc {

const forms::FontDesc& DialogFont() {
    static const forms::FontDesc font = [] {
        forms::FontDesc f;
        f.Name = "Tahoma";
        f.Size = 8.25;
        return f;
    }();
    return font;
}

void ApplyDialogLook(forms::Form& form) {
    form.Font(DialogFont());
    for (forms::Control* c : form.Controls())
        if (auto* w = dynamic_cast<forms::WindowControl*>(c)) w->Font(DialogFont());
    form.Icon(forms::LoadAppIcon(32), forms::LoadAppIcon(16));
}

}  // namespace winsvc
