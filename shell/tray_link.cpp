// The main window in the notification area: the icon of today's lunar day
// with its tip and menu, the window hidden instead of closed while the icon
// shows, the reminder as the icon's balloon, and the start with Windows.
// The icon's own service is in tray/; this is the main window's side of it.
#include <windows.h>

#include "base/tcvn3.h"
#include "engine/textnum.h"
#include "forms/platform.h"
#include "forms/text.h"
#include "shell/frm_calendar.h"
#include "shell/start.h"
#include "shell/window_settings.h"
#include "tray/run_at_logon.h"
#include "userdates_win/settings_file.h"
#include "userdates_win/store_book.h"
#include "userdates_win/user_dates_text.h"

namespace shell {
namespace {

// A click on the icon finds the window no longer active: the click itself
// took that away.  Deactivated this recently, it counts as in front.
constexpr DWORD kJustInFront = 600;
// The reminder's days when no book says otherwise.
constexpr int kDefaultDays = 7;

std::wstring Wide(const char8_t* utf8) {
    return forms::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(utf8)));
}

}  // namespace

bool frmCalendar::FrontWatch::Watch(forms::WatchChain&, HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
    if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) leftAt = GetTickCount();
    return false;
}

void frmCalendar::AttachTray(std::unique_ptr<tray::TrayIcon> service, bool on) {
    tray_ = std::move(service);
    if (!tray_) return;
    forms::Watch(hWnd(), &frontWatch_);
    tray_->Select = [this] { OnTraySelect(); };
    tray_->ContextMenu = [this](POINT at) { OnTrayMenu(at); };
    tray_->BalloonClick = [this] { ShowFromTray(); };
    tray_->Called = [this] { ShowFromTray(); };
    trayOn_ = on;
    mnuShowInTray.Checked(on);
    if (on) UpdateTrayIcon();
}

void frmCalendar::TrayOn(bool on) {
    trayOn_ = on && tray_;
    mnuShowInTray.Checked(trayOn_);
    if (trayOn_) UpdateTrayIcon();
    else if (tray_) tray_->Remove();
    if (!settingsPath_.empty()) userdates_win::UpdateSettings(settingsPath_, {{kTrayKey, trayOn_ ? "1" : "0"}});
}

void frmCalendar::OnMnuShowInTrayClick() { TrayOn(!trayOn_); }

void frmCalendar::UpdateTrayIcon() {
    if (!tray_ || !trayOn_) return;
    const engine::clsLunarCLD& today = objToday();
    tray_->Show(today.DayLC(), today.DayLC() == 1, TrayTip());
}

// "Hôm nay 14-12-2026 — 6 tháng 11 năm Bính Ngọ", then the nearest festival
// or holiday and the nearest of the user's dates within the reminder's days,
// each with the days left.
std::wstring frmCalendar::TrayTip() {
    const engine::clsLunarCLD& today = objToday();
    std::wstring tip = Wide(u8"Hôm nay ") +
                       forms::Utf8ToWide(engine::FormatPad(today.DaySC(), 2) + "-" + engine::FormatPad(today.MonthSC(), 2) +
                                         "-" + engine::FormatPad(today.YearSC(), 4)) +
                       Wide(u8" — ") + std::to_wstring(today.DayLC()) + Wide(u8" tháng ") +
                       std::to_wstring(today.MonthLC()) + (today.ICRMonthLC() ? Wide(u8" nhuận") : std::wstring()) +
                       Wide(u8" năm ") + forms::ToWide(today.YearCC(), forms::TextFace::Unicode);
    const int days = dateBook_ ? dateBook_->ReminderDays() : kDefaultDays;
    // The festivals, 42 days at a time (a grid's worth) until one is found.
    for (int from = 0; from <= days; from += events::GridEvents::kMaxDays) {
        events::GridEvents ahead;
        const int count = std::min(events::GridEvents::kMaxDays, days - from + 1);
        ahead.Load(YearLayouts(), today.DayEra() + from, count);
        bool found = false;
        for (int i = 0; i < count && !found; ++i)
            for (const events::DayEvent& e : ahead.Of(i))
                if (e.kind == events::EventKind::Festival || e.kind == events::EventKind::Holiday) {
                    tip += L"\n" + forms::ToWide(std::string(e.name), forms::TextFace::Unicode) + L": " +
                           forms::Utf8ToWide(userdates_win::DaysLeftText(from + i));
                    found = true;
                    break;
                }
        if (found) break;
    }
    if (userDates_ && days > 0) {
        const std::vector<std::string> lines = userdates_win::ReminderLines(
            *userDates_, {today.YearSC(), today.MonthSC(), today.DaySC()}, days, YearLayouts());
        if (!lines.empty()) tip += L"\n" + forms::Utf8ToWide(lines.front());
    }
    return tip;
}

void frmCalendar::OnNewDay() {
    UpdateTrayIcon();
    if (trayOn_ && tray_ && tray_->Shown()) ShowReminder();
}

void frmCalendar::ShowFromTray() {
    if (!hWnd()) return;
    // A dialog of the window is open: it is the one to come forward.
    if (!IsWindowEnabled(hWnd())) {
        const HWND popup = GetLastActivePopup(hWnd());
        SetForegroundWindow(popup ? popup : hWnd());
        return;
    }
    const bool wasHidden = !IsWindowVisible(hWnd());
    if (wasHidden) Show();
    if (IsIconic(hWnd())) ShowWindow(hWnd(), SW_RESTORE);
    SetWindowPos(hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hWnd());
    if (wasHidden) picCalendar.SetFocus();
}

void frmCalendar::HideToTray() {
    if (!hWnd()) return;
    DismissReminder();
    SaveWindowSettings();
    Hide();
}

void frmCalendar::ExitProgram() {
    exiting_ = true;
    forms::UnloadForm(*this);
}

void frmCalendar::OnTraySelect() {
    if (!hWnd()) return;
    const bool inFront = IsWindowVisible(hWnd()) && !IsIconic(hWnd()) && IsWindowEnabled(hWnd()) &&
                         (GetForegroundWindow() == hWnd() || GetTickCount() - frontWatch_.leftAt < kJustInFront);
    if (inFront) HideToTray();
    else ShowFromTray();
}

// The menu is made at each opening: the almanac's entry comes and goes with
// its window, the start with Windows is read from where it is kept.  The
// menu's owner must be in front while the menu shows, or a click elsewhere
// leaves it open.
void frmCalendar::OnTrayMenu(POINT at) {
    if (!tray_ || !hWnd()) return;
    if (!IsWindowEnabled(hWnd())) {
        ShowFromTray();
        return;
    }
    forms::Menu menu("TrayMenu");
    forms::MenuItem& open = menu.Add(base::tcvn3(u8"Mở lịch"));
    open.Click = [this] { ShowFromTray(); };
    if (ShowTodayAlmanac) {
        menu.Add(base::tcvn3(u8"Xem ngày hôm nay...")).Click = [this] {
            ShowFromTray();
            if (ShowTodayAlmanac) ShowTodayAlmanac();
        };
    }
    menu.Add(base::tcvn3(u8"Đến ngày...")).Click = [this] {
        ShowFromTray();
        OnMnuGoToClick();
    };
    menu.Add(base::tcvn3(u8"Ngày giỗ và ngày kỷ niệm...")).Click = [this] {
        ShowFromTray();
        OnMnuUserDatesClick();
    };
    forms::MenuItem& logon = menu.Add(base::tcvn3(u8"Khởi động cùng Windows"));
    logon.Checked(tray::StartsWithWindows());
    logon.Click = [on = !logon.Checked()] { tray::StartWithWindows(on); };
    menu.Add(base::tcvn3(u8"Thoát")).Click = [this] { ExitProgram(); };
    SetMenuDefaultItem(menu.Handle(), open.Id(), FALSE);
    const HWND owner = tray_->hWnd();
    SetForegroundWindow(owner);
    const UINT id = forms::App().TrackPopup(menu.Handle(), owner, at);
    PostMessageW(owner, WM_NULL, 0, 0);
    if (id != 0) menu.RaiseClick(id);
}

}  // namespace shell
