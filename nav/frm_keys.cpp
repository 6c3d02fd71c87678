/*
 * Builds a fixed two-column list of keys and what they do, then lays it out as labels in a small
 * fixed-size dialog with one close button. KeyLines supplies the entries in display order, and a
 * line with no keys is a heading. The constructor walks those lines top to bottom and keeps every
 * label it creates in Lines. It also sizes the client area from the final row position, so
 * ShowModal only has to centre, focus and run the built form.
 */
#include "nav/frm_keys.h"

#include <algorithm>

#include "base/tcvn3.h"
#include "forms/fonts.h"

namespace nav {
namespace {

using base::tcvn3;

// Tahoma has every Vietnamese letter in its regular face (not in every bold
// one): the headings stand out by their place, left of the keys.
forms::FontDesc ListFont() {
    forms::FontDesc f;
    f.Name = "Tahoma";
    f.Size = 9;
    return f;
}

// Twips of the list's layout.
constexpr double kMargin = 180;
constexpr double kLineHeight = 255;
constexpr double kKeysWidth = 2760;
constexpr double kDoesWidth = 4560;
constexpr double kIndent = 120;

}  // namespace

// Built once on first call and returned by reference, so every dialog shares the same lines.
const std::vector<KeyLine>& KeyLines() {
    static const std::vector<KeyLine> lines = {
        {"", tcvn3(u8"Lưới ngày")},
        {tcvn3(u8"Mũi tên"), tcvn3(u8"Sang ngày bên cạnh")},
        {"Page Up / Page Down", tcvn3(u8"Tháng sau / tháng trước")},
        {"Shift+Page Up / Page Down", tcvn3(u8"Năm sau / năm trước trong danh sách năm")},
        {"Home / End", tcvn3(u8"Tháng 12 / tháng 1")},
        {"Enter", tcvn3(u8"Xem ngày: giờ hoàng đạo, trực, sao, tuổi xung")},
        {"Ctrl+C", tcvn3(u8"Chép ngày đang chọn (như chú thích của ngày)")},
        {"Esc", tcvn3(u8"Thoát chương trình")},
        {"", tcvn3(u8"Ô tháng và ô năm")},
        {tcvn3(u8"Gõ số, Enter"), tcvn3(u8"Xem tháng, năm đã gõ")},
        {tcvn3(u8"Mũi tên lên / xuống"), tcvn3(u8"Tháng, năm trước / sau trong danh sách")},
        {tcvn3(u8"Dấu cách, Alt+Mũi tên xuống"), tcvn3(u8"Mở danh sách")},
        {tcvn3(u8"Mũi tên trái / phải"), tcvn3(u8"Khi ở đầu, cuối ô: sang ô bên cạnh")},
        {"", tcvn3(u8"Ô khoảng năm và thanh kéo")},
        {tcvn3(u8"Gõ năm, Enter"), tcvn3(u8"Sang ô sau; rời ô năm sau: áp dụng khoảng năm")},
        {tcvn3(u8"Mũi tên trái / phải"), tcvn3(u8"Khi ở đầu, cuối ô: sang ô bên cạnh")},
        {tcvn3(u8"Thanh kéo"), tcvn3(u8"Dùng chuột; bằng bàn phím: gõ năm vào hai ô")},
        {"", tcvn3(u8"Mọi nơi")},
        {"Tab / Shift+Tab", tcvn3(u8"Sang ô sau / ô trước")},
        {"Ctrl+G", tcvn3(u8"Đến một ngày dương lịch hoặc âm lịch")},
        {"F1", tcvn3(u8"Danh sách phím này")},
    };
    return lines;
}

frmKeys::frmKeys()
    : forms::Form(forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}),
      cmdClose(*this) {
    Caption(tcvn3(u8"Các phím"));
    Icon(forms::LoadAppIcon(32), forms::LoadAppIcon(16));
    Font(ListFont());

    double top = kMargin;
    for (const KeyLine& line : KeyLines()) {
        const bool heading = line.keys.empty();
        // Headings after the first get half a line of space above them; for example, a heading
        // after eight rows that started at 180 lands at 180 + 8×255 + 127.5 = 2347.5.
        if (heading && top > kMargin) top += kLineHeight / 2;
        if (!heading) {
            auto keys = std::make_unique<forms::Label>(*this);
            keys->Font(ListFont());
            // The keys are indented inside their column: left 300, width 2640.
            keys->Move(kMargin + kIndent, top, kKeysWidth - kIndent, kLineHeight);
            keys->Caption(line.keys);
            Lines.push_back(std::move(keys));
        }
        auto does = std::make_unique<forms::Label>(*this);
        does->Font(ListFont());
        // A heading spans both columns from the margin (width 7320), while a description starts at
        // 2940.
        does->Move(heading ? kMargin : kMargin + kKeysWidth, top, heading ? kKeysWidth + kDoesWidth : kDoesWidth,
                   kLineHeight);
        does->Caption(line.does);
        Lines.push_back(std::move(does));
        top += kLineHeight;
    }
    // 180 + 2760 + 4560 + 180 = 7680 twips.
    const double width = kMargin + kKeysWidth + kDoesWidth + kMargin;
    cmdClose.Font(ListFont());
    cmdClose.Caption(tcvn3(u8"Đóng"));
    cmdClose.Cancel = true;
    cmdClose.Default = true;
    // The button is right-aligned to the margin (left 6285) and sits half a line below the last
    // row.
    cmdClose.Move(width - kMargin - 1215, top + kLineHeight / 2, 1215, 375);
    cmdClose.Click = [this] { forms::UnloadForm(*this); };
    // The height leaves a margin below the button.
    ClientSize(width, top + kLineHeight / 2 + 375 + kMargin);
}

void frmKeys::ShowModal(forms::Form& owner) {
    CenterOn(owner);
    Show();
    // With the focus on the button, Enter or Escape closes the list at once.
    cmdClose.SetFocus();
    Show(true, &owner);
}

}  // namespace nav
