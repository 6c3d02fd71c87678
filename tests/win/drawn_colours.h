// The colours the month view draws its given colours in under the running
// scheme: each text and fill as the contrast floor decides it (under the
// classic scheme, the given colour itself wherever it reads).
#pragma once

#include <windows.h>

#include "forms/colors.h"
#include "shell/frm_calendar.h"

namespace testwin {

// The selected look's fill: the highlight colour the yellow number reads on.
inline COLORREF SelectedFill() {
    return forms::Readable(shell::kYellow, forms::SystemColor(COLOR_HIGHLIGHT)).back;
}

// The grid's ground: the tooltip colour the black numbers read on.
inline COLORREF GridGround() { return forms::Readable(shell::kBlack, forms::SystemColor(COLOR_INFOBK)).back; }

// A text in a given colour on a ground.
inline COLORREF DrawnText(forms::Color given, COLORREF ground) { return forms::Readable(given, ground).text; }

}  // namespace testwin
