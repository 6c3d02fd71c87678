#include "festivals.h"

#include <vector>

#include "base/tcvn3.h"

namespace events {
namespace {

constexpr DateBasis kSolar = DateBasis::Solar;
constexpr DateBasis kLunar = DateBasis::Lunar;
constexpr EventKind kHoliday = EventKind::Holiday;
constexpr EventKind kFestival = EventKind::Festival;

// Traditional festivals carry no first year of their own: they are shown in
// every year of the calendar (1).  A public holiday is marked as one only from
// the year the law first gave the day off; only fixed dates are marked, not
// the extra days off that the government decides year by year.
constexpr Festival kFestivals[] = {
    // Lunar New Year.  Days off since the Democratic Republic's first list of
    // holidays (Sắc lệnh 22/SL, 18 February 1946); a festival before.
    {u8"Tết Nguyên Đán", kLunar, 1, 1, 3, 1946, kForever, kHoliday},
    {u8"Tết Nguyên Đán", kLunar, 1, 1, 3, 1, 1945, kFestival},
    // New Year's Day: Sắc lệnh 22/SL (1946).
    {u8"Tết Dương lịch", kSolar, 1, 1, 1, 1946, kForever, kHoliday},
    // Reunification Day: first kept in 1976, the year after 30 April 1975.
    {u8"Giải phóng miền Nam", kSolar, 4, 30, 1, 1976, kForever, kHoliday},
    // International Workers' Day: Sắc lệnh 22/SL (1946).
    {u8"Quốc tế Lao động", kSolar, 5, 1, 1, 1946, kForever, kHoliday},
    // National Day: the declaration of independence of 2 September 1945,
    // first kept in 1946 (Sắc lệnh 22/SL).
    {u8"Quốc khánh", kSolar, 9, 2, 1, 1946, kForever, kHoliday},
    // Hùng Kings' commemoration: a day off from 2007 (the amended Labour
    // Code of 2 April 2007, article 73); an observance before.
    {u8"Giỗ Tổ Hùng Vương", kLunar, 3, 10, 1, 2007, kForever, kHoliday},
    {u8"Giỗ Tổ Hùng Vương", kLunar, 3, 10, 1, 1, 2006, kFestival},

    // Traditional lunar festivals.
    {u8"Giao thừa", kLunar, 12, kLastDayOfYear, 1, 1, kForever, kFestival},
    {u8"Rằm tháng Giêng", kLunar, 1, 15, 1, 1, kForever, kFestival},
    {u8"Tết Hàn thực", kLunar, 3, 3, 1, 1, kForever, kFestival},
    {u8"Phật Đản", kLunar, 4, 15, 1, 1, kForever, kFestival},
    {u8"Tết Đoan Ngọ", kLunar, 5, 5, 1, 1, kForever, kFestival},
    {u8"Vu Lan", kLunar, 7, 15, 1, 1, kForever, kFestival},
    {u8"Tết Trung Thu", kLunar, 8, 15, 1, 1, kForever, kFestival},
    {u8"Tết Trùng Cửu", kLunar, 9, 9, 1, 1, kForever, kFestival},
    {u8"Tết Thường Tân", kLunar, 10, 10, 1, 1, kForever, kFestival},
    {u8"Ông Công ông Táo", kLunar, 12, 23, 1, 1, kForever, kFestival},

    // Observances, each from the event it remembers.
    // The Communist Party of Vietnam, founded 3 February 1930.
    {u8"Thành lập Đảng Cộng sản Việt Nam", kSolar, 2, 3, 1, 1930, kForever, kFestival},
    // International Women's Day, kept on 8 March since 1914.
    {u8"Quốc tế Phụ nữ", kSolar, 3, 8, 1, 1914, kForever, kFestival},
    // Hồ Chí Minh's birthday, 19 May 1890.
    {u8"Ngày sinh Chủ tịch Hồ Chí Minh", kSolar, 5, 19, 1, 1890, kForever, kFestival},
    // International Children's Day, first kept on 1 June 1950.
    {u8"Quốc tế Thiếu nhi", kSolar, 6, 1, 1, 1950, kForever, kFestival},
    // Vietnamese Women's Day: the Women's Union, founded 20 October 1930.
    {u8"Ngày Phụ nữ Việt Nam", kSolar, 10, 20, 1, 1930, kForever, kFestival},
    // Vietnamese Teachers' Day, established by decision 167-HĐBT of 28 September 1982.
    {u8"Ngày Nhà giáo Việt Nam", kSolar, 11, 20, 1, 1982, kForever, kFestival},
    // The People's Army of Vietnam, founded 22 December 1944.
    {u8"Thành lập Quân đội nhân dân Việt Nam", kSolar, 12, 22, 1, 1944, kForever, kFestival},
    // Christmas, kept on 25 December since the Roman calendar of 336.
    {u8"Lễ Giáng sinh", kSolar, 12, 25, 1, 336, kForever, kFestival},
};

}  // namespace

std::span<const Festival> Festivals() { return kFestivals; }

const std::string& FestivalName(const Festival& f) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Festival& e : kFestivals) out.push_back(base::tcvn3(std::u8string_view(e.name)));
        return out;
    }();
    return names[static_cast<size_t>(&f - kFestivals)];
}

}  // namespace events
