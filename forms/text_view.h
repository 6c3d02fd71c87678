// A read-only text of several lines: the user selects and copies from it, and
// screen readers read it line by line (a multi-line edit control with a
// vertical scroll bar).  Its text is Unicode as given, so it may hold letters
// that TCVN3 lacks.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "forms/control.h"

namespace forms {

class TextView : public WindowControl {
public:
    explicit TextView(Container& parent, const FontDesc* font = nullptr);

    const char* TypeName() const override { return "TextView"; }

    // Lines end in "\r\n".  Setting the text puts the caret at its start.
    std::wstring Text() const;
    void Text(std::wstring_view text);
    // Tab stops, in the control's dialog units (a quarter of the font's
    // average character width), so that columns follow the font and the DPI.
    void TabStops(std::span<const int> stops);
    void SelectAll();
    // The number of lines and the text of line `index` (from 0), as the
    // control lays them out.
    int LineCount() const;
    std::wstring Line(int index) const;
};

}  // namespace forms
