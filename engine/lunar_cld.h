// One calendar day.  Set YearSC, MonthSC and DaySC in that order; setting
// DaySC computes the day count, the weekday, the lunar date and the can-chi
// names, which are plain property reads afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lunar_month.h"
#include "record_text.h"
#include "solar_days.h"
#include "text_ref.h"
#include "year_cache.h"

namespace engine {

class DayGrid;

// The cycles of a day count (1 January of the year 1 is day 1): its stem
// (1 to 10), its branch (1 to 12).  The weekday is Weekday (solar_days.h).
constexpr int32_t DayStem(int64_t dayEra) noexcept { return static_cast<int32_t>((dayEra + 3) % 10 + 1); }
constexpr int32_t DayBranch(int64_t dayEra) noexcept { return static_cast<int32_t>((dayEra + 1) % 12 + 1); }

class clsLunarCLD {
public:
    // A day without a cache lays out its year itself.
    clsLunarCLD();
    // A day that reads its lunar date from `cache` and shares its layouts;
    // the days of its month grids use the same cache.  The cache must
    // outlive the day.
    explicit clsLunarCLD(YearCache* cache);

    YearCache* Cache() const noexcept { return cache_; }

    // Place in a month grid: 0 shown month, 1 previous, 2 next.
    uint8_t flagCurrMonth = 0;
    // 1-based position in the 42-cell grid, 0 when not in a grid.
    int16_t IndexInColl = 0;
    // Year record of the solar year, empty until loaded.
    RecordText strINI;

    // Created empty at its first use.
    const std::shared_ptr<MonthLayout>& ColMonthLC() const;
    void ColMonthLC(std::shared_ptr<MonthLayout> v) { colMonthLC_ = std::move(v); }

    const std::string& GioCC() const noexcept { return gioCC_.get(); }
    const std::string& YearStar() const noexcept { return yearStar_.get(); }
    void YearStar(std::string v) { yearStar_.Set(std::move(v)); }
    const std::string& MonthStar() const noexcept { return monthStar_.get(); }
    void MonthStar(std::string v) { monthStar_.Set(std::move(v)); }
    const std::string& YearCC() const noexcept { return yearCC_.get(); }
    void YearCC(std::string v) { yearCC_.Set(std::move(v)); }

    // Lunar to solar: from YearSC, MonthLC and DayLC finds MonthSC and DaySC
    // (moving on to YearSC + 1 when the lunar date falls there).
    void TinhDaySC();

    const std::string& MonthCC() const noexcept { return monthCC_.get(); }
    void MonthCC(std::string v) { monthCC_.Set(std::move(v)); }
    uint8_t DayLC() const noexcept { return dayLC_; }
    void DayLC(uint8_t v) noexcept { dayLC_ = v; }
    uint8_t MonthLC() const noexcept { return monthLC_; }
    void MonthLC(uint8_t v) noexcept { monthLC_ = v; }
    const std::string& ThangDuThieu() const noexcept { return thangDuThieu_.get(); }
    bool ICRMonthLC() const noexcept { return icrMonthLC_; }
    int32_t DayEra() const noexcept { return dayEra_; }
    bool ICRYearSC() const noexcept { return icrYearSC_; }
    const std::string& DayStar() const noexcept { return dayStar_.get(); }
    void DayStar(std::string v) { dayStar_.Set(std::move(v)); }
    int32_t thu() const noexcept { return thu_; }
    const std::string& DayCC() const noexcept { return dayCC_.get(); }
    void DayCC(std::string v) { dayCC_.Set(std::move(v)); }

    int32_t YearSC() const noexcept { return yearSC_; }
    // Stores the year and its leap flag and, when strINI is empty, loads the
    // year's record.  Throws base::AppError when the table has no such year.
    void YearSC(int32_t v);
    int32_t MonthSC() const noexcept { return monthSC_; }
    void MonthSC(int32_t v) noexcept { monthSC_ = v; }
    int32_t DaySC() const noexcept { return daySC_; }
    // Runs the day pipeline.
    void DaySC(int32_t v);

    int32_t DayJulius() const noexcept { return dayEra_ + kJulianDayOffset; }

    // The 42 days of the month YearSC/MonthSC, or nullptr on failure.
    std::shared_ptr<DayGrid> LoadIntoColl() const;
    // The same into an existing grid, whose days it replaces; false, the
    // grid left in no defined state, on failure.
    bool LoadIntoColl(DayGrid& grid) const;

    // Lunar year number of the day (valid after the pipeline).
    int32_t YearLC() const noexcept { return yearLC_; }

private:
    friend class DayGrid;

    const TableYear* FindTableYear(int32_t year, const std::string& record) const;
    int32_t TinhDayEra();
    void TinhThu();
    void TinhDayLC();
    bool ReadLunarTable();
    void SetTabled(const TabledDay& e) noexcept;
    const MonthLayout& EnsureLayout();
    void SetGridDay(int32_t y, int32_t m, int32_t d, const RecordText* record,
                    const std::shared_ptr<MonthLayout>* layout);
    bool LoadFromTables(DayGrid& grid, int32_t n, int32_t p) const;
    void LoadDayByDay(DayGrid& grid, int32_t n, int32_t p) const;
    bool StepFrom(const clsLunarCLD& neighbour, int32_t m, int32_t d, int32_t step);
    const std::string& TinhDayCC();
    const std::string& TinhYearCC();
    const std::string& TinhMonthCC();
    const std::string& TinhGioCC(int32_t h);
    int32_t SoNgayThang(int32_t& month);
    void TinhNgayThangSC(int32_t d);


    YearCache* cache_ = nullptr;
    mutable std::shared_ptr<MonthLayout> colMonthLC_;
    TextRef gioCC_, yearStar_, monthStar_, yearCC_, monthCC_, thangDuThieu_, dayStar_, dayCC_;
    uint8_t dayLC_ = 0, monthLC_ = 0;
    bool icrMonthLC_ = false, icrYearSC_ = false;
    int32_t dayEra_ = 0, thu_ = 0;
    int32_t yearSC_ = 0, monthSC_ = 0, daySC_ = 0;
    int32_t dayOfYear_ = 0, yearLC_ = 0;
    int32_t yearCan_ = 0, yearChi_ = 0, monthCan_ = 0, monthChi_ = 0, dayCan_ = 0, dayChi_ = 0;
};

// The key of a day in a month grid: "K", the day and the month, two digits
// each (K0112 is 1 December).
std::string CellKey(int32_t day, int32_t month);

namespace detail {
// The day names (DayCC) by day count modulo 60.
extern const std::array<const std::string*, 60>& kDayNames;
// The name of a day's first hour by the day's stem (1 to 10) less one.
extern const std::array<const std::string*, 10>& kFirstHourNames;
}  // namespace detail

// One day of a month grid.  A day of a year the cache has laid out is a
// day count and its entry in that year's table, and everything else about
// it (the weekday, the names) is worked out when read; any other day (no
// cache, a record not the table's) is a whole day object beside the grid.
// A blank cell (before 1 January of the year 1, after 2049) has neither.
class GridDay {
public:
    // Place in a month grid: 0 shown month, 1 previous, 2 next.
    uint8_t flagCurrMonth = 0;
    // 1-based position in the 42-cell grid, 0 for a blank cell.
    int16_t IndexInColl = 0;

    // The year record of the day's solar year, read-only.
    class Record {
    public:
        const std::string& str() const noexcept { return *text_; }
        operator const std::string&() const noexcept { return *text_; }  // NOLINT: reads like a string
        bool empty() const noexcept { return text_->empty(); }

    private:
        friend class GridDay;
        friend class clsLunarCLD;
        const std::string* text_ = &EmptyText();
    };
    Record strINI;

    int32_t YearSC() const noexcept { return year_ ? year_->year : day_ ? day_->YearSC() : 0; }
    int32_t MonthSC() const noexcept { return entry_ ? entry_->monthSC : day_ ? day_->MonthSC() : 0; }
    int32_t DaySC() const noexcept { return entry_ ? entry_->daySC : day_ ? day_->DaySC() : 0; }
    bool ICRYearSC() const noexcept { return year_ ? year_->leapYear : day_ && day_->ICRYearSC(); }
    int32_t DayEra() const noexcept { return day_ ? day_->DayEra() : dayEra_; }
    int32_t DayJulius() const noexcept { return DayEra() + kJulianDayOffset; }
    int32_t thu() const noexcept { return entry_ ? Weekday(dayEra_) : day_ ? day_->thu() : 0; }
    uint8_t DayLC() const noexcept { return entry_ ? entry_->day : day_ ? day_->DayLC() : 0; }
    uint8_t MonthLC() const noexcept { return entry_ ? entry_->month : day_ ? day_->MonthLC() : 0; }
    bool ICRMonthLC() const noexcept { return entry_ ? entry_->leap : day_ && day_->ICRMonthLC(); }
    int32_t YearLC() const noexcept { return entry_ ? entry_->yearLC : day_ ? day_->YearLC() : 0; }
    const std::string& ThangDuThieu() const noexcept;
    const std::string& YearCC() const noexcept;
    const std::string& MonthCC() const noexcept;
    const std::string& DayCC() const noexcept {
        return entry_ ? *detail::kDayNames[static_cast<size_t>(dayEra_ % 60)] : day_ ? day_->DayCC() : EmptyText();
    }
    const std::string& GioCC() const noexcept;
    const std::string& YearStar() const noexcept { return day_ ? day_->YearStar() : EmptyText(); }
    const std::string& MonthStar() const noexcept { return day_ ? day_->MonthStar() : EmptyText(); }
    const std::string& DayStar() const noexcept { return day_ ? day_->DayStar() : EmptyText(); }
    const std::shared_ptr<MonthLayout>& ColMonthLC() const;
    YearCache* Cache() const noexcept { return cache_; }

    // The day's year in the cache, or nullptr (a whole day object or blank).
    const TableYear* Year() const noexcept { return year_; }

private:
    friend class clsLunarCLD;
    static const std::string& EmptyText() noexcept;

    const TableYear* year_ = nullptr;
    const TabledDay* entry_ = nullptr;
    const clsLunarCLD* day_ = nullptr;
    YearCache* cache_ = nullptr;
    int32_t dayEra_ = 0;
};

// The 42 days of a month grid in grid order, six weeks from a Monday, each
// under its key (CellKey; a blank cell's month is 0).  A grid can be loaded
// again and again (LoadIntoColl into it); whoever keeps one of its days keeps
// the grid, and the years it refers to stay while the grid does.
class DayGrid {
public:
    static constexpr int kCells = 42;

    DayGrid();
    ~DayGrid();
    DayGrid(const DayGrid&) = delete;
    DayGrid& operator=(const DayGrid&) = delete;

    // 42 once built, 0 for a grid never built.
    int Count() const noexcept { return count_; }
    // The day at 1-based `position`; base::InvalidArgument outside 1 to Count.
    const GridDay& Item(int position) const {
        if (position < 1 || position > count_) OutOfRange();
        return cells_[static_cast<size_t>(position - 1)];
    }
    // The day under `key`; base::InvalidArgument when no day has it.
    const GridDay& Item(std::string_view key) const;
    // The day under `key`, or nullptr.
    const GridDay* Find(std::string_view key) const noexcept;
    // The key of the day at 1-based `position`.
    std::string Key(int position) const;

private:
    friend class clsLunarCLD;
    [[noreturn]] static void OutOfRange();

    std::array<GridDay, kCells> cells_;
    std::array<int8_t, kCells> keyDay_{}, keyMonth_{};  // a grid's days are 0 to 31, its months 0 to 12
    // The (at most two) laid-out years the cells refer to, held while the grid is.
    std::array<std::shared_ptr<const TableYear>, 2> years_;
    // The whole day objects of a grid made day by day, made at the first such load.
    std::unique_ptr<std::array<clsLunarCLD, kCells>> days_;
    int count_ = 0;
};

// The ten stems (index 1 to 10) and twelve branches (index 1 to 12), TCVN3.
const std::string& CanNames(int index);
const std::string& ChiNames(int index);
// "stem branch"; non-positive indices are wrapped once (the branch index is
// written back).
std::string GetCanChi(int32_t can, int32_t& chi);
// "d" and "t", the month kinds, as constant texts.
const std::string& KindText(char kind);

namespace detail {
// "stem branch" by stem (0 to 9) and branch (0 to 11).
extern const std::array<std::array<std::string, 12>, 10>& kCanChiPairs;
[[noreturn]] void CanChiOutOfRange();
}  // namespace detail

// The same name as a reference into the engine's name table.
inline const std::string& CanChiName(int32_t can, int32_t& chi) {
    if (can <= 0) can += 10;
    if (chi <= 0) chi += 12;
    if (can < 1 || can > 10 || chi < 1 || chi > 12) detail::CanChiOutOfRange();
    return detail::kCanChiPairs[static_cast<size_t>(can - 1)][static_cast<size_t>(chi - 1)];
}

}  // namespace engine
