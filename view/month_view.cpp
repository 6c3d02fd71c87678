// The month view's model: loading the grid of a month and painting its cells.
#include "engine/textnum.h"
#include "forms/platform.h"
#include "shell/frm_calendar.h"

namespace shell {

// Loads the 42 days of month mThangDL of year mNamDL and marks today's cell
// when that is the current month.  A non-zero IndexNew is a day of that month
// on entry and its grid index on return.  When the engine cannot build the
// grid (it has reported why), the previous month stays loaded and IndexNew
// becomes 0.
void frmCalendar::LoadObjLich(int32_t mNamDL, const int32_t& mThangDL, int16_t& IndexNew) {
    ++LoadCount;
    std::shared_ptr<engine::DayGrid> grid;
    {
        engine::clsLunarCLD first;
        first.YearSC(mNamDL);
        first.MonthSC(mThangDL);
        grid = first.LoadIntoColl();
    }
    if (!grid) {
        IndexNew = 0;
        return;
    }
    NamDCurr = mNamDL;
    ThangDCurr = mThangDL;
    ColObjLichLoad = std::move(grid);

    const forms::Date today = forms::App().Today();
    if (today.Month == mThangDL && today.Year == mNamDL) {
        const std::string key = CellKey(today.Day, today.Month);
        IndexToday = ColObjLichLoad->Item(key).IndexInColl;
        ListNgayREC[static_cast<size_t>(IndexToday)].IsToday = -1;
    } else if (IndexToday != 0) {
        ListNgayREC[static_cast<size_t>(IndexToday)].IsToday = 0;
        IndexToday = 0;
    }

    if (IndexNew != 0) {
        const std::string key = CellKey(IndexNew, mThangDL);
        IndexNew = ColObjLichLoad->Item(key).IndexInColl;
    }
}

// Paints every cell in its plain look, registers its tooltip (once the
// tooltip is made; making it registers the cells shown then) and tells
// screen readers about the month's focus day; no cell shows the selected
// look afterwards.
void frmCalendar::DrawNgay() {
    if (!ColObjLichLoad || ColObjLichLoad->Count() < 42) return;
    const bool tips = objToolTip_ != nullptr;
    for (int16_t i = 1; i <= 42; ++i) {
        FillNgay(i, 0);
        PrintNgay(i, 0);
        if (tips) FillTootipREC(i);
    }
    NotifyFocusDay();
}

}  // namespace shell
