// The 42-day month grid: six weeks, Monday first.
#include "base/errors.h"
#include "pool.h"
#include "lunar_cld.h"
#include "base/services.h"
#include "tcvn3.h"
#include "textnum.h"

namespace engine {
namespace {

// "K", the day and the month, two digits each: K0112 is 1 December.
std::string CellKey(int32_t day, int32_t month) {
    if (day >= 0 && day <= 99 && month >= 0 && month <= 99) {
        const char key[5] = {'K', char('0' + day / 10), char('0' + day % 10), char('0' + month / 10),
                             char('0' + month % 10)};
        return std::string(key, sizeof key);
    }
    std::string key = "K";
    key += FormatPad(day, 2);
    key += FormatPad(month, 2);
    return key;
}


}  // namespace

// Builds the grid of YearSC/MonthSC: the last days of the previous month in
// front (a whole week when the 1st is a Monday, so the 1st is never in the
// first cell), then the month, then the first days of the next month.  The
// cells of the shown year share one year record and one lunar layout.
std::shared_ptr<DayGrid> clsLunarCLD::LoadIntoColl() const {
    const int32_t y = yearSC_;
    const int32_t m = monthSC_;
    if (y == 0 || m == 0) {
        base::Services().MsgBox(tcvn3(u8"Cần nhập tháng và năm"), base::MsgIcon::Critical, std::string());
        return nullptr;
    }
    try {
        const int32_t n = DaysInSolarMonth(y, m);
        const int32_t p = m == 1 ? 31 : (y == 1582 && m == 11 ? 31 : DaysInSolarMonth(y, m - 1));
        RecordText record = strINI;
        auto layout = MakePooled<MonthLayout>();
        auto grid = MakePooled<DayGrid>();
        grid->Reserve(42, 7);

        int32_t front = 0;
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t d = (y == 1582 && m == 10 && k > 4) ? k + 10 : k;
            auto c = MakePooled<clsLunarCLD>();
            c->ColMonthLC(layout);
            if (!record.empty()) c->strINI = record;
            c->YearSC(y);
            c->MonthSC(m);
            c->DaySC(d);
            c->flagCurrMonth = 0;
            if (k == 1) {
                const int32_t w = static_cast<int32_t>((static_cast<int64_t>(c->DayEra()) + 6) % 7 + 1);
                front = w == 2 ? 7 : (w >= 3 ? w - 2 : 6);
            }
            c->IndexInColl = static_cast<int16_t>(front + k);
            if (k == 1) {
                // The first cell filled the shared layout and loaded the
                // record when none was handed over; the others reuse both.
                layout = c->ColMonthLC();
                record = c->strINI;
            }
            grid->Add(std::move(c), CellKey(d, m));
        }
        const int32_t back = 42 - front - n;

        for (int32_t i = 0; i < front; ++i) {
            const int32_t d = p - i;
            auto c = MakePooled<clsLunarCLD>();
            if (y == 1 && m == 1) {
                grid->AddBefore(std::move(c), CellKey(d, 0), 1);
                continue;
            }
            const int32_t pm = m == 1 ? 12 : m - 1;
            c->MonthSC(pm);
            if (pm < 12) {
                c->ColMonthLC(layout);
                c->strINI = record;
            }
            c->YearSC(m == 1 ? y - 1 : y);
            c->DaySC(d);
            c->flagCurrMonth = 1;
            c->IndexInColl = static_cast<int16_t>(front - i);
            grid->AddBefore(std::move(c), CellKey(d, pm), 1);
        }

        for (int32_t k = 1; k <= back; ++k) {
            auto c = MakePooled<clsLunarCLD>();
            if (y == 2049 && m == 12) {
                grid->Add(std::move(c), CellKey(k, 0));
                continue;
            }
            const int32_t nm = m == 12 ? 1 : m + 1;
            // September 1582 runs on into 1 to 4 and then 15 October: the days
            // in between never existed.
            const int32_t d = (y == 1582 && nm == 10 && k > 4) ? k + 10 : k;
            c->MonthSC(nm);
            if (nm > 1) {
                c->ColMonthLC(layout);
                c->strINI = record;
            }
            c->YearSC(m == 12 ? y + 1 : y);
            c->DaySC(d);
            c->flagCurrMonth = 2;
            c->IndexInColl = static_cast<int16_t>(front + n + k);
            grid->Add(std::move(c), CellKey(d, nm));
        }
        return grid;
    } catch (const std::exception&) {
        base::ShowError();
        return nullptr;
    }
}

}  // namespace engine
