#include "nav/frm_keys.h"

#include "base/tcvn3.h"
#include "events/festivals.h"
#include "forms/units.h"
#include "view/event_marks.h"
#include "winsvc/dialog_look.h"

namespace nav {
namespace {

using base::tcvn3;

// Twips of the list's layout.
constexpr double kMargin = 180;
constexpr double kLineHeight = 225;
constexpr double kKeysWidth = 2760;
constexpr double kDoesWidth = 4560;
constexpr double kIndent = 120;

// What each kind of event's mark means, in kind order.
constexpr const char8_t* kMarkMeanings[events::kEventKinds] = {
    u8"Ngày nghỉ lễ",
    u8"Ngày lễ, tết, ngày kỷ niệm",
    u8"Tiết khí",
    u8"Ngày giỗ, ngày kỷ niệm của bạn (Ctrl+K)",
};

}  // namespace

frmKeys::frmKeys()
    : forms::Form(forms::FormStyle{.Sizable = false, .MinButton = false, .MaxButton = false, .ShowInTaskbar = false}),
      cmdClose(*this) {
    // The headings stand out by their place, left of the keys: the dialogs'
    // face has every Vietnamese letter in its regular face, not in every bold one.
    winsvc::ApplyDialogLook(*this);
    Caption(tcvn3(u8"Các phím và ký hiệu"));

    double top = kMargin;
    const auto heading = [&](const std::string& text) {
        if (top > kMargin) top += kLineHeight / 2;
        auto label = std::make_unique<forms::Label>(*this);
        label->Move(kMargin, top, kKeysWidth + kDoesWidth, kLineHeight);
        label->Caption(text);
        Lines.push_back(std::move(label));
        top += kLineHeight;
    };
    const auto does = [&](const std::string& text) {
        auto label = std::make_unique<forms::Label>(*this);
        label->Move(kMargin + kKeysWidth, top, kDoesWidth, kLineHeight);
        label->Caption(text);
        Lines.push_back(std::move(label));
        top += kLineHeight;
    };
    for (const KeyLine& line : KeyLines()) {
        if (line.keys.empty()) {
            heading(line.does);
            continue;
        }
        auto keys = std::make_unique<forms::Label>(*this);
        keys->Move(kMargin + kIndent, top, kKeysWidth - kIndent, kLineHeight);
        keys->Caption(line.keys);
        Lines.push_back(std::move(keys));
        does(line.does);
    }
    // The marks two to a line, each followed by its meaning.
    heading(tcvn3(u8"Ký hiệu ở góc ô ngày"));
    constexpr double kHalf = (kKeysWidth + kDoesWidth) / 2;
    for (int k = 0; k < events::kEventKinds; ++k) {
        const double left = kMargin + kIndent + (k % 2) * kHalf;
        auto mark = std::make_unique<forms::PictureBox>(*this, forms::kScalePixels);
        mark->BackColor(BackColor());
        mark->Move(left, top, kLineHeight, kLineHeight);
        Marks.push_back(std::move(mark));
        auto label = std::make_unique<forms::Label>(*this);
        label->Move(left + kLineHeight + 60, top, kHalf - kIndent - kLineHeight - 60, kLineHeight);
        label->Caption(tcvn3(kMarkMeanings[k]));
        Lines.push_back(std::move(label));
        if (k % 2 == 1) top += kLineHeight;
    }
    DrawMarks();
    DpiChanged = [this] { DrawMarks(); };

    const double width = kMargin + kKeysWidth + kDoesWidth + kMargin;
    cmdClose.Caption(tcvn3(u8"Đóng"));
    cmdClose.Cancel = true;
    cmdClose.Default = true;
    cmdClose.Move(width - kMargin - 1215, top + kLineHeight / 2, 1215, 375);
    cmdClose.Click = [this] { forms::UnloadForm(*this); };
    ClientSize(width, top + kLineHeight / 2 + 375 + kMargin);
}

// Each picture shows its kind's mark as a day cell's corner shows it, at
// the grid's size of a mark, in the middle of the line.
void frmKeys::DrawMarks() {
    for (size_t k = 0; k < Marks.size(); ++k) {
        forms::PictureBox& p = *Marks[k];
        p.Cls();
        const int h = static_cast<int>(p.ScaleHeight());
        const int size = view::EventMarkSize();
        const RECT room{0, (h - size) / 2, size - 1, (h - size) / 2 + size - 1};
        view::DrawEventMarks(p, room, static_cast<uint8_t>(1u << k), forms::SystemColor(COLOR_BTNTEXT), false);
        p.Refresh();
    }
}

void frmKeys::ShowModal(forms::Form& owner) {
    CenterOn(owner);
    Show();
    cmdClose.SetFocus();
    Show(true, &owner);
}

}  // namespace nav
