// Typed dates: every lunar month of the range found where the day pipeline
// starts it, and the messages for what names no day.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/date_input.h"
#include "test_support.h"

using namespace enginetest;

namespace {

std::string LunarText(int d, int m, bool leap, int y) {
    return std::to_string(d) + "/" + std::to_string(m) + (leap ? "n" : "") + "/" + std::to_string(y);
}

std::string SolarOf(const engine::DateReading& r) {
    return r.ok() ? std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day)
                  : "message: " + Utf8(r.message);
}

}  // namespace

// Walks every day of 1 to 2049 through the day pipeline.  At each lunar
// month's first day, the month is found there with the length its kind
// letter gives, and the day before (the previous month's last day) is read
// back from its lunar date: the two routes (solar to lunar, lunar to solar)
// agree on every month of the range, leap months and the historical years
// included.  Where an older month numbering was given up, one month number
// came twice in a lunar year (the tenth month of 23, the twelfth of 239); its
// date names the first.
TEST(LunarInput, EveryLunarMonthIsFoundWhereThePipelineStartsIt) {
    struct Seen {
        SolarDate solar;
        int dayLC, monthLC, yearLC;
        bool leap;
    };
    std::map<std::tuple<int, int, bool>, int> firstStart;  // by lunar year, month, leap: y * 10000 + m * 100 + d
    Seen previous{};
    bool previousNamed = false;  // the previous day's month is the one its date names
    int months = 0, repeated = 0;
    for (int y = 1; y <= 2049; ++y) {
        engine::clsLunarCLD day;
        day.YearSC(y);
        for (const SolarDate& s : AllDays(y, y)) {
            day.MonthSC(s.m);
            day.DaySC(s.d);
            const std::string where = std::to_string(s.y) + "-" + std::to_string(s.m) + "-" + std::to_string(s.d);
            // Lunar year 0 (before the first new year) cannot be typed.
            if (day.DayLC() == 1 && day.YearLC() >= 1) {
                if (previousNamed) {
                    const engine::DateReading back = engine::ReadLunarDate(
                        LunarText(previous.dayLC, previous.monthLC, previous.leap, previous.yearLC));
                    const SolarDate& p = previous.solar;
                    ASSERT_EQ(SolarOf(back), std::to_string(p.y) + "-" + std::to_string(p.m) + "-" + std::to_string(p.d))
                        << "the last day before " << where;
                }
                const int here = s.y * 10000 + s.m * 100 + s.d;
                const auto [first, isNew] =
                    firstStart.try_emplace({day.YearLC(), day.MonthLC(), day.ICRMonthLC()}, here);
                if (!isNew) ++repeated;
                const engine::LunarMonthPlace place =
                    engine::FindLunarMonth(day.YearLC(), day.MonthLC(), day.ICRMonthLC());
                ASSERT_TRUE(place.found) << where;
                ASSERT_EQ(place.year * 10000 + place.month * 100 + place.day, first->second) << where;
                if (isNew) {
                    ASSERT_EQ(place.length, engine::IsShortMonth(day.ThangDuThieu()) ? 29 : 30) << where;
                }
                previousNamed = isNew;
                ++months;
            }
            previous = {s, day.DayLC(), day.MonthLC(), day.YearLC(), day.ICRMonthLC()};
        }
    }
    EXPECT_GT(months, 2049 * 12);
    EXPECT_EQ(repeated, 2) << "only the years 23 and 239 name a month twice";
}

// The dates the dialog's users ask for, and the limits of the range.
TEST(LunarInput, KnownDatesAndTheRangesEnds) {
    struct Case {
        const char* text;
        bool lunar;
        const char* solar;
    };
    const Case cases[] = {
        {"1/1/1968", true, "1968-1-29"},     // Tết Mậu Thân, a day before China's
        {"1/1/1985", true, "1985-1-21"},     // a month before China's
        {"1/1/2007", true, "2007-2-17"},     // a day before China's
        {"1/1/2030", true, "2030-2-2"},     // a day before China's (the new moon at 23:07 UTC+7)
        {"15/4n/2020", true, "2020-6-6"},    // the leap fourth month of 2020
        {"1/2N/2023", true, "2023-3-22"},    // the leap second month of 2023
        {"30/3/2020", true, "2020-4-22"},    // a long month's 30th
        {"1/12/2049", true, "2049-12-25"},   // the last month that begins in the range
        {"15/8/2031", true, "2031-10-1"},
        {" 2 - 9 - 1945 ", false, "1945-9-2"},
        {"02-09-1945", false, "1945-9-2"},
        {"2/9/1945", false, "1945-9-2"},
        {"15-10-1582", false, "1582-10-15"},
        {"4/10/1582", false, "1582-10-4"},
        {"01-01-0001", false, "1-1-1"},
        {"1/1/1", false, "1-1-1"},
        {"31-12-2049", false, "2049-12-31"},
        {"29-02-2000", false, "2000-2-29"},
        {"29-02-1500", false, "1500-2-29"},  // Julian: every fourth year
    };
    for (const Case& c : cases) {
        const engine::DateReading r = c.lunar ? engine::ReadLunarDate(c.text) : engine::ReadSolarDate(c.text);
        EXPECT_EQ(SolarOf(r), c.solar) << c.text;
    }
}

TEST(LunarInput, WhatNamesNoDayGetsItsMessage) {
    struct Case {
        const char* text;
        bool lunar;
        const char* message;
    };
    const Case cases[] = {
        {"29-02-2026", false, "tháng 2 năm 2026 chỉ có 28 ngày"},
        {"31/4/2026", false, "tháng 4 năm 2026 chỉ có 30 ngày"},
        {"29-02-1900", false, "tháng 2 năm 1900 chỉ có 28 ngày"},
        {"0-1-2000", false, "Ngày phải từ 1 đến 31"},
        {"5-10-1582", false, "Không có ngày 5 đến 14 tháng 10 năm 1582: sau ngày 4 là ngày 15"},
        {"14/10/1582", false, "Không có ngày 5 đến 14 tháng 10 năm 1582: sau ngày 4 là ngày 15"},
        {"32-10-1582", false, "tháng 10 năm 1582 chỉ đến ngày 31"},
        {"1-1-2050", false, "Năm phải từ 1 đến 2049"},
        {"1-1-0", false, "Năm phải từ 1 đến 2049"},
        {"1-13-2000", false, "Tháng phải từ 1 đến 12"},
        {"", false, "Chưa nhập ngày"},
        {"   ", true, "Chưa nhập ngày"},
        {"ngày 2-9-1945", false, "Chỉ nhập số và dấu - hoặc /, ví dụ 02-09-1945"},
        {"2-9", false, "Ngày dương lịch viết ngày-tháng-năm, ví dụ 02-09-1945 hoặc 2/9/1945"},
        {"2-9-19450", false, "Ngày dương lịch viết ngày-tháng-năm, ví dụ 02-09-1945 hoặc 2/9/1945"},
        {"2-9n-1945", false, "Chỉ nhập số và dấu - hoặc /, ví dụ 02-09-1945"},
        {"15/4n/2026", true, "năm 2026 không có tháng 4 nhuận"},
        {"30/4n/2020", true, "tháng 4 nhuận năm 2020 chỉ có 29 ngày"},
        {"30/2/2026", true, "tháng 2 âm lịch năm 2026 chỉ có 29 ngày"},
        {"31/1/2026", true, "Ngày âm lịch phải từ 1 đến 30"},
        {"15/n4/2020", true, "Ngày âm lịch viết ngày/tháng/năm, ví dụ 15/8/2031; tháng nhuận thêm n: 15/4n/2020"},
        {"15/4x/2020", true, "Chỉ nhập số, dấu / và chữ n sau tháng nhuận, ví dụ 15/4n/2020"},
        {"10/12/2049", true, "Ngày này sau 31-12-2049, ngoài lịch"},  // the month begins on 25 December
        {"1/1/2050", true, "Năm phải từ 1 đến 2049"},
    };
    for (const Case& c : cases) {
        const engine::DateReading r = c.lunar ? engine::ReadLunarDate(c.text) : engine::ReadSolarDate(c.text);
        EXPECT_EQ(SolarOf(r), std::string("message: ") + c.message) << c.text;
    }
}

TEST(LunarInput, DaysFromTodayInVietnameseNumbers) {
    EXPECT_EQ(Utf8(engine::DaysFromToday(0)), "hôm nay");
    EXPECT_EQ(Utf8(engine::DaysFromToday(41)), "còn 41 ngày");
    EXPECT_EQ(Utf8(engine::DaysFromToday(-3012)), "đã qua 3.012 ngày");
    EXPECT_EQ(Utf8(engine::DaysFromToday(748382)), "còn 748.382 ngày");
    EXPECT_EQ(engine::GroupThousands(999), "999");
    EXPECT_EQ(engine::GroupThousands(1000), "1.000");
    EXPECT_EQ(engine::GroupThousands(-1234567), "-1.234.567");
}
