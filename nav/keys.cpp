#include "nav/keys.h"

#include "base/tcvn3.h"
#include "forms/form.h"
#include "forms/platform.h"
#include "shell/frm_calendar.h"

namespace nav {
namespace {

using shell::frmCalendar;

constexpr int kCtrl = forms::kCtrlMask;
constexpr int kShift = forms::kShiftMask;

// Selects the entry `step` places after the selected one (before it for a
// negative step), wrapping around the list.  With no entry selected, the
// first entry is the next one and the last entry the previous one.
void StepList(forms::ComboBox& cbo, int step) {
    const int count = cbo.ListCount();
    if (count == 0) return;
    const int at = cbo.ListIndex();
    int next;
    if (step > 0) next = at < 0 || at >= count - 1 ? 0 : at + 1;
    else next = at <= 0 ? count - 1 : at - 1;
    cbo.ListIndex(next);
}

// The page keys, Home and End act on the month list, with Shift alone on
// the year list; the selection reaction has loaded and drawn the month, all
// cells plain, so the focus day is drawn selected again.
forms::ComboBox& ListFor(frmCalendar& f, int shift) { return shift == kShift ? f.cboNam : f.cboThang; }

bool StepMonthOrYear(frmCalendar& f, int key, int shift) {
    StepList(ListFor(f, shift), key == VK_NEXT ? -1 : +1);
    f.ShowFocusDay();
    return true;
}

bool LastOrFirstEntry(frmCalendar& f, int key, int shift) {
    forms::ComboBox& list = ListFor(f, shift);
    if (list.ListCount() > 0) list.ListIndex(key == VK_HOME ? list.ListCount() - 1 : 0);
    f.ShowFocusDay();
    return true;
}

// The arrows never leave the 42 cells.
bool StepDay(frmCalendar& f, int key, int) {
    const int step = key == VK_LEFT ? -1 : key == VK_UP ? -7 : key == VK_RIGHT ? 1 : 7;
    const int to = f.IndexFocus + step;
    if (to >= 1 && to <= 42) {
        f.IndexHover = to;
        f.SelectNgay();
    }
    return true;
}

}  // namespace

const std::vector<KeyCommand>& MainWindowKeys() {
    using P = KeyPlace;
    static const std::vector<KeyCommand> table = {
        {P::Grid, {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}, kAnyShift, u8"Mũi tên", u8"Sang ngày bên cạnh", StepDay},
        {P::Grid, {VK_PRIOR, VK_NEXT}, kAnyShift, u8"Page Up / Page Down", u8"Tháng sau / tháng trước",
         StepMonthOrYear},
        {P::Grid, {VK_PRIOR, VK_NEXT}, kShift, u8"Shift+Page Up / Page Down",
         u8"Năm sau / năm trước trong danh sách năm", StepMonthOrYear},
        {P::Grid, {VK_HOME, VK_END}, kAnyShift, u8"Home / End", u8"Tháng 12 / tháng 1", LastOrFirstEntry},
        {P::Grid, {'C'}, kCtrl, u8"Ctrl+C", u8"Chép ngày đang chọn (như chú thích của ngày)",
         [](frmCalendar& f, int, int) { f.CopyFocusDay(); return true; }},
        {P::Grid, {VK_INSERT}, kAnyShift, u8"Insert", u8"Thêm ngày kỷ niệm vào ngày đang chọn",
         [](frmCalendar& f, int, int) { f.OnMnuAddDateClick(); return true; }},
        {P::Grid, {VK_RETURN}, kAnyShift, u8"Enter", u8"Xem ngày: giờ hoàng đạo, trực, sao, tuổi xung",
         [](frmCalendar& f, int, int) { f.ShowDayWindow(); return true; }},
        // Escape on the grid closes the day window before the calendar.
        {P::Grid, {VK_ESCAPE}, kAnyShift, u8"Esc", u8"Đóng cửa sổ Xem ngày, khi nó đang mở",
         [](frmCalendar& f, int, int) { return f.CloseDayWindow(); }},
        // A held Escape that has just closed a dialog goes on repeating into
        // the grid: only a fresh press closes the window.
        {P::Grid, {VK_ESCAPE}, kAnyShift, u8"Esc", u8"Thoát chương trình",
         [](frmCalendar& f, int, int) {
             if (!forms::KeyRepeats()) forms::UnloadForm(f);
             return true;
         }},
        {P::Selectors, {}, 0, u8"Gõ số, Enter", u8"Xem tháng, năm đã gõ", nullptr},
        {P::Selectors, {}, 0, u8"Mũi tên lên / xuống", u8"Tháng, năm trước / sau trong danh sách", nullptr},
        {P::Selectors, {}, 0, u8"Dấu cách, Alt+Mũi tên xuống", u8"Mở danh sách", nullptr},
        {P::Selectors, {}, 0, u8"Mũi tên trái / phải", u8"Khi ở đầu, cuối ô: sang ô bên cạnh", nullptr},
        {P::Span, {}, 0, u8"Gõ năm, Enter", u8"Sang ô sau; rời ô năm sau: áp dụng khoảng năm", nullptr},
        {P::Span, {}, 0, u8"Mũi tên trái / phải", u8"Khi ở đầu, cuối ô: sang ô bên cạnh", nullptr},
        {P::Span, {}, 0, u8"Thanh kéo", u8"Dùng chuột; bằng bàn phím: gõ năm vào hai ô", nullptr},
        {P::Anywhere, {}, 0, u8"Tab / Shift+Tab", u8"Sang ô sau / ô trước", nullptr},
        {P::Anywhere, {'G'}, kCtrl, u8"Ctrl+G", u8"Đến một ngày dương lịch hoặc âm lịch",
         [](frmCalendar& f, int, int) { f.OnMnuGoToClick(); return true; }},
        {P::Anywhere, {'K'}, kCtrl, u8"Ctrl+K", u8"Ngày giỗ và ngày kỷ niệm",
         [](frmCalendar& f, int, int) { f.OnMnuUserDatesClick(); return true; }},
        {P::Anywhere, {VK_F1}, 0, u8"F1", u8"Danh sách phím và ký hiệu này",
         [](frmCalendar& f, int, int) { f.OnMnuKeysClick(); return true; }},
        // Escape first takes the reminder away, if it shows.
        {P::Anywhere, {VK_ESCAPE}, kAnyShift, u8"Esc", u8"Đóng lời nhắc đang hiện",
         [](frmCalendar& f, int, int) { return f.DismissReminder(); }},
    };
    return table;
}

bool DispatchKey(frmCalendar& window, int keyCode, int shift, bool gridFocused) {
    if (keyCode == 0) return false;
    const auto& table = MainWindowKeys();
    // The window-wide lines first, then the grid's; in each, exact shift
    // states before any.
    for (const KeyPlace place : {KeyPlace::Anywhere, KeyPlace::Grid}) {
        if (place == KeyPlace::Grid && !gridFocused) break;
        for (const bool exact : {true, false})
            for (const KeyCommand& c : table) {
                if (c.place != place || !c.run || (exact ? c.shift != shift : c.shift != kAnyShift)) continue;
                bool answers = false;
                for (const int code : c.codes) answers = answers || (code != 0 && code == keyCode);
                if (answers && c.run(window, keyCode, shift)) return true;
            }
    }
    return false;
}

std::vector<KeyLine> KeyLines() {
    const struct {
        KeyPlace place;
        const char8_t* heading;
    } parts[] = {{KeyPlace::Grid, u8"Lưới ngày"},
                 {KeyPlace::Selectors, u8"Ô tháng và ô năm"},
                 {KeyPlace::Span, u8"Ô khoảng năm và thanh kéo"},
                 {KeyPlace::Anywhere, u8"Mọi nơi"}};
    std::vector<KeyLine> lines;
    for (const auto& part : parts) {
        lines.push_back({"", base::tcvn3(part.heading)});
        for (const KeyCommand& c : MainWindowKeys())
            if (c.place == part.place) lines.push_back({base::tcvn3(c.keys), base::tcvn3(c.does)});
    }
    return lines;
}

}  // namespace nav
