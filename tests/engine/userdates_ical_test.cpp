// iCalendar files of the user's dates, read back by python3-icalendar.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "userdates/ical.h"

using namespace userdates;

namespace {

UserDate Date(std::string name, int day, int month, Calendar calendar = Calendar::Lunar, bool leap = false,
              int year = 0, Kind kind = Kind::Gio, std::string note = {}) {
    UserDate d;
    d.name = std::move(name);
    d.day = day, d.month = month, d.calendar = calendar, d.leap = leap, d.year = year, d.kind = kind;
    d.note = std::move(note);
    return d;
}

std::string Json(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

std::string DateValue(int32_t dayEra) {
    const SolarDay g = GregorianOf(dayEra);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", g.year, g.month, g.day);
    return buffer;
}

std::vector<std::string> SplitCrlf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string Vietnamese200() {
    const std::string letters[] = {"Ă", "â", "ế", "ữ", "ỵ", "Đ", "ờ", "ặ", "ẫ", "ợ"};
    std::string s;
    for (int i = 0; i < 200; ++i) s += letters[i % 10];
    return s;
}

// python3-icalendar 4.0.3 reads an escaped backslash followed by an "n" as a
// line break, so these notes keep their backslashes before other letters;
// FoldsAt75OctetsAndEscapes checks that pair in the file itself.
const std::vector<UserDate>& Dates() {
    static const std::vector<UserDate> dates = {
        Date("Giỗ ông nội", 10, 2, Calendar::Lunar, true, 2023, Kind::Gio, "mang hoa, quả; hương\\ến\nnhớ"),
        Date("Bà ngoại 🙏", 30, 12, Calendar::Lunar, false, 1990, Kind::Gio),
        Date("Sinh nhật mẹ, \"Mẹ\"", 29, 2, Calendar::Solar, false, 1960, Kind::SinhNhat, "🎂"),
        Date(Vietnamese200(), 1, 1, Calendar::Lunar, false, 0, Kind::Khac, Vietnamese200()),
        Date("Cưới", 15, 10, Calendar::Solar, false, 0, Kind::Khac, "tab\there"),
    };
    return dates;
}

TEST(UserDatesIcal, TheParserReadsBackEveryEvent) {
    engine::YearCache cache;
    for (auto [first, last] : {std::pair{2023, 2034}, std::pair{1581, 1583}}) {
        SCOPED_TRACE(first);
        // The export as the program writes it, festivals and holidays included.
        std::vector<IcsEvent> events = UserDateEvents(Dates(), first, last, cache);
        ASSERT_GE(events.size(), 2u * (last - first + 1));
        // The festivals of the whole span would add some 33,000 events, minutes
        // for the readers on a loaded machine; those of the early years show
        // the same dates.
        const std::vector<IcsEvent> festivals = FestivalEvents(first, std::min(last, 3), cache);
        const std::string ics = ExportCalendar(Dates(), first, last, festivals, "20261214T000000Z", cache);
        events.insert(events.end(), festivals.begin(), festivals.end());
        std::stable_sort(events.begin(), events.end(),
                         [](const IcsEvent& a, const IcsEvent& b) { return a.dayEra < b.dayEra; });
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("oskadel-ical-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "dates.ics", std::ios::binary) << ics;
        std::ofstream expected(dir / "expected.json", std::ios::binary);
        expected << "[";
        for (size_t i = 0; i < events.size(); ++i) {
            const IcsEvent& e = events[i];
            expected << (i ? ",\n" : "") << "{\"uid\": " << Json(e.uid) << ", \"date\": " << Json(DateValue(e.dayEra))
                     << ", \"summary\": " << Json(e.summary) << ", \"description\": " << Json(e.description) << "}";
        }
        expected << "]";
        expected.close();
        const std::string command = "/usr/bin/python3 " OSKADEL_SOURCE_DIR "/tests/engine/ics_check.py " +
                                    (dir / "dates.ics").string() + " " + (dir / "expected.json").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::filesystem::remove_all(dir);
    }
}

// The exports that reach the year 1, with festivals: python3-icalendar
// reads every event without an error, every DTSTART lies in the years asked,
// and khal imports every event (it crashed on a date in the year 0 and
// imported none).
TEST(UserDatesIcal, TheEarliestYearsAreReadByTwoCalendarPrograms) {
    engine::YearCache cache;
    const std::vector<UserDate> dates = {
        Date("Năm mới", 1, 1, Calendar::Solar, false, 0, Kind::Khac),
        Date("Cuối năm", 31, 12, Calendar::Solar, false, 0, Kind::Khac),
        Date("Tết", 1, 1, Calendar::Lunar, false, 0, Kind::Khac),
        Date("Giỗ", 30, 12, Calendar::Lunar, false, 1, Kind::Gio),
    };
    for (auto [first, last] : {std::pair{1, 3}, std::pair{1, 2049}}) {
        SCOPED_TRACE(last);
        // The festivals of the whole span would add some 33,000 events, minutes
        // for the readers on a loaded machine; those of the early years show
        // the same dates.
        const std::vector<IcsEvent> festivals = FestivalEvents(first, std::min(last, 3), cache);
        const std::string ics = ExportCalendar(dates, first, last, festivals, "20261214T000000Z", cache);
        EXPECT_EQ(ics.find("VALUE=DATE:0000"), std::string::npos);
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("oskadel-ical-early-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "dates.ics", std::ios::binary) << ics;
        const std::string command = "/usr/bin/python3 " OSKADEL_SOURCE_DIR "/tests/engine/ics_check.py " +
                                    (dir / "dates.ics").string() + " --years " + std::to_string(first) + " " +
                                    std::to_string(last) + " --khal";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::filesystem::remove_all(dir);
    }
}

// Before 1582 the Julian date the calendar shows and the Gregorian date the
// file holds can lie in different years: an export holds the occurrences
// written in its years, so that each occurrence is in the export of exactly
// one year and none falls outside the years asked.
TEST(UserDatesIcal, AnExportHoldsTheOccurrencesWrittenInItsYears) {
    engine::YearCache cache;
    const std::vector<UserDate> dates = {Date("Giáng sinh", 25, 12, Calendar::Solar, false, 0, Kind::Khac),
                                         Date("Năm mới", 1, 1, Calendar::Solar, false, 0, Kind::Khac),
                                         Date("Tết", 1, 1)};
    auto days = [&](int first, int last) {
        std::vector<std::string> out;
        for (const IcsEvent& e : UserDateEvents(dates, first, last, cache)) out.push_back(DateValue(e.dayEra));
        return out;
    };
    // The Julian 25 December 1499 is written 3 January 1500, the Julian
    // 25 December 1500 is 4 January 1501; the Julian 1 January 1500 is
    // 10 January 1500 (the Julian 1500 has a leap day the Gregorian lacks).
    const std::vector<std::string> in1500 = days(1500, 1500);
    EXPECT_NE(std::find(in1500.begin(), in1500.end(), "15000103"), in1500.end());
    EXPECT_NE(std::find(in1500.begin(), in1500.end(), "15000110"), in1500.end());
    const std::vector<std::string> in1501 = days(1501, 1501);
    EXPECT_NE(std::find(in1501.begin(), in1501.end(), "15010104"), in1501.end());
    // The Julian 1 January of the year 1 is 30 December of the year 0: in no
    // export; the Julian 1 January of the year 2 is 30 December of the year 1.
    const std::vector<std::string> in1 = days(1, 1);
    EXPECT_NE(std::find(in1.begin(), in1.end(), "00011230"), in1.end());
    for (int first : {1, 2, 1499, 1500, 1581, 1582, 1583, 2049}) {
        SCOPED_TRACE(first);
        std::multiset<std::string> yearByYear;
        for (int y = first; y <= std::min(first + 2, 2049); ++y) {
            for (const IcsEvent& e : UserDateEvents(dates, y, y, cache)) {
                EXPECT_EQ(DateValue(e.dayEra).substr(0, 4), std::to_string(10000 + y).substr(1)) << e.uid;
                yearByYear.insert(e.uid);
            }
        }
        std::multiset<std::string> whole;
        for (const IcsEvent& e : UserDateEvents(dates, first, std::min(first + 2, 2049), cache)) whole.insert(e.uid);
        EXPECT_EQ(yearByYear, whole);
        EXPECT_EQ(whole.size(), std::set<std::string>(whole.begin(), whole.end()).size());
    }
    // The festivals follow the same rule.
    for (const IcsEvent& e : FestivalEvents(1, 1, cache)) EXPECT_EQ(DateValue(e.dayEra).substr(0, 4), "0001");
    for (const IcsEvent& e : FestivalEvents(1500, 1500, cache)) EXPECT_EQ(DateValue(e.dayEra).substr(0, 4), "1500");
}

TEST(UserDatesIcal, EventsSayWhatTheDayIs) {
    engine::YearCache cache;
    const std::vector<IcsEvent> events = UserDateEvents(Dates(), 2024, 2024, cache);
    auto on = [&](const std::string& date, std::string_view name) -> const IcsEvent* {
        for (const IcsEvent& e : events)
            if (DateValue(e.dayEra) == date && e.summary.rfind(name, 0) == 0) return &e;
        return nullptr;
    };
    const IcsEvent* gio = on("20240319", "Giỗ ông nội");
    ASSERT_TRUE(gio);
    EXPECT_EQ(gio->summary, "Giỗ ông nội (lần thứ 1)");
    EXPECT_EQ(gio->description,
              "Âm lịch: ngày 10 tháng 2 năm Giáp Thìn.\nNgày gốc: ngày 10 tháng 2 nhuận năm Quí Mão (2023).\n"
              "mang hoa, quả; hương\\ến\nnhớ");
    const IcsEvent* birthday = on("20240229", "Sinh nhật mẹ");
    ASSERT_TRUE(birthday);
    EXPECT_EQ(birthday->summary, "Sinh nhật mẹ, \"Mẹ\" (64 tuổi)");
    // Lunar 30/12 of Quý Mão (2023) is 9 February 2024.
    const IcsEvent* ba = on("20240209", "Bà ngoại");
    ASSERT_TRUE(ba);
    EXPECT_EQ(ba->summary, "Bà ngoại 🙏 (lần thứ 33)");
}

TEST(UserDatesIcal, FestivalsCarryTheirLunarDates) {
    engine::YearCache cache;
    const std::vector<IcsEvent> events = FestivalEvents(2024, 2025, cache);
    std::set<std::string> uids;
    int tet = 0;
    for (const IcsEvent& e : events) {
        EXPECT_TRUE(uids.insert(e.uid).second) << e.uid;
        if (e.summary != "Tết Nguyên Đán") continue;
        ++tet;
        if (DateValue(e.dayEra) == "20240210") {
            EXPECT_EQ(e.description, "Âm lịch: ngày 1 tháng 1 năm Giáp Thìn.");
        }
        // Unicode writes the stem Ất in full.
        if (DateValue(e.dayEra) == "20250129") {
            EXPECT_EQ(e.description, "Âm lịch: ngày 1 tháng 1 năm Ất Tỵ.");
        }
    }
    EXPECT_EQ(tet, 6);  // three days a year
}

TEST(UserDatesIcal, UidsStayFromOneExportToTheNext) {
    engine::YearCache cache;
    std::vector<UserDate> dates = Dates();
    dates.push_back(dates[4]);  // a twin
    const std::vector<IcsEvent> wide = UserDateEvents(dates, 2024, 2030, cache);
    dates[0].note = "changed";
    dates[1].kind = Kind::Khac;
    const std::vector<IcsEvent> narrow = UserDateEvents(dates, 2026, 2027, cache);
    std::map<std::string, int32_t> dayOf;
    for (const IcsEvent& e : wide) EXPECT_TRUE(dayOf.emplace(e.uid, e.dayEra).second) << "duplicate " << e.uid;
    for (const IcsEvent& e : narrow) {
        ASSERT_TRUE(dayOf.count(e.uid)) << e.uid;
        EXPECT_EQ(dayOf[e.uid], e.dayEra);
    }
    // A renamed date is another date.
    dates[0].name = "Giỗ cụ";
    for (const IcsEvent& e : UserDateEvents({dates[0]}, 2026, 2026, cache)) EXPECT_FALSE(dayOf.count(e.uid));
}

TEST(UserDatesIcal, FoldsAt75OctetsAndEscapes) {
    IcsEvent e;
    e.uid = "u";
    e.dayEra = engine::DayNumberOf({2024, 3, 19});
    // A backslash before an n stays a backslash.
    e.summary = "a,b;c\\d\\n\ne\r\nf" + Vietnamese200();
    const std::string ics = WriteCalendar({e}, "20261214T000000Z");
    std::string unfolded;
    for (const std::string& line : SplitCrlf(ics)) {
        EXPECT_LE(line.size(), 75u);
        if (line[0] == ' ') {
            ASSERT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << "a character split at a fold";
            unfolded += line.substr(1);
        } else {
            unfolded += "\n" + line;
        }
    }
    EXPECT_NE(unfolded.find("\nSUMMARY:a\\,b\\;c\\\\d\\\\n\\ne\\nf" + Vietnamese200() + "\n"), std::string::npos);
    EXPECT_NE(unfolded.find("\nDTSTART;VALUE=DATE:20240319\nDTEND;VALUE=DATE:20240320\n"), std::string::npos);
    EXPECT_EQ(ics.find('\n'), ics.find("\r\n") + 1);
}

TEST(UserDatesIcal, GregorianDaysForIcalendar) {
    const std::pair<SolarDay, SolarDay> cases[] = {
        {{2024, 3, 19}, {2024, 3, 19}},
        {{1582, 10, 15}, {1582, 10, 15}},
        {{1582, 10, 4}, {1582, 10, 14}},
        {{1000, 3, 1}, {1000, 3, 7}},
        {{200, 2, 28}, {200, 2, 27}},
        {{100, 3, 1}, {100, 2, 28}},
    };
    for (const auto& [calendar, gregorian] : cases) EXPECT_EQ(GregorianOf(engine::DayNumberOf(calendar)), gregorian) << calendar.year;
}

}  // namespace
