/*
 * Wraps a tooltip control as a tracked balloon tied to a single tool of the owner window. The
 * constructor creates the control and registers the tool. Show converts the UTF-8 lines and title
 * to UTF-16 and keeps them in members, because the tool and the paint handler point at them; it
 * then places and activates the balloon and starts a timer whose tick calls Hide. Clicks on the
 * balloon also hide it, and paint messages are drawn by the control and then again by
 * winsvc::RepaintTitledBalloon.
 */
#include "userdates_win/reminder_balloon.h"

#include <commctrl.h>

#include "forms/text.h"
#include "forms/units.h"
#include "forms/handles.h"
#include "winsvc/tooltip.h"

namespace userdates_win {
namespace {

// One tool, tracked: the balloon shows where it is told, when it is told.
TTTOOLINFOW Tool(HWND owner, std::wstring& text) {
    // The control is never given an empty string: a single space is used when there are no lines.
    // Otherwise lpszText points into text_, so the tool must be rebuilt after text_ changes.
    static wchar_t blank[] = L" ";
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    // Every message names the same owner and id 1, so each call finds the tool added in the
    // constructor.
    tool.uId = 1;
    tool.lpszText = text.empty() ? blank : text.data();
    return tool;
}

}  // namespace

ReminderBalloon::ReminderBalloon(HWND owner) : owner_(owner) {
    hideTimer_.Tick = [this] { Hide(); };
    INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&icc)) InitCommonControls();
    CreateSystem("tooltips_class32", WS_EX_TOPMOST, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP,
                 RECT{0, 0, 0, 0}, owner, "");
    // If the control could not be created, Show and Hide return early on the null handle.
    if (!hWnd()) return;
    TTTOOLINFOW tool = Tool(owner_, text_);
    forms::CallProc(hWnd(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

ReminderBalloon::~ReminderBalloon() { DestroyNow(); }

void ReminderBalloon::Show(POINT anchor, const std::string& title, const std::vector<std::string>& lines,
                           UINT milliseconds) {
    if (!hWnd()) return;
    text_.clear();
    for (const std::string& line : lines) {
        if (!text_.empty()) text_ += L"\r\n";
        text_ += forms::Utf8ToWide(line);
    }
    title_ = forms::Utf8ToWide(title);
    TTTOOLINFOW tool = Tool(owner_, text_);
    // 400 pixels at 96 DPI, growing with the display's scale.
    forms::CallProc(hWnd(), TTM_SETMAXTIPWIDTH, 0, forms::ScalePx(400));
    forms::CallProc(hWnd(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // The title is kept in title_ so the pointer outlives this call and the repaint can draw it.
    forms::CallProc(hWnd(), TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(title_.c_str()));
    forms::CallProc(hWnd(), TTM_TRACKPOSITION, 0, MAKELPARAM(anchor.x, anchor.y));
    forms::CallProc(hWnd(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    shown_ = true;
    hideTimer_.Start(milliseconds);
}

void ReminderBalloon::Hide() {
    // Because of shown_, a second Hide, such as from a click and then the timer, does nothing.
    if (!hWnd() || !shown_) return;
    shown_ = false;
    hideTimer_.Stop();
    TTTOOLINFOW tool = Tool(owner_, text_);
    forms::CallProc(hWnd(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

// The control can disappear without Hide, so the window's visibility is checked too.
bool ReminderBalloon::Shown() const { return shown_ && hWnd() && IsWindowVisible(hWnd()); }

LRESULT ReminderBalloon::OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            Hide();
            return 0;
        case WM_MOUSEACTIVATE:
            // The balloon is never activated by a click, so the keyboard focus stays in the owner.
            return MA_NOACTIVATE;
        case WM_PAINT:
        case WM_PRINTCLIENT: {
            // The control paints; under Wine a title taller than its icon is
            // then painted again whole.
            const LRESULT painted = Window::OnMessage(hwnd, part, msg, wParam, lParam);
            if (msg == WM_PRINTCLIENT) {
                winsvc::RepaintTitledBalloon(hwnd, reinterpret_cast<HDC>(wParam), title_, TTI_INFO, text_);
            } else {
                // Only WM_PRINTCLIENT supplies a DC in wParam, so here a DC of the window is taken
                // for the redraw.
                const forms::WindowDc dc(hwnd);
                winsvc::RepaintTitledBalloon(hwnd, dc.get(), title_, TTI_INFO, text_);
            }
            return painted;
        }
        default:
            break;
    }
    return Window::OnMessage(hwnd, part, msg, wParam, lParam);
}

}  // namespace userdates_win
