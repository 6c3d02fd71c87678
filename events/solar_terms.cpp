#include "solar_terms.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "base/tcvn3.h"
#include "engine/solar_days.h"
#include "engine/yeartable.h"

namespace events {
namespace {

#include "solarterms.inc"

static_assert(std::size(kYearFirstTerm) == engine::kLastYear - engine::kFirstYear + 2);
static_assert(kFirstTermDegrees % 15 == 0);

constexpr int32_t kMinutesPerDay = 1440;

// 1 January 1968, 00:00 UTC+7: from then on the calendar keeps UTC+7.
constexpr int32_t kZoneChangeMinute =
    static_cast<int32_t>(engine::DaysFromCivil(1968, 1, 1, true) - 1) * kMinutesPerDay - 7 * 60;

constexpr const char8_t* kTermNames[24] = {
    u8"Xuân phân", u8"Thanh minh", u8"Cốc vũ",   u8"Lập hạ",     u8"Tiểu mãn",   u8"Mang chủng",
    u8"Hạ chí",    u8"Tiểu thử",   u8"Đại thử",  u8"Lập thu",    u8"Xử thử",     u8"Bạch lộ",
    u8"Thu phân",  u8"Hàn lộ",     u8"Sương giáng", u8"Lập đông", u8"Tiểu tuyết", u8"Đại tuyết",
    u8"Đông chí",  u8"Tiểu hàn",   u8"Đại hàn",  u8"Lập xuân",   u8"Vũ thủy",    u8"Kinh trập",
};

}  // namespace

const std::string& TermName(int degrees) {
    static const std::array<std::string, 24> names = [] {
        std::array<std::string, 24> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = base::tcvn3(std::u8string_view(kTermNames[i]));
        return out;
    }();
    return names[static_cast<size_t>(((degrees / 15) % 24 + 24) % 24)];
}

int32_t ZoneMinutesAt(int32_t utcMinute) noexcept { return utcMinute >= kZoneChangeMinute ? 7 * 60 : 8 * 60; }

int32_t LocalDayOf(int32_t utcMinute) noexcept {
    const int32_t local = utcMinute + ZoneMinutesAt(utcMinute);  // no moment of the table is negative
    return local / kMinutesPerDay + 1;
}

// The terms' days never go back (they are some fifteen days apart, and the
// zone's change in 1968 moves a moment by an hour), so a binary search over
// the moments finds the day's term.
bool LastTermOnOrBefore(int32_t dayEra, SolarTerm& term) noexcept {
    const int32_t* const begin = std::begin(kTermMinutes);
    const int32_t* const end = std::end(kTermMinutes);
    const int32_t* after = std::upper_bound(begin, end, dayEra, [](int32_t day, int32_t minute) {
        return day < LocalDayOf(minute);
    });
    if (after == begin) return false;
    const int i = static_cast<int>(after - begin) - 1;
    term = {(kFirstTermDegrees + 15 * i) % 360, kTermMinutes[i], LocalDayOf(kTermMinutes[i])};
    return true;
}

std::vector<SolarTerm> SolarTermsOfYear(int year) {
    std::vector<SolarTerm> terms;
    if (year < engine::kFirstYear || year > engine::kLastYear) return terms;
    const int first = kYearFirstTerm[year - 1];
    const int end = kYearFirstTerm[year];
    terms.reserve(static_cast<size_t>(end - first));
    for (int i = first; i < end; ++i) {
        const int32_t minute = kTermMinutes[i];
        terms.push_back({(kFirstTermDegrees + 15 * i) % 360, minute, LocalDayOf(minute)});
    }
    return terms;
}

}  // namespace events
