// The main window's settings between runs: read at start, written when the
// window closes or hides.
#include "shell/window_settings.h"

#include <algorithm>

#include "engine/textnum.h"
#include "engine/yeartable.h"
#include "forms/units.h"
#include "shell/frm_calendar.h"
#include "userdates_win/settings_file.h"

namespace shell {
namespace {

// A window this small or this large (twips) was never the calendar's.
constexpr int kSmallestSide = 1500;
constexpr int kLargestSide = 200000;
// Screen coordinates beyond these are no monitor's.
constexpr int kFarthest = 100000;

}  // namespace

WindowSettings ReadWindowSettings(const userdates::SettingsText& text) {
    WindowSettings s;
    if (const auto v = text.Get(kTrayKey)) s.tray = userdates::ReadNumber(*v, 0, 1).value_or(0) == 1;
    if (const auto v = text.Get(kPlaceKey))
        if (const auto p = userdates::ReadNumberPair(*v, ',', -kFarthest, kFarthest)) s.place = POINT{p->first, p->second};
    if (const auto v = text.Get(kSizeKey))
        if (const auto p = userdates::ReadNumberPair(*v, ',', kSmallestSide, kLargestSide))
            s.size = SIZE{p->first, p->second};
    if (const auto v = text.Get(kSpanKey))
        if (const auto p = userdates::ReadNumberPair(*v, '-', engine::kFirstYear, engine::kLastYear); p && p->first < p->second)
            s.span = p;
    return s;
}

bool OnAMonitor(const RECT& rect) {
    const HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
    if (!monitor) return false;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return false;
    const RECT& work = info.rcWork;
    if (rect.top < work.top || rect.top >= work.bottom) return false;
    RECT common{};
    if (!IntersectRect(&common, &rect, &work)) return false;
    const long long whole = static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
    const long long seen = static_cast<long long>(common.right - common.left) * (common.bottom - common.top);
    return whole > 0 && 2 * seen >= whole;
}

// The span goes into the boxes before the year list is filled from them, as
// if typed and applied; the size before the first layout.  The place comes
// last, used only where the window so placed lies on a monitor.
void frmCalendar::TakeSettings(const WindowSettings& saved) {
    if (saved.span) {
        txtTuNam.Text(engine::FormatPad(saved.span->first, 4));
        txtDenNam.Text(engine::FormatPad(saved.span->second, 4));
        flagGHNam = false;
    }
    if (saved.size) {
        Width(saved.size->cx);
        Height(saved.size->cy);
        if (!saved.place) CenterOnScreen();
    }
    if (saved.place) {
        RECT now{};
        GetWindowRect(hWnd(), &now);
        const RECT there{saved.place->x, saved.place->y, saved.place->x + (now.right - now.left),
                         saved.place->y + (now.bottom - now.top)};
        if (OnAMonitor(there))
            SetWindowPos(hWnd(), nullptr, there.left, there.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        else if (saved.size)
            CenterOnScreen();
    }
}

// The place and size of the window as it is when not minimized; the span as
// its boxes hold it when it is one the list could show.
void frmCalendar::SaveWindowSettings() {
    if (settingsPath_.empty() || !hWnd()) return;
    std::vector<std::pair<std::string, std::string>> values;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT r{};
    if (IsIconic(hWnd()) && GetWindowPlacement(hWnd(), &placement)) r = placement.rcNormalPosition;
    else GetWindowRect(hWnd(), &r);
    values.emplace_back(kPlaceKey, std::to_string(r.left) + "," + std::to_string(r.top));
    if (!IsIconic(hWnd()))
        values.emplace_back(kSizeKey, std::to_string(static_cast<long>(Width() + 0.5)) + "," +
                                          std::to_string(static_cast<long>(Height() + 0.5)));
    const int first = static_cast<int>(engine::Val(txtTuNam.Text()));
    const int last = static_cast<int>(engine::Val(txtDenNam.Text()));
    if (first >= engine::kFirstYear && first < last && last <= engine::kLastYear)
        values.emplace_back(kSpanKey, engine::FormatPad(first, 4) + "-" + engine::FormatPad(last, 4));
    userdates_win::UpdateSettings(settingsPath_, values);
}

}  // namespace shell
