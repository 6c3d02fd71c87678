#include "ical.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/tcvn3.h"
#include "engine/canchi_unicode.h"
#include "engine/lunar_cld.h"
#include "engine/solar_days.h"
#include "events/day_events.h"

namespace userdates {

namespace {

// TEXT values: backslash, semicolon, comma and line breaks escaped.
std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\': out += "\\\\"; break;
            case ';': out += "\\;"; break;
            case ',': out += "\\,"; break;
            case '\n': out += "\\n"; break;
            case '\r':
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                out += "\\n";
                break;
            default: out += c;
        }
    }
    return out;
}

// Content lines longer than 75 octets go on in continuation lines that start
// with a space; a break never falls inside a UTF-8 character.
void AppendFolded(std::string& out, std::string_view line) {
    size_t limit = 75;
    while (line.size() > limit) {
        size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        limit = 74;  // the leading space counts
    }
    out.append(line);
    out += "\r\n";
}

std::string Digits(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

std::string DateValue(SolarDay d) { return Digits(d.year, 4) + Digits(d.month, 2) + Digits(d.day, 2); }

// 64-bit FNV-1a, for UIDs that stay the same from one export to the next.
uint64_t Fnv1a(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(uint64_t v) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

std::string YearName(int lunarYear) {
    int32_t chi = (lunarYear - 4) % 12 + 1;
    return engine::CanChiUtf8(engine::CanChiName((lunarYear - 4) % 10 + 1, chi));
}

}  // namespace

std::string LunarDateText(int day, int month, int lunarYear, bool leap) {
    std::string text = "ngày " + std::to_string(day) + " tháng " + std::to_string(month);
    if (leap) text += " nhuận";
    text += " năm " + YearName(lunarYear);
    return text;
}

std::string OccurrenceTitle(const UserDate& date, const Occurrence& occurrence) {
    if (date.year == 0 || occurrence.count <= 0) return date.name;
    const std::string n = std::to_string(occurrence.count);
    switch (date.kind) {
        case Kind::Gio: return date.name + " (lần thứ " + n + ")";
        case Kind::SinhNhat: return date.name + " (" + n + " tuổi)";
        case Kind::Khac: break;
    }
    return date.name + " (" + n + " năm)";
}

SolarDay GregorianOf(int32_t dayEra) noexcept {
    // Before 1 March of the year 4 the day count runs one day ahead of the
    // Julian Day Number (the year 4 had no leap day).
    int64_t jdn = static_cast<int64_t>(dayEra) + engine::kJulianDayOffset;
    if (dayEra < static_cast<int32_t>(engine::DaysFromCivil(4, 3, 1, false))) jdn -= 1;
    // Days from 1970-01-01, then the civil date (Hinnant, "chrono-compatible
    // low-level date algorithms", civil_from_days).
    const int64_t z = jdn - 2440588 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;                                   // [0, 146096]
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);            // [0, 365]
    const int64_t mp = (5 * doy + 2) / 153;                                 // [0, 11]
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);           // [1, 31]
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);             // [1, 12]
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

std::vector<IcsEvent> UserDateEvents(const std::vector<UserDate>& dates, int firstYear, int lastYear,
                                     YearTables& tables) {
    std::vector<IcsEvent> events;
    // Identical dates are told apart by their rank among their twins.
    std::map<std::string, int> seen;
    std::vector<std::string> identity(dates.size());
    for (size_t i = 0; i < dates.size(); ++i) {
        const UserDate& d = dates[i];
        std::string key = std::string(CalendarWord(d.calendar)) + '\t' + std::to_string(d.day) + '\t' +
                          std::to_string(d.month) + (d.leap ? "\t1\t" : "\t0\t") + std::to_string(d.year) + '\t' +
                          d.name;
        const int twin = seen[key]++;
        identity[i] = Hex(Fnv1a(key)) + (twin ? "-" + std::to_string(twin + 1) : "");
    }
    for (const DatedOccurrence& h : OccurrencesInSpan(dates, {firstYear, 1, 1}, {lastYear, 12, 31}, tables)) {
        const UserDate& d = dates[h.date];
        const Occurrence& o = h.occurrence;
        IcsEvent e;
        // The anniversary's own year: lunar for a lunar date.
        const int ofYear = d.calendar == Calendar::Lunar ? o.lunarYear : o.on.year;
        e.uid = identity[h.date] + "-" + std::to_string(ofYear) + "@oskadel";
        e.dayEra = o.dayEra;
        e.summary = OccurrenceTitle(d, o);
        e.description = "Âm lịch: " + LunarDateText(o.lunarDay, o.lunarMonth, o.lunarYear) + ".";
        if (d.calendar == Calendar::Lunar && (d.leap || d.day != o.lunarDay)) {
            e.description += "\nNgày gốc: ngày " + std::to_string(d.day) + " tháng " + std::to_string(d.month);
            if (d.leap) e.description += " nhuận";
            if (d.year) e.description += " năm " + YearName(d.year) + " (" + std::to_string(d.year) + ")";
            e.description += ".";
        }
        if (o.on.year < 1583)
            e.description += "\nDương lịch (lịch Julius): " + std::to_string(o.on.day) + "/" +
                             std::to_string(o.on.month) + "/" + std::to_string(o.on.year) + ".";
        if (!d.note.empty()) e.description += "\n" + d.note;
        e.category = d.kind == Kind::Gio ? "Ngày giỗ" : d.kind == Kind::SinhNhat ? "Sinh nhật" : "Kỷ niệm";
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<IcsEvent> FestivalEvents(int firstYear, int lastYear, YearTables& tables) {
    std::vector<IcsEvent> out;
    events::EventCalendar calendar;
    for (int y = std::max(firstYear, kFirstYear); y <= std::min(lastYear, kLastYear); ++y) {
        const YearDays& days = tables.Year(y);
        for (const events::YearEvents::Dated& d : calendar.Year(y).All()) {
            if (d.event.kind != events::EventKind::Holiday && d.event.kind != events::EventKind::Festival) continue;
            const int index = d.dayEra - days.firstDayEra;
            if (index < 0 || index >= static_cast<int>(days.days.size())) continue;
            const YearDay& day = days.days[static_cast<size_t>(index)];
            const SolarDay on = days.At(index);
            IcsEvent e;
            e.summary = base::tcvn3_to_utf8(d.event.name);
            e.uid = "le-" + Hex(Fnv1a(e.summary)) + "-" + DateValue(on) + "@oskadel";
            e.dayEra = d.dayEra;
            e.description = "Âm lịch: " + LunarDateText(day.lunarDay, day.lunarMonth, day.lunarYear, day.leap) + ".";
            if (on.year < 1583)
                e.description += "\nDương lịch (lịch Julius): " + std::to_string(on.day) + "/" +
                                 std::to_string(on.month) + "/" + std::to_string(on.year) + ".";
            e.category = d.event.kind == events::EventKind::Holiday ? "Ngày nghỉ lễ" : "Ngày lễ";
            out.push_back(std::move(e));
        }
    }
    return out;
}

std::string ExportCalendar(const std::vector<UserDate>& dates, int firstYear, int lastYear,
                           const std::vector<IcsEvent>& further, std::string_view stamp, YearTables& tables) {
    std::vector<IcsEvent> events = UserDateEvents(dates, firstYear, lastYear, tables);
    events.insert(events.end(), further.begin(), further.end());
    std::stable_sort(events.begin(), events.end(),
                     [](const IcsEvent& a, const IcsEvent& b) { return a.dayEra < b.dayEra; });
    return WriteCalendar(events, stamp);
}

std::string WriteCalendar(const std::vector<IcsEvent>& events, std::string_view stamp) {
    std::string out;
    AppendFolded(out, "BEGIN:VCALENDAR");
    AppendFolded(out, "VERSION:2.0");
    AppendFolded(out, "PRODID:-//Oskadel//Oskadel//VI");
    AppendFolded(out, "CALSCALE:GREGORIAN");
    AppendFolded(out, "X-WR-CALNAME:" + EscapeText("Ngày giỗ và ngày kỷ niệm"));
    for (const IcsEvent& e : events) {
        AppendFolded(out, "BEGIN:VEVENT");
        AppendFolded(out, "UID:" + EscapeText(e.uid));
        AppendFolded(out, "DTSTAMP:" + std::string(stamp));
        AppendFolded(out, "DTSTART;VALUE=DATE:" + DateValue(GregorianOf(e.dayEra)));
        AppendFolded(out, "DTEND;VALUE=DATE:" + DateValue(GregorianOf(e.dayEra + 1)));
        AppendFolded(out, "SUMMARY:" + EscapeText(e.summary));
        if (!e.description.empty()) AppendFolded(out, "DESCRIPTION:" + EscapeText(e.description));
        if (!e.category.empty()) AppendFolded(out, "CATEGORIES:" + EscapeText(e.category));
        AppendFolded(out, "TRANSP:TRANSPARENT");
        AppendFolded(out, "END:VEVENT");
    }
    AppendFolded(out, "END:VCALENDAR");
    return out;
}

}  // namespace userdates
