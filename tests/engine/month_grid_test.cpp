// The 42-day month grid.
#include <gtest/gtest.h>

#include "engine/textnum.h"
#include "test_support.h"

using namespace enginetest;

namespace {

std::shared_ptr<engine::DayGrid> Grid(int y, int m, engine::YearCache* cache = nullptr) {
    engine::clsLunarCLD day(cache);
    day.YearSC(y);
    day.MonthSC(m);
    return day.LoadIntoColl();
}

std::string Key(int d, int m) {
    std::string key = "K";
    key += engine::FormatPad(d, 2);
    key += engine::FormatPad(m, 2);
    return key;
}

// Number of leading cells of the previous month (or blank) and of trailing cells.
std::pair<int, int> Ends(const engine::DayGrid& g) {
    int front = 0, back = 0;
    for (int i = 1; i <= 42 && g.Item(i).flagCurrMonth != 0; ++i) ++front;
    for (int i = 42; i >= 1 && g.Item(i).flagCurrMonth != 0; --i) ++back;
    if (g.Item(1).YearSC() == 0) front = 0;
    while (front < 42 && g.Item(front + 1).YearSC() == 0) ++front;  // blank front cells
    if (g.Item(42).YearSC() == 0) {
        back = 0;
        while (back < 42 && g.Item(42 - back).YearSC() == 0) ++back;
    }
    return {front, back};
}

int DaysIn(int y, int m) {
    int n = 0;
    for (const SolarDate& s : AllDays(y, y)) n += s.m == m;
    return n;
}

}  // namespace

// Every grid from January of the year 1 to December 2049: shape, keys, flags,
// positions, consecutive days, shared year data, and each cell's lunar data
// equal to those of a day object set to the same date on its own.
TEST(MonthGrid, EveryGridHoldsItsInvariants) {
    int grids = 0;
    engine::YearCache cache;
    for (int y = 1; y <= 2049; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const auto grid = Grid(y, m, &cache);
            ASSERT_TRUE(grid) << y << "-" << m;
            const engine::DayGrid& g = *grid;
            ASSERT_EQ(g.Count(), 42);
            ++grids;
            int previousEra = 0;
            int stage = 0;  // 1 previous month, 0 shown month, 2 next month, in that order
            int front = 0, shown = 0;
            const engine::MonthLayout* sharedLayout = g.Find(Key(1, m))->ColMonthLC().get();
            for (int i = 1; i <= 42; ++i) {
                const engine::GridDay& c = g.Item(i);
                const std::string where = std::to_string(y) + "-" + std::to_string(m) + " cell " + std::to_string(i);
                if (c.YearSC() == 0) {  // blank cell at the ends of the calendar
                    ASSERT_TRUE((y == 1 && m == 1 && c.IndexInColl == 0) || (y == 2049 && m == 12)) << where;
                    ASSERT_EQ(g.Key(i).substr(3), "00") << where;
                    ASSERT_EQ(c.IndexInColl, 0) << where;
                    if (y == 1) ++front;
                    continue;
                }
                ASSERT_EQ(c.IndexInColl, i) << where;
                ASSERT_EQ(g.Key(i), Key(c.DaySC(), c.MonthSC())) << where;
                if (previousEra != 0) {
                    ASSERT_EQ(c.DayEra(), previousEra + 1) << where;
                }
                previousEra = c.DayEra();
                const int rank = c.flagCurrMonth == 1 ? 0 : (c.flagCurrMonth == 0 ? 1 : 2);
                ASSERT_GE(rank, stage) << where;
                stage = rank;
                if (c.flagCurrMonth == 1) ++front;
                if (c.flagCurrMonth == 0) {
                    ++shown;
                    ASSERT_EQ(c.YearSC(), y);
                    ASSERT_EQ(c.MonthSC(), m);
                    ASSERT_EQ(c.ColMonthLC().get(), sharedLayout) << where << ": one layout per year";
                } else if (c.YearSC() == y) {
                    ASSERT_EQ(c.ColMonthLC().get(), sharedLayout) << where;
                } else {
                    ASSERT_NE(c.ColMonthLC().get(), sharedLayout) << where;
                }
                const engine::clsLunarCLD alone = Day(c.YearSC(), c.MonthSC(), c.DaySC());
                ASSERT_EQ(c.DayEra(), alone.DayEra()) << where;
                ASSERT_EQ(c.DayLC(), alone.DayLC()) << where;
                ASSERT_EQ(c.MonthLC(), alone.MonthLC()) << where;
                ASSERT_EQ(c.ICRMonthLC(), alone.ICRMonthLC()) << where;
                ASSERT_EQ(c.ThangDuThieu(), alone.ThangDuThieu()) << where;
                ASSERT_EQ(c.YearCC(), alone.YearCC()) << where;
                ASSERT_EQ(c.MonthCC(), alone.MonthCC()) << where;
                ASSERT_EQ(c.DayCC(), alone.DayCC()) << where;
            }
            ASSERT_GE(front, 1) << y << "-" << m << ": the 1st is never in the first cell";
            ASSERT_LE(front, 7) << y << "-" << m;
            const int firstThu = Day(y, m, 1).thu();
            ASSERT_EQ(front, firstThu == 2 ? 7 : (firstThu == 1 ? 6 : firstThu - 2)) << y << "-" << m;
            ASSERT_EQ(shown, DaysIn(y, m)) << y << "-" << m;
        }
    }
    EXPECT_EQ(grids, 24588);
}

TEST(MonthGrid, ShapesByTheWeekdayOfTheFirst) {
    struct Case { int y, m, front, shown, back; };
    const Case cases[] = {
        {2026, 6, 7, 30, 5},   // 1st on a Monday: a whole week of May in front
        {2026, 2, 6, 28, 8},   // 1st on a Sunday: in the seventh cell
        {2022, 2, 1, 28, 13},  // 1st on a Tuesday, common February
        {1582, 10, 7, 21, 14}, // October 1582 has 21 days and starts on a Monday
    };
    for (const Case& c : cases) {
        const auto g = Grid(c.y, c.m);
        ASSERT_TRUE(g);
        const auto [front, back] = Ends(*g);
        EXPECT_EQ(front, c.front) << c.y << "-" << c.m;
        EXPECT_EQ(back, c.back) << c.y << "-" << c.m;
        EXPECT_EQ(42 - front - back, c.shown) << c.y << "-" << c.m;
    }
}

// The days 5 to 14 October 1582 never existed: October's grid goes from the
// 4th to the 15th, September's runs on into 1 to 4 and 15 October, and
// November's starts its front cells at 31 October.
TEST(MonthGrid, October1582SkipsTenDays) {
    const auto sep = Grid(1582, 9);
    ASSERT_TRUE(sep);
    EXPECT_NE(sep->Find("K0410"), nullptr);
    EXPECT_EQ(sep->Find("K0510"), nullptr);
    ASSERT_NE(sep->Find("K1510"), nullptr);
    EXPECT_EQ(sep->Find("K0410")->DayEra() + 1, sep->Find("K1510")->DayEra());
    EXPECT_EQ(sep->Find("K1510")->IndexInColl, sep->Find("K0410")->IndexInColl + 1);


    const auto oct = Grid(1582, 10);
    ASSERT_TRUE(oct);
    EXPECT_EQ(oct->Find("K0410")->IndexInColl + 1, oct->Find("K1510")->IndexInColl);
    EXPECT_EQ(oct->Find("K1010"), nullptr);
    EXPECT_EQ(oct->Find("K0410")->DayEra() + 1, oct->Find("K1510")->DayEra());
    const auto nov = Grid(1582, 11);
    ASSERT_TRUE(nov);
    const auto [front, back] = Ends(*nov);
    EXPECT_EQ(nov->Item(front).DaySC(), 31);
    EXPECT_EQ(nov->Item(front).MonthSC(), 10);
    (void)back;
}

TEST(MonthGrid, NeighbouringYearsAndTheEndsOfTheCalendar) {
    const auto jan = Grid(2026, 1);
    ASSERT_TRUE(jan);
    EXPECT_EQ(jan->Item(1).YearSC(), 2025);
    EXPECT_EQ(jan->Key(1).substr(3), "12");
    const auto dec = Grid(2026, 12);
    ASSERT_TRUE(dec);
    EXPECT_EQ(dec->Item(42).YearSC(), 2027);
    EXPECT_EQ(dec->Key(42).substr(3), "01");

    const auto first = Grid(1, 1);  // 1 January of the year 1 is a Sunday: six blank cells
    ASSERT_TRUE(first);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(first->Item(i).YearSC(), 0) << i;
        EXPECT_EQ(first->Item(i).DaySC(), 0) << i;
        EXPECT_TRUE(first->Item(i).DayCC().empty()) << i;
        EXPECT_EQ(first->Key(i), Key(31 - 6 + i, 0)) << i;
    }
    EXPECT_EQ(first->Item(7).DaySC(), 1);
    const auto last = Grid(2049, 12);
    ASSERT_TRUE(last);
    const auto [front, back] = Ends(*last);
    EXPECT_EQ(back, 42 - front - 31);
    for (int d = 1; d <= back; ++d) EXPECT_EQ(last->Key(42 - back + d), Key(d, 0));
}

TEST(MonthGrid, WithoutMonthOrYearShowsTheBoxAndReturnsNothing) {
    RecordingServices services;
    engine::clsLunarCLD day;
    day.YearSC(2026);
    EXPECT_EQ(day.LoadIntoColl(), nullptr);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(Utf8(services.boxes[0].text), "Cần nhập tháng và năm");
    EXPECT_EQ(services.boxes[0].icon, base::MsgIcon::Critical);
    EXPECT_EQ(services.boxes[0].title, "");
}
