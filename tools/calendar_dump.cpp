// calendar-dump FIRST_YEAR LAST_YEAR: one line per existing solar day with the
// engine's lunar date and can-chi names, tab-separated, names in UTF-8:
//   YYYY-MM-DD DayEra thu DayLC MonthLC leap ThangDuThieu YearCC MonthCC DayCC GioCC
// calendar-dump --events FIRST_YEAR LAST_YEAR: one line per event of those
// years, tab-separated: the day, the kind (holiday, festival or term), the
// name in UTF-8, and for a solar term its moment in UTC to the minute:
//   2025-03-20 term Xuân phân 2025-03-20T09:01Z
// calendar-dump --almanac FIRST_YEAR LAST_YEAR: one line per existing solar
// day with its almanac, tab-separated, UTF-8: the day, its can-chi, its six
// good watches from Tý on joined by commas, its god, Hoàng đạo or Hắc đạo,
// its officer, its mansion, the clashing branch and its nạp âm:
//   2019-01-17 Giáp Dần Tí,Sửu,Thìn,Tỵ,Mùi,Tuất Kim Quỹ Hoàng đạo Trừ Giác Thân Đại Khê Thủy
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "almanac/report.h"
#include "engine/canchi_unicode.h"
#include "engine/lunar_cld.h"
#include "engine/year_cache.h"
#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "engine/yeartable.h"
#include "events/day_events.h"

namespace {

std::string FormatDate(const engine::SolarDate& d) {
    return engine::FormatPad(d.year, 4) + '-' + engine::FormatPad(d.month, 2) + '-' + engine::FormatPad(d.day, 2);
}

const char* KindWord(events::EventKind kind) {
    switch (kind) {
        case events::EventKind::Holiday: return "holiday";
        case events::EventKind::Term: return "term";
        case events::EventKind::UserDate: return "user";
        default: return "festival";
    }
}

int DumpEvents(int first, int last) {
    engine::YearCache cache;
    cache.AddFiller(&events::BuiltInEvents());
    std::string line;
    for (int y = first; y <= last; ++y) {
        const engine::TableYear* t = cache.Year(y);
        if (!t) continue;
        const std::shared_ptr<const engine::YearEvents> list = cache.Events(*t);
        for (int i = 0; i < list->Days(); ++i) {
            for (const events::DayEvent& e : list->Of(i)) {
                line = FormatDate(engine::SolarDateOf(list->FirstDay() + i));
                line += '\t';
                line += KindWord(e.kind);
                line += '\t';
                line += base::tcvn3_to_utf8(e.name);
                if (e.utcMinute != events::kNoMoment) {
                    const int32_t minute = e.utcMinute;
                    line += '\t' + FormatDate(engine::SolarDateOf(minute / 1440 + 1));
                    line += 'T' + engine::FormatPad(minute % 1440 / 60, 2) + ':' + engine::FormatPad(minute % 60, 2) + 'Z';
                }
                line += '\n';
                std::fwrite(line.data(), 1, line.size(), stdout);
            }
        }
    }
    return 0;
}

bool ParseYear(const char* text, int& year) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < engine::kFirstYear || v > engine::kLastYear) return false;
    year = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 0, last = 0;
    const bool eventsWanted = argc == 4 && std::strcmp(argv[1], "--events") == 0;
    const bool almanacWanted = argc == 4 && std::strcmp(argv[1], "--almanac") == 0;
    const int at = eventsWanted || almanacWanted ? 2 : 1;
    if (argc != at + 2 || !ParseYear(argv[at], first) || !ParseYear(argv[at + 1], last) || first > last) {
        std::fprintf(stderr,
                     "usage: calendar-dump [--events | --almanac] FIRST_YEAR LAST_YEAR   (years 1 to 2049, FIRST <= LAST)\n");
        return 2;
    }
    if (eventsWanted) return DumpEvents(first, last);
    std::string line;
    engine::YearCache cache;
    for (int y = first; y <= last; ++y) {
        engine::clsLunarCLD day(&cache);
        day.YearSC(y);
        for (int m = 1; m <= 12; ++m) {
            day.MonthSC(m);
            // October 1582 numbers its days up to 31 although only 21 exist.
            for (int k = 1; k <= engine::DaysInSolarMonth(y, m); ++k) {
                const int d = engine::DayLabel(y, m, k);
                day.DaySC(d);
                if (almanacWanted) {
                    line = almanac::DumpLine(day);
                    std::fwrite(line.data(), 1, line.size(), stdout);
                    continue;
                }
                line = engine::FormatPad(y, 4) + '-' + engine::FormatPad(m, 2) + '-' + engine::FormatPad(d, 2);
                line += '\t' + std::to_string(day.DayEra());
                line += '\t' + std::to_string(day.thu());
                line += '\t' + std::to_string(day.DayLC());
                line += '\t' + std::to_string(day.MonthLC());
                line += day.ICRMonthLC() ? "\t1" : "\t0";
                line += '\t' + day.ThangDuThieu();
                line += '\t' + engine::CanChiUtf8(day.YearCC());
                line += '\t' + engine::CanChiUtf8(day.MonthCC());
                line += '\t' + engine::CanChiUtf8(day.DayCC());
                line += '\t' + engine::CanChiUtf8(day.GioCC());
                line += '\n';
                std::fwrite(line.data(), 1, line.size(), stdout);
            }
        }
    }
    return 0;
}
