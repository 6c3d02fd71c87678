#include "base/rounding.h"
#include "winsvc/tooltip.h"

#include <algorithm>

#include "forms/boundary.h"
#include "forms/text.h"
#include "forms/units.h"
#include "forms/window.h"

namespace winsvc {
namespace {

// One hook serves every live tooltip object of the thread: a WH_CALLWNDPROC
// hook procedure cannot tell which installation called it, so several hooks
// would hand each notification over several times.
forms::UniqueHook hookToolTip;
std::vector<HWND> liveToolTips;

bool IsOurToolTip(HWND hwnd) {
    return std::find(liveToolTips.begin(), liveToolTips.end(), hwnd) != liveToolTips.end();
}

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}


// Wine's layout of a plain tip: the text area starts 2 pixels inside the
// client area plus the margin; a title's icon is 16 pixels square, and the
// title's text starts 8 pixels beyond it.  A balloon's text area lies a
// further 10 pixels inside, and 13 more on the side of its stem; its text
// starts 8 pixels below the title's line.
constexpr int kTipInset = 2, kIconSize = 16, kIconTitleSpacing = 8;
constexpr int kBalloonTextMargin = 10, kBalloonStemHeight = 13, kBalloonTitleTextSpacing = 8;

// Wine's tooltip control lays a title out at its font's height but draws it
// clipped to a line of its icon's height (16 pixels), so a title in a taller
// font (the bold copy of the tip's font from about 120 DPI up) loses its top
// and bottom rows.  Under Wine the tip's title is drawn again, whole, in the
// room the control measured for it; Windows' own control draws it whole.
bool UnderWine() {
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

// The bold copy of a tip's font, in which the control draws titles; empty
// when it cannot be made.
forms::UniqueFont BoldCopy(HFONT font) {
    LOGFONTW face = {};
    if (!font || !GetObjectW(font, sizeof face, &face)) return {};
    face.lfWeight = FW_BOLD;
    return forms::UniqueFont(CreateFontIndirectW(&face));
}

// Paints a title in the band `line` of a tip: its icon (TTI_INFO,
// TTI_WARNING, TTI_ERROR; none for 0; the system's shared icons, never
// destroyed) centred in the band's height at its left, the title after it.
void PaintTitleLine(HDC dc, RECT line, int icon, HFONT bold, const std::wstring& title) {
    if (icon > 0) {
        static const LPCWSTR kIcons[] = {MAKEINTRESOURCEW(32516), MAKEINTRESOURCEW(32515), MAKEINTRESOURCEW(32513)};
        if (const HICON picture = LoadIconW(nullptr, kIcons[std::min(icon, 3) - 1]))
            DrawIconEx(dc, line.left, line.top + (line.bottom - line.top - kIconSize) / 2, picture, kIconSize,
                       kIconSize, 0, nullptr, DI_NORMAL);
        line.left += kIconSize + kIconTitleSpacing;
    }
    const forms::SelectGuard selected(dc, bold);
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &line,
              DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP | DT_END_ELLIPSIS);
}

}  // namespace

// Wine measures a balloon with its title as tall as the title's font, but
// paints the title clipped to the icon's 16-pixel line and starts the text 8
// pixels below that line, leaving the room it measured unused at the bottom;
// and it clips each line of the text at its advance, cutting off a last
// letter that reaches beyond it (the tail of a "y").  The text area (10
// pixels inside the balloon, 13 more on the stem's side) is painted again:
// the icon and the whole title in a band of the title's height (at least the
// icon's), the text 8 pixels below it, drawn unclipped into the margin.  The
// stem's side is read from the balloon's shape: on that side the window's top
// rows are mostly outside it.
void RepaintTitledBalloon(HWND tip, HDC dc, const std::wstring& title, int icon, const std::wstring& text) {
    if (!UnderWine() || title.empty() || !dc) return;
    const auto font = reinterpret_cast<HFONT>(forms::CallProc(tip, WM_GETFONT, 0, 0));
    const forms::UniqueFont bold = BoldCopy(font);
    if (!bold) return;
    TEXTMETRICW metrics = {};
    {
        const forms::SelectGuard selected(dc, bold.get());
        if (!GetTextMetricsW(dc, &metrics)) return;
    }
    const int titleHeight = std::max<int>(metrics.tmHeight, kIconSize);

    RECT client = {};
    GetClientRect(tip, &client);
    bool stemAtTop = false;
    const forms::UniqueRegion shape(CreateRectRgn(0, 0, 0, 0));
    if (shape && GetWindowRgn(tip, shape.get()) != ERROR) {
        int inside = 0;
        for (int x = client.left; x < client.right; ++x)
            inside += PtInRegion(shape.get(), x, kBalloonStemHeight / 2) ? 1 : 0;
        stemAtTop = inside < (client.right - client.left) / 2;
    }
    RECT margin = {};
    forms::CallProc(tip, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    RECT area = {client.left + margin.left + kBalloonTextMargin,
                 client.top + margin.top + kBalloonTextMargin + (stemAtTop ? kBalloonStemHeight : 0),
                 client.right - margin.right - kBalloonTextMargin,
                 client.bottom - margin.bottom - kBalloonTextMargin - (stemAtTop ? 0 : kBalloonStemHeight)};
    const UINT bodyFlags = DT_WORDBREAK | DT_NOPREFIX | DT_LEFT;
    RECT body = {area.left, area.top + titleHeight + kBalloonTitleTextSpacing, area.right, area.bottom};
    {
        RECT measured = body;
        const forms::SelectGuard selected(dc, font);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, bodyFlags | DT_CALCRECT);
        if (measured.bottom > area.bottom) return;  // no room measured for it
    }

    const forms::UniqueBrush background(
        CreateSolidBrush(static_cast<COLORREF>(forms::CallProc(tip, TTM_GETTIPBKCOLOR, 0, 0))));
    FillRect(dc, &area, background.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(forms::CallProc(tip, TTM_GETTIPTEXTCOLOR, 0, 0)));
    PaintTitleLine(dc, RECT{area.left, area.top, area.right, area.top + titleHeight}, icon, bold.get(), title);
    const forms::SelectGuard selected(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &body, bodyFlags | DT_NOCLIP);
}

HHOOK ToolTipHook() noexcept { return hookToolTip.get(); }

clsToolTip::clsToolTip() {
    INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&icc)) InitCommonControls();

    window_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));

    Style(1);
    TipWidth(300);
    BkColor(0x00EEFFFF);  // pale yellow
    TxtColor(0);
    IconTT(0);
    Alignment(0);
    Margin(0);
    DelayTime(500);
    VisibleTime(3000);
    ItemID(0);

    if (!window_) return;  // without a window the object simply has no effect
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (UnderWine()) forms::Watch(window_.get(), &titleRepair_);
    liveToolTips.push_back(window_.get());
    if (!hookToolTip) hookToolTip.reset(SetWindowsHookExW(WH_CALLWNDPROC, TTHookProc, nullptr, GetCurrentThreadId()));
}

// The window goes with its owner (unless the owner's top-level window took it
// along already), and the hook with the last live object.
clsToolTip::~clsToolTip() {
    if (!window_) return;
    liveToolTips.erase(std::remove(liveToolTips.begin(), liveToolTips.end(), window_.get()), liveToolTips.end());
    if (IsWindow(window_.get())) SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
    forms::Unwatch(window_.get(), &titleRepair_);
    window_.reset();
    if (liveToolTips.empty()) hookToolTip.reset();
}

void clsToolTip::Margin(int32_t value) {
    margin_ = value;
    RECT r = {value, value, value, value};
    if (window_) Tell(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&r));
}

void clsToolTip::TxtColor(int32_t value) {
    txtColor_ = value;
    if (window_) Tell(TTM_SETTIPTEXTCOLOR, static_cast<WPARAM>(value), 0);
}

void clsToolTip::BkColor(int32_t value) {
    bkColor_ = value;
    if (window_) Tell(TTM_SETTIPBKCOLOR, static_cast<WPARAM>(value), 0);
}

void clsToolTip::SendDelay(WPARAM which, int32_t value) {
    if (window_) Tell(TTM_SETDELAYTIME, which, MAKELPARAM(value, 0));
}

void clsToolTip::VisibleTime(int32_t value) {
    visibleTime_ = value;
    SendDelay(TTDT_AUTOPOP, value);
}

// Only the delay before the tip comes back on another tool; the first tip
// keeps the control's own initial delay.
void clsToolTip::DelayTime(int32_t value) {
    delayTime_ = value;
    SendDelay(TTDT_RESHOW, value);
}

// The width is in pixels at 96 DPI: the tip grows with the display's scale,
// so that at 200 % it wraps where it does at 100 %.
void clsToolTip::TipWidth(int32_t value) {
    tipWidth_ = value;
    if (window_) Tell(TTM_SETMAXTIPWIDTH, 0, forms::ScalePx(value));
}

// 1 a rectangle with a border, 2 a balloon; other values leave the window's
// style as it is.
void clsToolTip::Style(int32_t value) {
    style_ = value;
    if (!window_) return;
    LONG_PTR style = GetWindowLongPtrW(window_.get(), GWL_STYLE);
    if (value == 2) {
        style = (style & ~static_cast<LONG_PTR>(WS_BORDER)) | TTS_BALLOON;
    } else if (value == 1) {
        style = (style & ~static_cast<LONG_PTR>(TTS_BALLOON)) | WS_BORDER;
    }
    SetWindowLongPtrW(window_.get(), GWL_STYLE, style);
}

// The point size becomes a character height at the screen's vertical
// resolution.  The font that the window used before is deleted once the new
// one is in place, so setting the font again and again holds one GDI font.
void clsToolTip::Font(const forms::FontDesc& value) {
    forms::UniqueFont created = forms::CreateFontFor(value);
    if (window_) Tell(WM_SETFONT, reinterpret_cast<WPARAM>(created.get()), TRUE);
    gdiFont_ = std::move(created);
    font_ = value;
    titleFont_.reset();
}

// The tips are drawn in the tooltip's font, and so is the title: the control
// draws it in a bold copy of that font.  Without a font of ours both are in
// the control's own face and go out as real Unicode.
forms::TextFace clsToolTip::TextFace() const {
    return font_ ? forms::TextFaceOf(font_->Name) : forms::TextFace::Unicode;
}

// The day grid defines its items again at every redraw.  A tool that already
// exists for the same window and number is updated in place rather than added
// once more, so the control never holds stale tools (whose old text it might
// show) and an item's tip that is up at the moment stays up.
void clsToolTip::SetToolTipItem(HWND objHwnd, int32_t nItem, int32_t lft, int32_t tp, int32_t rght, int32_t btm,
                                const std::string& sTipText, bool bCenter, const std::string& Title) {
    // The title goes in first: the tool's new text makes a tip that is up
    // measure and draw itself again at once, and it must find the new
    // title, not the previous one or none.
    if (nItem >= 0) {
        itemTitles_.resize(static_cast<size_t>(nItem) + 1);
        itemTitles_[static_cast<size_t>(nItem)] = Title;
        if (nItem == itemID_) ApplyTitle();
    }
    // The scale may have changed since the width was set (another monitor).
    if (window_ && tipWidth_ > 0 && Tell(TTM_GETMAXTIPWIDTH, 0, 0) != forms::ScalePx(tipWidth_))
        Tell(TTM_SETMAXTIPWIDTH, 0, forms::ScalePx(tipWidth_));
    if (window_) {
        // Some tooltip controls (Wine's) send the custom-draw notification to
        // the tooltip's owner rather than to the tool's window, and to no one
        // when the tooltip has no owner; then the text would never be aligned
        // nor the title set.  The first tool's top-level window becomes the
        // owner, which also hides the tip with that window.
        if (!GetWindow(window_.get(), GW_OWNER) && IsWindow(objHwnd))
            SetWindowLongPtrW(window_.get(), GWLP_HWNDPARENT,
                              reinterpret_cast<LONG_PTR>(GetAncestor(objHwnd, GA_ROOT)));
        const std::wstring text = forms::ToWide(sTipText, TextFace());
        TTTOOLINFOW ti = {};
        // The size without lpReserved: accepted by every common-control
        // version from 4.70 on (44 bytes in the 32-bit build, 64 in the
        // 64-bit one); the full sizeof is refused by the version-5 library.
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        ti.uFlags = TTF_SUBCLASS | (bCenter ? TTF_CENTERTIP : 0);
        ti.hwnd = objHwnd;
        ti.uId = static_cast<UINT_PTR>(nItem);
        ti.rect = {lft, tp, rght, btm};
        ti.hinst = nullptr;
        ti.lpszText = const_cast<wchar_t*>(text.c_str());
        ti.lParam = 0;
        const auto key = std::make_pair(objHwnd, nItem);
        if (tools_.count(key)) {
            Tell(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti));
        } else if (Tell(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) {
            tools_.insert(key);
        }
    }
}

// Messages to the tooltip window go straight to its window procedure
// (forms::CallProc): they need none of the thread's message hooks (ours only
// listens for the tooltip's notifications), and where hooks are expensive
// (under Wine every hooked SendMessage costs a round trip to the window
// server) a redraw of the grid would otherwise spend milliseconds on its 42
// tools.
LRESULT clsToolTip::Tell(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return window_ ? forms::CallProc(window_.get(), msg, wParam, lParam) : 0;
}

void clsToolTip::RelayMouseMove(HWND objHwnd, int x, int y) const {
    MSG move = {};
    move.hwnd = objHwnd;
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(x, y);
    move.time = static_cast<DWORD>(GetMessageTime());
    move.pt = POINT{x, y};
    ClientToScreen(objHwnd, &move.pt);
    Tell(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

// The title of item ItemID with the icon, or no title when the item has none.
void clsToolTip::ApplyTitle() {
    if (!window_) return;
    const bool hasTitle = itemID_ >= 0 && static_cast<size_t>(itemID_) < itemTitles_.size() &&
                          !itemTitles_[static_cast<size_t>(itemID_)].empty();
    if (hasTitle) {
        const std::wstring title = forms::ToWide(TrimBlanks(itemTitles_[static_cast<size_t>(itemID_)]), TextFace());
        Tell(TTM_SETTITLEW, static_cast<WPARAM>(iconTT_), reinterpret_cast<LPARAM>(title.c_str()));
        shownTitle_ = title;
    } else {
        Tell(TTM_SETTITLEW, 0, 0);
        shownTitle_.clear();
    }
}

bool clsToolTip::TitleRepair::Watch(forms::WatchChain& chain, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                    LRESULT& result) {
    if (msg != WM_PAINT && msg != WM_PRINTCLIENT) return false;
    result = chain.PassOn(hwnd, this, msg, wParam, lParam);
    if (msg == WM_PRINTCLIENT) {
        tip_.RepaintTitled(hwnd, reinterpret_cast<HDC>(wParam));
    } else {
        const forms::WindowDc dc(hwnd);
        if (dc.get()) tip_.RepaintTitled(hwnd, dc.get());
    }
    return true;
}

// After the control has painted a plain tip whose title is taller than the
// icon, the tip is painted again in the room the control measured: the text's
// lines as the control wrapped them at the bottom, the icon and the title
// whole in the middle of the room above them.
void clsToolTip::RepaintTitled(HWND hwnd, HDC dc) {
    if (shownTitle_.empty() || style_ != 1) return;
    const auto font = reinterpret_cast<HFONT>(Tell(WM_GETFONT, 0, 0));
    if (!font) return;
    if (!titleFont_) titleFont_ = BoldCopy(font);
    if (!titleFont_) return;
    TEXTMETRICW title = {};
    {
        const forms::SelectGuard selected(dc, titleFont_.get());
        if (!GetTextMetricsW(dc, &title) || title.tmHeight <= kIconSize) return;
    }

    // The text of the tool the tip is up for.
    TTTOOLINFOW current = {};
    current.cbSize = TTTOOLINFOW_V2_SIZE;
    if (!Tell(TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current))) return;
    std::wstring text(1024, L'\0');
    current.lpszText = text.data();
    Tell(TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&current));
    text.resize(wcslen(text.c_str()));

    RECT client = {};
    GetClientRect(hwnd, &client);
    RECT inner = client;
    InflateRect(&inner, -(kTipInset + margin_), -(kTipInset + margin_));
    const UINT flags = DT_WORDBREAK | DT_NOPREFIX | static_cast<UINT>(alignment_);
    RECT body = inner;
    {
        const forms::SelectGuard selected(dc, font);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &body, flags | DT_CALCRECT);
    }
    const int bodyHeight = body.bottom - body.top;
    const int room = inner.bottom - bodyHeight - inner.top;
    if (room < title.tmHeight) return;  // no room measured for it
    const int titleTop = inner.top + (room - title.tmHeight) / 2;

    const forms::UniqueBrush background(CreateSolidBrush(static_cast<COLORREF>(Tell(TTM_GETTIPBKCOLOR, 0, 0))));
    FillRect(dc, &client, background.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(Tell(TTM_GETTIPTEXTCOLOR, 0, 0)));
    PaintTitleLine(dc, RECT{inner.left, titleTop, inner.right, titleTop + title.tmHeight}, iconTT_,
                   titleFont_.get(), shownTitle_);
    RECT lines = {inner.left, inner.bottom - bodyHeight, inner.right, inner.bottom};
    const forms::SelectGuard selected(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &lines, flags);
}

// The tooltip control measures a tip, title included, before it shows it,
// and only draws it afterwards; a title set while drawing would land in a tip
// measured for another title (or none) and push the text out of it.  So the
// title also follows the item under the pointer at once.
void clsToolTip::ItemID(int32_t value) {
    const bool changed = value != itemID_;
    itemID_ = value;
    if (changed) ApplyTitle();
}

// Before the tip is drawn: its text takes the alignment, and the title of the
// item under the pointer (with the icon) goes on top, or no title at all.
// When the tip comes up: it grows as ShowMode says, except as a balloon.
void clsToolTip::TTNotify(NMHDR* pNotify) {
    if (!pNotify || !window_.get()) return;
    if (pNotify->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        auto* draw = reinterpret_cast<NMTTCUSTOMDRAW*>(pNotify);
        draw->uDrawFlags |= static_cast<UINT>(alignment_);
        ApplyTitle();
    } else if (pNotify->code == static_cast<UINT>(TTN_SHOW)) {
        if (style_ == 1 && showMode_ != 0) AnimateWindow(window_.get(), 200, static_cast<DWORD>(showMode_));
    }
}

// A failure of the tooltip's object is reported here, at the boundary with
// Windows; the message goes on to the next hook and its window either way.
LRESULT CALLBACK TTHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    forms::AtBoundary(
        [&] {
            if (nCode != HC_ACTION) return;
            const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (!msg || msg->message != WM_NOTIFY || !msg->lParam) return;
            auto* header = reinterpret_cast<NMHDR*>(msg->lParam);
            if (!IsOurToolTip(header->hwndFrom)) return;
            auto* owner = reinterpret_cast<clsToolTip*>(GetWindowLongPtrW(header->hwndFrom, GWLP_USERDATA));
            if (owner) owner->TTNotify(header);
        },
        [] {});
    return CallNextHookEx(hookToolTip.get(), nCode, wParam, lParam);
}

}  // namespace winsvc
