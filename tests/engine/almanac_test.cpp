// The day's almanac: the published table of good watches, published and
// hand-checked days for every rule, and walks over every day of 1-2049.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/names.h"
#include "almanac/report.h"
#include "base/tcvn3.h"
#include "engine/canchi_unicode.h"
#include "engine/lunar_cld.h"
#include "engine/solar_days.h"
#include "engine/year_cache.h"
#include "events/day_events.h"
#include "test_support.h"

namespace {

using enginetest::Day;

std::string Str(std::u8string_view v) { return std::string(v.begin(), v.end()); }

std::string GoodWatches(const almanac::DayAlmanac& a) {
    std::string out;
    for (const almanac::Watch& w : a.watches) {
        if (!w.good) continue;
        if (!out.empty()) out += ',';
        out += almanac::BranchName(w.branch);
    }
    return out;
}

std::string DateOf(int32_t dayEra) {
    const engine::SolarDate d = engine::SolarDateOf(dayEra);
    return std::to_string(d.year) + '-' + std::to_string(d.month) + '-' + std::to_string(d.day);
}

// The good watches of a day by its branch, as every Vietnamese almanac prints
// them (the rhyme "Dần Thân gia Tý, Mão Dậu gia Dần ..."), for a day of each
// branch: 15 to 26 January 2019 run from Nhâm Tý to Quý Hợi.
TEST(Almanac, GoodWatchesOfEachDayBranch) {
    const char8_t* published[12] = {
        u8"Tí,Sửu,Mão,Ngọ,Thân,Dậu",  u8"Dần,Mão,Tỵ,Thân,Tuất,Hợi", u8"Tí,Sửu,Thìn,Tỵ,Mùi,Tuất",
        u8"Tí,Dần,Mão,Ngọ,Mùi,Dậu",   u8"Dần,Thìn,Tỵ,Thân,Dậu,Hợi", u8"Sửu,Thìn,Ngọ,Mùi,Tuất,Hợi",
        u8"Tí,Sửu,Mão,Ngọ,Thân,Dậu",  u8"Dần,Mão,Tỵ,Thân,Tuất,Hợi", u8"Tí,Sửu,Thìn,Tỵ,Mùi,Tuất",
        u8"Tí,Dần,Mão,Ngọ,Mùi,Dậu",   u8"Dần,Thìn,Tỵ,Thân,Dậu,Hợi", u8"Sửu,Thìn,Ngọ,Mùi,Tuất,Hợi",
    };
    engine::YearCache cache;
    for (int k = 0; k < 12; ++k) {
        const almanac::DayAlmanac a = almanac::AlmanacOf(Day(2019, 1, 15 + k, &cache));
        ASSERT_EQ(a.dayBranch, k);
        EXPECT_EQ(GoodWatches(a), Str(published[k])) << "day branch " << k;
    }
    // The watches' stems: a Giáp day opens with Giáp Tý, an Ất day with
    // Bính Tý, a Quý day with Nhâm Tý; the Hợi watch ends the run of twelve.
    const almanac::DayAlmanac giap = almanac::AlmanacOf(Day(2019, 1, 17, &cache));  // Giáp Dần
    EXPECT_EQ(almanac::CanChiName(giap.watches[0].stem, giap.watches[0].branch), Str(u8"Giáp Tí"));
    EXPECT_EQ(almanac::CanChiName(giap.watches[11].stem, giap.watches[11].branch), Str(u8"Ất Hợi"));
    const almanac::DayAlmanac at = almanac::AlmanacOf(Day(2019, 1, 18, &cache));  // Ất Mão
    EXPECT_EQ(almanac::CanChiName(at.watches[0].stem, at.watches[0].branch), Str(u8"Bính Tí"));
    const almanac::DayAlmanac quy = almanac::AlmanacOf(Day(2019, 1, 16, &cache));  // Quý Sửu
    EXPECT_EQ(almanac::CanChiName(quy.watches[0].stem, quy.watches[0].branch), Str(u8"Nhâm Tí"));
}

// Days whose can-chi and lunar date are published (Tết of 2025 was a Mậu
// Tuất day, 2 September 1945 was the 26th of month 7 of Ất Dậu, 1 January 2000
// a Mậu Ngọ day) or whose almanac follows from the rules by hand: the god
// from the lunar month, the officer from the solar-term month, the mansion
// from the Julian Day Number.
TEST(Almanac, PublishedDays) {
    struct Case {
        int y, m, d;
        const char8_t* dayName;
        const char8_t* god;
        bool good;
        const char8_t* officer;
        const char8_t* mansion;
        const char8_t* clash;
        const char8_t* napAm;
        const char8_t* yearNapAm;
        const char8_t* term;
        int termY, termM, termD;
    };
    const Case cases[] = {
        // The mansions' anchor: Giác.  Lunar month 12 (Sửu), Tiểu hàn month (Sửu).
        {2019, 1, 17, u8"Giáp Dần", u8"Kim Quỹ", true, u8"Trừ", u8"Giác", u8"Thân", u8"Đại Khê Thủy",
         u8"Bình Địa Mộc", u8"Tiểu hàn", 2019, 1, 5},
        // Tết Ất Tỵ: lunar month 1 (Dần) but still the Tiểu hàn month (Sửu).
        {2025, 1, 29, u8"Mậu Tuất", u8"Tư Mệnh", true, u8"Thu", u8"Sâm", u8"Thìn", u8"Bình Địa Mộc",
         u8"Phú Đăng Hỏa", u8"Đại hàn", 2025, 1, 20},
        // Lập xuân: the Dần month begins, the officer repeats the day before's.
        {2025, 2, 2, u8"Nhâm Dần", u8"Thiên Hình", false, u8"Trừ", u8"Tinh", u8"Thân", u8"Kim Bạch Kim",
         u8"Phú Đăng Hỏa", u8"Đại hàn", 2025, 1, 20},
        {2025, 2, 3, u8"Quí Mão", u8"Chu Tước", false, u8"Trừ", u8"Trương", u8"Dậu", u8"Kim Bạch Kim",
         u8"Phú Đăng Hỏa", u8"Lập xuân", 2025, 2, 3},
        // The 11th of the leap second month of Quý Mão counts as month 2 (Mão).
        {2023, 4, 1, u8"Kỷ Sửu", u8"Câu Trận", false, u8"Khai", u8"Liễu", u8"Mùi", u8"Tích Lịch Hỏa",
         u8"Kim Bạch Kim", u8"Xuân phân", 2023, 3, 21},
        // Before 1968: the terms' days in UTC+8.
        {1945, 9, 2, u8"Giáp Tuất", u8"Tư Mệnh", true, u8"Mãn", u8"Tinh", u8"Thìn", u8"Sơn Đầu Hỏa",
         u8"Tuyền Trung Thủy", u8"Xử thử", 1945, 8, 23},
        {2000, 1, 1, u8"Mậu Ngọ", u8"Tư Mệnh", true, u8"Phá", u8"Vị", u8"Tí", u8"Thiên Thượng Hỏa",
         u8"Thành Đầu Thổ", u8"Đông chí", 1999, 12, 22},
        // Tết Giáp Tý 1984.
        {1984, 2, 2, u8"Bính Dần", u8"Thiên Hình", false, u8"Trừ", u8"Giác", u8"Thân", u8"Lư Trung Hỏa",
         u8"Hải Trung Kim", u8"Đại hàn", 1984, 1, 21},
        // The Julian calendar's last day and the Gregorian's first follow on.
        {1582, 10, 4, u8"Quí Dậu", u8"Kim Đường", true, u8"Bế", u8"Đẩu", u8"Mão", u8"Kiếm Phong Kim",
         u8"Dương Liễu Mộc", u8"Hàn lộ", 1582, 9, 29},
        {1582, 10, 15, u8"Giáp Tuất", u8"Bạch Hổ", false, u8"Kiến", u8"Ngưu", u8"Thìn", u8"Sơn Đầu Hỏa",
         u8"Dương Liễu Mộc", u8"Hàn lộ", 1582, 9, 29},
        // Days as the lunisolar library gives them (its day pillar, 建除 officer,
        // 黃黑道 god and 納音), with the mansion, the clash and the year's nạp
        // âm from lunar-javascript.  lunisolar keys the god by the solar-term
        // month; where the lunar month differs the god is its table's for the
        // lunar month's branch.
        // 28/2 Giáp Thìn, in the Thìn solar-term month: lunisolar 庚子 成, 天牢
        // by Thìn, 司命 by Mão; 壁上土; lunar-javascript 氐, 午, 覆灯火.
        {2024, 4, 6, u8"Canh Tí", u8"Tư Mệnh", true, u8"Thành", u8"Đê", u8"Ngọ", u8"Bích Thượng Thổ",
         u8"Phú Đăng Hỏa", u8"Thanh minh", 2024, 4, 4},
        // Thanh minh, a tiết day: lunisolar 戊戌 破 (as the day before), 白虎 by
        // Thìn, 天牢 by Mão; 平地木; lunar-javascript 角, 辰.
        {2024, 4, 4, u8"Mậu Tuất", u8"Thiên Lao", false, u8"Phá", u8"Giác", u8"Thìn", u8"Bình Địa Mộc",
         u8"Phú Đăng Hỏa", u8"Thanh minh", 2024, 4, 4},
        // 10 of the leap fourth month of Canh Tý, which keys the god as month 4
        // (Tỵ), the solar-term month too: lunisolar 乙亥 破 天德 山頭火;
        // lunar-javascript 张, 巳, 壁上土.
        {2020, 6, 1, u8"Ất Hợi", u8"Kim Đường", true, u8"Phá", u8"Trương", u8"Tỵ", u8"Sơn Đầu Hỏa",
         u8"Bích Thượng Thổ", u8"Tiểu mãn", 2020, 5, 20},
        // 5/4 Giáp Ngọ, terms in UTC+8: lunisolar 癸亥 破 天德 大海水;
        // lunar-javascript 亢, 巳, 沙中金.
        {1954, 5, 7, u8"Quí Hợi", u8"Kim Đường", true, u8"Phá", u8"Cang", u8"Tỵ", u8"Đại Hải Thủy",
         u8"Sa Trung Kim", u8"Lập hạ", 1954, 5, 6},
        // 2/1 Ất Tỵ, a day before Lập xuân: lunisolar 戊子 閉, 天刑 by Sửu,
        // 青龍 by Dần; 霹靂火; lunar-javascript 箕, 午, 覆灯火.
        {1965, 2, 3, u8"Mậu Tí", u8"Thanh Long", true, u8"Bế", u8"Cơ", u8"Ngọ", u8"Tích Lịch Hỏa",
         u8"Phú Đăng Hỏa", u8"Đại hàn", 1965, 1, 20},
        // 8/3 Mậu Tý (the battle of Bạch Đằng), Julian 9 April 1288, before
        // lunisolar's years: lunar-javascript 壬辰 建 青龙 鬼 戌 长流水, year
        // 霹雳火, Thanh minh on 28 March.
        {1288, 4, 9, u8"Nhâm Thìn", u8"Thanh Long", true, u8"Kiến", u8"Quỷ", u8"Tuất", u8"Trường Lưu Thủy",
         u8"Tích Lịch Hỏa", u8"Thanh minh", 1288, 3, 28},
    };
    engine::YearCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const almanac::DayAlmanac a = almanac::AlmanacOf(Day(c.y, c.m, c.d, &cache));
        EXPECT_EQ(almanac::CanChiName(a.dayStem, a.dayBranch), Str(c.dayName));
        EXPECT_EQ(almanac::GodName(a.dayGod), Str(c.god));
        EXPECT_EQ(a.goodDay, c.good);
        EXPECT_EQ(almanac::OfficerName(a.officer), Str(c.officer));
        EXPECT_EQ(almanac::MansionName(a.mansion), Str(c.mansion));
        EXPECT_EQ(almanac::BranchName(a.clash), Str(c.clash));
        EXPECT_EQ(almanac::NapAmName(a.dayNapAm), Str(c.napAm));
        EXPECT_EQ(almanac::NapAmName(a.yearNapAm), Str(c.yearNapAm));
        EXPECT_EQ(almanac::TermNameUtf8(a.term.degrees), Str(c.term));
        EXPECT_EQ(DateOf(a.term.firstDay),
                  std::to_string(c.termY) + '-' + std::to_string(c.termM) + '-' + std::to_string(c.termD));
    }
}

// The days of the year 1 before its first term (Tiểu hàn, 5 January) lie in
// the Đông chí period begun in the year before the calendar: the Tý month.
TEST(Almanac, DaysBeforeTheFirstTerm) {
    const almanac::DayAlmanac first = almanac::AlmanacOf(Day(1, 1, 1));
    EXPECT_EQ(first.term.degrees, 270);
    EXPECT_EQ(first.term.firstDay, 0);
    EXPECT_EQ(first.termMonthBranch, almanac::kRat);
    EXPECT_EQ(almanac::CanChiName(first.dayStem, first.dayBranch), Str(u8"Mậu Dần"));
    EXPECT_EQ(almanac::OfficerName(first.officer), Str(u8"Mãn"));
    const almanac::DayAlmanac tiet = almanac::AlmanacOf(Day(1, 1, 5));
    EXPECT_EQ(tiet.term.degrees, 285);
    EXPECT_EQ(tiet.term.firstDay, 5);
    EXPECT_EQ(almanac::OfficerName(tiet.officer), Str(u8"Chấp"));
    EXPECT_EQ(almanac::OfficerName(almanac::AlmanacOf(Day(1, 1, 4)).officer), Str(u8"Chấp"));
}

// What must hold on every day of 1-2049: six good watches; the day's god as
// the grid's shortcut computes it; the officer repeating exactly on the day of
// a "tiết" term and moving on by one every other day; the mansion moving on by
// one every day, across 4-15 October 1582 too; the term period beginning on
// or before the day, a new one exactly on a term's day.
TEST(Almanac, EveryDayOfTheCalendar) {
    engine::YearCache cache;
    bool havePrevious = false;
    almanac::DayAlmanac previous;
    int failures = 0;
    auto check = [&](bool ok, const char* what, int32_t dayEra) {
        if (ok || ++failures > 10) return;
        ADD_FAILURE() << what << " on " << DateOf(dayEra);
    };
    for (int y = engine::kFirstYear; y <= engine::kLastYear; ++y) {
        engine::clsLunarCLD day(&cache);
        day.YearSC(y);
        for (int m = 1; m <= 12; ++m) {
            day.MonthSC(m);
            for (int k = 1; k <= engine::DaysInSolarMonth(y, m); ++k) {
                day.DaySC(engine::DayLabel(y, m, k));
                const almanac::DayAlmanac a = almanac::AlmanacOf(day);
                int good = 0;
                for (const almanac::Watch& w : a.watches) good += w.good ? 1 : 0;
                check(good == 6, "not six good watches", a.dayEra);
                check(a.dayGod == almanac::DayGodOf(day.DayEra(), day.MonthLC()), "day god", a.dayEra);
                check(a.term.firstDay <= a.dayEra && a.term.firstDay > a.dayEra - 17, "term period", a.dayEra);
                if (havePrevious) {
                    check(a.dayEra == previous.dayEra + 1, "day count", a.dayEra);
                    check(a.mansion == (previous.mansion + 1) % 28, "mansion", a.dayEra);
                    const bool newTerm = a.term.firstDay == a.dayEra;
                    check(newTerm == (a.term.degrees != previous.term.degrees), "term change", a.dayEra);
                    const bool tietDay = newTerm && a.term.degrees % 30 == 15;
                    check(a.officer == (tietDay ? previous.officer : (previous.officer + 1) % 12), "officer",
                          a.dayEra);
                    check(a.termMonthBranch == (tietDay ? (previous.termMonthBranch + 1) % 12 : previous.termMonthBranch),
                          "solar-term month", a.dayEra);
                }
                previous = a;
                havePrevious = true;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// The stem Ất is written in full wherever the text is Unicode; the table's
// other spellings ("Tí", "Quí") stay.
TEST(Almanac, StemAtInFullInUnicode) {
    EXPECT_EQ(almanac::StemName(1), Str(u8"Ất"));
    EXPECT_EQ(almanac::StemName(9), Str(u8"Quí"));
    EXPECT_EQ(almanac::BranchName(0), Str(u8"Tí"));
    EXPECT_EQ(engine::CanChiUtf8(base::tcvn3(u8"Ât Tỵ")), Str(u8"Ất Tỵ"));
    EXPECT_EQ(engine::CanChiUtf8(base::tcvn3(u8"Quí Mão")), Str(u8"Quí Mão"));
    EXPECT_EQ(engine::WithStemAtInFull(Str(u8"1 tháng 1 Năm Ât Tỵ (Ngày Ât Mão, tháng Ât")), Str(u8"1 tháng 1 Năm Ất Tỵ (Ngày Ất Mão, tháng Ất"));
    EXPECT_EQ(engine::WithStemAtInFull(Str(u8"Ấtx Âtx")), Str(u8"Ấtx Âtx"));
    int32_t suu = 2;
    EXPECT_EQ(engine::CanChiUtf8(engine::CanChiName(2, suu)), Str(u8"Ất Sửu"));
    // The grid's TCVN3 line of the day's god.
    EXPECT_EQ(base::tcvn3_to_utf8(almanac::DayGodLine(almanac::kKimQuy)), Str(u8"Ngày hoàng đạo (Kim Quỹ)"));
    EXPECT_EQ(base::tcvn3_to_utf8(almanac::DayGodLine(almanac::kBachHo)), Str(u8"Ngày hắc đạo (Bạch Hổ)"));
}

// The dump's line: tab-separated fields in their order, names in UTF-8.
TEST(Almanac, DumpLine) {
    EXPECT_EQ(almanac::DumpLine(Day(2019, 1, 18)),
              Str(u8"2019-01-18\tẤt Mão\tTí,Dần,Mão,Ngọ,Mùi,Dậu\tKim Đường\tHoàng đạo\tMãn\tCang\tDậu\tĐại Khê Thủy\n"));
    EXPECT_EQ(almanac::DumpLine(Day(5, 3, 1)).substr(0, 11), "0005-03-01\t");
}

// The day window's text, by hand for Tết Ất Tỵ: a Mậu Tuất day, whose Tý
// watch is Nhâm Tý and whose Thanh Long stands on Thìn.
TEST(Almanac, DayWindowText) {
    const std::string events[] = {Str(u8"Tết Nguyên Đán")};
    EXPECT_EQ(almanac::DayText(Day(2025, 1, 29), Str(u8"Thứ Tư 29-01-2025"), events),
              Str(u8"Thứ Tư 29-01-2025\r\n"
                  u8"Âm lịch: ngày 1 tháng 1 (đủ) năm Ất Tỵ\r\n"
                  u8"Ngày Mậu Tuất, tháng Mậu Dần, năm Ất Tỵ\r\n"
                  u8"Ngày hoàng đạo (Tư Mệnh)\r\n"
                  u8"Trực: Thu\r\n"
                  u8"Sao: Sâm\r\n"
                  u8"Nạp âm: ngày Bình Địa Mộc, năm Phú Đăng Hỏa\r\n"
                  u8"Tuổi xung: Thìn\r\n"
                  u8"Tiết khí: Đại hàn, từ 20-01-2025\r\n"
                  u8"Sự kiện: Tết Nguyên Đán\r\n"
                  u8"\r\n"
                  u8"Giờ\tKhoảng\tCan chi\tThần\r\n"
                  u8"Tí\t23–1 h\tNhâm Tí\tThiên Lao\r\n"
                  u8"Sửu\t1–3 h\tQuí Sửu\tHuyền Vũ\r\n"
                  u8"Dần\t3–5 h\tGiáp Dần\tTư Mệnh\tHoàng đạo\r\n"
                  u8"Mão\t5–7 h\tẤt Mão\tCâu Trận\r\n"
                  u8"Thìn\t7–9 h\tBính Thìn\tThanh Long\tHoàng đạo\r\n"
                  u8"Tỵ\t9–11 h\tĐinh Tỵ\tMinh Đường\tHoàng đạo\r\n"
                  u8"Ngọ\t11–13 h\tMậu Ngọ\tThiên Hình\r\n"
                  u8"Mùi\t13–15 h\tKỷ Mùi\tChu Tước\r\n"
                  u8"Thân\t15–17 h\tCanh Thân\tKim Quỹ\tHoàng đạo\r\n"
                  u8"Dậu\t17–19 h\tTân Dậu\tKim Đường\tHoàng đạo\r\n"
                  u8"Tuất\t19–21 h\tNhâm Tuất\tBạch Hổ\r\n"
                  u8"Hợi\t21–23 h\tQuí Hợi\tNgọc Đường\tHoàng đạo\r\n"
                  u8"\r\n"
                  u8"Ngày hoàng đạo, hắc đạo tính theo tháng âm lịch, như các lịch Việt Nam; giờ theo chi của ngày; "
                  u8"trực theo tháng tiết khí."));
    // A leap month says so; before the first term of the year 1 the period's
    // first day is not known.
    EXPECT_NE(almanac::DayText(Day(2023, 4, 1), "", {}).find(Str(u8"ngày 11 tháng 2 nhuận (thiếu) năm Quí Mão")),
              std::string::npos);
    EXPECT_NE(almanac::DayText(Day(1, 1, 1), "", {}).find(Str(u8"Tiết khí: Đông chí\r\n")), std::string::npos);
}

}  // namespace
