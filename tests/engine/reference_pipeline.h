// The day pipeline and the month grid written the straightforward way, as a
// reference for the engine's faster ones: every step computed from scratch
// for every day, from the year's record text, with no caching or sharing.
// Valid dates of the table's years only.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace enginetest {

struct RefMonth {
    int ten = 0;
    bool leap = false;
    std::string kind;
    int total = 0;  // running day total of the solar year at the month's last day
};

struct RefDay {
    int yearSC = 0, monthSC = 0, daySC = 0;
    bool leapYear = false;
    int era = 0, thu = 0;
    int dayLC = 0, monthLC = 0, yearLC = 0;
    bool leap = false;
    std::string kind, yearCC, monthCC, dayCC, gioCC;
    std::string record;
    std::vector<RefMonth> layout;
};

struct RefCell {
    RefDay day;  // all empty for a blank cell
    int flag = 0, index = 0;
    std::string key;
};

// The table's record of a solar year, and the lunar months it lays out.
std::string RefRecord(int year);
std::vector<RefMonth> RefLayout(const std::string& record);

RefDay ReferenceDay(int y, int m, int d);
std::array<RefCell, 42> ReferenceGrid(int y, int m);

}  // namespace enginetest
