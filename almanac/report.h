// The almanac as text, UTF-8: the dump's line of a day.
#pragma once

#include <string>

namespace engine {
class clsLunarCLD;
}

namespace almanac {

// Tab-separated, with a line feed: the day (yyyy-mm-dd), its can-chi, its six
// good watches from Tý on joined by commas, its god, "Hoàng đạo" or
// "Hắc đạo", its officer, its mansion, the clashing branch, its nạp âm.
std::string DumpLine(const engine::clsLunarCLD& day);

}  // namespace almanac
