// Solar to lunar and back, and the sexagenary names, over the whole range.
#include <gtest/gtest.h>

#include <map>

#include "test_support.h"

using namespace enginetest;

namespace {

struct LunarDay {
    SolarDate solar;
    int era, dayLC, monthLC, yearLC;
    bool leap;
    std::string kind, yearCC, monthCC, dayCC;
};

const std::vector<LunarDay>& WholeRange() {
    static const std::vector<LunarDay> days = [] {
        std::vector<LunarDay> out;
        out.reserve(748383);
        for (int y = 1; y <= 2049; ++y) {
            engine::clsLunarCLD day;
            day.YearSC(y);
            for (const SolarDate& s : AllDays(y, y)) {
                day.MonthSC(s.m);
                day.DaySC(s.d);
                out.push_back({s, day.DayEra(), day.DayLC(), day.MonthLC(), day.YearLC(), day.ICRMonthLC(),
                               day.ThangDuThieu(), day.YearCC(), day.MonthCC(), day.DayCC()});
            }
        }
        return out;
    }();
    return days;
}

// Position of a name in the sixty-name cycle (Giáp Tí = 0).
int CyclePosition(const std::string& name) {
    static const std::map<std::string, int> positions = [] {
        std::map<std::string, int> m;
        for (int i = 0; i < 60; ++i) {
            int32_t chi = i % 12 + 1;
            m[engine::GetCanChi(i % 10 + 1, chi)] = i;
        }
        return m;
    }();
    const auto it = positions.find(name);
    return it == positions.end() ? -1 : it->second;
}

}  // namespace

// Day after day the lunar date goes on by one, or a new month starts after a
// month whose length matched its kind letter; across year ends too, which
// checks that neighbouring year records agree with each other.
TEST(SolarToLunar, EveryDayFollowsThePreviousOne) {
    const auto& days = WholeRange();
    for (size_t i = 1; i < days.size(); ++i) {
        const LunarDay& a = days[i - 1];
        const LunarDay& b = days[i];
        const std::string where = std::to_string(b.solar.y) + "-" + std::to_string(b.solar.m) + "-" + std::to_string(b.solar.d);
        // The historical 28-day month of early 237 cannot be stored; the table
        // spreads the error over 0237-01-01 to 0237-02-11 (see tools/yeartable).
        if (b.solar.y == 237 && (b.solar.m == 1 || (b.solar.m == 2 && b.solar.d <= 12))) continue;
        ASSERT_GE(b.dayLC, 1) << where;
        ASSERT_LE(b.dayLC, b.kind == "t" ? 29 : 30) << where;
        if (b.dayLC == a.dayLC + 1) {
            ASSERT_EQ(b.monthLC, a.monthLC) << where;
            ASSERT_EQ(b.leap, a.leap) << where;
            // From 1968 the calendar is Vietnam's own (UTC+7): the month in
            // progress on 1 January 1968 is a day shorter than China's.
            const bool calendarChange = b.solar.y == 1968 && b.solar.m == 1 && b.solar.d == 1;
            if (!calendarChange) {
                ASSERT_EQ(b.kind, a.kind) << where;
            }
        } else {
            ASSERT_EQ(b.dayLC, 1) << where;
            ASSERT_EQ(a.dayLC, a.kind == "t" ? 29 : 30) << where << ": the month ended on its last day";
        }
    }
}

// The sixty-name cycles run on without a break: days one by one, months one
// by one (a leap month keeps the name of the month it repeats), years at each
// lunar new year; through the years whose months were counted by the older
// rule as well.
TEST(CanChi, DayMonthAndYearNamesRunOnWithoutABreak) {
    const auto& days = WholeRange();
    for (size_t i = 1; i < days.size(); ++i) {
        const LunarDay& a = days[i - 1];
        const LunarDay& b = days[i];
        const std::string where = std::to_string(b.solar.y) + "-" + std::to_string(b.solar.m) + "-" + std::to_string(b.solar.d);
        ASSERT_EQ(CyclePosition(b.dayCC), (CyclePosition(a.dayCC) + 1) % 60) << where;
        if (b.dayLC != 1) {
            ASSERT_EQ(b.monthCC, a.monthCC) << where;
        } else if (b.leap) {
            ASSERT_EQ(b.monthCC, a.monthCC) << where << ": a leap month repeats the name";
        } else {
            ASSERT_EQ(CyclePosition(b.monthCC), (CyclePosition(a.monthCC) + 1) % 60) << where;
        }
        if (b.yearLC != a.yearLC) {
            ASSERT_EQ(b.yearLC, a.yearLC + 1) << where;
            ASSERT_EQ(b.dayLC, 1) << where;
            ASSERT_EQ(CyclePosition(b.yearCC), (CyclePosition(a.yearCC) + 1) % 60) << where;
        } else {
            ASSERT_EQ(b.yearCC, a.yearCC) << where;
        }
    }
}

// The spellings of the ten stems and twelve branches, letter for letter.
TEST(CanChi, StemAndBranchSpellings) {
    const char* const stems[] = {"Giáp", "Ât", "Bính", "Đinh", "Mậu", "Kỷ", "Canh", "Tân", "Nhâm", "Quí"};
    const char* const branches[] = {"Tí",  "Sửu", "Dần",  "Mão", "Thìn", "Tỵ",
                                    "Ngọ", "Mùi", "Thân", "Dậu", "Tuất", "Hợi"};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Utf8(engine::CanNames(i)), stems[i - 1]) << i;
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(Utf8(engine::ChiNames(i)), branches[i - 1]) << i;
    int32_t chi = 6;
    EXPECT_EQ(Utf8(engine::CanChiName(10, chi)), "Quí Tỵ");
    chi = 0;  // wraps to Hợi
    EXPECT_EQ(Utf8(engine::CanChiName(0, chi)), "Quí Hợi");
    EXPECT_EQ(chi, 12);
}

TEST(CanChi, KnownNames) {
    struct Case { int y, m, d; const char* yearCC; const char* monthCC; const char* dayCC; const char* gioCC; };
    const Case cases[] = {
        {2000, 1, 1, "Kỷ Mão", "Bính Tí", "Mậu Ngọ", "Nhâm Tí"},   // lunar 25/11 of 1999
        {2000, 2, 5, "Canh Thìn", "Mậu Dần", nullptr, nullptr},      // lunar new year 2000
        {1984, 2, 2, "Giáp Tí", nullptr, nullptr, nullptr},
        {1, 1, 1, "Canh Thân", nullptr, nullptr, nullptr},           // lunar year 0: negative remainders
        {1, 6, 1, "Tân Dậu", nullptr, nullptr, nullptr},
        {4, 6, 1, "Giáp Tí", nullptr, nullptr, nullptr},
        {2026, 2, 17, "Bính Ngọ", "Canh Dần", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const engine::clsLunarCLD day = Day(c.y, c.m, c.d);
        const std::string where = std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d);
        EXPECT_EQ(Utf8(day.YearCC()), c.yearCC) << where;
        if (c.monthCC) {
            EXPECT_EQ(Utf8(day.MonthCC()), c.monthCC) << where;
        }
        if (c.dayCC) {
            EXPECT_EQ(Utf8(day.DayCC()), c.dayCC) << where;
        }
        if (c.gioCC) {
            EXPECT_EQ(Utf8(day.GioCC()), c.gioCC) << where;
        }
    }
}

TEST(CanChi, MonthBranchesUnderTheUsualAndTheOlderRule) {
    // Usual rule: month 1 is Dần, 10 Hợi, 11 Tí, 12 Sửu; the stem of month 1
    // follows the year's stem.
    std::map<int, std::string> branchOfMonth;
    std::map<std::string, std::string> firstMonthStem;
    for (const LunarDay& d : WholeRange()) {
        if (d.yearLC < 1990 || d.yearLC > 2000 || d.leap) continue;
        const std::string month = Utf8(d.monthCC);
        branchOfMonth[d.monthLC] = month.substr(month.find(' ') + 1);
        if (d.monthLC == 1) firstMonthStem[Utf8(d.yearCC).substr(0, Utf8(d.yearCC).find(' '))] = month.substr(0, month.find(' '));
    }
    EXPECT_EQ(branchOfMonth[1], "Dần");
    EXPECT_EQ(branchOfMonth[10], "Hợi");
    EXPECT_EQ(branchOfMonth[11], "Tí");
    EXPECT_EQ(branchOfMonth[12], "Sửu");
    const std::map<std::string, std::string> expectedStem = {
        {"Giáp", "Bính"}, {"Kỷ", "Bính"}, {"Ât", "Mậu"},  {"Canh", "Mậu"}, {"Bính", "Canh"},
        {"Tân", "Canh"},  {"Đinh", "Nhâm"}, {"Nhâm", "Nhâm"}, {"Mậu", "Giáp"}, {"Quí", "Giáp"}};
    for (const auto& [yearStem, stem] : firstMonthStem) EXPECT_EQ(stem, expectedStem.at(yearStem)) << yearStem;

    // In lunar year 15 months were counted from the month of Sửu.
    for (const LunarDay& d : WholeRange())
        if (d.yearLC == 15 && d.monthLC == 1 && !d.leap) {
            const std::string month = Utf8(d.monthCC);
            EXPECT_EQ(month.substr(month.find(' ') + 1), "Sửu");
            break;
        }
}

// Lunar to solar inverts solar to lunar for every day of an ordinary month:
// the lunar date is read in the lunar year that begins within YearSC, moving
// on to the next solar year when the date falls there.
TEST(LunarToSolar, InvertsSolarToLunarForEveryOrdinaryMonthDay) {
    int checked = 0;
    for (const LunarDay& d : WholeRange()) {
        // Leap months cannot be asked for; the years around the calendar
        // reforms number their months irregularly.
        if (d.leap || d.yearLC < 25 || (d.yearLC >= 236 && d.yearLC <= 240)) continue;
        if (d.yearLC > 2048) continue;  // its next solar year is outside the table
        engine::clsLunarCLD day;
        day.YearSC(d.yearLC);
        day.MonthLC(static_cast<uint8_t>(d.monthLC));
        day.DayLC(static_cast<uint8_t>(d.dayLC));
        day.TinhDaySC();
        ASSERT_EQ(day.YearSC(), d.solar.y) << d.solar.y << "-" << d.solar.m << "-" << d.solar.d;
        ASSERT_EQ(day.MonthSC(), d.solar.m) << d.solar.y << "-" << d.solar.m << "-" << d.solar.d;
        ASSERT_EQ(day.DaySC(), d.solar.d) << d.solar.y << "-" << d.solar.m << "-" << d.solar.d;
        ++checked;
    }
    EXPECT_GT(checked, 700000);
}

TEST(LunarToSolar, EdgeCases) {
    {   // Lunar new year of 2026; the day count still belongs to the previous date.
        engine::clsLunarCLD day = Day(2026, 6, 1);
        const int era = day.DayEra();
        day.MonthLC(1);
        day.DayLC(1);
        day.TinhDaySC();
        EXPECT_EQ(day.YearSC(), 2026);
        EXPECT_EQ(day.MonthSC(), 2);
        EXPECT_EQ(day.DaySC(), 17);
        EXPECT_EQ(day.DayEra(), era);
        day.DaySC(day.DaySC());
        EXPECT_EQ(day.DayEra(), Day(2026, 2, 17).DayEra());
    }
    {   // The 12th month of lunar 2025 runs into January 2026.
        engine::clsLunarCLD day;
        day.YearSC(2025);
        day.MonthLC(12);
        day.DayLC(1);
        day.TinhDaySC();
        EXPECT_EQ(day.YearSC(), 2026);
        EXPECT_EQ(day.MonthSC(), 1);
        EXPECT_EQ(day.DaySC(), 19);
    }
    {   // 2020 has a leap fourth month: month 4 is the ordinary one.
        engine::clsLunarCLD day;
        day.YearSC(2020);
        day.MonthLC(4);
        day.DayLC(1);
        day.TinhDaySC();
        EXPECT_EQ(day.MonthSC(), 4);
        EXPECT_EQ(day.DaySC(), 23);
    }
    {   // The days 5 to 14 October 1582 do not exist: the fifth existing day of
        // October is the 15th.
        const engine::clsLunarCLD target = Day(1582, 10, 15);
        engine::clsLunarCLD day;
        day.YearSC(1582);
        day.MonthLC(target.MonthLC());
        day.DayLC(target.DayLC());
        day.TinhDaySC();
        EXPECT_EQ(day.MonthSC(), 10);
        EXPECT_EQ(day.DaySC(), 15);
    }
}

TEST(LunarToSolar, AMonthNoLayoutHoldsMovesOnUntilTheTableEndsAndReports) {
    RecordingServices services;
    engine::clsLunarCLD day;
    day.YearSC(2040);
    day.MonthLC(13);
    day.DayLC(1);
    day.TinhDaySC();
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].title, "Error");
    EXPECT_EQ(day.YearSC(), 2050);
}

// The calendar's policy at its anchors: Vietnam's own calendar for UTC+7 from
// 1968 on (Tết a day, or a month, away from China's in 1968, 1985, 2007 and
// 2030), and the seam where the historical calendar of 1967 hands over to it:
// month 12 of Đinh Mùi runs on without a break across 1 January 1968 and has
// 29 days, so Tết falls on 29 January.  Each through a cache and alone.
TEST(SolarToLunar, AnchorsOfTheCalendarsPolicy) {
    struct Anchor { int y, m, d; int day, month; const char* yearCC; };
    const Anchor anchors[] = {
        {1967, 12, 30, 29, 11, "Đinh Mùi"},
        {1967, 12, 31, 1, 12, "Đinh Mùi"},
        {1968, 1, 1, 2, 12, "Đinh Mùi"},
        {1968, 1, 28, 29, 12, "Đinh Mùi"},
        {1968, 1, 29, 1, 1, "Mậu Thân"},    // China, in UTC+8: 30 January
        {1985, 1, 20, 30, 12, "Giáp Tí"},
        {1985, 1, 21, 1, 1, "Ât Sửu"},      // China: 20 February
        {2007, 2, 16, 29, 12, "Bính Tuất"},
        {2007, 2, 17, 1, 1, "Đinh Hợi"},    // China: 18 February
        {2030, 2, 1, 29, 12, "Kỷ Dậu"},
        {2030, 2, 2, 1, 1, "Canh Tuất"},    // China: 3 February
    };
    engine::YearCache cache;
    for (engine::YearCache* c : {&cache, static_cast<engine::YearCache*>(nullptr)}) {
        for (const Anchor& a : anchors) {
            const engine::clsLunarCLD day = Day(a.y, a.m, a.d, c);
            const std::string where = std::to_string(a.y) + "-" + std::to_string(a.m) + "-" + std::to_string(a.d) +
                                      (c ? " cached" : " alone");
            EXPECT_EQ(day.DayLC(), a.day) << where;
            EXPECT_EQ(day.MonthLC(), a.month) << where;
            EXPECT_FALSE(day.ICRMonthLC()) << where;
            EXPECT_EQ(Utf8(day.YearCC()), a.yearCC) << where;
        }
    }
}
