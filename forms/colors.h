// The colours every text is drawn in: a floor under their contrast, the
// classic scheme's system colours, and Windows' high-contrast mode.
#pragma once

#include "forms/units.h"

namespace forms {

// A text's colour and the colour of the ground it stands on, as drawn:
// plain RGB values, system colours already looked up.
struct TextColors {
    COLORREF text;
    COLORREF back;
};

// The one decision on how a text is coloured.  Under high contrast the pair
// is the user's window text on window, highlight text on highlight, or grey
// text on window.  Otherwise a pair that reads under the running scheme is
// drawn as given.  Otherwise its system colours take their
// classic-scheme values (the scheme the colours were chosen on); where that
// still does not read, the text takes the nearest colour of its hue that
// does.  Whoever fills the text's ground fills it with `back`.
TextColors Readable(Color text, Color back);

// A text on a surface that keeps the running scheme's colour (the face of a
// dialog, its labels and boxes on it): the ground is always `back`, under
// high contrast too, and the text is the scheme's text colour for that
// ground under high contrast, else `text` or the nearest colour of its hue
// that reads on it.
TextColors ReadableOn(Color text, Color back);

// The colour a surface or line other than text is drawn in: `c`, or under
// high contrast the user's system colour `highContrastIndex`.
COLORREF Surface(Color c, int highContrastIndex);

// The value system colour `index` has in the classic Windows scheme.
COLORREF ClassicSystemColor(int index);

// Windows' high-contrast mode, read once and again after every change of
// scheme or settings (ColorSchemeChanged).
bool HighContrast();
void ColorSchemeChanged();
// Tests: high contrast as if Windows had it on (the system colours stay
// what the running scheme has).
void SimulateHighContrast(bool on);

}  // namespace forms
