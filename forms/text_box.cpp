/*
 * Implements a single-line EDIT control whose text is read and written as TCVN3 or as UTF-8. When
 * the program writes the text, quiet_ is raised so the control's own EN_CHANGE is ignored, known_
 * is refreshed and Change runs once. When the user edits, the change reaches OnReflect, which runs
 * Change only when the text differs from known_.
 */
#include "forms/text_box.h"

namespace forms {

TextBox::TextBox(Container& parent, const TextBoxStyle& style) : WindowControl(parent, style.Font) {
    // ES_AUTOHSCROLL lets the text run past the box's width instead of stopping at its right edge.
    DWORD ws = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    if (style.Center) ws |= ES_CENTER;
    const DWORD ex = style.Border ? WS_EX_CLIENTEDGE : 0;
    CreateSystem("EDIT", ex, ws, InitialRect(), parent.ContainerWindow(), "");
    Created();
}

std::string TextBox::Text() const {
    return ReadWindowText(hWnd(), Face());
}

void TextBox::Text(const std::string& text) {
    if (!hWnd() || text == Text()) return;
    // quiet_ stays raised around the write so the EN_CHANGE it sends is dropped in OnReflect, and
    // Change runs only once, below.
    ++quiet_;
    WriteWindowText(hWnd(), text, Face());
    --quiet_;
    known_ = Text();
    if (Change) Change();
}

std::string TextBox::UnicodeText() const { return WideToUtf8(ReadWindowWide(hWnd())); }

void TextBox::UnicodeText(const std::string& utf8) {
    if (!hWnd() || utf8 == UnicodeText()) return;
    ++quiet_;
    WriteWindowWide(hWnd(), Utf8ToWide(utf8));
    --quiet_;
    // known_ is kept as TCVN3 text, the form OnReflect compares with, even when the write came in
    // as UTF-8.
    known_ = Text();
    if (Change) Change();
}

void TextBox::MaxLength(int n) {
    // The limit is also kept in maxLength_, so the getter answers without asking the control.
    maxLength_ = n;
    if (hWnd()) CallProc(hWnd(), EM_LIMITTEXT, static_cast<WPARAM>(n), 0);
}

void TextBox::Locked(bool v) {
    locked_ = v;
    if (hWnd()) CallProc(hWnd(), EM_SETREADONLY, v ? TRUE : FALSE, 0);
}

int TextBox::SelStart() const {
    DWORD start = 0, end = 0;
    if (hWnd()) CallProc(hWnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

void TextBox::SelStart(int pos) {
    if (hWnd()) CallProc(hWnd(), EM_SETSEL, static_cast<WPARAM>(pos), static_cast<LPARAM>(pos));
}

int TextBox::SelLength() const {
    DWORD start = 0, end = 0;
    if (hWnd()) CallProc(hWnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Without a window both ends stay 0, so the length is 0.
    return static_cast<int>(end - start);
}

void TextBox::SelLength(int len) {
    // The selection keeps its start: with a start of 4 and len 3, characters 4 to 6 are selected.
    const int start = SelStart();
    if (hWnd()) CallProc(hWnd(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + len));
}

bool TextBox::OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        if (HIWORD(wParam) == EN_CHANGE) {
            // The edit control also reports keys it refused (beyond the
            // maximum length); only a different text is a change.
            result = 0;
            if (quiet_ > 0) return true;
            std::string now = Text();
            if (now == known_) return true;
            known_ = std::move(now);
            if (Change) Change();
            return true;
        }
        return false;
    }
    return WindowControl::OnReflect(msg, wParam, lParam, result);
}

LRESULT TextBox::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // A mouse message that SystemMouse reports as handled returns its result; every other message
    // goes on to the base class.
    if (SystemMouse(hwnd, msg, wParam, lParam, result)) return result;
    return WindowControl::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace forms
