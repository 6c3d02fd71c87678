// The look of the program's dialogs that hold the user's own texts: the face
// of Windows' own dialogs, which has every Vietnamese letter, so that names
// and notes in real Unicode show as typed, and the program's icon.
#pragma once

#include "forms/form.h"

namespace winsvc {

// Tahoma 8.25 pt.
const forms::FontDesc& DialogFont();
// Gives the form and the controls it holds now the dialog font and the icon.
void ApplyDialogLook(forms::Form& form);

}  // namespace winsvc
