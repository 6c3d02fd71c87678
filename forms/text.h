// The text boundary to Windows.  Inside, the program holds TCVN3 bytes; every
// text that reaches a window, a box or a drawing call leaves here as UTF-16,
// never through the system's ANSI code page (1252 on Western Windows, 1258
// on Vietnamese Windows, and each maps the same bytes to other letters).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace forms {

// How a text is drawn, which decides the code points it goes out as.
enum class TextFace {
    // In a TCVN3 font ("ABC Sans Serif", real or our stand-in): each byte as
    // the code point of the same value, where such fonts put its letter.
    Tcvn3Font,
    // In any other face (message boxes, captions, menus, a face with
    // Vietnamese letters): real Vietnamese Unicode.
    Unicode,
};

// The face that text drawn in the font named `fontName` needs.
[[nodiscard]] TextFace TextFaceOf(std::string_view fontName);

[[nodiscard]] std::wstring ToWide(std::string_view tcvn3, TextFace face);
[[nodiscard]] std::string FromWide(std::wstring_view text, TextFace face);

// UTF-8 to UTF-16 and back, for texts the user writes in any script (names
// and notes): they never pass through TCVN3, which holds Vietnamese only.
// Invalid UTF-8 bytes become U+FFFD.
[[nodiscard]] std::wstring Utf8ToWide(std::string_view utf8);
[[nodiscard]] std::string WideToUtf8(std::wstring_view text);

// A window's text (WM_GETTEXT / WM_SETTEXT, wide).
[[nodiscard]] std::string ReadWindowText(HWND hwnd, TextFace face);
void WriteWindowText(HWND hwnd, std::string_view text, TextFace face);
[[nodiscard]] std::wstring ReadWindowWide(HWND hwnd);
void WriteWindowWide(HWND hwnd, std::wstring_view text);

}  // namespace forms
