// TCVN3 (VN3) text: every Vietnamese text of the program is written once as a
// UTF-8 literal and held as TCVN3 bytes.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to TCVN3.  Characters outside the encoding become '?'.
std::string tcvn3(std::u8string_view utf8);
std::string tcvn3(std::string_view utf8);

// TCVN3 back to UTF-8 (for tools and test output).
std::string tcvn3_to_utf8(std::string_view bytes);

}  // namespace engine
