// The 42-day month grid: six weeks, Monday first.
#include <algorithm>
#include <array>

#include "base/errors.h"
#include "pool.h"
#include "lunar_cld.h"
#include "base/services.h"
#include "base/tcvn3.h"
#include "textnum.h"

namespace engine {
namespace {

// CellKey of a day and a month from 0 to 99, written into `out`.
std::string_view ShortCellKey(int32_t day, int32_t month, char (&out)[5]) noexcept {
    out[0] = 'K';
    out[1] = char('0' + day / 10);
    out[2] = char('0' + day % 10);
    out[3] = char('0' + month / 10);
    out[4] = char('0' + month % 10);
    return std::string_view(out, sizeof out);
}

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

std::string CellKey(int32_t day, int32_t month) {
    char key[5];
    if (day >= 0 && day <= 99 && month >= 0 && month <= 99) return std::string(ShortCellKey(day, month, key));
    std::string text = "K";
    text += FormatPad(day, 2);
    text += FormatPad(month, 2);
    return text;
}

DayGrid::DayGrid() = default;
DayGrid::~DayGrid() = default;

void DayGrid::OutOfRange() { throw base::InvalidArgument(); }

const GridDay& DayGrid::Item(std::string_view key) const {
    const GridDay* day = Find(key);
    if (!day) throw base::InvalidArgument();
    return *day;
}

const GridDay* DayGrid::Find(std::string_view key) const noexcept {
    if (key.size() != 5 || key[0] != 'K' || !IsDigit(key[1]) || !IsDigit(key[2]) || !IsDigit(key[3]) ||
        !IsDigit(key[4]))
        return nullptr;
    const int day = (key[1] - '0') * 10 + (key[2] - '0');
    const int month = (key[3] - '0') * 10 + (key[4] - '0');
    for (size_t i = 0; i < static_cast<size_t>(count_); ++i)
        if (keyDay_[i] == day && keyMonth_[i] == month) return &cells_[i];
    return nullptr;
}

std::string DayGrid::Key(int position) const {
    if (position < 1 || position > count_) throw base::InvalidArgument();
    const size_t i = static_cast<size_t>(position - 1);
    return CellKey(keyDay_[i], keyMonth_[i]);
}

// ---------------------------------------------------------------------------

const std::string& GridDay::EmptyText() noexcept {
    static const std::string empty;
    return empty;
}

const std::string& GridDay::ThangDuThieu() const noexcept {
    return entry_ ? *entry_->kind : day_ ? day_->ThangDuThieu() : EmptyText();
}

const std::string& GridDay::YearCC() const noexcept {
    return entry_ ? *entry_->yearCC : day_ ? day_->YearCC() : EmptyText();
}

const std::string& GridDay::MonthCC() const noexcept {
    return entry_ ? *entry_->monthCC : day_ ? day_->MonthCC() : EmptyText();
}

// The name of the day's first hour (Tý): its stem follows the day's stem.
const std::string& GridDay::GioCC() const noexcept {
    if (!entry_) return day_ ? day_->GioCC() : EmptyText();
    return *detail::kFirstHourNames[static_cast<size_t>(DayStem(dayEra_) - 1)];
}

const std::shared_ptr<MonthLayout>& GridDay::ColMonthLC() const {
    static const std::shared_ptr<MonthLayout> none;
    return year_ ? year_->layout : day_ ? day_->ColMonthLC() : none;
}

// One cell: the day of a grid, sharing the year record and layout of the
// shown year when given them.
void clsLunarCLD::SetGridDay(int32_t y, int32_t m, int32_t d, const RecordText* record,
                             const std::shared_ptr<MonthLayout>* layout) {
    if (layout) colMonthLC_ = *layout;
    if (record && !record->empty()) strINI = *record;
    YearSC(y);
    MonthSC(m);
    DaySC(d);
}

// Builds the grid of YearSC/MonthSC: the last days of the previous month in
// front (a whole week when the 1st is a Monday, so the 1st is never in the
// first cell), then the month, then the first days of the next month.  The
// cells of the shown year share one year record and one lunar layout; the
// cells before the first and after the last day of the calendar are blank.
std::shared_ptr<DayGrid> clsLunarCLD::LoadIntoColl() const {
    auto grid = MakePooled<DayGrid>();
    if (!LoadIntoColl(*grid)) return nullptr;
    return grid;
}

bool clsLunarCLD::LoadIntoColl(DayGrid& grid) const {
    const int32_t y = yearSC_;
    const int32_t m = monthSC_;
    if (y == 0 || m == 0) {
        base::Services().MsgBox(base::tcvn3(u8"Cần nhập tháng và năm"), base::MsgIcon::Critical, std::string());
        return false;
    }
    try {
        const int32_t n = DaysInSolarMonth(y, m);
        const int32_t p = m == 1 ? 31 : LastDayLabel(y, m - 1);
        grid.count_ = 0;
        if (!LoadFromTables(grid, n, p)) LoadDayByDay(grid, n, p);
        grid.count_ = DayGrid::kCells;
        return true;
    } catch (const std::exception&) {
        base::ShowError();
        return false;
    }
}

// The grid as slices of the laid-out years: each cell is its day count and
// its entry in its year's table.  False, the grid to be made day by day, when
// there is no cache, the shown year's record is not the table's or a day has
// no entry in its table.
bool clsLunarCLD::LoadFromTables(DayGrid& grid, int32_t n, int32_t p) const {
    if (!cache_) return false;
    const int32_t y = yearSC_;
    const int32_t m = monthSC_;
    const TableYear* shown = strINI.empty() ? cache_->Year(y) : cache_->Find(y, strINI.str());
    if (!shown) return false;
    grid.years_[0] = cache_->Keep(shown);  // held: the neighbouring year may push it out of a small cache
    grid.years_[1].reset();
    const int32_t first = shown->firstDay + static_cast<int32_t>(DayOfSolarYear(y, m, 1, shown->leapYear));
    const int32_t w = Weekday(first);
    const int32_t front = w == 2 ? 7 : (w >= 3 ? w - 2 : 6);
    const int32_t gridFirst = first - front;
    const int32_t yearEnd = shown->firstDay + shown->days;
    const TableYear* before = nullptr;
    const TableYear* after = nullptr;
    if (gridFirst < shown->firstDay && y > kFirstYear) {
        if (!(before = cache_->Year(y - 1))) return false;
        grid.years_[1] = cache_->Keep(before);
    } else if (gridFirst + DayGrid::kCells > yearEnd && y < kLastYear) {
        if (!(after = cache_->Year(y + 1))) return false;
        grid.years_[1] = cache_->Keep(after);
    }
    // Cells [from, to) of one year, all of one place in the grid.
    auto fill = [&](int32_t from, int32_t to, const TableYear* t, uint8_t flag) {
        const TabledDay* e = t ? &t->byDay[static_cast<size_t>(gridFirst + from - t->firstDay)] : nullptr;
        for (int32_t i = from; i < to; ++i) {
            GridDay& c = grid.cells_[static_cast<size_t>(i)];
            if (!t) {  // before the year 1 or after 2049: keyed by the day it would have been
                c = GridDay();
                grid.keyDay_[static_cast<size_t>(i)] = static_cast<int8_t>(i < front ? p - front + 1 + i : i - front - n + 1);
                grid.keyMonth_[static_cast<size_t>(i)] = 0;
                continue;
            }
            if (e->day == 0) return false;
            c.year_ = t;
            c.entry_ = e;
            c.day_ = nullptr;
            c.cache_ = cache_;
            c.dayEra_ = gridFirst + i;
            c.strINI.text_ = t->record.get();
            c.IndexInColl = static_cast<int16_t>(i + 1);
            c.flagCurrMonth = flag;
            grid.keyDay_[static_cast<size_t>(i)] = static_cast<int8_t>(e->daySC);
            grid.keyMonth_[static_cast<size_t>(i)] = static_cast<int8_t>(e->monthSC);
            ++e;
        }
        return true;
    };
    // The previous month's days, of this year or the last; the month; the
    // next month's, of this year or the next.
    const int32_t beforeEnd = std::min(front, shown->firstDay - gridFirst);
    const int32_t afterFrom = std::max(front + n, yearEnd - gridFirst);
    return fill(0, std::max(beforeEnd, 0), before, 1) && fill(std::max(beforeEnd, 0), front, shown, 1) &&
           fill(front, front + n, shown, 0) && fill(front + n, std::min(afterFrom, DayGrid::kCells), shown, 2) &&
           fill(std::min(afterFrom, DayGrid::kCells), DayGrid::kCells, after, 2);
}

// The grid as whole day objects, each through the day pipeline (stepping
// from its neighbour where the cache has its year).
void clsLunarCLD::LoadDayByDay(DayGrid& grid, int32_t n, int32_t p) const {
    const int32_t y = yearSC_;
    const int32_t m = monthSC_;
    grid.years_[0].reset();
    grid.years_[1].reset();
    grid.days_ = std::make_unique<std::array<clsLunarCLD, DayGrid::kCells>>();
    {
        std::array<clsLunarCLD, DayGrid::kCells>& cells = *grid.days_;
        std::array<int8_t, DayGrid::kCells>& keyDay = grid.keyDay_;
        std::array<int8_t, DayGrid::kCells>& keyMonth = grid.keyMonth_;

        // The shown month first: its 1st tells how many days of the
        // previous month go in front.
        clsLunarCLD& first = cells[0];
        first.cache_ = cache_;
        first.SetGridDay(y, m, 1, &strINI, nullptr);
        const int32_t w = first.thu();
        const int32_t front = w == 2 ? 7 : (w >= 3 ? w - 2 : 6);
        const std::shared_ptr<MonthLayout> layout = first.colMonthLC_;
        const RecordText record = first.strINI;
        std::swap(cells[0], cells[static_cast<size_t>(front)]);
        auto place = [&](int32_t index, int32_t d, int32_t month) -> clsLunarCLD& {
            const size_t i = static_cast<size_t>(index - 1);
            keyDay[i] = static_cast<int8_t>(d);
            keyMonth[i] = static_cast<int8_t>(month);
            cells[i].cache_ = cache_;
            return cells[i];
        };
        // A cell of the shown year steps from its neighbour where it can.
        auto fill = [&](int32_t index, int32_t month, int32_t d, int32_t step) {
            clsLunarCLD& c = place(index, d, month);
            if (!c.StepFrom(cells[static_cast<size_t>(index - 1 - step)], month, d, step))
                c.SetGridDay(y, month, d, &record, &layout);
            c.IndexInColl = static_cast<int16_t>(index);
        };
        place(front + 1, 1, m).IndexInColl = static_cast<int16_t>(front + 1);
        for (int32_t k = 2; k <= n; ++k) fill(front + k, m, DayLabel(y, m, k), 1);

        const int32_t pm = m == 1 ? 12 : m - 1;
        for (int32_t i = 0; i < front; ++i) {
            const int32_t d = p - i;
            if (y == 1 && m == 1) {
                place(front - i, d, 0);
                continue;
            }
            if (pm < 12) {
                fill(front - i, pm, d, -1);
            } else {
                clsLunarCLD& c = place(front - i, d, pm);
                c.SetGridDay(y - 1, pm, d, nullptr, nullptr);
                c.IndexInColl = static_cast<int16_t>(front - i);
            }
            cells[static_cast<size_t>(front - i - 1)].flagCurrMonth = 1;
        }

        const int32_t back = 42 - front - n;
        const int32_t nm = m == 12 ? 1 : m + 1;
        for (int32_t k = 1; k <= back; ++k) {
            if (y == 2049 && m == 12) {
                place(front + n + k, k, 0);
                continue;
            }
            // September 1582 runs on into 1 to 4 and then 15 October.
            const int32_t d = DayLabel(y, nm, k);
            const int32_t index = front + n + k;
            if (nm > 1) {
                fill(index, nm, d, 1);
            } else {
                clsLunarCLD& c = place(index, d, nm);
                c.SetGridDay(y + 1, nm, d, nullptr, nullptr);
                c.IndexInColl = static_cast<int16_t>(index);
            }
            cells[static_cast<size_t>(index - 1)].flagCurrMonth = 2;
        }

    }
    for (size_t i = 0; i < DayGrid::kCells; ++i) {
        const clsLunarCLD& d = (*grid.days_)[i];
        GridDay& c = grid.cells_[i];
        c = GridDay();
        c.day_ = &d;
        c.cache_ = d.cache_;
        c.dayEra_ = d.DayEra();
        c.strINI.text_ = &d.strINI.str();
        c.IndexInColl = d.IndexInColl;
        c.flagCurrMonth = d.flagCurrMonth;
    }
}

}  // namespace engine
