#include "almanac.h"

#include "engine/lunar_cld.h"
#include "engine/solar_days.h"
#include "events/solar_terms.h"

namespace almanac {

// Before the first term of the table (Tiểu hàn of the year 1, on 5 January)
// the days lie in the Đông chí period that began in the year 0.
TermPeriod TermPeriodOf(int32_t dayEra) {
    events::SolarTerm t;
    if (!events::LastTermOnOrBefore(dayEra, t)) return {270, 0};
    return {t.degrees, t.dayEra};
}

DayAlmanac AlmanacOf(int32_t dayEra, int lunarMonth, int32_t lunarYear) {
    DayAlmanac a;
    a.dayEra = dayEra;
    a.dayStem = static_cast<int8_t>(DayStemOf(dayEra));
    a.dayBranch = static_cast<int8_t>(DayBranchOf(dayEra));

    // The day's god is keyed by the lunar month, as Vietnamese calendars
    // print it; the watches' gods by the day.
    a.lunarMonthBranch = static_cast<int8_t>(LunarMonthBranch(lunarMonth));
    a.dayGod = static_cast<int8_t>(GodOf(a.lunarMonthBranch, a.dayBranch));
    a.goodDay = IsGoodGod(a.dayGod);
    const int firstStem = FirstWatchStem(a.dayStem);
    for (int w = 0; w < kBranches; ++w) {
        Watch& watch = a.watches[static_cast<size_t>(w)];
        watch.stem = static_cast<int8_t>((firstStem + w) % kStems);
        watch.branch = static_cast<int8_t>(w);
        watch.god = static_cast<int8_t>(GodOf(a.dayBranch, w));
        watch.good = IsGoodGod(watch.god);
    }

    // The officer counts from the solar-term month, which a "tiết" term
    // opens; a "khí" term (a multiple of 30 degrees) lies inside the month
    // the tiết before it opened.
    a.term = TermPeriodOf(dayEra);
    const int tiet = a.term.degrees % 30 == 0 ? Mod(a.term.degrees - 15, 360) : a.term.degrees;
    a.termMonthBranch = static_cast<int8_t>(TermMonthBranch(tiet));
    a.officer = static_cast<int8_t>(OfficerOf(a.dayBranch, a.termMonthBranch));

    a.mansion = static_cast<int8_t>(MansionOfJdn(static_cast<int64_t>(dayEra) + engine::kJulianDayOffset));
    a.dayNapAm = static_cast<int8_t>(NapAmOf(a.dayStem, a.dayBranch));
    // The lunar year 4 was Giáp Tý.
    a.yearStem = static_cast<int8_t>(Mod(lunarYear - 4, kStems));
    a.yearBranch = static_cast<int8_t>(Mod(lunarYear - 4, kBranches));
    a.yearNapAm = static_cast<int8_t>(NapAmOf(a.yearStem, a.yearBranch));
    a.clash = static_cast<int8_t>(ClashOf(a.dayBranch));
    return a;
}

DayAlmanac AlmanacOf(const engine::clsLunarCLD& day) { return AlmanacOf(day.DayEra(), day.MonthLC(), day.YearLC()); }

}  // namespace almanac
