// One of the user's own dates: a death anniversary (giỗ), a birthday or
// another date they keep, on the lunar or the solar calendar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace userdates {

enum class Kind : uint8_t { Gio, SinhNhat, Khac };
enum class Calendar : uint8_t { Lunar, Solar };

constexpr int kMaxNameChars = 200;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 2049;

struct UserDate {
    std::string name;  // UTF-8, 1 to kMaxNameChars characters
    Calendar calendar = Calendar::Lunar;
    int day = 1;       // lunar 1 to 30, solar 1 to the month's length (29 February allowed)
    int month = 1;     // 1 to 12
    bool leap = false; // a lunar date that fell in a leap month; always false for a solar date
    int year = 0;      // the year of death, birth or the event, 1 to 2049; 0 when not known
    Kind kind = Kind::Gio;
    std::string note;  // UTF-8, may hold line breaks and tabs

    friend bool operator==(const UserDate&, const UserDate&) = default;
};

// Why a date cannot be kept, or Ok.
enum class DateProblem : uint8_t { Ok, EmptyName, NameTooLong, BadText, BadMonth, BadDay, BadLeap, BadYear };

[[nodiscard]] DateProblem Check(const UserDate& date) noexcept;

// Characters (code points) of valid UTF-8 text; -1 when it is not valid UTF-8.
[[nodiscard]] int Utf8Length(std::string_view text) noexcept;

// The store's words for the kinds and calendars ("gio", "sinh-nhat", "khac";
// "am", "duong").
std::string_view KindWord(Kind kind) noexcept;
std::string_view CalendarWord(Calendar calendar) noexcept;
bool ParseKindWord(std::string_view word, Kind& kind) noexcept;
bool ParseCalendarWord(std::string_view word, Calendar& calendar) noexcept;

}  // namespace userdates
