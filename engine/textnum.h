// Numbers in texts, the way the whole program reads and writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The numeric value of a text: blanks are skipped and the number written at its
// start is read (sign, digits, decimal point); 0 when the text does not start
// with a number.  " 2015" gives 2015, "03" gives 3, "12nt" gives 12.
double Val(std::string_view text) noexcept;

// v in decimal with at least minDigits digits, zero-padded, the sign in front:
// FormatPad(5, 2) is "05" (pattern "0#"), FormatPad(50, 4) is "0050" ("000#").
std::string FormatPad(int64_t v, int minDigits);

}  // namespace engine
