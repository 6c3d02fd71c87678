// The cache of laid-out years: whose it is, and what happens to it when
// another year table is installed.
#include <gtest/gtest.h>

#include "engine/yeartable.h"
#include "test_support.h"

using namespace enginetest;

namespace {

// The native table with the string of 2021 stored for 2020: another table
// whose 2020 differs.
class ShiftedTable final : public engine::YearTableSource {
public:
    std::string Read(int number) const override {
        if (number == kYear2020) return std::string(engine::NativeYearString(2021));
        return engine::NativeYearTable().Read(number);
    }
    static constexpr int kYear2020 = engine::kFirstYearString - engine::kFirstYear + 2020;
};

// Installs a table for the scope, then the native one again.
class TableInstalled {
public:
    explicit TableInstalled(const engine::YearTableSource& source) { engine::SetYearTable(&source); }
    ~TableInstalled() { engine::SetYearTable(nullptr); }
    TableInstalled(const TableInstalled&) = delete;
    TableInstalled& operator=(const TableInstalled&) = delete;
};

}  // namespace

TEST(YearCache, EachCacheHoldsTheYearsOfTheDaysGivenIt) {
    engine::YearCache mine, other;
    engine::clsLunarCLD shown(&mine);
    shown.YearSC(2020);
    shown.MonthSC(6);
    const auto grid = shown.LoadIntoColl();
    ASSERT_TRUE(grid);
    EXPECT_EQ(mine.Count(), 1);  // May to July 2020: one year
    EXPECT_EQ(other.Count(), 0);
    for (int i = 1; i <= grid->Count(); ++i) EXPECT_EQ(grid->Item(i).Cache(), &mine) << "cell " << i;

    const engine::clsLunarCLD alone = Day(2019, 3, 1);
    EXPECT_EQ(alone.Cache(), nullptr);
    EXPECT_EQ(mine.Count(), 1);
    const engine::clsLunarCLD next = Day(2019, 3, 1, &other);
    EXPECT_EQ(other.Count(), 1);
    EXPECT_EQ(next.DayLC(), alone.DayLC());
    EXPECT_EQ(next.MonthCC(), alone.MonthCC());
}

// A day made before another table is installed keeps the record and layout
// it holds (and computes with them); a day made after it reads the new
// table's year, not the one cached from the old table.
TEST(YearCache, AnotherTableReplacesACachedYearAndEarlierDaysKeepTheirs) {
    engine::YearCache cache;
    const engine::clsLunarCLD before = Day(2020, 6, 1, &cache);
    const engine::clsLunarCLD nativeNext = Day(2020, 6, 2);
    const std::string nativeRecord = before.strINI.str();
    const engine::MonthLayout* nativeLayout = before.ColMonthLC().get();

    const ShiftedTable shifted;
    const TableInstalled installed(shifted);
    const engine::clsLunarCLD after = Day(2020, 6, 1, &cache);
    const engine::clsLunarCLD alone = Day(2020, 6, 1);
    EXPECT_NE(after.strINI.str(), nativeRecord);
    EXPECT_EQ(after.strINI.str(), alone.strINI.str());
    EXPECT_NE(after.ColMonthLC().get(), nativeLayout);
    EXPECT_EQ(after.DayLC(), alone.DayLC());
    EXPECT_EQ(after.MonthLC(), alone.MonthLC());
    EXPECT_EQ(after.MonthCC(), alone.MonthCC());
    EXPECT_NE(after.DayLC(), before.DayLC());

    engine::clsLunarCLD held = before;
    held.DaySC(2);
    EXPECT_EQ(held.strINI.str(), nativeRecord);
    EXPECT_EQ(held.ColMonthLC().get(), nativeLayout);
    EXPECT_EQ(held.DayLC(), nativeNext.DayLC());
    EXPECT_EQ(held.MonthLC(), nativeNext.MonthLC());
    EXPECT_EQ(held.MonthCC(), nativeNext.MonthCC());
}

// A long session over every year keeps no more than the cache's capacity of
// years laid out, the ones used last; a day still holding a year that was
// pushed out computes on with it, and the year comes back, the same, at its
// next use.
TEST(YearCache, KeepsOnlyTheYearsUsedLastAndMakesAnOlderOneAgain) {
    engine::YearCache cache;
    const engine::clsLunarCLD first = Day(1, 6, 15, &cache);
    const engine::MonthLayout* firstLayout = first.ColMonthLC().get();
    for (int y = 1; y <= 2049; ++y) {
        const engine::clsLunarCLD cached = Day(y, 6, 15, &cache), alone = Day(y, 6, 15);
        ASSERT_EQ(cached.DayLC(), alone.DayLC()) << y;
        ASSERT_EQ(cached.MonthLC(), alone.MonthLC()) << y;
        ASSERT_EQ(cached.MonthCC(), alone.MonthCC()) << y;
        ASSERT_LE(cache.Count(), engine::YearCache::kDefaultCapacity) << y;
    }
    EXPECT_EQ(cache.Count(), engine::YearCache::kDefaultCapacity);

    engine::clsLunarCLD held = first;
    held.DaySC(16);
    EXPECT_EQ(held.ColMonthLC().get(), firstLayout);
    EXPECT_EQ(held.DayLC(), Day(1, 6, 16).DayLC());
    EXPECT_EQ(held.MonthCC(), Day(1, 6, 16).MonthCC());

    const engine::clsLunarCLD again = Day(1, 6, 15, &cache);
    EXPECT_NE(again.ColMonthLC().get(), firstLayout);  // laid out anew
    EXPECT_EQ(again.DayLC(), first.DayLC());
    EXPECT_EQ(again.MonthCC(), first.MonthCC());
    EXPECT_EQ(cache.Count(), engine::YearCache::kDefaultCapacity);

    // Used last, not laid out last: 2000 was laid out first but used again
    // after 2001 and 2002, so 2001 is the one a fourth year pushes out.
    engine::YearCache three(3);
    for (int y : {2000, 2001, 2002, 2000, 2003}) (void)Day(y, 6, 15, &three);
    EXPECT_TRUE(three.Holds(2000));
    EXPECT_FALSE(three.Holds(2001));
    EXPECT_TRUE(three.Holds(2002));
    EXPECT_TRUE(three.Holds(2003));
    // A grid uses its year at every cell; a day reading 2002 counts as a use.
    (void)Day(2002, 1, 1, &three);
    (void)Day(2004, 6, 15, &three);
    EXPECT_EQ(three.Count(), 3);
    EXPECT_FALSE(three.Holds(2000));
    EXPECT_TRUE(three.Holds(2002));
}

// The shown year is read at every load while the user looks at one other
// year after another: it is laid out once and stays, the others pass.
TEST(YearCache, AYearUsedAllTheTimeStaysWhileOthersComeAndGo) {
    engine::YearCache cache(4);
    const engine::clsLunarCLD shown = Day(2026, 2, 17, &cache);
    const engine::MonthLayout* layout = shown.ColMonthLC().get();
    for (int y = 1900; y <= 2049; ++y) {
        if (y == 2026) continue;
        ASSERT_EQ(Day(y, 3, 1, &cache).DayLC(), Day(y, 3, 1).DayLC()) << y;
        const engine::clsLunarCLD again = Day(2026, 2, 17, &cache);
        ASSERT_EQ(again.ColMonthLC().get(), layout) << "2026 laid out again after " << y;
        ASSERT_EQ(again.DayLC(), 1);
        ASSERT_TRUE(cache.Holds(2026));
        ASSERT_LE(cache.Count(), 4);
    }
    EXPECT_TRUE(cache.Holds(2049) && cache.Holds(2048) && cache.Holds(2047));
    EXPECT_FALSE(cache.Holds(2046));
}

// Grids across a year's turn in a cache of two years: every cell as the
// pipeline computes it, while the years come and go.
TEST(YearCache, AGridIsRightInACacheOfTwoYears) {
    engine::YearCache cache(2);
    for (int y : {1999, 2020, 1582, 2049, 1})
        for (int m : {1, 12, 10, 6}) {
            engine::clsLunarCLD shown(&cache), plain;
            for (engine::clsLunarCLD* c : {&shown, &plain}) {
                c->YearSC(y);
                c->MonthSC(m);
            }
            const auto grid = shown.LoadIntoColl(), want = plain.LoadIntoColl();
            ASSERT_TRUE(grid && want) << y << "-" << m;
            for (int i = 1; i <= 42; ++i) {
                const engine::GridDay& a = grid->Item(i), &b = want->Item(i);
                EXPECT_EQ(a.DaySC(), b.DaySC()) << y << "-" << m << " cell " << i;
                EXPECT_EQ(a.DayLC(), b.DayLC()) << y << "-" << m << " cell " << i;
                EXPECT_EQ(a.MonthLC(), b.MonthLC()) << y << "-" << m << " cell " << i;
                EXPECT_EQ(a.ICRMonthLC(), b.ICRMonthLC()) << y << "-" << m << " cell " << i;
                EXPECT_EQ(a.MonthCC(), b.MonthCC()) << y << "-" << m << " cell " << i;
            }
            EXPECT_LE(cache.Count(), 2);
        }
}

// The unpacked record of a year is one text shared by whoever holds it: the
// days of the year, the cache that keeps the year laid out.  When the last
// holder lets go, the record goes too (a long session over many years keeps
// only what is held), and the year's next day unpacks the same text again.
TEST(YearRecords, AreSharedWhileHeldAndLetGoWithTheirLastHolder) {
    const int number = engine::kFirstYearString - engine::kFirstYear + 1234;
    std::weak_ptr<const std::string> watched;
    std::string text;
    {
        const auto a = engine::UnpackedYearRecord(number), b = engine::UnpackedYearRecord(number);
        EXPECT_EQ(a, b);
        EXPECT_EQ(engine::LoadedYearRecord(1234), a);
        watched = a;
        text = *a;
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(engine::LoadedYearRecord(1234), nullptr);
    EXPECT_EQ(*engine::UnpackedYearRecord(number), text);

    engine::YearCache cache(2);
    (void)Day(1500, 6, 15, &cache);
    EXPECT_NE(engine::LoadedYearRecord(1500), nullptr) << "the cache keeps 1500 laid out";
    (void)Day(1501, 6, 15, &cache);
    (void)Day(1502, 6, 15, &cache);
    EXPECT_EQ(engine::LoadedYearRecord(1500), nullptr) << "pushed out of the cache and held by nobody";
    EXPECT_NE(engine::LoadedYearRecord(1502), nullptr);
    EXPECT_EQ(Day(1500, 6, 15, &cache).DayLC(), Day(1500, 6, 15).DayLC());
}
