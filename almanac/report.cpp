/*
 * Writes a day's almanac as UTF-8 text in two forms: DumpLine gives one tab-separated line, and
 * DayText gives the day window's text. Both recompute the almanac from the engine's day with
 * AlmanacOf and take every name from names.h. The day's god line is the only TCVN3 string, and it
 * is converted back to UTF-8.
 */
#include "report.h"

#include "almanac.h"
#include "base/tcvn3.h"
#include "engine/canchi_unicode.h"
#include "engine/lunar_cld.h"
#include "engine/lunar_month.h"
#include "engine/solar_days.h"
#include "events/day_events.h"
#include "engine/textnum.h"
#include "names.h"

namespace almanac {

std::string DumpLine(const engine::clsLunarCLD& day) {
    const DayAlmanac a = AlmanacOf(day);
    std::string line = engine::FormatPad(day.YearSC(), 4) + '-' + engine::FormatPad(day.MonthSC(), 2) + '-' +
                       engine::FormatPad(day.DaySC(), 2);
    line += '\t' + CanChiName(a.dayStem, a.dayBranch);
    line += '\t';
    // Writes a comma before every good watch but the first, so the field neither starts nor ends
    // with one; a day with no good watch leaves the field empty.
    bool first = true;
    for (const Watch& w : a.watches) {
        if (!w.good) continue;
        if (!first) line += ',';
        line += BranchName(w.branch);
        first = false;
    }
    line += '\t' + GodName(a.dayGod);
    line += '\t' + DayKindName(a.goodDay);
    line += '\t' + OfficerName(a.officer);
    line += '\t' + MansionName(a.mansion);
    line += '\t' + BranchName(a.clash);
    line += '\t' + NapAmName(a.dayNapAm);
    line += '\n';
    return line;
}

namespace {

std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

std::string DateText(int32_t dayEra) {
    const engine::SolarDate d = engine::SolarDateOf(dayEra);
    return engine::FormatPad(d.day, 2) + '-' + engine::FormatPad(d.month, 2) + '-' + engine::FormatPad(d.year, 4);
}

// The hours of watch w: Tý from 23 to 1 h, then two hours each.
std::string WatchHours(int w) {
    // Watch w starts at 23 + 2w hours, wrapped at 24: w 0 gives 23–1 h, w 1 gives 1–3 h, and w 11
    // gives 21–23 h.
    return std::to_string((23 + 2 * w) % 24) + Utf8(u8"–") + std::to_string((1 + 2 * w) % 24) + " h";
}

}  // namespace

std::string DayText(const engine::clsLunarCLD& day, const std::string& title, std::span<const std::string> events) {
    const DayAlmanac a = AlmanacOf(day);
    const std::string nl = "\r\n";
    std::string t = title + nl;
    t += Utf8(u8"Âm lịch: ngày ") + std::to_string(day.DayLC()) + Utf8(u8" tháng ") + std::to_string(day.MonthLC());
    if (day.ICRMonthLC()) t += Utf8(u8" nhuận");
    t += engine::IsShortMonth(day.ThangDuThieu()) ? Utf8(u8" (thiếu)") : Utf8(u8" (đủ)");
    t += Utf8(u8" năm ") + engine::CanChiUtf8(day.YearCC()) + nl;
    t += Utf8(u8"Ngày ") + CanChiName(a.dayStem, a.dayBranch) + Utf8(u8", tháng ") + engine::CanChiUtf8(day.MonthCC()) +
         Utf8(u8", năm ") + engine::CanChiUtf8(day.YearCC()) + nl;
    // DayGodLine is held in TCVN3 for the grid's tooltip, so its text is turned back into UTF-8
    // here.
    t += base::tcvn3_to_utf8(DayGodLine(a.dayGod)) + nl;
    t += Utf8(u8"Trực: ") + OfficerName(a.officer) + nl;
    t += Utf8(u8"Sao: ") + MansionName(a.mansion) + nl;
    t += Utf8(u8"Nạp âm: ngày ") + NapAmName(a.dayNapAm) + Utf8(u8", năm ") + NapAmName(a.yearNapAm) + nl;
    t += Utf8(u8"Tuổi xung: ") + BranchName(a.clash) + nl;
    t += Utf8(u8"Tiết khí: ") + TermNameUtf8(a.term.degrees);
    // A firstDay of 0 marks a period that began before the calendar's first day, which
    // TermPeriodOf gives for days before the first term, so no start date is written.
    if (a.term.firstDay > 0) t += Utf8(u8", từ ") + DateText(a.term.firstDay);
    t += nl;
    // Writes one line per event, in the caller's order; an empty span writes none.
    for (const std::string& e : events) t += Utf8(u8"Sự kiện: ") + e + nl;
    t += nl;
    t += Utf8(u8"Giờ\tKhoảng\tCan chi\tThần") + nl;
    for (const Watch& w : a.watches) {
        t += BranchName(w.branch) + '\t' + WatchHours(w.branch) + '\t' + CanChiName(w.stem, w.branch) + '\t' +
             GodName(w.god);
        if (w.good) t += Utf8(u8"\tHoàng đạo");
        t += nl;
    }
    t += nl;
    t += Utf8(u8"Ngày hoàng đạo, hắc đạo tính theo tháng âm lịch, như các lịch Việt Nam; giờ theo chi của ngày; "
              u8"trực theo tháng tiết khí.");
    return t;
}

}  // namespace almanac
