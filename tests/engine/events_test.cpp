// The events of the days: the solar terms against published moments, the
// festivals and holidays by a table of cases, and the 42-day lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "base/tcvn3.h"
#include "engine/lunar_cld.h"
#include "engine/solar_days.h"
#include "events/day_events.h"
#include "events/solar_terms.h"

namespace {

using events::DayEvent;
using events::EventKind;

int32_t Day(int y, int m, int d) { return static_cast<int32_t>(engine::DaysFromCivil(y, m, d, engine::NamNhuan(static_cast<int16_t>(y)))); }

// Minutes of UT from 0001-01-01 00:00 UT of a calendar date and time.
int32_t Minute(int y, int mo, int d, int h, int mi) { return (Day(y, mo, d) - 1) * 1440 + h * 60 + mi; }

std::string Utf8(std::string_view tcvn) { return base::tcvn3_to_utf8(tcvn); }

// Published moments (UT) of equinoxes, solstices and a few other terms, with
// the day each falls on in the calendar's time zone (UTC+7 from 1968, UTC+8
// before).  The 2024 June solstice is on the 20th in UT and the 21st in
// Vietnam; 1964's Mang chủng at 16:11 UT is the next day in UTC+8 but would
// be the same day in UTC+7.
TEST(SolarTerms, MomentsAndDaysOfKnownTerms) {
    struct Case {
        int degrees;
        int y, mo, d, h, mi;  // published moment, UT
        int localMonth, localDay;
    };
    const Case cases[] = {
        {0, 2000, 3, 20, 7, 35, 3, 20},    {90, 2000, 6, 21, 1, 48, 6, 21},
        {180, 2000, 9, 22, 17, 28, 9, 23}, {270, 2000, 12, 21, 13, 37, 12, 21},
        {0, 2024, 3, 20, 3, 6, 3, 20},     {90, 2024, 6, 20, 20, 51, 6, 21},
        {180, 2024, 9, 22, 12, 44, 9, 22}, {270, 2024, 12, 21, 9, 21, 12, 21},
        {0, 2025, 3, 20, 9, 1, 3, 20},     {15, 2025, 4, 4, 12, 48, 4, 4},
        {180, 2025, 9, 22, 18, 19, 9, 23}, {270, 2025, 12, 21, 15, 3, 12, 21},
        {75, 1964, 6, 5, 16, 11, 6, 6},    {45, 1969, 5, 5, 16, 49, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.degrees);
        const auto terms = events::SolarTermsOfYear(c.y);
        const auto it = std::find_if(terms.begin(), terms.end(), [&](const events::SolarTerm& t) {
            return t.degrees == c.degrees;
        });
        ASSERT_NE(it, terms.end());
        EXPECT_LE(std::abs(it->utcMinute - Minute(c.y, c.mo, c.d, c.h, c.mi)), 2);
        EXPECT_EQ(it->dayEra, Day(c.y, c.localMonth, c.localDay));
    }
}

// Every year's terms run on 15 degrees at a time, 14 to 17 days apart, and
// lie in their year; a Gregorian year from 1600 has exactly 24.
TEST(SolarTerms, EveryYearRunsOnWithoutGaps) {
    int previousDegrees = -1;
    int32_t previousMinute = 0;
    for (int y = 1; y <= 2049; ++y) {
        const auto terms = events::SolarTermsOfYear(y);
        if (y >= 1600) {
            EXPECT_EQ(terms.size(), 24u) << y;
        }
        for (const events::SolarTerm& t : terms) {
            if (previousDegrees >= 0) {
                ASSERT_EQ(t.degrees, (previousDegrees + 15) % 360) << y;
                ASSERT_GE(t.utcMinute - previousMinute, 14 * 1440) << y;
                ASSERT_LE(t.utcMinute - previousMinute, 17 * 1440) << y;
            }
            ASSERT_EQ(engine::SolarDateOf(t.dayEra).year, y);
            ASSERT_EQ(t.dayEra, events::LocalDayOf(t.utcMinute));
            previousDegrees = t.degrees;
            previousMinute = t.utcMinute;
        }
    }
    EXPECT_TRUE(events::SolarTermsOfYear(0).empty());
    EXPECT_TRUE(events::SolarTermsOfYear(2050).empty());
}

TEST(SolarTerms, NamesByLongitude) {
    EXPECT_EQ(Utf8(events::TermName(0)), "Xuân phân");
    EXPECT_EQ(Utf8(events::TermName(15)), "Thanh minh");
    EXPECT_EQ(Utf8(events::TermName(270)), "Đông chí");
    EXPECT_EQ(Utf8(events::TermName(285)), "Tiểu hàn");
    EXPECT_EQ(Utf8(events::TermName(345)), "Kinh trập");
}

// A year cache with the festivals, holidays and terms among its years' events.
class EventCache : public engine::YearCache {
public:
    EventCache() { AddFiller(&events::BuiltInEvents()); }
    // The events of a year, held by the caller.
    std::shared_ptr<const engine::YearEvents> Of(int y) { return Events(*Year(y)); }
};

// The events of one day by name, as "kind:name" in UTF-8.
std::vector<std::string> EventsOn(EventCache& calendar, int y, int m, int d) {
    std::vector<std::string> out;
    const auto year = calendar.Of(y);
    for (const DayEvent& e : year->Of(Day(y, m, d) - year->FirstDay()))
        out.push_back(std::to_string(static_cast<int>(e.kind)) + ":" + Utf8(e.name));
    return out;
}

// Vietnamese dates (Tết 1968, 1985, 2007 and 2030 differ from China's), the
// eve on a 29th, Giỗ Tổ before and after it became a day off, a leap month
// 7 (Vu Lan only in the regular month), 30 April only from 1976.
TEST(Festivals, CasesByDate) {
    const std::string holiday = "0:", festival = "1:", term = "2:";
    struct Case {
        int y, m, d;
        std::string event;
        bool present;
    };
    const Case cases[] = {
        {1968, 1, 29, holiday + "Tết Nguyên Đán", true},  {1968, 1, 28, festival + "Giao thừa", true},
        {1985, 1, 21, holiday + "Tết Nguyên Đán", true},  {1985, 2, 20, holiday + "Tết Nguyên Đán", false},
        {2007, 2, 17, holiday + "Tết Nguyên Đán", true},  {2007, 2, 16, festival + "Giao thừa", true},
        {2030, 2, 2, holiday + "Tết Nguyên Đán", true},   {2030, 2, 4, holiday + "Tết Nguyên Đán", true},
        {2030, 2, 5, holiday + "Tết Nguyên Đán", false},  {1930, 1, 30, festival + "Tết Nguyên Đán", true},
        {2025, 1, 28, festival + "Giao thừa", true},      {2025, 1, 29, holiday + "Tết Nguyên Đán", true},
        {2006, 4, 7, festival + "Giỗ Tổ Hùng Vương", true}, {2006, 4, 7, holiday + "Giỗ Tổ Hùng Vương", false},
        {2007, 4, 26, holiday + "Giỗ Tổ Hùng Vương", true}, {2007, 4, 26, festival + "Giỗ Tổ Hùng Vương", false},
        {2006, 8, 8, festival + "Vu Lan", true},          {2006, 9, 7, festival + "Vu Lan", false},
        {1975, 4, 30, holiday + "Giải phóng miền Nam", false}, {1976, 4, 30, holiday + "Giải phóng miền Nam", true},
        {1945, 9, 2, holiday + "Quốc khánh", false},      {1946, 9, 2, holiday + "Quốc khánh", true},
        {2025, 10, 6, festival + "Tết Trung Thu", true},  {2025, 4, 4, term + "Thanh minh", true},
        {1981, 11, 20, festival + "Ngày Nhà giáo Việt Nam", false}, {1982, 11, 20, festival + "Ngày Nhà giáo Việt Nam", true},
    };
    EventCache calendar;
    for (const Case& c : cases) {
        const auto on = EventsOn(calendar, c.y, c.m, c.d);
        EXPECT_EQ(std::count(on.begin(), on.end(), c.event), c.present ? 1 : 0)
            << c.y << "-" << c.m << "-" << c.d << " " << c.event;
    }
    // The eve of 2025 is the 29th of a short month 12.
    engine::clsLunarCLD eve;
    eve.YearSC(2025);
    eve.MonthSC(1);
    eve.DaySC(28);
    EXPECT_EQ(eve.DayLC(), 29);
    EXPECT_EQ(eve.MonthLC(), 12);
}

// Every year asked for in turn: the cache holds no more than its capacity
// of years with their events, and a year it dropped comes back with the same
// events.
TEST(Festivals, TheCalendarKeepsOnlyTheYearsUsedLast) {
    EventCache calendar, fresh;
    const std::vector<std::string> tet1968 = EventsOn(calendar, 1968, 1, 29);
    for (int y = 1; y <= 2049; ++y) {
        (void)calendar.Of(y);
        ASSERT_LE(calendar.Count(), engine::YearCache::kDefaultCapacity) << y;
    }
    EXPECT_EQ(calendar.Count(), engine::YearCache::kDefaultCapacity);
    EXPECT_EQ(EventsOn(calendar, 1968, 1, 29), tet1968);
    EXPECT_EQ(EventsOn(calendar, 1968, 1, 29), EventsOn(fresh, 1968, 1, 29));
    events::GridEvents a, b;
    a.Load(calendar, Day(1968, 1, 1), 42);
    b.Load(fresh, Day(1968, 1, 1), 42);
    for (int i = 0; i < 42; ++i) EXPECT_EQ(a.Kinds(i), b.Kinds(i)) << i;
}

// Tết is three days in a row after the eve, in every year of the range; from
// 1900 each lunar festival comes exactly once a solar year.
TEST(Festivals, EachLunarFestivalOnceAYear) {
    EventCache calendar;
    std::vector<int32_t> tet, eve;
    for (int y = 1; y <= 2049; ++y) {
        const auto year = calendar.Of(y);
        std::map<std::string, std::vector<int32_t>> days;
        for (int i = 0; i < year->Days(); ++i)
            for (const DayEvent& e : year->Of(i)) days[Utf8(e.name)].push_back(year->FirstDay() + i);
        tet.insert(tet.end(), days["Tết Nguyên Đán"].begin(), days["Tết Nguyên Đán"].end());
        eve.insert(eve.end(), days["Giao thừa"].begin(), days["Giao thừa"].end());
        if (y < 1900) continue;  // the months numbered from the solstice's month (the years 9 to 23) shift a few new years
        for (const char* name : {"Tết Nguyên Đán", "Rằm tháng Giêng", "Tết Hàn thực", "Giỗ Tổ Hùng Vương", "Phật Đản",
                                 "Tết Đoan Ngọ", "Vu Lan", "Tết Trung Thu", "Tết Trùng Cửu", "Tết Thường Tân",
                                 "Ông Công ông Táo", "Giao thừa"})
            EXPECT_EQ(days[name].size(), std::string(name) == "Tết Nguyên Đán" ? 3u : 1u) << y << " " << name;
    }
    // Every eve is followed by three days of Tết (the eve of 2050's is in 2050).
    ASSERT_EQ(tet.size(), 3 * eve.size());
    for (size_t i = 0; i < eve.size(); ++i) {
        EXPECT_EQ(tet[3 * i], eve[i] + 1);
        EXPECT_EQ(tet[3 * i + 2], eve[i] + 3);
    }
}

// A stand-in for the user's own dates.
class OneDateSource : public engine::EventFiller {
public:
    explicit OneDateSource(int32_t day) : day_(day) {}
    void Fill(engine::YearCache&, const engine::TableYear&, engine::YearEvents& out) const override {
        out.Add(day_, {EventKind::UserDate, name_, events::kNoMoment});
        out.Add(day_ + 1000, {EventKind::UserDate, name_, events::kNoMoment});  // outside: ignored
    }

private:
    int32_t day_;
    std::string name_ = base::tcvn3(u8"Giỗ ông");
};

// The grid of January 2025 starts on Monday 30 December 2024: its 42 days
// take their events from two years' lists, each day's in kind order, the
// further sources' after the built-in ones of the same day.
TEST(GridEvents, LookupAcrossYearsWithAnotherSource) {
    EventCache calendar;
    OneDateSource mine(Day(2025, 1, 1));
    calendar.AddFiller(&mine);
    events::GridEvents grid;
    const int32_t first = Day(2024, 12, 30);
    grid.Load(calendar, first, 42);
    ASSERT_EQ(grid.Count(), 42);
    const auto newYear = grid.Of(2);
    ASSERT_EQ(newYear.size(), 2u);
    EXPECT_EQ(Utf8(newYear[0].name), "Tết Dương lịch");
    EXPECT_EQ(newYear[1].kind, EventKind::UserDate);
    EXPECT_EQ(grid.Kinds(2), (1 << 0) | (1 << 3));
    const auto smallCold = grid.Of(Day(2025, 1, 5) - first);
    ASSERT_EQ(smallCold.size(), 1u);
    EXPECT_EQ(Utf8(smallCold[0].name), "Tiểu hàn");
    EXPECT_EQ(smallCold[0].utcMinute, Minute(2025, 1, 5, 2, 32));
    EXPECT_EQ(grid.Kinds(Day(2025, 1, 5) - first), 1 << 2);
    EXPECT_TRUE(grid.Of(0).empty());
    EXPECT_TRUE(grid.Of(42).empty());

    calendar.RemoveFiller(&mine);
    grid.Load(calendar, first, 42);
    EXPECT_EQ(grid.Of(2).size(), 1u);
    // The first and last days of the range: the grid reaches past them.
    grid.Load(calendar, Day(2049, 12, 27), 42);
    EXPECT_EQ(grid.Count(), 42);
    EXPECT_TRUE(grid.Of(41).empty());
}

// A filler that gives one dated line and counts the years it filled.
class CountingFiller : public engine::EventFiller {
public:
    void Fill(engine::YearCache&, const engine::TableYear& year, engine::YearEvents& out) const override {
        ++fills[year.year];
        out.Add(day, {EventKind::UserDate, out.Keep(line), events::kNoMoment});
    }
    int32_t day = 0;
    std::string line;
    mutable std::map<int, int> fills;
};

// A year's list is made at its first use and then only after a change of
// what the fillers give; a grid's events taken before a change keep their
// lines (the grid holds the lists it views), the next load has the new ones.
TEST(GridEvents, AYearsListIsMadeOnceAndAgainAfterAChange) {
    EventCache cache;
    CountingFiller mine;
    mine.day = Day(2025, 1, 14);
    mine.line = "before";
    cache.AddFiller(&mine);
    events::GridEvents grid;
    const int32_t first = Day(2025, 1, 6);
    for (int i = 0; i < 5; ++i) grid.Load(cache, first, 42);
    EXPECT_EQ(mine.fills, (std::map<int, int>{{2025, 1}}));
    const events::GridEvents kept = grid;

    mine.line = "after";
    cache.EventsChanged();
    EXPECT_EQ(mine.fills[2025], 1);  // nothing is made before it is asked for
    for (int i = 0; i < 5; ++i) grid.Load(cache, first, 42);
    EXPECT_EQ(mine.fills[2025], 2);
    ASSERT_EQ(grid.Of(8).size(), 1u);
    EXPECT_EQ(grid.Of(8)[0].name, "after");
    ASSERT_EQ(kept.Of(8).size(), 1u);
    EXPECT_EQ(kept.Of(8)[0].name, "before");

    // Taking the filler away is a change too.
    cache.RemoveFiller(&mine);
    grid.Load(cache, first, 42);
    EXPECT_TRUE(grid.Of(8).empty());
    EXPECT_EQ(mine.fills[2025], 2);
}

TEST(SolarDates, DayCountRoundTrips) {
    for (const auto& [y, m, d] : {std::tuple{1, 1, 1}, {4, 3, 1}, {1582, 10, 4}, {1582, 10, 15}, {1900, 2, 28},
                                  {2000, 2, 29}, {2049, 12, 31}}) {
        const engine::SolarDate s = engine::SolarDateOf(Day(y, m, d));
        EXPECT_EQ(std::tuple(s.year, s.month, s.day), std::tuple(y, m, d));
    }
    EXPECT_EQ(Day(1582, 10, 15) - Day(1582, 10, 4), 1);
}

}  // namespace
