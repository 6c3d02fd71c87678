// calendar-dump FIRST_YEAR LAST_YEAR: one line per existing solar day with the
// engine's lunar date and can-chi names, tab-separated, names in UTF-8:
//   YYYY-MM-DD DayEra thu DayLC MonthLC leap ThangDuThieu YearCC MonthCC DayCC GioCC
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/lunar_cld.h"
#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "engine/yeartable.h"

namespace {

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
    if (argc != 3 || !ParseYear(argv[1], first) || !ParseYear(argv[2], last) || first > last) {
        std::fprintf(stderr, "usage: calendar-dump FIRST_YEAR LAST_YEAR   (years 1 to 2049, FIRST <= LAST)\n");
        return 2;
    }
    std::string line;
    for (int y = first; y <= last; ++y) {
        engine::clsLunarCLD day;
        day.YearSC(y);
        for (int m = 1; m <= 12; ++m) {
            day.MonthSC(m);
            // October 1582 numbers its days up to 31 although only 21 exist.
            const int lastDay = (y == 1582 && m == 10) ? 31 : engine::DaysInSolarMonth(y, m);
            for (int d = 1; d <= lastDay; ++d) {
                if (y == 1582 && m == 10 && d >= 5 && d <= 14) continue;
                day.DaySC(d);
                line = engine::FormatPad(y, 4) + '-' + engine::FormatPad(m, 2) + '-' + engine::FormatPad(d, 2);
                line += '\t' + std::to_string(day.DayEra());
                line += '\t' + std::to_string(day.thu());
                line += '\t' + std::to_string(day.DayLC());
                line += '\t' + std::to_string(day.MonthLC());
                line += day.ICRMonthLC() ? "\t1" : "\t0";
                line += '\t' + day.ThangDuThieu();
                line += '\t' + base::tcvn3_to_utf8(day.YearCC());
                line += '\t' + base::tcvn3_to_utf8(day.MonthCC());
                line += '\t' + base::tcvn3_to_utf8(day.DayCC());
                line += '\t' + base::tcvn3_to_utf8(day.GioCC());
                line += '\n';
                std::fwrite(line.data(), 1, line.size(), stdout);
            }
        }
    }
    return 0;
}
