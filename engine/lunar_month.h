// One lunar month of a year record: its number, its length letter, its leap
// flag and the running day total of the solar year at its last day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "collection.h"

namespace engine {

// A month is short (29 days) when its kind ends in "t" ("t", "nt"), full
// (30 days) otherwise.
constexpr bool IsShortMonth(std::string_view kind) noexcept { return !kind.empty() && kind.back() == 't'; }

class clsLunarMonth {
public:
    int32_t TongSoNgay() const noexcept { return tongSoNgay_; }
    void TongSoNgay(int32_t vData) noexcept { tongSoNgay_ = vData; }
    bool Nhuan() const noexcept { return nhuan_; }
    const std::string& DuThieu() const noexcept { return duThieu_; }
    uint8_t Ten() const noexcept { return ten_; }

    // Fills Ten, Nhuan and DuThieu from one month entry ("12nt", "1d", ...).
    void LoadData(std::string_view mData);

    // Length in days: 29 for a short month, otherwise 30.
    int Length() const noexcept { return length_; }

private:
    uint8_t ten_ = 0;
    std::string duThieu_;
    bool nhuan_ = false;
    int32_t tongSoNgay_ = 0;
    int length_ = 30;
};

using MonthLayout = Collection<clsLunarMonth>;

}  // namespace engine
