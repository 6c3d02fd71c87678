// The month view's model: loading the grid of a month and painting its cells.
#include "engine/textnum.h"
#include "forms/platform.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"

namespace shell {

// Loads the 42 days of month mThangDL of year mNamDL and marks today's cell
// when that is the current month.  A non-zero IndexNew is a day of that month
// on entry and its grid index on return.  When the engine cannot build the
// grid (it has reported why), the previous month stays loaded and IndexNew
// becomes 0.  Two grids take turns: a load fills the one not shown (unless
// someone still holds it) and swaps it in, so a month change makes no grid.
void frmCalendar::LoadObjLich(int32_t mNamDL, const int32_t& mThangDL, int16_t& IndexNew) {
    ++LoadCount;
    if (!spareGrid_ || spareGrid_.use_count() > 1) spareGrid_ = std::make_shared<engine::DayGrid>();
    bool loaded;
    {
        engine::clsLunarCLD first(&YearLayouts());
        first.YearSC(mNamDL);
        first.MonthSC(mThangDL);
        loaded = first.LoadIntoColl(*spareGrid_);
    }
    if (!loaded) {
        IndexNew = 0;
        return;
    }
    NamDCurr = mNamDL;
    ThangDCurr = mThangDL;
    std::swap(ColObjLichLoad, spareGrid_);
    LoadDayEvents();

    MarkToday();

    if (IndexNew != 0) {
        const std::string key = CellKey(IndexNew, mThangDL);
        IndexNew = ColObjLichLoad->Item(key).IndexInColl;
    }
}

// Looks up the events of the 42 days shown, once per load.  A cell outside
// the calendar's years holds no day; the grid's first day is counted back
// from its first cell that does.
void frmCalendar::LoadDayEvents() {
    for (int i = 1; i <= ColObjLichLoad->Count(); ++i) {
        const engine::GridDay& d = ColObjLichLoad->Item(i);
        if (d.DaySC() == 0) continue;
        DayEvents.Load(YearLayouts(), d.DayEra() - (i - 1), engine::DayGrid::kCells);
        return;
    }
    DayEvents.Reset(0, 0);
}

std::span<const events::DayEvent> frmCalendar::EventsOf(int16_t index) const {
    if (!ColObjLichLoad || index < 1 || index > ColObjLichLoad->Count()) return {};
    if (ColObjLichLoad->Item(index).DaySC() == 0) return {};
    return DayEvents.Of(index - 1);
}

// The mark is taken off the cell that had it before, whichever month that
// was: after a change of date the new today's month can hold the old today's
// cell index.
void frmCalendar::MarkToday() {
    if (IndexToday > 0 && IndexToday <= 42) ListNgayREC[static_cast<size_t>(IndexToday)].IsToday = 0;
    IndexToday = 0;
    if (!ColObjLichLoad || ColObjLichLoad->Count() < 42) return;
    const forms::Date today = forms::App().Today();
    if (today.Month != ThangDCurr || today.Year != NamDCurr) return;
    const engine::GridDay* cell = ColObjLichLoad->Find(CellKey(today.Day, today.Month));
    if (!cell) return;
    IndexToday = cell->IndexInColl;
    ListNgayREC[static_cast<size_t>(IndexToday)].IsToday = -1;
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
