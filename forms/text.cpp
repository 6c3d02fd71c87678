#include "forms/text.h"

#include "base/tcvn3.h"
#include "forms/fonts.h"

namespace forms {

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
    for (const char ch : tcvn3) out += static_cast<wchar_t>(static_cast<unsigned char>(ch));
    return out;
}

std::string FromWide(std::wstring_view text, TextFace face) {
    if (face == TextFace::Unicode) return base::tcvn3(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
    std::string out;
    out.reserve(text.size());
    for (const wchar_t ch : text) out += ch <= 0xFF ? static_cast<char>(ch) : '?';
    return out;
}

std::string ReadWindowText(HWND hwnd, TextFace face) {
    if (!hwnd) return {};
    std::wstring s(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(hwnd, s.data(), static_cast<int>(s.size()))));
    return FromWide(s, face);
}

void WriteWindowText(HWND hwnd, std::string_view text, TextFace face) {
    if (hwnd) SetWindowTextW(hwnd, ToWide(text, face).c_str());
}

}  // namespace forms
