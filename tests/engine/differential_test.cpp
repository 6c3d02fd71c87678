// The engine's day pipeline and grid builder against the straightforward
// reference (reference_pipeline.h): every field of every day from 1-01-01 to
// 2049-12-31, and of every cell of every month grid of the range.
#include <gtest/gtest.h>

#include "reference_pipeline.h"
#include "test_support.h"

using namespace enginetest;

namespace {

// Every field a day object shows, against the reference day.
// A day object or a cell of a grid.
template <class Day>
testing::AssertionResult SameDay(const Day& c, const RefDay& r) {
    // Each check returns at the first field that differs, so a failure names one field with the
    // engine's value and the reference's.
    auto differs = [&](const char* field, const auto& got, const auto& want) {
        return testing::AssertionFailure() << field << ": engine " << got << ", reference " << want;
    };
    if (c.YearSC() != r.yearSC) return differs("YearSC", c.YearSC(), r.yearSC);
    if (c.MonthSC() != r.monthSC) return differs("MonthSC", c.MonthSC(), r.monthSC);
    if (c.DaySC() != r.daySC) return differs("DaySC", c.DaySC(), r.daySC);
    if (c.ICRYearSC() != r.leapYear) return differs("ICRYearSC", c.ICRYearSC(), r.leapYear);
    if (c.DayEra() != r.era) return differs("DayEra", c.DayEra(), r.era);
    // DayJulius must equal the reference era day plus 1721424; an era day of 1 expects 1721425.
    if (c.DayJulius() != r.era + 1721424) return differs("DayJulius", c.DayJulius(), r.era + 1721424);
    if (c.thu() != r.thu) return differs("thu", c.thu(), r.thu);
    // The casts to int make a mismatch print DayLC and MonthLC as numbers rather than as
    // characters.
    if (c.DayLC() != r.dayLC) return differs("DayLC", int(c.DayLC()), r.dayLC);
    if (c.MonthLC() != r.monthLC) return differs("MonthLC", int(c.MonthLC()), r.monthLC);
    if (c.ICRMonthLC() != r.leap) return differs("ICRMonthLC", c.ICRMonthLC(), r.leap);
    if (c.ThangDuThieu() != r.kind) return differs("ThangDuThieu", c.ThangDuThieu(), r.kind);
    if (c.YearLC() != r.yearLC) return differs("YearLC", c.YearLC(), r.yearLC);
    // The stored strings are compared as they are; only the message converts them with Utf8.
    if (c.YearCC() != r.yearCC) return differs("YearCC", Utf8(c.YearCC()), Utf8(r.yearCC));
    if (c.MonthCC() != r.monthCC) return differs("MonthCC", Utf8(c.MonthCC()), Utf8(r.monthCC));
    if (c.DayCC() != r.dayCC) return differs("DayCC", Utf8(c.DayCC()), Utf8(r.dayCC));
    if (c.GioCC() != r.gioCC) return differs("GioCC", Utf8(c.GioCC()), Utf8(r.gioCC));
    // No star field may be set on any day; one that is set fails with "set" against "empty".
    if (!c.YearStar().empty() || !c.MonthStar().empty() || !c.DayStar().empty()) return differs("stars", "set", "empty");
    if (c.strINI.str() != r.record) return differs("strINI", c.strINI.str(), r.record);
    return testing::AssertionSuccess();
}

// The month counts must agree before any month is compared. Layout items are numbered from 1 and
// reference months from 0, so month i is matched with r[i - 1].
testing::AssertionResult SameLayout(const engine::MonthLayout& layout, const std::vector<RefMonth>& r) {
    if (layout.Count() != static_cast<int>(r.size()))
        return testing::AssertionFailure() << "layout of " << layout.Count() << " months, reference " << r.size();
    for (int i = 1; i <= layout.Count(); ++i) {
        const engine::clsLunarMonth& m = *layout.Item(i);
        const RefMonth& w = r[static_cast<size_t>(i - 1)];
        if (m.Ten() != w.ten || m.Nhuan() != w.leap || m.DuThieu() != w.kind || m.TongSoNgay() != w.total)
            return testing::AssertionFailure() << "layout month " << i;
    }
    return testing::AssertionSuccess();
}

}  // namespace

// Both ways a day finds its lunar date: from a cache of laid-out years, and
// by laying out its year itself.
class Differential : public testing::TestWithParam<bool> {
protected:
    // True gives every day the fixture's shared cache; false passes nullptr, so each day lays out
    // its own year.
    engine::YearCache* Cache() { return GetParam() ? &cache_ : nullptr; }

private:
    engine::YearCache cache_;
};

// The two instances are named "Cached" and "Alone" after the parameter.
INSTANTIATE_TEST_SUITE_P(Paths, Differential, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Cached" : "Alone"; });

TEST_P(Differential, EveryDayMatchesTheReferencePipeline) {
    int checked = 0;
    for (const SolarDate& s : AllDays()) {
        const engine::clsLunarCLD day = Day(s.y, s.m, s.d, Cache());
        const RefDay ref = ReferenceDay(s.y, s.m, s.d);
        ASSERT_TRUE(SameDay(day, ref)) << s.y << "-" << s.m << "-" << s.d;
        // The year's month layout is compared once, on 1 January, not on every day.
        if (s.m == 1 && s.d == 1) {
            ASSERT_TRUE(SameLayout(*day.ColMonthLC(), ref.layout)) << s.y;
        }
        ++checked;
    }
    // The count catches a sweep that drops days or adds them.
    EXPECT_EQ(checked, 748383);
}

TEST_P(Differential, EveryCellOfEveryGridMatchesTheReferenceGrid) {
    int grids = 0;
    for (int y = 1; y <= 2049; ++y)
        for (int m = 1; m <= 12; ++m) {
            // Each month gets a fresh day object, set to year y and then month m, before its grid
            // is built.
            engine::clsLunarCLD shown(Cache());
            shown.YearSC(y);
            shown.MonthSC(m);
            const auto grid = shown.LoadIntoColl();
            ASSERT_TRUE(grid);
            // Grid cells are numbered 1 to 42 and matched with reference cells 0 to 41.
            ASSERT_EQ(grid->Count(), 42);
            const auto ref = ReferenceGrid(y, m);
            const engine::MonthLayout* checkedLayout = nullptr;
            for (int i = 1; i <= 42; ++i) {
                const engine::GridDay& c = grid->Item(i);
                const RefCell& r = ref[static_cast<size_t>(i - 1)];
                const std::string where = std::to_string(y) + "-" + std::to_string(m) + " cell " + std::to_string(i);
                ASSERT_EQ(grid->Key(i), r.key) << where;
                ASSERT_EQ(c.flagCurrMonth, r.flag) << where;
                ASSERT_EQ(c.IndexInColl, r.index) << where;
                // A blank cell must have year 0, era day 0 and empty strings; it has no day to
                // compare.
                if (r.index == 0) {  // blank
                    ASSERT_EQ(c.YearSC(), 0) << where;
                    ASSERT_EQ(c.DayEra(), 0) << where;
                    ASSERT_TRUE(c.DayCC().empty() && c.strINI.empty()) << where;
                    continue;
                }
                ASSERT_TRUE(SameDay(c, r.day)) << where;
                // Neighbouring cells often share one layout object, so each layout is compared
                // only when the pointer changes from the previous cell's.
                if (c.ColMonthLC().get() != checkedLayout) {
                    checkedLayout = c.ColMonthLC().get();
                    ASSERT_TRUE(SameLayout(*c.ColMonthLC(), r.day.layout)) << where;
                }
            }
            ++grids;
        }
    // There are 2049 years of 12 months each, giving 24588 grids.
    EXPECT_EQ(grids, 24588);
}
