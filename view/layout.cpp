// Window layout: keeps the window within its size limits and places the
// controls in the pane; chooses the size mode of the month view.  Nothing is
// drawn here: the month view is redrawn by the Paint reaction.
#include "base/rounding.h"
#include "engine/textnum.h"
#include "forms/fonts.h"
#include "shell/frm_calendar.h"
#include "view/size_modes.h"

namespace shell {
namespace {

using base::Nearest;
using forms::ScalePx;

// Each layout step runs on its own: a step that fails (while the window is
// minimized its size cannot be set, and a pane too small gives negative
// sizes) is skipped and the next one runs.
template <class F>
void Step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

constexpr double kMinWidth = 3975, kMaxWidth = 9120;
constexpr double kMinHeight = 3600, kMaxHeight = 7005;

}  // namespace

void frmCalendar::OnResize() {
    Step([&] { if (Width() < kMinWidth) Width(kMinWidth); });
    Step([&] { if (Height() < kMinHeight) Height(kMinHeight); });
    Step([&] { if (Width() > kMaxWidth) Width(kMaxWidth); });
    Step([&] { if (Height() > kMaxHeight) Height(kMaxHeight); });
    Step([&] { picCalendarNen.Move(10, 10, Width() - 150, Height() - 440); });
}

// Places the top bar, the grid (sized to whole cells and centred), the banner
// height and the slider pane in the pane's pixels.  Pixel sizes are given at
// 96 DPI and scaled to the display's.
void frmCalendar::OnPicCalendarNenResize() {
    const double tppx = forms::TwipsPerPixelX();
    const double tppy = forms::TwipsPerPixelY();
    const double swn = picCalendarNen.ScaleWidth();
    const double shn = picCalendarNen.ScaleHeight();

    // Above 96 DPI the year's TrueType face is a little wider for its height
    // than the bitmap face the field was made for: the field widens by what
    // its text lacks (an entry is a blank and four digits, all digits equally
    // wide).
    Step([&] {
        cboNam.Width(tppx * ScalePx(55));
        const int lack = cboNam.FieldLack(" 0000");
        if (lack > 0) cboNam.Width(tppx * (ScalePx(55) + lack));
    });
    Step([&] { cboThang.Width(tppx * ScalePx(105)); });
    Step([&] { picGHNam.Height(330); });
    // The bar is as high as the span frame in whole pixels, and 2 more.
    Step([&] {
        picControlCLD.Move(ScalePx(3), ScalePx(3), swn - ScalePx(6),
                           static_cast<double>(Nearest(picGHNam.Height() / tppy) + ScalePx(2)));
    });
    Step([&] { cboNam.Top(3); });
    Step([&] { cboThang.Top(cboNam.Top()); });
    Step([&] { cboNam.Left(picControlCLD.ScaleWidth() - cboNam.Width() - 3); });
    Step([&] { cboThang.Left(picControlCLD.ScaleWidth() - cboThang.Width() - cboNam.Width() - 3); });
    Step([&] { picToday.Height(ScalePx(14)); });
    Step([&] { picCalendar.Width(static_cast<double>((Nearest(swn - 2 - ScalePx(4)) / 7) * 7 + 2)); });
    Step([&] {
        const double band = picControlCLD.Height() + picControlCLD.Top() + picToday.Height() + ScalePx(11);
        const int header = view::HeaderLineY() + 2;
        picCalendar.Height(static_cast<double>((Nearest(shn - band - header) / 6) * 6 + header));
    });
    Step([&] { picCalendar.Left(static_cast<double>(Nearest(swn - picCalendar.Width()) / 2)); });
    Step([&] { picCalendar.Top(picControlCLD.Height() + picControlCLD.Top() + ScalePx(3)); });
    Step([&] { picGHNam.Move(3, 3); });
    // The slider's left is the span frame's left (in twips) taken as pixels.
    Step([&] {
        picProgress.Move(ScalePx(static_cast<int>(Nearest(picGHNam.Left()))),
                         picControlCLD.Top() + picControlCLD.Height() + ScalePx(1),
                         swn - picProgress.Left() - ScalePx(10), ScalePx(22));
    });
    if (!picProgress.Visible()) return;

    // An open slider is redrawn from the span boxes.
    Step([&] { mDenNam = static_cast<float>(engine::Val(txtDenNam.Text())); });
    Step([&] { mTuNam = static_cast<float>(engine::Val(txtTuNam.Text())); });
    Step([&] { DrawProgress(static_cast<int32_t>(Nearest(mTuNam)), static_cast<int32_t>(Nearest(mDenNam))); });
    Step([&] { mSoNam = mDenNam - mTuNam; });
    Step([&] { imgMin.Left(mTuNam - HandleOffset(imgMin)); });
    Step([&] { imgSelLeng.Left(imgMin.Left() + imgMin.Width()); });
    Step([&] { imgSelLeng.Width(mDenNam - mTuNam - imgMax.Width()); });
    Step([&] { imgMax.Left(mDenNam - HandleOffset(imgMax)); });
}

// Text grows a little faster than the DPI at large scales (its hinting at
// 96 DPI keeps it narrow): where the full weekday names would not fit their
// columns, the grid takes the medium mode's short names.
void frmCalendar::OnPicCalendarResize() {
    SizeMode = view::SizeModeFor(picCalendar.ScaleWidth(), picCalendar.ScaleHeight());
    if (SizeMode == 1 && !WeekdayNamesFit(1)) SizeMode = 2;
}

// Whether the ink of the weekday names of a size mode, placed as the frame
// places them, stays between their columns' lines.  The header's font is
// left set, as the frame draws with it next.
bool frmCalendar::WeekdayNamesFit(int32_t mode) {
    const view::SizeModeLook& look = view::LookOf(mode);
    const double room = Nearest(picCalendar.ScaleWidth() - 2) / 7 - 2;
    picCalendar.FontName(forms::kAbcFontFace);
    picCalendar.FontSize(look.HeaderFontSize);
    for (const std::string& name : *look.WeekdayNames) {
        const forms::PictureBox::InkExtent ink = picCalendar.Ink(name);
        const double left = view::HeaderNameOffset(room, picCalendar.TextWidth(name)) + ink.Left;
        if (left < 0 || left + ink.Width > room) return false;
    }
    return true;
}

void frmCalendar::OnPicProgressResize() {
    for (forms::ImageArea* g : {&imgMin, &imgSelLeng, &imgMax}) {
        Step([&] { g->Top(0); });
        Step([&] { g->Height(picProgress.Height()); });
    }
}

// On a monitor of another scale the form has placed every control again;
// the pane is laid out afresh at the new DPI, the size mode follows the
// scaled thresholds and the day tooltips (once made) take their font at the
// new DPI.
void frmCalendar::OnDpiChanged() {
    OnPicCalendarNenResize();
    OnPicCalendarResize();
    if (objToolTip_) SetupToolTip();
}

// The slider closes as soon as it loses the keyboard focus.
void frmCalendar::OnPicProgressLostFocus() { picProgress.Visible(false); }

}  // namespace shell
