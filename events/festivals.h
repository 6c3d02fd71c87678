// The festivals, public holidays and observances the calendar marks, as one
// table of data: each entry names its day in the solar or the lunar calendar
// and the years it applies to.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/year_events.h"

namespace events {

// What a day holds (holiday, festival, solar term, the user's own date), in
// the order of a day's lines; the engine keeps the kinds with its years.
using engine::EventKind;
using engine::kEventKinds;

// The calendar a festival's date is given in.
enum class DateBasis : uint8_t { Solar, Lunar };

// A lunar festival on this day falls on the last day of the lunar year (the
// 29th or the 30th of month 12, the eve of the new year).
constexpr uint8_t kLastDayOfYear = 0;

struct Festival {
    const char8_t* name;  // Vietnamese, as UTF-8
    DateBasis basis;
    uint8_t month;        // 1 to 12; a lunar date is always in the regular (non-leap) month
    uint8_t day;          // 1 to 31, or kLastDayOfYear
    uint8_t days;         // days in a row from that date (Tết: 3)
    int16_t firstYear;    // solar year of the first day it applies
    int16_t lastYear;     // solar year of the last, kForever while it lasts
    EventKind kind;       // Holiday (a day off by law) or Festival (festival or observance)
};
constexpr int16_t kForever = 9999;

// Every entry, in the order their lines are shown within a day.
std::span<const Festival> Festivals();

// The entry's name in TCVN3, as the program holds its texts.
const std::string& FestivalName(const Festival& f);

}  // namespace events
