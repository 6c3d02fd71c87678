// Delivers the mouse messages of a container window to the container itself
// or to the image area under the pointer.  A button press captures the mouse
// for its target until the last button is released.
#pragma once

#include <windows.h>

#include "forms/control.h"
#include "forms/image.h"

namespace forms {

class MouseRouter {
public:
    // Handles a mouse message of `hwnd`, the window of `self`, which is the
    // container `box`; returns false for messages that are not mouse input.
    bool Handle(Control& self, Container& box, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                bool focusOnClick);
    // The pointer to show at a client point, or nullptr for the default.
    HCURSOR CursorAt(const Control& self, const Container& box, POINT pt) const;

private:
    ImageArea* captured_ = nullptr;
    bool capturing_ = false;
};

}  // namespace forms
