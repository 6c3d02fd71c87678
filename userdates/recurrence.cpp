#include "recurrence.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/lunar_cld.h"
#include "engine/solar_days.h"

namespace userdates {

namespace {

bool IsLeapYear(int year) noexcept { return engine::NamNhuan(static_cast<int16_t>(year)); }

// Walks the year through the engine's day pipeline once; every later question
// about the year is answered from the result.
YearDays BuildYear(int year) {
    YearDays out;
    out.year = year;
    out.days.reserve(366);
    engine::clsLunarCLD day;
    day.YearSC(year);
    for (int m = 1; m <= 12; ++m) {
        day.MonthSC(m);
        const int lastLabel = engine::LastDayLabel(year, m);
        for (int d = 1; d <= lastLabel; ++d) {
            if (engine::InGap(year, m, d)) continue;
            day.DaySC(d);
            YearDay e;
            e.month = static_cast<uint8_t>(m);
            e.day = static_cast<uint8_t>(d);
            e.lunarDay = day.DayLC();
            e.lunarMonth = day.MonthLC();
            e.leap = day.ICRMonthLC();
            e.lunarMonthLength = engine::IsShortMonth(day.ThangDuThieu()) ? 29 : 30;
            e.lunarYear = static_cast<int16_t>(day.YearLC());
            if (out.days.empty()) out.firstDayEra = day.DayEra();
            // A new month starts at its day 1, or at 1 January partway through.
            if (e.lunarDay == 1 || out.days.empty()) {
                MonthRun run;
                run.firstDayEra = day.DayEra() - (e.lunarDay - 1);
                run.month = e.lunarMonth;
                run.length = e.lunarMonthLength;
                run.leap = e.leap;
                run.lunarYear = e.lunarYear;
                out.months.push_back(run);
            }
            out.days.push_back(e);
        }
    }
    return out;
}

Occurrence MakeOccurrence(const YearDays& y, int index, int count) {
    const YearDay& e = y.days[static_cast<size_t>(index)];
    Occurrence o;
    o.on = y.At(index);
    o.dayEra = y.firstDayEra + index;
    o.lunarDay = e.lunarDay;
    o.lunarMonth = e.lunarMonth;
    o.lunarYear = e.lunarYear;
    o.count = count;
    return o;
}

// The occurrences of one date in one solar year, appended to `out`.
void AppendYear(const UserDate& date, const YearDays& y, std::vector<Occurrence>& out) {
    const int size = static_cast<int>(y.days.size());
    if (date.calendar == Calendar::Solar) {
        if (date.year != 0 && y.year <= date.year) return;
        int index = y.IndexOf(date.month, date.day);
        if (index < 0 && date.month == 2 && date.day == 29 && !IsLeapYear(y.year)) index = y.IndexOf(2, 28);
        if (index >= 0) out.push_back(MakeOccurrence(y, index, date.year ? y.year - date.year : 0));
        return;
    }
    for (const MonthRun& run : y.months) {
        if (run.leap || run.month != date.month) continue;
        if (date.year != 0 && run.lunarYear <= date.year) continue;
        const int day = std::min<int>(date.day, run.length);
        const int index = run.firstDayEra + day - 1 - y.firstDayEra;
        if (index < 0 || index >= size) continue;  // counted in the neighbouring year
        out.push_back(MakeOccurrence(y, index, date.year ? run.lunarYear - date.year : 0));
    }
}

}  // namespace

int YearDays::IndexOf(int month, int day) const noexcept {
    if (!engine::SolarDateExists(year, month, day)) return -1;
    const int index = static_cast<int>(engine::DayOfSolarYear(year, month, day, IsLeapYear(year)));
    return index < static_cast<int>(days.size()) ? index : -1;
}

const YearDays& YearTables::Year(int solarYear) {
    if (solarYear < kFirstYear || solarYear > kLastYear) throw base::InvalidArgument();
    auto it = years_.find(solarYear);
    if (it == years_.end()) it = years_.emplace(solarYear, BuildYear(solarYear)).first;
    return it->second;
}

std::vector<Occurrence> OccurrencesInYear(const UserDate& date, int solarYear, YearTables& tables) {
    std::vector<Occurrence> out;
    if (solarYear < kFirstYear || solarYear > kLastYear) return out;
    AppendYear(date, tables.Year(solarYear), out);
    return out;
}

std::vector<Occurrence> OccurrencesInSpan(const UserDate& date, SolarDay first, SolarDay last, YearTables& tables) {
    std::vector<Occurrence> out;
    first = std::max(first, SolarDay{kFirstYear, 1, 1});
    last = std::min(last, SolarDay{kLastYear, 12, 31});
    for (int y = first.year; y <= last.year; ++y) {
        if (date.year != 0 && y <= date.year) continue;
        std::vector<Occurrence> year;
        AppendYear(date, tables.Year(y), year);
        for (const Occurrence& o : year)
            if (o.on >= first && o.on <= last) out.push_back(o);
    }
    return out;
}

std::optional<Occurrence> NextOccurrence(const UserDate& date, SolarDay from, YearTables& tables) {
    if (from < SolarDay{kFirstYear, 1, 1}) from = {kFirstYear, 1, 1};
    // An anniversary of year Y lies in lunar or solar year Y + 1 or later,
    // which begins no earlier than solar year Y + 1.
    const int start = std::max(from.year, date.year != 0 ? date.year + 1 : kFirstYear);
    for (int y = start; y <= kLastYear; ++y) {
        std::vector<Occurrence> year;
        AppendYear(date, tables.Year(y), year);
        for (const Occurrence& o : year)
            if (o.on >= from) return o;
    }
    return std::nullopt;
}

std::vector<DatedOccurrence> OccurrencesInSpan(const std::vector<UserDate>& dates, SolarDay first, SolarDay last,
                                               YearTables& tables) {
    std::vector<DatedOccurrence> out;
    first = std::max(first, SolarDay{kFirstYear, 1, 1});
    last = std::min(last, SolarDay{kLastYear, 12, 31});
    std::vector<Occurrence> year;
    for (int y = first.year; y <= last.year; ++y) {
        const YearDays& days = tables.Year(y);
        for (size_t i = 0; i < dates.size(); ++i) {
            year.clear();
            AppendYear(dates[i], days, year);
            for (const Occurrence& o : year)
                if (o.on >= first && o.on <= last) out.push_back({i, o});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const DatedOccurrence& a, const DatedOccurrence& b) {
        return a.occurrence.dayEra < b.occurrence.dayEra;
    });
    return out;
}

}  // namespace userdates
