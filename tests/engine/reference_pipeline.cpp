#include "reference_pipeline.h"

#include <cstdio>
#include <cstdlib>

#include "engine/lunar_cld.h"
#include "engine/yeartable.h"

namespace enginetest {
namespace {

bool LeapYear(int y) { return y >= 1584 ? (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 : y % 4 == 0 && y != 4; }

int MonthDays(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && LeapYear(y)) return 29;
    if (y == 1582 && m == 10) return 21;
    return kDays[m - 1];
}

// "stem branch"; a non-positive index wraps once.
std::string Name(int can, int chi) {
    if (can <= 0) can += 10;
    if (chi <= 0) chi += 12;
    return engine::CanNames(can) + " " + engine::ChiNames(chi);
}

}  // namespace

std::string RefRecord(int year) { return engine::DecodeYearRecord(engine::NativeYearString(year)); }

std::vector<RefMonth> RefLayout(const std::string& record) {
    std::vector<RefMonth> months;
    const int x = std::atoi(record.substr(0, 2).c_str());
    std::vector<std::string> entries;
    if (record.size() > 25) {  // x, two digits, "\" and entries separated by "/"
        std::string rest = record.substr(5);
        size_t begin = 0;
        while (true) {
            const size_t end = rest.find('/', begin);
            entries.push_back(rest.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
            if (end == std::string::npos) break;
            begin = end + 1;
        }
    } else {  // x, the first month's number, one kind digit per month
        static const char* const kKinds[] = {"d", "t", "nd", "nt"};
        int m = std::atoi(record.substr(2, 2).c_str());
        int previous = m;
        for (size_t i = 4; i < record.size(); ++i) {
            const int kind = record[i] - '0';
            if (kind > 1) m = previous;
            entries.push_back(std::to_string(m) + kKinds[kind]);
            previous = m;
            m = m % 12 + 1;
        }
    }
    int total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        RefMonth month;
        month.ten = std::atoi(e.c_str());
        month.leap = e.size() >= 2 && e[e.size() - 2] == 'n';
        month.kind = std::string(1, e.back());
        const int length = month.kind == "t" ? 29 : 30;
        total = i == 0 ? length - x : total + length;
        month.total = total;
        months.push_back(month);
    }
    return months;
}

RefDay ReferenceDay(int y, int m, int d) {
    RefDay r;
    r.yearSC = y;
    r.monthSC = m;
    r.daySC = d;
    r.leapYear = LeapYear(y);

    // Day count: 365 days a year and a leap day every fourth year, less the
    // days of that count that never happened: the year 4's leap day, ten days
    // of October 1582, the leap days of the Gregorian century years.
    int dayOfYear = d - 1;  // days of the year that happened before the date
    for (int k = 1; k < m; ++k) dayOfYear += MonthDays(y, k);
    if (y == 1582 && m == 10 && d >= 15) dayOfYear -= 10;
    int dropped = y >= 5 ? 1 : 0;
    if (y > 1582) dropped += 10;
    for (int c = 1700; c < y; c += 100)
        if (c % 400 != 0) ++dropped;
    r.era = (y - 1) * 365 + (y - 1) / 4 + dayOfYear + 1 - dropped;
    r.thu = (r.era + 6) % 7 + 1;
    const int dayCan = (r.era + 3) % 10 + 1;
    r.dayCC = Name(dayCan, (r.era + 1) % 12 + 1);
    r.gioCC = Name((1 + ((dayCan - 1) % 5) * 2 - 1) % 10 + 1, 1);

    // Solar to lunar: walk the months of the year's layout (laid out once per
    // year here, to keep the whole-range comparisons short).
    static std::vector<std::pair<std::string, std::vector<RefMonth>>> years(2050);
    auto& year = years[static_cast<size_t>(y)];
    if (year.first.empty()) {
        year.first = RefRecord(y);
        year.second = RefLayout(year.first);
    }
    r.record = year.first;
    r.layout = year.second;
    const int x = std::atoi(r.record.substr(0, 2).c_str());
    size_t k = 0;
    if (dayOfYear < r.layout[0].total) {
        r.dayLC = x + 1 + dayOfYear;
    } else {
        k = 1;
        while (dayOfYear >= r.layout[k].total) ++k;
        r.dayLC = dayOfYear - r.layout[k - 1].total + 1;
    }
    r.monthLC = r.layout[k].ten;
    r.leap = r.layout[k].leap;
    r.kind = r.layout[k].kind;

    // The lunar year: months 9 to 12 seen early in the solar year belong to
    // the previous one.
    r.yearLC = y;
    if (r.monthLC >= 9 && m <= 4) r.yearLC = y - 1;
    if (r.monthLC < 2 && m >= 7) r.yearLC = y + 1;
    const int yearCan = (r.yearLC - 4) % 10 + 1;
    r.yearCC = Name(yearCan, (r.yearLC - 4) % 12 + 1);

    // Month names: month 1 is Dần, except where the older rule (months
    // counted from Sửu) was in force.
    const int ly = r.yearLC, lm = r.monthLC;
    const bool shortMonth = r.kind == "t";
    bool older = (ly >= 9 && ly <= 22) || ly == 238 || (ly == 23 && (lm <= 9 || (lm == 10 && shortMonth))) ||
                 (ly == 237 && lm >= 4) || (ly == 239 && (lm <= 11 || !shortMonth));
    int branch = older ? 2 : 3, stem = older ? 0 : 1;
    if (ly == 237 && lm == 3) branch = 0, stem = 0;
    r.monthCC = Name((lm + ((yearCan - 1) % 5) * 2 + 1) % 10 + stem, (branch + lm - 1) % 12);
    return r;
}

std::array<RefCell, 42> ReferenceGrid(int y, int m) {
    std::array<RefCell, 42> cells;
    auto key = [](int d, int month) {
        char k[8];
        std::snprintf(k, sizeof k, "K%02d%02d", d, month);
        return std::string(k);
    };
    // Walk back from the 1st to the Monday before it (a whole week when the
    // 1st is a Monday), then 42 days on.
    const int w = ReferenceDay(y, m, 1).thu;  // 1 Sunday .. 7 Saturday
    const int front = w == 2 ? 7 : (w == 1 ? 6 : w - 2);
    int cy = y, cm = m, cd = 1;
    for (int i = 0; i < front; ++i) {  // step back
        if (cy == 1582 && cm == 10 && cd == 15) {
            cd = 4;
        } else if (cd > 1) {
            --cd;
        } else {
            cm = cm == 1 ? 12 : cm - 1;
            if (cm == 12) --cy;
            cd = cy == 1582 && cm == 10 ? 31 : MonthDays(cy, cm);
        }
    }
    for (int i = 0; i < 42; ++i) {
        RefCell& c = cells[static_cast<size_t>(i)];
        const bool blank = cy < 1 || cy > 2049;
        c.flag = cm == m && cy == y ? 0 : (i < front ? 1 : 2);
        c.key = key(cd, blank ? 0 : cm);
        if (!blank) {
            c.day = ReferenceDay(cy, cm, cd);
            c.index = i + 1;
        } else {
            c.flag = 0;
        }
        // step on
        if (cy == 1582 && cm == 10 && cd == 4) {
            cd = 15;
        } else if (cd < (cy == 1582 && cm == 10 ? 31 : MonthDays(cy, cm))) {
            ++cd;
        } else {
            cd = 1;
            cm = cm % 12 + 1;
            if (cm == 1) ++cy;
        }
    }
    return cells;
}

}  // namespace enginetest
