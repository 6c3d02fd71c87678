// The day's traditional almanac: the twelve gods (thần) of the day and of its
// watches, which make a day or an hour hoàng đạo (good) or hắc đạo, the
// twelve officers (trực), the 28 lunar mansions (nhị thập bát tú), the
// nạp âm element of the day and of the year, the clashing age (tuổi xung)
// and the solar-term period.  Every rule is a pure function of the day count;
// the lunar month and year come from the engine's record of the year, the
// solar-term month from the solar terms.
//
// Indices are 0-based: stems 0 Giáp to 9 Quý, branches 0 Tý to 11 Hợi.
#pragma once

#include <array>
#include <cstdint>

namespace engine {
class clsLunarCLD;
}

namespace almanac {

constexpr int kStems = 10;
constexpr int kBranches = 12;
constexpr int kGods = 12;
constexpr int kOfficers = 12;
constexpr int kMansions = 28;
constexpr int kNapAm = 30;

// The branches: Tý, Sửu, Dần, Mão, Thìn, Tỵ, Ngọ, Mùi, Thân, Dậu, Tuất, Hợi.
constexpr int kRat = 0, kOx = 1, kTiger = 2, kCat = 3, kDragon = 4, kSnake = 5, kHorse = 6, kGoat = 7,
              kMonkey = 8, kRooster = 9, kDog = 10, kPig = 11;

// The twelve gods in order from Thanh Long (0) to Câu Trận (11).
enum God : int8_t {
    kThanhLong, kMinhDuong, kThienHinh, kChuTuoc, kKimQuy, kKimDuong,
    kBachHo, kNgocDuong, kThienLao, kHuyenVu, kTuMenh, kCauTran,
};

// Hoàng đạo gods: Thanh Long, Minh Đường, Kim Quỹ, Kim Đường, Ngọc Đường, Tư Mệnh.
constexpr bool IsGoodGod(int god) noexcept {
    return god == kThanhLong || god == kMinhDuong || god == kKimQuy || god == kKimDuong || god == kNgocDuong ||
           god == kTuMenh;
}

constexpr int Mod(int64_t a, int n) noexcept { return static_cast<int>(((a % n) + n) % n); }

// The branch on which Thanh Long stands for a key branch: Dần, Thân → Tý;
// Mão, Dậu → Dần; Thìn, Tuất → Thìn; Tỵ, Hợi → Ngọ; Tý, Ngọ → Thân;
// Sửu, Mùi → Tuất.  Keys six apart share a start, which steps by two.
constexpr int ThanhLongBranch(int key) noexcept { return Mod(key - kTiger, 6) * 2; }

// The god of `branch` under `key`, the gods following Thanh Long one per branch.
constexpr int GodOf(int key, int branch) noexcept { return Mod(branch - ThanhLongBranch(key), kGods); }

// The branch of a lunar month: month 1 Dần ... 11 Tý, 12 Sửu (a leap month
// counts as the regular month of its number).
constexpr int LunarMonthBranch(int lunarMonth) noexcept { return Mod(lunarMonth + 1, kBranches); }

// The day's stem and branch from its day count (the engine's DayStem and
// DayBranch less one).
constexpr int DayStemOf(int64_t dayEra) noexcept { return Mod(dayEra + 3, kStems); }
constexpr int DayBranchOf(int64_t dayEra) noexcept { return Mod(dayEra + 1, kBranches); }

// The stem of the Tý watch: Giáp for a Giáp or Kỷ day, Bính for Ất or Canh,
// Mậu for Bính or Tân, Canh for Đinh or Nhâm, Nhâm for Mậu or Quý.
constexpr int FirstWatchStem(int dayStem) noexcept { return Mod(dayStem, 5) * 2; }

// The officer (trực, 0 Kiến to 11 Bế) of a day: Kiến on the branch of the
// solar-term month, then one a day.
constexpr int OfficerOf(int dayBranch, int termMonthBranch) noexcept {
    return Mod(dayBranch - termMonthBranch, kOfficers);
}

// The lunar mansion (0 Giác to 27 Chẩn) of a Julian Day Number.
constexpr int MansionOfJdn(int64_t jdn) noexcept { return Mod(jdn + 11, kMansions); }

// The place (0 to 59) of a stem and branch in the sexagenary cycle: the one
// number that is the stem modulo 10 and the branch modulo 12.
constexpr int CycleIndex(int stem, int branch) noexcept { return Mod(6 * stem - 5 * branch, 60); }

// The nạp âm (0 Hải Trung Kim to 29 Đại Hải Thủy) of a stem and branch: one
// element for each pair of the cycle.
constexpr int NapAmOf(int stem, int branch) noexcept { return CycleIndex(stem, branch) / 2; }

// The branch that clashes with `branch` (the one opposite).
constexpr int ClashOf(int branch) noexcept { return Mod(branch + 6, kBranches); }

// The branch of the solar-term month that a "tiết" term (an odd multiple of
// 15 degrees) opens: Lập xuân (315) Dần, Kinh trập (345) Mão, Thanh minh (15)
// Thìn ... Tiểu hàn (285) Sửu.
constexpr int TermMonthBranch(int tietDegrees) noexcept { return Mod(Mod(tietDegrees - 315, 360) / 30 + kTiger, kBranches); }

static_assert(ThanhLongBranch(kTiger) == kRat && ThanhLongBranch(kMonkey) == kRat && ThanhLongBranch(kCat) == kTiger &&
              ThanhLongBranch(kDog) == kDragon && ThanhLongBranch(kPig) == kHorse && ThanhLongBranch(kRat) == kMonkey &&
              ThanhLongBranch(kGoat) == kDog);
static_assert(CycleIndex(0, 0) == 0 && CycleIndex(1, 1) == 1 && CycleIndex(9, 11) == 59 && CycleIndex(0, 10) == 10);
static_assert(TermMonthBranch(15) == kDragon && TermMonthBranch(285) == kOx && TermMonthBranch(255) == kRat &&
              TermMonthBranch(315) == kTiger);

// One two-hour watch of a day.
struct Watch {
    int8_t stem = 0, branch = 0, god = 0;
    bool good = false;
};

// The solar-term period a day lies in: the last of the 24 terms on or before
// it.  `firstDay` is 0 for the days of the year 1 before its first term,
// whose period began in the year before the calendar.
struct TermPeriod {
    int degrees = 0;       // 0 Xuân phân, 15 Thanh minh, ... 345 Kinh trập
    int32_t firstDay = 0;  // day count of the term's day in the calendar's zone
};

struct DayAlmanac {
    int32_t dayEra = 0;
    int8_t dayStem = 0, dayBranch = 0;
    int8_t lunarMonthBranch = 0;  // key of the day's god
    int8_t dayGod = 0;
    bool goodDay = false;
    std::array<Watch, 12> watches{};  // Tý (23-1 h) to Hợi (21-23 h)
    TermPeriod term;
    int8_t termMonthBranch = 0;  // the solar-term month, key of the officer
    int8_t officer = 0;
    int8_t mansion = 0;
    int8_t dayNapAm = 0;
    int8_t yearStem = 0, yearBranch = 0, yearNapAm = 0;
    int8_t clash = 0;
};

// The solar-term period of a day count (1 to the last day of 2049).
TermPeriod TermPeriodOf(int32_t dayEra);

// The almanac of the day `dayEra` (1 = 1 January of the year 1) in the lunar
// month `lunarMonth` (1 to 12, a leap month by its number) of the lunar year
// `lunarYear`.
DayAlmanac AlmanacOf(int32_t dayEra, int lunarMonth, int32_t lunarYear);
// The same for a day the engine has computed.
DayAlmanac AlmanacOf(const engine::clsLunarCLD& day);

// Only the god of the day, from what a month grid already holds.
constexpr int DayGodOf(int32_t dayEra, int lunarMonth) noexcept {
    return GodOf(LunarMonthBranch(lunarMonth), DayBranchOf(dayEra));
}

}  // namespace almanac
