#include "recurrence.h"

#include <algorithm>

#include "engine/solar_days.h"

namespace userdates {

namespace {

bool IsLeapYear(int year) noexcept { return engine::NamNhuan(static_cast<int16_t>(year)); }

Occurrence MakeOccurrence(const engine::TableYear& y, SolarDay on, int index, int count) {
    const engine::TabledDay& e = y.byDay[static_cast<size_t>(index)];
    Occurrence o;
    o.on = on;
    o.dayEra = y.firstDay + index;
    o.lunarDay = e.day;
    o.lunarMonth = e.month;
    o.lunarYear = e.yearLC;
    o.count = count;
    return o;
}

// The day of the year of a solar month and day, or -1 when the year lacks it.
int IndexOf(const engine::TableYear& y, int month, int day) noexcept {
    if (!engine::SolarDateExists(y.year, month, day)) return -1;
    const int index = static_cast<int>(engine::DayOfSolarYear(y.year, month, day, y.leapYear));
    return index < y.days ? index : -1;
}

const engine::TableYear* LaidOut(engine::YearCache& cache, int year) {
    return year < kFirstYear || year > kLastYear ? nullptr : cache.Year(year);
}

}  // namespace

// A lunar date is looked for month by month: each day of the year tells
// where its month began (its lunar day) and how long the month is, so the
// walk steps from one month to the next, starting with the month that holds
// 1 January and may have begun in the year before.
void AppendOccurrences(const UserDate& date, const engine::TableYear& y, std::vector<Occurrence>& out) {
    if (date.calendar == Calendar::Solar) {
        if (date.year != 0 && y.year <= date.year) return;
        SolarDay on{y.year, date.month, date.day};
        int index = IndexOf(y, date.month, date.day);
        if (index < 0 && date.month == 2 && date.day == 29 && !IsLeapYear(y.year)) {
            on.day = 28;
            index = IndexOf(y, 2, 28);
        }
        if (index >= 0) out.push_back(MakeOccurrence(y, on, index, date.year ? y.year - date.year : 0));
        return;
    }
    for (int i = 0; i < y.days;) {
        const engine::TabledDay& e = y.byDay[static_cast<size_t>(i)];
        if (e.day == 0) {
            ++i;
            continue;
        }
        const int monthStart = i - (e.day - 1);  // may lie in the year before
        if (!e.leap && e.month == date.month && (date.year == 0 || e.yearLC > date.year)) {
            const int index = monthStart + std::min<int>(date.day, e.monthLength) - 1;
            if (index >= 0 && index < y.days) {  // otherwise counted in the neighbouring year
                const engine::TabledDay& on = y.byDay[static_cast<size_t>(index)];
                out.push_back(MakeOccurrence(y, {y.year, on.monthSC, on.daySC}, index,
                                             date.year ? e.yearLC - date.year : 0));
            }
        }
        i = std::max(i + 1, monthStart + e.monthLength);
    }
}

std::vector<Occurrence> OccurrencesInYear(const UserDate& date, int solarYear, engine::YearCache& cache) {
    std::vector<Occurrence> out;
    if (const engine::TableYear* y = LaidOut(cache, solarYear)) AppendOccurrences(date, *y, out);
    return out;
}

std::vector<Occurrence> OccurrencesInSpan(const UserDate& date, SolarDay first, SolarDay last, engine::YearCache& cache) {
    std::vector<Occurrence> out;
    first = std::max(first, SolarDay{kFirstYear, 1, 1});
    last = std::min(last, SolarDay{kLastYear, 12, 31});
    for (int y = first.year; y <= last.year; ++y) {
        if (date.year != 0 && y <= date.year) continue;
        std::vector<Occurrence> year;
        if (const engine::TableYear* t = LaidOut(cache, y)) AppendOccurrences(date, *t, year);
        for (const Occurrence& o : year)
            if (o.on >= first && o.on <= last) out.push_back(o);
    }
    return out;
}

std::optional<Occurrence> NextOccurrence(const UserDate& date, SolarDay from, engine::YearCache& cache) {
    if (from < SolarDay{kFirstYear, 1, 1}) from = {kFirstYear, 1, 1};
    // An anniversary of year Y lies in lunar or solar year Y + 1 or later,
    // which begins no earlier than solar year Y + 1.
    const int start = std::max(from.year, date.year != 0 ? date.year + 1 : kFirstYear);
    for (int y = start; y <= kLastYear; ++y) {
        std::vector<Occurrence> year;
        if (const engine::TableYear* t = LaidOut(cache, y)) AppendOccurrences(date, *t, year);
        for (const Occurrence& o : year)
            if (o.on >= from) return o;
    }
    return std::nullopt;
}

std::vector<DatedOccurrence> OccurrencesInSpan(const std::vector<UserDate>& dates, SolarDay first, SolarDay last,
                                               engine::YearCache& cache) {
    std::vector<DatedOccurrence> out;
    first = std::max(first, SolarDay{kFirstYear, 1, 1});
    last = std::min(last, SolarDay{kLastYear, 12, 31});
    std::vector<Occurrence> year;
    for (int y = first.year; y <= last.year; ++y) {
        const engine::TableYear* t = LaidOut(cache, y);
        if (!t) continue;
        for (size_t i = 0; i < dates.size(); ++i) {
            year.clear();
            AppendOccurrences(dates[i], *t, year);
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
