/*
 * Implements a read-only multi-line EDIT control that holds wide text as given. Each call does
 * nothing when the control has no window, and Line reads one laid-out line through the control's
 * own line messages.
 */
#include "forms/text_view.h"

#include <vector>

#include "forms/text.h"

namespace forms {

TextView::TextView(Container& parent, const FontDesc* font) : WindowControl(parent, font) {
    const DWORD ws = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
    CreateSystem("EDIT", WS_EX_CLIENTEDGE, ws, InitialRect(), parent.ContainerWindow(), "");
    Created();
}

std::wstring TextView::Text() const { return ReadWindowWide(hWnd()); }

void TextView::Text(std::wstring_view text) {
    if (!hWnd()) return;
    WriteWindowWide(hWnd(), text);
    // The caret goes to position 0 and is scrolled into view, so new text shows from its first
    // line.
    CallProc(hWnd(), EM_SETSEL, 0, 0);
    CallProc(hWnd(), EM_SCROLLCARET, 0, 0);
}

void TextView::TabStops(std::span<const int> stops) {
    if (!hWnd()) return;
    std::vector<int> copy(stops.begin(), stops.end());
    // EM_SETTABSTOPS takes a pointer to a non-const array, so the span is copied first; the
    // repaint shows the new columns at once.
    CallProc(hWnd(), EM_SETTABSTOPS, copy.size(), reinterpret_cast<LPARAM>(copy.data()));
    InvalidateRect(hWnd(), nullptr, TRUE);
}

void TextView::SelectAll() {
    if (hWnd()) CallProc(hWnd(), EM_SETSEL, 0, -1);
}

int TextView::LineCount() const { return hWnd() ? static_cast<int>(CallProc(hWnd(), EM_GETLINECOUNT, 0, 0)) : 0; }

std::wstring TextView::Line(int index) const {
    if (!hWnd()) return {};
    // EM_LINEINDEX gives -1 when there is no such line; otherwise it gives the character index
    // that EM_LINELENGTH needs.
    const LRESULT start = CallProc(hWnd(), EM_LINEINDEX, static_cast<WPARAM>(index), 0);
    if (start < 0) return {};
    const LRESULT length = CallProc(hWnd(), EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    std::wstring line(static_cast<size_t>(length) + 1, L'\0');
    // EM_GETLINE reads the buffer's size from its first word.
    line[0] = static_cast<wchar_t>(line.size());
    const LRESULT copied = CallProc(hWnd(), EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
    // For the line "abc": length 3, a buffer of 4 whose first word says 4, 3 characters copied,
    // and the resize keeps "abc".
    line.resize(static_cast<size_t>(copied));
    return line;
}

}  // namespace forms
