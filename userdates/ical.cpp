#include "ical.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/tcvn3.h"
#include "engine/canchi_unicode.h"
#include "engine/lunar_cld.h"
#include "engine/solar_days.h"
#include "engine/yeartable.h"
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

// iCalendar dates are proleptic Gregorian and its readers know no year 0,
// while the calendar shows days before 15 October 1582 in the Julian
// calendar.  An export of the years FIRST to LAST holds the occurrences
// whose written (Gregorian) date lies from 1 January FIRST to 31 December
// LAST, so that a calendar program never finds an event outside the years
// asked for.  Before 1582 that can move an occurrence near the turn of a
// year into the export of the neighbouring year (the Julian 25 December
// 1500 is written 4 January 1501 and belongs to an export of 1501), and the
// Julian 1 and 2 January of the year 1, which are 30 and 31 December of the
// year 0, are in no export.  The calendar's span to look through: the years
// asked for and, before 1583, the days next to them.
SolarDay SpanStart(int firstYear) {
    return firstYear > 1 && firstYear <= 1583 ? SolarDay{firstYear - 1, 12, 1} : SolarDay{firstYear, 1, 1};
}
SolarDay SpanEnd(int lastYear) {
    return lastYear < 1583 ? SolarDay{lastYear + 1, 1, 31} : SolarDay{lastYear, 12, 31};
}
bool WrittenInYears(int32_t dayEra, int firstYear, int lastYear) {
    const int year = GregorianOf(dayEra).year;
    return year >= firstYear && year <= lastYear;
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

SolarDay GregorianOf(int32_t dayEra) noexcept { return engine::ProlepticGregorianOf(dayEra); }

std::string IcsStamp(int year, int month, int day, int hour, int minute, int second) {
    return Digits(year, 4) + Digits(month, 2) + Digits(day, 2) + "T" + Digits(hour, 2) + Digits(minute, 2) +
           Digits(second, 2) + "Z";
}

int ExportYear(std::string_view text) noexcept {
    if (text.empty() || text.size() > 4) return -1;
    int year = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        year = year * 10 + (c - '0');
    }
    return year >= engine::kFirstYear && year <= engine::kLastYear ? year : -1;
}

std::vector<IcsEvent> UserDateEvents(const std::vector<UserDate>& dates, int firstYear, int lastYear,
                                     engine::YearCache& cache) {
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
    for (const DatedOccurrence& h : OccurrencesInSpan(dates, SpanStart(firstYear), SpanEnd(lastYear), cache)) {
        const UserDate& d = dates[h.date];
        const Occurrence& o = h.occurrence;
        if (!WrittenInYears(o.dayEra, firstYear, lastYear)) continue;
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

std::vector<IcsEvent> FestivalEvents(int firstYear, int lastYear, engine::YearCache& cache) {
    std::vector<IcsEvent> out;
    const int from = std::max(SpanStart(firstYear).year, kFirstYear), to = std::min(SpanEnd(lastYear).year, kLastYear);
    for (int y = from; y <= to; ++y) {
        const engine::TableYear* t = cache.Year(y);
        if (!t) continue;
        // The year's own list, held here: the days' lunar dates are read from
        // `t` while the list is in use.
        const std::shared_ptr<const engine::TableYear> held = cache.Keep(t);
        engine::YearEvents list(*t);
        events::BuiltInEvents().Fill(cache, *t, list);
        list.Finish();
        for (int i = 0; i < list.Days(); ++i) {
            const int32_t dayEra = list.FirstDay() + i;
            for (const events::DayEvent& d : list.Of(i)) {
                if (d.kind != events::EventKind::Holiday && d.kind != events::EventKind::Festival) continue;
                if (!WrittenInYears(dayEra, firstYear, lastYear)) continue;
                const engine::TabledDay& day = t->byDay[static_cast<size_t>(i)];
                const SolarDay on{y, day.monthSC, day.daySC};
                IcsEvent e;
                e.summary = base::tcvn3_to_utf8(d.name);
                e.uid = "le-" + Hex(Fnv1a(e.summary)) + "-" + DateValue(on) + "@oskadel";
                e.dayEra = dayEra;
                e.description = "Âm lịch: " + LunarDateText(day.day, day.month, day.yearLC, day.leap) + ".";
                if (on.year < 1583)
                    e.description += "\nDương lịch (lịch Julius): " + std::to_string(on.day) + "/" +
                                     std::to_string(on.month) + "/" + std::to_string(on.year) + ".";
                e.category = d.kind == events::EventKind::Holiday ? "Ngày nghỉ lễ" : "Ngày lễ";
                out.push_back(std::move(e));
            }
        }
    }
    return out;
}

std::string ExportCalendar(const std::vector<UserDate>& dates, int firstYear, int lastYear,
                           const std::vector<IcsEvent>& further, std::string_view stamp, engine::YearCache& cache) {
    std::vector<IcsEvent> events = UserDateEvents(dates, firstYear, lastYear, cache);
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
