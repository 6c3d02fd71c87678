// clsToolTip: one Windows tooltip control ("tooltips_class32") with a custom
// font, colours, widths and times, centred text, a title with an icon per
// item, and a tip that may grow from its centre when it comes up.  The tool
// windows receive the control's notifications and do not pass them on, so the
// object hears them through a message hook on the user-interface thread.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/font_desc.h"
#include "forms/handles.h"
#include "forms/text.h"
#include "forms/window.h"

namespace winsvc {

class clsToolTip {
public:
    clsToolTip();
    ~clsToolTip();
    clsToolTip(const clsToolTip&) = delete;
    clsToolTip& operator=(const clsToolTip&) = delete;

    int32_t ItemID() const noexcept { return itemID_; }
    void ItemID(int32_t value);
    int32_t ShowMode() const noexcept { return showMode_; }
    void ShowMode(int32_t value) noexcept { showMode_ = value; }
    int32_t Margin() const noexcept { return margin_; }
    void Margin(int32_t value);
    int32_t Alignment() const noexcept { return alignment_; }
    void Alignment(int32_t value) noexcept { alignment_ = value; }
    int32_t IconTT() const noexcept { return iconTT_; }
    void IconTT(int32_t value) noexcept { iconTT_ = value; }
    const std::optional<forms::FontDesc>& Font() const noexcept { return font_; }
    void Font(const forms::FontDesc& value);
    int32_t TxtColor() const noexcept { return txtColor_; }
    void TxtColor(int32_t value);
    int32_t BkColor() const noexcept { return bkColor_; }
    void BkColor(int32_t value);
    int32_t VisibleTime() const noexcept { return visibleTime_; }
    void VisibleTime(int32_t value);
    int32_t DelayTime() const noexcept { return delayTime_; }
    void DelayTime(int32_t value);
    // The widest a tip grows before it wraps, in pixels at 96 DPI.
    int32_t TipWidth() const noexcept { return tipWidth_; }
    void TipWidth(int32_t value);
    int32_t Style() const noexcept { return style_; }
    void Style(int32_t value);

    // Defines the tip of item nItem of window objHwnd: its rectangle in the
    // window's client coordinates, its text and its title.  Defining an item
    // again replaces its tool, so the control holds one tool per item.
    void SetToolTipItem(HWND objHwnd, int32_t nItem, int32_t lft, int32_t tp, int32_t rght, int32_t btm,
                        const std::string& sTipText, bool bCenter, const std::string& Title);
    // Hands the tooltip a pointer move over a tool's window (client
    // coordinates), as its own watch of that window would.
    void RelayMouseMove(HWND objHwnd, int x, int y) const;

    // Titles by item number; defining item k keeps the titles 0 to k only.
    const std::vector<std::string>& ItemTitles() const noexcept { return itemTitles_; }

    // A notification of the tooltip window (called by the hook).
    void TTNotify(NMHDR* pNotify);

    // The tooltip window (hWndToolTip).
    HWND hWnd() const noexcept { return window_.get(); }

private:
    void SendDelay(WPARAM which, int32_t value);
    LRESULT Tell(UINT msg, WPARAM wParam, LPARAM lParam) const;
    void ApplyTitle();
    forms::TextFace TextFace() const;

    // Paints a titled tip again over Wine's, its title whole (see tooltip.cpp).
    class TitleRepair : public forms::MessageWatch {
    public:
        explicit TitleRepair(clsToolTip& tip) : tip_(tip) {}
        bool Watch(forms::WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                   LRESULT& result) override;

    private:
        clsToolTip& tip_;
    };
    void RepaintTitled(HWND hwnd, HDC dc);

    forms::UniqueWindow window_;
    forms::UniqueFont gdiFont_;
    std::optional<forms::FontDesc> font_;
    std::vector<std::string> itemTitles_;
    std::set<std::pair<HWND, int32_t>> tools_;
    int32_t itemID_ = 0, showMode_ = 0, margin_ = 0, alignment_ = 0, iconTT_ = 0;
    int32_t txtColor_ = 0, bkColor_ = 0, visibleTime_ = 0, delayTime_ = 0, tipWidth_ = 0, style_ = 0;
    std::wstring shownTitle_;         // the title the control holds, empty for none
    forms::UniqueFont titleFont_;     // the bold copy of the tip's font, made at its first repaint
    TitleRepair titleRepair_{*this};  // watches the tooltip window under Wine
};

// The WH_CALLWNDPROC hook on the user-interface thread: hands the
// notifications of every live clsToolTip's window to that object.
LRESULT CALLBACK TTHookProc(int nCode, WPARAM wParam, LPARAM lParam);

// The hook's handle while any clsToolTip lives, else null.
HHOOK ToolTipHook() noexcept;

// Paints a balloon tooltip's text area again, its title whole, in the room
// the control measured: for a balloon window `tip` (TTS_BALLOON) that the
// control has just painted on `dc`, with `title`, its icon (TTI_*) and the
// tip's `text`.  Only under Wine (see tooltip.cpp); it does nothing on
// Windows, whose control draws them whole.
void RepaintTitledBalloon(HWND tip, HDC dc, const std::wstring& title, int icon, const std::wstring& text);

}  // namespace winsvc
