// The 42-day month grid: six weeks, Monday first.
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

const clsLunarCLD& DayGrid::Item(int position) const {
    if (position < 1 || position > count_) throw base::InvalidArgument();
    return cells_[static_cast<size_t>(position - 1)];
}

const clsLunarCLD& DayGrid::Item(std::string_view key) const {
    const clsLunarCLD* day = Find(key);
    if (!day) throw base::InvalidArgument();
    return *day;
}

const clsLunarCLD* DayGrid::Find(std::string_view key) const noexcept {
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
    const int32_t y = yearSC_;
    const int32_t m = monthSC_;
    if (y == 0 || m == 0) {
        base::Services().MsgBox(base::tcvn3(u8"Cần nhập tháng và năm"), base::MsgIcon::Critical, std::string());
        return nullptr;
    }
    try {
        const int32_t n = DaysInSolarMonth(y, m);
        const int32_t p = m == 1 ? 31 : LastDayLabel(y, m - 1);
        const auto grid = MakePooled<DayGrid>();
        std::array<clsLunarCLD, DayGrid::kCells>& cells = grid->cells_;
        std::array<int8_t, DayGrid::kCells>& keyDay = grid->keyDay_;
        std::array<int8_t, DayGrid::kCells>& keyMonth = grid->keyMonth_;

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

        grid->count_ = DayGrid::kCells;
        return grid;
    } catch (const std::exception&) {
        base::ShowError();
        return nullptr;
    }
}

}  // namespace engine
