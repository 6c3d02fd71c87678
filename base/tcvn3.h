// TCVN3 (VN3) text: every Vietnamese text of the program is written once as a
// UTF-8 literal and held as TCVN3 bytes.
#pragma once

#include <string>
#include <string_view>

namespace base {

// UTF-8 to TCVN3.  Characters outside the encoding become '?'.
std::string tcvn3(std::u8string_view utf8);
std::string tcvn3(std::string_view utf8);

// UTF-16 (real Vietnamese Unicode) to TCVN3.  Characters outside the
// encoding become '?'.
std::string tcvn3(std::u16string_view utf16);

// TCVN3 back to UTF-8 (for tools and test output).
std::string tcvn3_to_utf8(std::string_view bytes);

// TCVN3 to real Vietnamese Unicode (UTF-16), for text shown in a face that
// is not a TCVN3 font: message boxes, captions, tooltip titles.  Every byte
// maps to one code unit; bytes 0x80-0x9F, unused by TCVN3, become U+FFFD.
std::u16string tcvn3_to_utf16(std::string_view bytes);

}  // namespace base
