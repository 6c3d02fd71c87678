// When the user's dates recur, and the checks on a date the user enters.
#include <gtest/gtest.h>

#include "test_support.h"
#include "userdates/recurrence.h"

using namespace userdates;

namespace {

// Every test date starts here; its non-empty name keeps Check from reporting EmptyName, so each
// case fails only on the field it changes.
UserDate Lunar(int day, int month, bool leap = false, int year = 0) {
    UserDate d;
    d.name = std::string(1, 'x');  // not from a literal: GCC 12 at -O3 misreads that copy as overlapping
    d.calendar = Calendar::Lunar;
    d.day = day, d.month = month, d.leap = leap, d.year = year;
    return d;
}

// Reuses Lunar and switches only the calendar, so these solar dates never carry the leap flag.
UserDate Solar(int day, int month, int year = 0) {
    UserDate d = Lunar(day, month, false, year);
    d.calendar = Calendar::Solar;
    return d;
}

// expected is empty where no occurrence is found before the engine's range ends; count is compared
// with Occurrence::count.
struct NextCase {
    const char* what;
    UserDate date;
    SolarDay from;
    std::optional<SolarDay> expected;
    int count;
};

TEST(UserDatesRecurrence, NextOccurrenceFollowsTheRules) {
    // count is years since the date's own year: Solar(29, 2, 2000) gives 23 in 2023 and 24 in
    // 2024, a date without a year gives 0, and the 1990 birthday asked from year 1 first recurs in
    // 1991 with count 1.
    const NextCase cases[] = {
        {"leap month 2 of 2023 recurs in the regular month 2 of 2024", Lunar(10, 2, true, 2023), {2023, 3, 31},
         SolarDay{2024, 3, 19}, 1},
        {"the regular month 2 of 2023 came before the leap one: no anniversary in 2023", Lunar(10, 2, true, 2023),
         {2023, 1, 1}, SolarDay{2024, 3, 19}, 1},
        {"day 30 in a full month 12", Lunar(30, 12), {2024, 1, 1}, SolarDay{2024, 2, 9}, 0},
        {"day 30 when the next month 12 is short: the 29th", Lunar(30, 12, false, 2022), {2024, 3, 1},
         SolarDay{2025, 1, 28}, 2},
        {"29 February in a common year: 28 February", Solar(29, 2, 2000), {2023, 1, 1}, SolarDay{2023, 2, 28}, 23},
        {"29 February in a leap year", Solar(29, 2, 2000), {2023, 3, 1}, SolarDay{2024, 2, 29}, 24},
        {"the day itself counts from `from` on", Solar(14, 12), {2026, 12, 14}, SolarDay{2026, 12, 14}, 0},
        {"lunar 10/12 of lunar 2049 falls in January 2050", Lunar(10, 12), {2049, 12, 1}, std::nullopt, 0},
        {"a date of 2049 has its first anniversary past 2049", Lunar(1, 1, false, 2049), {2000, 1, 1},
         std::nullopt, 0},
        {"a birthday of 1990 asked about from the year 1", Solar(1, 6, 1990), {1, 1, 1}, SolarDay{1991, 6, 1}, 1},
    };
    // One cache serves every case, so later cases also run on years that earlier ones loaded.
    engine::YearCache cache;
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Occurrence> next = NextOccurrence(c.date, c.from, cache);
        // ASSERT stops the case before *c.expected or next-> is read when only one side has a
        // value.
        ASSERT_EQ(next.has_value(), c.expected.has_value());
        if (!next) continue;
        EXPECT_EQ(next->on, *c.expected);
        EXPECT_EQ(next->count, c.count);
        // The reported dayEra must be the engine's day count of the reported date.
        EXPECT_EQ(next->dayEra, engine::DayNumberOf(next->on));
    }
}

// Over the whole range, a lunar date occurs once in every lunar year, on the
// day the day pipeline (asked separately, day by day) calls that lunar date,
// or the 29th of a short month for a 30th.
TEST(UserDatesRecurrence, OncePerLunarYearAcrossTheRange) {
    engine::YearCache cache;
    // The 30th of month 12 meets short months, 1/1 is Tết, and a leap-flagged month 6 must recur
    // in the regular month 6.
    for (const UserDate& date : {Lunar(30, 12), Lunar(1, 1), Lunar(30, 6, true)}) {
        // The engine's whole range in one call.
        const std::vector<Occurrence> all = OccurrencesInSpan(date, {1, 1, 1}, {2049, 12, 31}, cache);
        ASSERT_FALSE(all.empty());
        int gaps = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const Occurrence& o = all[i];
            // Any step where the lunar year does not rise by exactly one counts, whether a year is
            // skipped or repeated.
            if (i > 0 && o.lunarYear != all[i - 1].lunarYear + 1) ++gaps;
            // Each hit is checked against a separately built day object instead of against the
            // recurrence code's cache.
            const engine::clsLunarCLD day = enginetest::Day(o.on.year, o.on.month, o.on.day);
            ASSERT_EQ(day.MonthLC(), date.month) << o.on.year << '-' << o.on.month << '-' << o.on.day;
            // Never a leap month, including for the leap-flagged date.
            ASSERT_FALSE(day.ICRMonthLC());
            // A different lunar day is allowed only for a 30th moved to the 29th, and only when
            // that month's ThangDuThieu ends in 't'.
            if (day.DayLC() != date.day) {
                ASSERT_EQ(date.day, 30);
                ASSERT_EQ(day.DayLC(), 29);
                ASSERT_EQ(day.ThangDuThieu().back(), 't');
            }
        }
        // The historical years that numbered their months from another
        // month may skip or repeat one; nothing else may.
        EXPECT_LE(gaps, 4) << "month " << date.month;
    }
}

TEST(UserDatesRecurrence, SolarDatesAndTheLostDaysOf1582) {
    engine::YearCache cache;
    // 10 October never happened in 1582.
    EXPECT_TRUE(OccurrencesInYear(Solar(10, 10), 1582, cache).empty());
    const std::vector<Occurrence> oct15 = OccurrencesInYear(Solar(15, 10), 1582, cache);
    ASSERT_EQ(oct15.size(), 1u);
    // 15 October's day count is one more than 4 October's, so no day number is spent on the
    // dropped days.
    EXPECT_EQ(oct15[0].dayEra, OccurrencesInYear(Solar(4, 10), 1582, cache)[0].dayEra + 1);
    const std::vector<Occurrence> dec31 = OccurrencesInYear(Solar(31, 12), 1582, cache);
    ASSERT_EQ(dec31.size(), 1u);
    // The year's last day still gets the same number that DayNumberOf gives.
    EXPECT_EQ(dec31[0].dayEra, engine::DayNumberOf({1582, 12, 31}));
}

TEST(UserDatesRecurrence, ManyDatesInASpanComeInDayOrder) {
    const std::vector<UserDate> dates = {Solar(5, 2), Lunar(1, 1), Solar(10, 2), Lunar(30, 12), Solar(10, 2, 2030)};
    engine::YearCache cache;
    // The grid of February 2024: 29 January to 10 March.
    const std::vector<DatedOccurrence> hits = OccurrencesInSpan(dates, {2024, 1, 29}, {2024, 3, 10}, cache);
    std::vector<std::pair<SolarDay, size_t>> got;
    // h.date is an index into dates, so each expected pair names the entry that hit.
    for (const DatedOccurrence& h : hits) got.push_back({h.occurrence.on, h.date});
    const std::vector<std::pair<SolarDay, size_t>> expected = {
        {{2024, 2, 5}, 0}, {{2024, 2, 9}, 3}, {{2024, 2, 10}, 1}, {{2024, 2, 10}, 2}};
    EXPECT_EQ(got, expected);
}

TEST(UserDatesCheck, RejectsWhatCannotBeKept) {
    struct Case {
        UserDate date;
        DateProblem expected;
    };
    UserDate noName = Lunar(1, 1);
    noName.name.clear();
    UserDate longName = Lunar(1, 1);
    longName.name.clear();
    // Two hundred 'ữ' are accepted and one more ASCII letter makes NameTooLong, so the limit sits
    // exactly at this name's length.
    for (int i = 0; i < 200; ++i) longName.name += "ữ";
    UserDate tooLong = longName;
    tooLong.name += "a";
    UserDate badUtf8 = Lunar(1, 1);
    // 0xC3 opens a two-byte sequence, but '(' is not a continuation byte.
    badUtf8.name = "\xC3(";
    UserDate surrogate = Lunar(1, 1);
    // A surrogate code point in UTF-8 form, which well-formed UTF-8 excludes; the note is checked
    // as well as the name.
    surrogate.note = "\xED\xA0\x80";
    UserDate truncated = Lunar(1, 1);
    // A three-byte lead with only one continuation byte before the string ends.
    truncated.name = "a\xE1\xBB";
    UserDate solarLeap = Solar(1, 1);
    // The leap flag belongs to lunar months; on a solar date Check reports BadLeap.
    solarLeap.leap = true;
    // 29 February is Ok without a year, but with a year it must exist in that year: 2024 is Ok,
    // 2023 is BadDay. 10 October 1582 is BadDay as one of the dropped days, and 2050 lies past the
    // range.
    const Case cases[] = {
        {Lunar(30, 12, true, 2049), DateProblem::Ok},
        {longName, DateProblem::Ok},
        {Solar(29, 2), DateProblem::Ok},
        {Solar(29, 2, 2024), DateProblem::Ok},
        {noName, DateProblem::EmptyName},
        {tooLong, DateProblem::NameTooLong},
        {badUtf8, DateProblem::BadText},
        {surrogate, DateProblem::BadText},
        {truncated, DateProblem::BadText},
        {Lunar(31, 1), DateProblem::BadDay},
        {Lunar(0, 1), DateProblem::BadDay},
        {Lunar(1, 13), DateProblem::BadMonth},
        {Lunar(1, 1, false, 2050), DateProblem::BadYear},
        {Solar(31, 4), DateProblem::BadDay},
        {Solar(29, 2, 2023), DateProblem::BadDay},
        {Solar(10, 10, 1582), DateProblem::BadDay},
        {solarLeap, DateProblem::BadLeap},
    };
    // A failure names its case by the index in cases.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Check(cases[i].date), cases[i].expected) << "case " << i;
}

}  // namespace
