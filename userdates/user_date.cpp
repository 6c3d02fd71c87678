/*
 * Validates a user date and maps its kinds and calendars to the store's words and back. Check
 * measures the name and note with Utf8Length, then checks month, year and day, and returns the
 * first problem it finds. The word functions are the two-way tables that ParseDateLine and
 * FormatDateLine use.
 */
#include "user_date.h"

#include "engine/solar_days.h"

namespace userdates {

int Utf8Length(std::string_view text) noexcept {
    int count = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra;
        uint32_t cp;
        // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above
        // could only start code points past U+10FFFF, so they fall through to -1.
        if (c < 0x80) { extra = 0; cp = c; }
        else if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return -1;
        // The sequence's continuation bytes would run past the end of the text.
        if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) return -1;
        for (int k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            // Every continuation byte must have the form 10xxxxxx.
            if ((t & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not text.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        i += static_cast<size_t>(extra) + 1;
        ++count;
    }
    return count;
}

// The order of the tests decides which problem is reported: text first, then name length, month,
// year, and the day last.
DateProblem Check(const UserDate& date) noexcept {
    const int nameLength = Utf8Length(date.name);
    if (nameLength < 0 || Utf8Length(date.note) < 0) return DateProblem::BadText;
    if (nameLength == 0) return DateProblem::EmptyName;
    if (nameLength > kMaxNameChars) return DateProblem::NameTooLong;
    if (date.month < 1 || date.month > 12) return DateProblem::BadMonth;
    if (date.year != 0 && (date.year < kFirstYear || date.year > kLastYear)) return DateProblem::BadYear;
    if (date.calendar == Calendar::Lunar) {
        // A lunar day may be up to 30 in any month, and the leap flag is not tested further for a
        // lunar date.
        if (date.day < 1 || date.day > 30) return DateProblem::BadDay;
    } else {
        if (date.leap) return DateProblem::BadLeap;
        // 29 February is a date of its own even in a common year's record: it
        // recurs on the 28th there.  With a year, the date must have existed.
        const int longest = date.month == 2 ? 29 : engine::DaysInSolarMonth(2000, date.month);
        // For every month but February, the length comes from year 2000.
        if (date.day < 1 || date.day > longest) return DateProblem::BadDay;
        if (date.year != 0) {
            // With a year, 29 February needs engine::NamNhuan to hold for that year; engine::InGap
            // must then also be false for the date.
            if (date.month == 2 && date.day == 29 && !engine::NamNhuan(static_cast<int16_t>(date.year)))
                return DateProblem::BadDay;
            if (engine::InGap(date.year, date.month, date.day)) return DateProblem::BadDay;
        }
    }
    return DateProblem::Ok;
}

std::string_view KindWord(Kind kind) noexcept {
    switch (kind) {
        case Kind::Gio: return "gio";
        case Kind::SinhNhat: return "sinh-nhat";
        case Kind::Khac: break;
    }
    // Kind::Khac and any value outside the three names map to "khac".
    return "khac";
}

std::string_view CalendarWord(Calendar calendar) noexcept { return calendar == Calendar::Lunar ? "am" : "duong"; }

// Matches the word against KindWord's own output, so the two directions stay in step.
bool ParseKindWord(std::string_view word, Kind& kind) noexcept {
    for (Kind k : {Kind::Gio, Kind::SinhNhat, Kind::Khac})
        if (word == KindWord(k)) return kind = k, true;
    return false;
}

bool ParseCalendarWord(std::string_view word, Calendar& calendar) noexcept {
    for (Calendar c : {Calendar::Lunar, Calendar::Solar})
        if (word == CalendarWord(c)) return calendar = c, true;
    return false;
}

}  // namespace userdates
