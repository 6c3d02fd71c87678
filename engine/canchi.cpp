// Sexagenary (can-chi) names: ten heavenly stems and twelve earthly branches.
#include <array>
#include <string>

#include "base/errors.h"
#include "lunar_cld.h"
#include "base/tcvn3.h"

namespace engine {
namespace {

struct NameTables {
    std::array<std::string, 10> can;
    std::array<std::string, 12> chi;
    // "stem branch" for every pair, so that the day pipeline copies a name
    // instead of building it.
    std::array<std::array<std::string, 12>, 10> pair;
    // The name of a day by its day count modulo 60.
    std::array<const std::string*, 60> day{};
    // The name of the first hour (Tý) of a day by the day's stem (0 to 9).
    std::array<const std::string*, 10> firstHour{};

    NameTables() {
        const char8_t* canUtf8[] = {u8"Giáp", u8"Ât",   u8"Bính", u8"Đinh", u8"Mậu",
                                    u8"Kỷ",   u8"Canh", u8"Tân",  u8"Nhâm", u8"Quí"};
        const char8_t* chiUtf8[] = {u8"Tí",  u8"Sửu", u8"Dần", u8"Mão", u8"Thìn", u8"Tỵ",
                                    u8"Ngọ", u8"Mùi", u8"Thân", u8"Dậu", u8"Tuất", u8"Hợi"};
        for (size_t i = 0; i < can.size(); ++i) can[i] = base::tcvn3(std::u8string_view(canUtf8[i]));
        for (size_t i = 0; i < chi.size(); ++i) chi[i] = base::tcvn3(std::u8string_view(chiUtf8[i]));
        for (size_t i = 0; i < can.size(); ++i)
            for (size_t j = 0; j < chi.size(); ++j) pair[i][j] = can[i] + " " + chi[j];
        for (size_t r = 0; r < day.size(); ++r)
            day[r] = &pair[static_cast<size_t>(DayStem(static_cast<int64_t>(r)) - 1)]
                          [static_cast<size_t>(DayBranch(static_cast<int64_t>(r)) - 1)];
        for (size_t s = 0; s < firstHour.size(); ++s) firstHour[s] = &pair[(s % 5) * 2][0];
    }
};

// Built before main: the names are read on every day the engine computes.
const NameTables gTables;

const NameTables& Tables() { return gTables; }

}  // namespace

namespace detail {
const std::array<std::array<std::string, 12>, 10>& kCanChiPairs = gTables.pair;
const std::array<const std::string*, 60>& kDayNames = gTables.day;
const std::array<const std::string*, 10>& kFirstHourNames = gTables.firstHour;

void CanChiOutOfRange() { throw base::SubscriptOutOfRange(); }
}  // namespace detail

const std::string& CanNames(int index) {
    if (index < 1 || index > 10) throw base::SubscriptOutOfRange();
    return Tables().can[static_cast<size_t>(index - 1)];
}

const std::string& ChiNames(int index) {
    if (index < 1 || index > 12) throw base::SubscriptOutOfRange();
    return Tables().chi[static_cast<size_t>(index - 1)];
}

std::string GetCanChi(int32_t can, int32_t& chi) { return CanChiName(can, chi); }

const std::string& KindText(char kind) {
    static const std::string d = "d", t = "t";
    return kind == 't' ? t : d;
}

}  // namespace engine
