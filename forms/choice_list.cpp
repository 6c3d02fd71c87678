/*
 * Wraps a drop-down-list combo box whose entries go in and come out converted through the
 * control's face, with the selection read and set by index. A user's pick reaches Click through
 * the reflected CBN_SELCHANGE, and a program change of ListIndex calls Click directly.
 */
#include "forms/choice_list.h"

#include "base/errors.h"
#include "forms/units.h"

namespace forms {

ChoiceList::ChoiceList(Container& parent, const FontDesc* font) : WindowControl(parent, font) {
    RECT rc = InitialRect();
    rc.bottom = rc.top + ScalePx(160);
    CreateSystem("COMBOBOX", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, rc,
                 parent.ContainerWindow(), "");
    Created();
}

void ChoiceList::SetGeometry(const Geometry& g) {
    if (g.Width < 0 || g.Height < 0) throw base::InvalidPropertyValue();
    // A combo box's window height is how far its list drops; its own height
    // follows its font.
    Geometry keep = g;
    // The drop length is converted to the parent's units, so any height asked for is replaced;
    // without a parent the given height stands.
    if (Parent()) keep.Height = ScalePx(160) * Parent()->UnitsPerPixelY();
    WindowControl::SetGeometry(keep);
}

void ChoiceList::AddItem(const std::string& text) {
    const std::wstring wide = ToWide(text, Face());
    CallProc(hWnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int ChoiceList::ListCount() const { return static_cast<int>(CallProc(hWnd(), CB_GETCOUNT, 0, 0)); }

std::string ChoiceList::List(int index) const {
    const LRESULT n = CallProc(hWnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // Zero for an empty entry, and CB_ERR for a bad index, both give an empty string.
    if (n <= 0) return {};
    // One extra character holds the terminating null that CB_GETLBTEXT writes; the resize drops
    // it.
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    CallProc(hWnd(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    return FromWide(s, Face());
}

int ChoiceList::ListIndex() const { return static_cast<int>(CallProc(hWnd(), CB_GETCURSEL, 0, 0)); }

void ChoiceList::ListIndex(int index) {
    // Setting the current index again sends nothing, so Click does not run twice.
    if (!hWnd() || index == ListIndex()) return;
    CallProc(hWnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (Click) Click();
}

bool ChoiceList::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        if (HIWORD(wParam) == CBN_SELCHANGE && Click) Click();
        result = 0;
        return true;
    }
    return WindowControl::OnReflect(msg, wParam, lParam, result);
}

LRESULT ChoiceList::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // When SystemMouse handles the message its result is returned; otherwise the base control
    // handles it.
    if (SystemMouse(hwnd, msg, wParam, lParam, result)) return result;
    return WindowControl::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace forms
