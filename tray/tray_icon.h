// The program's icon in the notification area: today's lunar day drawn at
// the size Windows asks for, its tip, its balloon, and the clicks and keys
// on it.  A hidden window of its own takes the icon's messages, Explorer's
// "TaskbarCreated" (the icon comes back after Explorer restarts) and the
// call of a second copy of the program that wants this one's window shown;
// it exists while the program runs, the icon only while it is switched on.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "forms/handles.h"
#include "forms/window.h"

namespace tray {

// The class of the hidden window; a second copy finds the running one by it.
inline constexpr const char* kServiceClass = "OskadelTrayService";

class TrayIcon : public forms::Window {
public:
    TrayIcon();
    ~TrayIcon() override;

    // Puts the icon in the notification area, or changes it: lunar day `day`
    // (1 to 30), the first of a lunar month told apart, and its tip (see
    // CutTip).  A picture that has not changed is not made again.
    void Show(int day, bool firstOfMonth, const std::wstring& tip);
    // Takes the icon away (nothing when it is not there).
    void Remove();
    bool Shown() const noexcept { return shown_; }
    // Draws the icon again when the size Windows asks for has changed (a
    // change of display scale).
    void Refresh();

    // A balloon from the icon with a title and lines (UTF-16); false when the
    // icon is not there or the taskbar refused it.
    bool Balloon(const std::wstring& title, const std::wstring& text);
    // The last balloon handed to the taskbar (its text as cut to fit), and
    // how many were.
    const std::wstring& BalloonText() const noexcept { return balloonText_; }
    int Balloons() const noexcept { return balloons_; }

    // The icon's picture now, and the size it was drawn at.
    HICON Picture() const noexcept { return icon_.get(); }
    int PictureSize() const noexcept { return iconSize_; }
    const std::wstring& Tip() const noexcept { return tip_; }

    // A left click on the icon, or its selection by the keyboard.
    std::function<void()> Select;
    // A right click, or the menu key on the icon: the menu's place on screen.
    std::function<void(POINT)> ContextMenu;
    // A click on the balloon.
    std::function<void()> BalloonClick;
    // A second copy of the program asks for this one's window.
    std::function<void()> Called;

    // Sent by a second copy to the running one's hidden window.
    static UINT CallMessage();

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // What names the icon to the taskbar, with the fields `flags` marks.
    NOTIFYICONDATAW IconData(UINT flags) const;
    bool Notify(DWORD what, UINT flags);
    void Draw();
    void OnIconMessage(WPARAM wParam, LPARAM lParam);
    void RaiseSelect();

    static constexpr UINT kIconMessage = WM_APP + 0x31;
    static constexpr UINT kIconId = 1;
    forms::UniqueIcon icon_;
    int iconSize_ = 0;
    int day_ = 0;
    bool first_ = false;
    int drawnDay_ = 0;
    bool drawnFirst_ = false;
    std::wstring tip_;
    std::wstring balloonText_;
    int balloons_ = 0;
    bool shown_ = false;
    bool version4_ = false;
    DWORD lastSelect_ = 0;
    UINT taskbarCreated_ = 0;
};

// A tip as Windows can hold it (127 characters): the whole lines that fit,
// or the first line cut.
std::wstring CutTip(const std::wstring& tip);
// The size of a notification-area icon at the display's scale, in pixels.
int TrayIconSize();
// An icon of the lunar day's picture at `size` pixels, or null.
forms::UniqueIcon MakeDayIcon(int day, bool firstOfMonth, int size);

}  // namespace tray
