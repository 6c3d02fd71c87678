// The almanac as text, UTF-8: the dump's line of a day and the day window's
// text.
#pragma once

#include <span>
#include <string>

namespace engine {
class clsLunarCLD;
}

namespace almanac {

// Tab-separated, with a line feed: the day (yyyy-mm-dd), its can-chi, its six
// good watches from Tý on joined by commas, its god, "Hoàng đạo" or
// "Hắc đạo", its officer, its mansion, the clashing branch, its nạp âm.
std::string DumpLine(const engine::clsLunarCLD& day);

// The day window's text, lines ending in "\r\n": `title` (the weekday and
// the date), the lunar date, the can-chi of the day, month and year, the
// day's god, officer, mansion, nạp âm, clashing branch and solar-term
// period, one line per event of the day (`events`, UTF-8), then the twelve
// watches as a table, columns separated by tabs: the watch, its hours, its
// can-chi, its god, and "Hoàng đạo" for a good one.  A closing note says by
// which month the day's god and officer are counted.
std::string DayText(const engine::clsLunarCLD& day, const std::string& title, std::span<const std::string> events);

}  // namespace almanac
