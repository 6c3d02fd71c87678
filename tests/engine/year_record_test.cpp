// Year records: the two packings, the two record forms and the lunar year layout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/yeartable.h"
#include "test_support.h"

using namespace enginetest;

namespace {

// The inverse of the compact packing, for building test inputs.
std::string PackCompact(std::string digits) {
    if (digits.size() % 3 != 0) {
        digits += '9';
        while (digits.size() % 3 != 0) digits += '0';
    }
    std::string stream;  // in reading order; stored in reverse
    for (size_t i = 0; i < digits.size(); i += 3) {
        const int g = std::stoi(digits.substr(i, 3));
        if (g < engine::kEscapeBase) {
            stream += static_cast<char>(g + engine::kGroupOffset);
        } else {
            stream += static_cast<char>(engine::kEscapeCode);
            stream += static_cast<char>(g - engine::kEscapeBase);
        }
    }
    return std::string(stream.rbegin(), stream.rend());
}

// The inverse of the explicit packing: header codes and entries "month*10+kind".
std::string PackExplicit(int x, int unread, const std::vector<int>& entries) {
    std::string stream;
    stream += static_cast<char>(x);
    stream += static_cast<char>(unread);
    for (int e : entries) stream += static_cast<char>(e + engine::kEntryOffset);
    return std::string(stream.rbegin(), stream.rend());
}

struct Month {
    int ten;
    bool nhuan;
    std::string duThieu;
    int total;
};

// The layout a day object builds from `record` (the record is handed over
// through strINI, as the grid builder does).
std::vector<Month> Layout(const std::string& record, int year = 2001) {
    engine::clsLunarCLD day;
    day.strINI = record;
    day.YearSC(year);
    day.MonthSC(1);
    day.DaySC(1);
    std::vector<Month> months;
    const auto& layout = *day.ColMonthLC();
    for (int i = 1; i <= layout.Count(); ++i) {
        const auto& m = *layout.Item(i);
        months.push_back({m.Ten(), m.Nhuan(), m.DuThieu(), m.TongSoNgay()});
    }
    return months;
}

std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

}  // namespace

TEST(DecodeYearRecord, CompactPackingRoundTrips) {
    const char* records[] = {
        "1011100",                 // groups 101, 110 and "0" with the end mark and a filler
        "29120101010101010",       // 291 and 201 need the escape character
        "00010101010101010",       // x = 0
        "091203030303030303",      // length a multiple of 3: no end mark needed
    };
    for (const char* r : records) EXPECT_EQ(engine::DecodeYearRecord(PackCompact(r)), r) << r;
}

// A 9 inside x does not end the record; the first 9 from position 5 on does,
// and whatever follows it only fills the last group.
TEST(DecodeYearRecord, TheFirstNineFromPositionFiveEndsTheRecord) {
    EXPECT_EQ(engine::DecodeYearRecord(PackCompact("1911010")), "1911010");
    EXPECT_EQ(engine::DecodeYearRecord(PackCompact("29110")), "29110");
    auto stored = [](std::initializer_list<int> groups) {
        std::string stream;
        for (int g : groups) stream += static_cast<char>(g + engine::kGroupOffset);
        return std::string(stream.rbegin(), stream.rend());
    };
    EXPECT_EQ(engine::DecodeYearRecord(stored({191, 101, 19, 100})), "19110101") << "9 at position 9 cuts";
    EXPECT_EQ(engine::DecodeYearRecord(stored({191, 109, 0})), "19110") << "9 at position 6 cuts";
    EXPECT_EQ(engine::DecodeYearRecord(stored({191, 119})), "19111") << "9 at position 6 cuts";
    EXPECT_EQ(engine::DecodeYearRecord(stored({190, 111})), "190111") << "9 at position 2 does not";
}

TEST(DecodeYearRecord, TwelveStoredCharactersAreCompactThirteenExplicit) {
    const std::string twelveGroups(36, '1');  // groups "111" x 12
    const std::string stored12 = PackCompact(twelveGroups);
    ASSERT_EQ(stored12.size(), 12u);
    EXPECT_EQ(engine::DecodeYearRecord(stored12), twelveGroups);

    const std::string stored13 = PackExplicit(15, 13, {111, 10, 21, 30, 41, 50, 61, 70, 81, 90, 101});
    ASSERT_EQ(stored13.size(), 13u);
    EXPECT_EQ(engine::DecodeYearRecord(stored13), "1513\\11t/1d/2t/3d/4t/5d/6t/7d/8t/9d/10t");
    EXPECT_EQ(engine::DecodeYearRecordLong(PackExplicit(29, 10, {122, 123, 10})), "2910\\12nd/12nt/1d");
}

TEST(DecodeYearRecord, MalformedInputEndsTheDecodingWithoutACrash) {
    // A dangling escape character: the text built so far is the record.
    const std::string dangling = std::string(1, char(engine::kEscapeCode)) + PackCompact("101");
    EXPECT_EQ(engine::DecodeYearRecord(dangling), "101");
    // An explicit entry whose kind digit is not 0 to 3.
    const std::string badKind = PackExplicit(15, 13, {114, 10, 21, 30, 41, 50, 61, 70, 81, 90, 101});
    EXPECT_EQ(engine::DecodeYearRecord(badKind), "");
    EXPECT_EQ(engine::DecodeYearRecord(""), "");
}

TEST(LunarYearLayout, CompactRecordsImplyTheMonthNumbers) {
    // First month 11, x = 10, kinds short, long, long: months 11, 12, 1.
    const auto wrap = Layout("1011100");
    ASSERT_EQ(wrap.size(), 3u);
    EXPECT_EQ(wrap[0].ten, 11); EXPECT_EQ(wrap[0].total, 19); EXPECT_EQ(wrap[0].duThieu, "t");
    EXPECT_EQ(wrap[1].ten, 12); EXPECT_EQ(wrap[1].total, 49);
    EXPECT_EQ(wrap[2].ten, 1);  EXPECT_EQ(wrap[2].total, 79);

    // A leap month repeats the previous number; the next month goes on from it.
    const auto leap = Layout("00040213");
    ASSERT_EQ(leap.size(), 4u);
    EXPECT_EQ(leap[0].ten, 4); EXPECT_FALSE(leap[0].nhuan); EXPECT_EQ(leap[0].total, 30);  // x = 0: whole month
    EXPECT_EQ(leap[1].ten, 4); EXPECT_TRUE(leap[1].nhuan);  EXPECT_EQ(leap[1].duThieu, "d");
    EXPECT_EQ(leap[2].ten, 5); EXPECT_FALSE(leap[2].nhuan); EXPECT_EQ(leap[2].total, 89);
    EXPECT_EQ(leap[3].ten, 5); EXPECT_TRUE(leap[3].nhuan);  EXPECT_EQ(leap[3].duThieu, "t");
}

TEST(LunarYearLayout, TwentyFiveCharactersAreCompactTwentySixExplicit) {
    const std::string compact25 = "0011" + std::string(21, '0');
    ASSERT_EQ(compact25.size(), 25u);
    EXPECT_EQ(Layout(compact25).size(), 21u);

    const std::string explicit26 = "1011\\11t/12d/1d/2t/3d/4t/5";
    ASSERT_EQ(explicit26.size(), 26u);
    const auto months = Layout(explicit26);
    ASSERT_EQ(months.size(), 7u);
    EXPECT_EQ(months[0].ten, 11); EXPECT_EQ(months[0].total, 19);
    EXPECT_EQ(months[1].ten, 12); EXPECT_EQ(months[1].total, 49);
    EXPECT_EQ(months[6].ten, 5);  EXPECT_EQ(months[6].duThieu, "5");  // no kind letter: counts as long
}

TEST(LunarMonth, LoadDataReadsNumberLeapFlagAndKind) {
    struct Case { const char* entry; int ten; bool nhuan; const char* kind; };
    const Case cases[] = {{"12nt", 12, true, "t"}, {"1d", 1, false, "d"}, {"4nd", 4, true, "d"}, {"10t", 10, false, "t"}};
    for (const Case& c : cases) {
        engine::clsLunarMonth m;
        m.LoadData(c.entry);
        EXPECT_EQ(m.Ten(), c.ten) << c.entry;
        EXPECT_EQ(m.Nhuan(), c.nhuan) << c.entry;
        EXPECT_EQ(m.DuThieu(), c.kind) << c.entry;
    }
}

TEST(YearSC, AHeldRecordIsKeptWhenTheYearChanges) {
    engine::clsLunarCLD day;
    day.YearSC(2000);
    const std::string record2000 = day.strINI;
    ASSERT_FALSE(record2000.empty());
    day.YearSC(2001);
    EXPECT_EQ(day.strINI, record2000);
    EXPECT_FALSE(day.ICRYearSC());  // the leap flag follows the new year
}

TEST(YearSC, AYearOutsideTheTableIsAnError) {
    for (int y : {0, 2050, -5}) {
        engine::clsLunarCLD day;
        EXPECT_THROW(day.YearSC(y), base::AppError) << y;
    }
}

TEST(LunarYearLayout, AnExplicitRecordWithoutSlashIsReportedAndThePipelineGoesOn) {
    RecordingServices services;
    engine::clsLunarCLD day;
    day.strINI = "1011\\11t12d1d2t3d4t5d6t7d8t9d";
    day.YearSC(2001);
    day.MonthSC(1);
    day.DaySC(1);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].title, "Error");
    EXPECT_EQ(services.boxes[0].icon, base::MsgIcon::Critical);
    EXPECT_EQ(services.beeps, 1);
    EXPECT_FALSE(day.DayCC().empty());  // later steps still ran
    EXPECT_EQ(day.DayEra(), Day(2001, 1, 1).DayEra());
}

// The committed table: every stored string unpacks to the record its
// generator meant, and every record lays out a valid year.
TEST(YearTable, EveryStoredStringUnpacksToItsRecordAndLaysOutTheYear) {
    std::ifstream in(std::string(OSKADEL_SOURCE_DIR) + "/resources/yeartable.records.txt");
    ASSERT_TRUE(in) << "resources/yeartable.records.txt";
    std::string line;
    int years = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int year = 0;
        std::string hex, record;
        fields >> year >> hex >> record;
        ++years;
        ASSERT_EQ(std::string(engine::NativeYearString(year)), FromHex(hex)) << year;
        ASSERT_EQ(engine::DecodeYearRecord(FromHex(hex)), record) << year;
        ASSERT_EQ(record.size() > 25, FromHex(hex).size() >= 13) << year << ": the packing and the form agree";

        const auto months = Layout(record, year);
        ASSERT_GE(months.size(), 1u) << year;
        ASSERT_LE(months.size(), 14u) << year;
        const int x = std::stoi(record.substr(0, 2));
        EXPECT_EQ(months[0].total, (months[0].duThieu == "t" ? 29 : 30) - x) << year;
        EXPECT_GT(months[0].total, 0) << year;
        for (size_t i = 1; i < months.size(); ++i)
            ASSERT_EQ(months[i].total - months[i - 1].total, months[i].duThieu == "t" ? 29 : 30) << year;
        const int daysInYear = (engine::NamNhuan(static_cast<int16_t>(year)) ? 366 : 365) - (year == 1582 ? 10 : 0);
        EXPECT_GE(months.back().total, daysInYear) << year << ": the last month reaches 31 December";
        if (months.size() > 1) {
            EXPECT_LT(months[months.size() - 2].total, daysInYear) << year << ": no month wholly after 31 December";
        }
    }
    EXPECT_EQ(years, 2049);
}
