// A balloon that tells something once, pointing at a place of a window: it
// never takes the keyboard focus, and goes away after a while, on a click on
// it, or when its owner hides it (on Escape, on a click in the window).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/timer.h"
#include "forms/window.h"

namespace userdates_win {

class ReminderBalloon : public forms::Window {
public:
    // The balloon of `owner` (a top-level window), hidden.
    explicit ReminderBalloon(HWND owner);
    ~ReminderBalloon() override;

    // Shows the title and the lines (UTF-8) with the balloon's tip at
    // `anchor` (screen pixels), for `milliseconds`.
    void Show(POINT anchor, const std::string& title, const std::vector<std::string>& lines, UINT milliseconds);
    void Hide();
    bool Shown() const;
    // The text shown (its lines joined by line breaks), UTF-16.
    const std::wstring& Text() const noexcept { return text_; }

protected:
    LRESULT OnMessage(HWND hwnd, UINT_PTR part, UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HWND owner_;
    std::wstring text_;
    std::wstring title_;
    bool shown_ = false;
    // Hides the balloon when its time is up; a timer of its own rather than
    // one of the tooltip window's, whose ids the control uses itself.
    forms::Timer hideTimer_;
};

}  // namespace userdates_win
