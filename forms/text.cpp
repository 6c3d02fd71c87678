/*
 * Converts text between the program's TCVN3 bytes and the UTF-16 that windows take, choosing the
 * conversion by the face the text is drawn in, and between UTF-8 and UTF-16 for text in any
 * script. ReadWindowText and WriteWindowText join the two halves: the window's wide text goes
 * through its procedure and is then converted with FromWide or ToWide.
 */
#include "forms/text.h"

#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "forms/window.h"

namespace forms {

// The name is compared without regard to case; any other name, the empty one included, gives
// Unicode.
TextFace TextFaceOf(std::string_view fontName) {
    return lstrcmpiA(std::string(fontName).c_str(), kAbcFontFace) == 0 ? TextFace::Tcvn3Font : TextFace::Unicode;
}

std::wstring ToWide(std::string_view tcvn3, TextFace face) {
    if (face == TextFace::Unicode) {
        const std::u16string unicode = base::tcvn3_to_utf16(tcvn3);
        return std::wstring(unicode.begin(), unicode.end());
    }
    std::wstring out;
    out.reserve(tcvn3.size());
    // The byte goes through unsigned char so that values of 0x80 and above keep their value: 0xE9
    // becomes U+00E9, not a sign-extended 0xFFE9.
    for (const char ch : tcvn3) out += static_cast<wchar_t>(static_cast<unsigned char>(ch));
    return out;
}

std::string FromWide(std::wstring_view text, TextFace face) {
    if (face == TextFace::Unicode) return base::tcvn3(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
    std::string out;
    out.reserve(text.size());
    // This is the reverse of the byte widening in ToWide; a code point above 0xFF has no byte and
    // comes back as '?'.
    for (const wchar_t ch : text) out += ch <= 0xFF ? static_cast<char>(ch) : '?';
    return out;
}

// The text messages go to the window procedure directly (CallProc): the
// window is ours, and GetWindowText and SetWindowText would send them
// through the thread's message hooks.
std::wstring ReadWindowWide(HWND hwnd) {
    if (!hwnd) return {};
    const LRESULT length = CallProc(hwnd, WM_GETTEXTLENGTH, 0, 0);
    // One more than the reported length leaves room for the terminator that WM_GETTEXT writes, and
    // a zero or negative length still gives a one-character buffer.
    std::wstring s(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const LRESULT got =
        CallProc(hwnd, WM_GETTEXT, static_cast<WPARAM>(s.size()), reinterpret_cast<LPARAM>(s.data()));
    // WM_GETTEXT returns the count copied without the terminator, so the resize drops the
    // terminator.
    s.resize(static_cast<size_t>(got > 0 ? got : 0));
    return s;
}

void WriteWindowWide(HWND hwnd, std::wstring_view text) {
    const std::wstring z(text);
    if (hwnd) CallProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(z.c_str()));
}

std::string ReadWindowText(HWND hwnd, TextFace face) { return FromWide(ReadWindowWide(hwnd), face); }

void WriteWindowText(HWND hwnd, std::string_view text, TextFace face) {
    if (hwnd) WriteWindowWide(hwnd, ToWide(text, face));
}

std::wstring Utf8ToWide(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The first call only measures and the second fills a buffer of that size; a failed measure
    // gives 0 and an empty result.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string WideToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace forms
