#include "nav/modlibrary.h"

#include "base/rounding.h"
#include "engine/textnum.h"
#include "engine/yeartable.h"
#include "forms/platform.h"
#include "shell/start.h"

namespace nav {
namespace {

// Whether a text reads as a number as a whole: blanks around it, an optional
// sign, digits with an optional decimal part.
bool IsNumberText(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    while (i < n && s[i] == ' ') ++i;
    return digits > 0 && i == n;
}

// Restores the default pointer however the search or the fill ends.
class HourglassScope {
public:
    HourglassScope() { forms::App().HourglassPointer(); }
    ~HourglassScope() { forms::App().DefaultPointer(); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;
};

// Keeps a list from updating its scroll bar at every entry of a fill; under
// Wine that halves the time of a long fill.
class ListRedrawOff {
public:
    explicit ListRedrawOff(const forms::ComboBox& combo) : combo_(combo) { combo_.ListRedraw(false); }
    ~ListRedrawOff() { combo_.ListRedraw(true); }
    ListRedrawOff(const ListRedrawOff&) = delete;
    ListRedrawOff& operator=(const ListRedrawOff&) = delete;

private:
    const forms::ComboBox& combo_;
};

// A list entry: a blank, then the text.
std::string Entry(const std::string& text) {
    std::string e(1, ' ');
    e += text;
    return e;
}

}  // namespace

int16_t FindItemData(const forms::ComboBox& list, int32_t value) {
    const HourglassScope hourglass;
    const int count = list.ListCount();
    for (int i = 0; i < count; ++i)
        if (list.ItemData(i) == value) return static_cast<int16_t>(i);
    return -1;
}

bool IsNumKey(int16_t key) { return key < 31 || (key >= '0' && key <= '9'); }

void FillCboThang(forms::ComboBox& cbo) {
    cbo.Clear();
    for (int i = 0; i < 12 && i < static_cast<int>(shell::MonthNamesShort.size()); ++i) {
        cbo.AddItem(Entry(shell::MonthNamesShort[static_cast<size_t>(i)]));
        cbo.ItemData(cbo.NewIndex(), i + 1);
    }
}

// The current year joins the list even outside the span, so that the jump to
// today always finds it; a system date outside the years the calendar covers
// is left out, since no month of it can be shown.
void FillCboNam(forms::ComboBox& combo, int32_t a, int32_t b) {
    const ListRedrawOff quiet(combo);
    combo.Clear();
    const HourglassScope hourglass;
    for (int32_t y = a; y <= b; ++y) {
        combo.AddItem(Entry(engine::FormatPad(y, 4)));
        combo.ItemData(combo.NewIndex(), y);
    }
    const int32_t c = forms::App().Today().Year;
    if ((c < a || c > b) && c >= engine::kFirstYear && c <= engine::kLastYear) {
        combo.AddItem(Entry(engine::FormatPad(c, 4)), c < a ? 0 : combo.ListCount());
        combo.ItemData(combo.NewIndex(), c);
    }
}

void AddYearEntry(forms::ComboBox& combo, int32_t y) {
    if (y < engine::kFirstYear || y > engine::kLastYear || FindItemData(combo, y) != -1) return;
    int at = 0;
    const int count = combo.ListCount();
    while (at < count && combo.ItemData(at) < y) ++at;
    combo.AddItem(Entry(engine::FormatPad(y, 4)), at);
    combo.ItemData(combo.NewIndex(), y);
}

void DropDownCombo(forms::ComboBox& combo) {
    combo.SetFocus();
    SendMessageA(combo.hWnd(), CB_SHOWDROPDOWN, static_cast<WPARAM>(TRUE), 0);
}

void SelectAllText(forms::TextBox& box) {
    box.SelStart(0);
    box.SelLength(static_cast<int>(box.Text().size()));
}

std::string ReformatTyped(const std::string& text, int digits) {
    std::string out = IsNumberText(text) ? engine::FormatPad(base::Nearest(engine::Val(text)), digits) : text;
    if (static_cast<int>(out.size()) > digits) out = out.substr(out.size() - static_cast<size_t>(digits));
    return out;
}

}  // namespace nav
