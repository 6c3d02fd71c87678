#include "date_input.h"

#include <array>

#include "base/tcvn3.h"
#include "lunar_cld.h"
#include "yeartable.h"

namespace engine {
namespace {

using base::tcvn3;

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }
constexpr bool IsSeparator(char c) noexcept { return c == '-' || c == '/'; }
constexpr bool IsLeapMark(char c) noexcept { return c == 'n' || c == 'N'; }

std::string_view Trim(std::string_view s) noexcept {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The three parts between the separators, each without its blanks; false
// unless there are exactly three.
bool SplitDate(std::string_view text, std::array<std::string_view, 3>& parts) {
    size_t n = 0;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsSeparator(text[i])) continue;
        if (n == parts.size()) return false;
        parts[n++] = Trim(text.substr(begin, i - begin));
        begin = i + 1;
    }
    return n == parts.size();
}

// A number of one to maxDigits digits (leading zeros count), or -1.
int32_t Number(std::string_view s, size_t maxDigits) noexcept {
    if (s.empty() || s.size() > maxDigits) return -1;
    int32_t v = 0;
    for (const char c : s) {
        if (!IsDigit(c)) return -1;
        v = v * 10 + (c - '0');  // [0, 9999]
    }
    return v;
}

std::string Num(int64_t v) { return std::to_string(v); }

DateReading Fail(std::string message) {
    DateReading r;
    r.message = std::move(message);
    return r;
}

// The checks both kinds of date share: an empty text, letters, the shape of
// three numbers, the year and the month.  Returns the message of the first
// that fails, or an empty text; `leap` is taken only where `lunar`.
std::string CheckShape(std::string_view text, bool lunar, std::array<std::string_view, 3>& parts, int32_t& day,
                       int32_t& month, bool& leap, int32_t& year) {
    if (text.empty()) return tcvn3(u8"Chưa nhập ngày");
    const std::string shape = lunar
        ? tcvn3(u8"Ngày âm lịch viết ngày/tháng/năm, ví dụ 15/8/2031; tháng nhuận thêm n: 15/4n/2020")
        : tcvn3(u8"Ngày dương lịch viết ngày-tháng-năm, ví dụ 02-09-1945 hoặc 2/9/1945");
    for (const char c : text)
        if (!IsDigit(c) && !IsSeparator(c) && !IsBlank(c) && !(lunar && IsLeapMark(c)))
            return lunar ? tcvn3(u8"Chỉ nhập số, dấu / và chữ n sau tháng nhuận, ví dụ 15/4n/2020")
                         : tcvn3(u8"Chỉ nhập số và dấu - hoặc /, ví dụ 02-09-1945");
    if (!SplitDate(text, parts)) return shape;
    std::string_view monthText = parts[1];
    leap = lunar && !monthText.empty() && IsLeapMark(monthText.back());
    if (leap) monthText = Trim(monthText.substr(0, monthText.size() - 1));
    day = Number(parts[0], 2);
    month = Number(monthText, 2);
    year = Number(parts[2], 4);
    if (day < 0 || month < 0 || year < 0) return shape;
    if (year < kFirstYear || year > kLastYear)
        return tcvn3(u8"Năm phải từ ") + Num(kFirstYear) + tcvn3(u8" đến ") + Num(kLastYear);
    if (month < 1 || month > 12) return tcvn3(u8"Tháng phải từ 1 đến 12");
    return {};
}

// The label of the last day of a solar month (31 for October 1582, which
// has 21 days).
int32_t LastLabel(int32_t y, int32_t m) { return DayLabel(y, m, DaysInSolarMonth(y, m)); }

// The solar day after y-m-d; false after the calendar's last day.
bool NextSolarDay(int32_t& y, int32_t& m, int32_t& d) {
    if (d < LastLabel(y, m)) {
        ++d;
        if (InGap(y, m, d)) d = kGapFirstLabel + kGapDays;  // 4 October 1582 is followed by the 15th
    } else if (m < 12) {
        ++m;
        d = 1;
    } else {
        if (y >= kLastYear) return false;
        ++y;
        m = 1;
        d = 1;
    }
    return true;
}

const std::string& AfterLastDay() {
    static const std::string text = tcvn3(u8"Ngày này sau 31-12-") + Num(kLastYear) + tcvn3(u8", ngoài lịch");
    return text;
}

}  // namespace

DateReading ReadSolarDate(std::string_view text) {
    std::array<std::string_view, 3> parts;
    int32_t d = 0, m = 0, y = 0;
    bool leap = false;
    std::string message = CheckShape(Trim(text), false, parts, d, m, leap, y);
    if (!message.empty()) return Fail(std::move(message));
    if (InGap(y, m, d))
        return Fail(tcvn3(u8"Không có ngày 5 đến 14 tháng 10 năm 1582: sau ngày 4 là ngày 15"));
    const int32_t last = LastLabel(y, m);
    if (d < 1) return Fail(tcvn3(u8"Ngày phải từ 1 đến ") + Num(last));
    if (d > last) {
        if (y == 1582 && m == 10) return Fail(tcvn3(u8"tháng 10 năm 1582 chỉ đến ngày 31"));
        return Fail(tcvn3(u8"tháng ") + Num(m) + tcvn3(u8" năm ") + Num(y) + tcvn3(u8" chỉ có ") + Num(last) +
                    tcvn3(u8" ngày"));
    }
    DateReading r;
    r.year = y;
    r.month = m;
    r.day = d;
    return r;
}

DateReading ReadLunarDate(std::string_view text) {
    std::array<std::string_view, 3> parts;
    int32_t d = 0, m = 0, y = 0;
    bool leap = false;
    std::string message = CheckShape(Trim(text), true, parts, d, m, leap, y);
    if (!message.empty()) return Fail(std::move(message));
    if (d < 1 || d > 30) return Fail(tcvn3(u8"Ngày âm lịch phải từ 1 đến 30"));
    const LunarMonthPlace place = FindLunarMonth(y, m, leap);
    const std::string monthName = tcvn3(u8"tháng ") + Num(m) + (leap ? tcvn3(u8" nhuận") : tcvn3(u8" âm lịch"));
    if (!place.found) {
        if (leap) return Fail(tcvn3(u8"năm ") + Num(y) + tcvn3(u8" không có tháng ") + Num(m) + tcvn3(u8" nhuận"));
        if (y == kLastYear) return Fail(AfterLastDay());
        return Fail(tcvn3(u8"năm ") + Num(y) + tcvn3(u8" không có ") + monthName);
    }
    if (d > place.length)
        return Fail(monthName + tcvn3(u8" năm ") + Num(y) + tcvn3(u8" chỉ có ") + Num(place.length) + tcvn3(u8" ngày"));
    DateReading r;
    r.year = place.year;
    r.month = place.month;
    r.day = place.day;
    for (int32_t k = 1; k < d; ++k)
        if (!NextSolarDay(r.year, r.month, r.day)) return Fail(AfterLastDay());
    return r;
}

// Looks for the month's first day among the solar days of the lunar year's
// reach: a lunar year begins in its own solar year (in the years 9 to 23,
// which counted from the month before, as early as the December before), and
// its last months (9 to 12) run at most into April of the next.  The day
// pipeline names each day's lunar year, so the search agrees with what the
// grid and the tooltips show.
LunarMonthPlace FindLunarMonth(int32_t lunarYear, int month, bool leap) {
    LunarMonthPlace place;
    if (lunarYear < kFirstYear || lunarYear > kLastYear || month < 1 || month > 12) return place;
    struct Reach {
        int32_t year, firstMonth, lastMonth;
    };
    const Reach reach[] = {{lunarYear - 1, 12, 12}, {lunarYear, 1, 12}, {lunarYear + 1, 1, 4}};
    for (const Reach& r : reach) {
        if (r.year < kFirstYear || r.year > kLastYear) continue;
        clsLunarCLD day;
        day.YearSC(r.year);
        for (int32_t m = r.firstMonth; m <= r.lastMonth; ++m) {
            day.MonthSC(m);
            for (int32_t k = 1; k <= DaysInSolarMonth(r.year, m); ++k) {
                const int32_t d = DayLabel(r.year, m, k);
                day.DaySC(d);
                if (day.DayLC() != 1 || day.MonthLC() != month || day.ICRMonthLC() != leap ||
                    day.YearLC() != lunarYear)
                    continue;
                place.found = true;
                place.year = r.year;
                place.month = m;
                place.day = d;
                place.length = IsShortMonth(day.ThangDuThieu()) ? 29 : 30;
                return place;
            }
        }
    }
    return place;
}

std::string GroupThousands(int64_t n) {
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, '.');
    return negative ? "-" + digits : digits;
}

std::string DaysFromToday(int64_t days) {
    if (days == 0) return tcvn3(u8"hôm nay");
    if (days > 0) return tcvn3(u8"còn ") + GroupThousands(days) + tcvn3(u8" ngày");
    return tcvn3(u8"đã qua ") + GroupThousands(-days) + tcvn3(u8" ngày");
}

}  // namespace engine
