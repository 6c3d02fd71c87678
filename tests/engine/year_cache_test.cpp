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
