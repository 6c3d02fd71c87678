// The year-span slider: a pop-up track over the whole range 1 to 2049 with a
// line at every century, the span as a red bar with its number of years, and
// three invisible areas over it (the two handles and the bar) that are
// dragged to change the span.
#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "engine/textnum.h"
#include "engine/yeartable.h"
#include "forms/colors.h"
#include "forms/platform.h"
#include "shell/frm_calendar.h"

namespace shell {
namespace {

using base::Nearest;
using forms::ScalePx;

constexpr double kTrackUnits = engine::kLastYear - engine::kFirstYear;  // one unit per year
constexpr forms::Color kBarRed = 0x000000C0;

// Twips per pixel as an integer, as the handle offset and the drag use it.
int64_t TwipsPerPixelInt() { return static_cast<int64_t>(forms::TwipsPerPixelX()); }

}  // namespace

// k(g): how far a handle's left edge stands to the left of its year, in
// track units.
double frmCalendar::HandleOffset(const forms::ImageArea& g) const {
    const double w = picProgress.Width();
    if (w <= 0) return 0;
    const auto scaled = static_cast<int64_t>(std::floor(g.Width() * picProgress.ScaleWidth() / w));
    return static_cast<double>(scaled / TwipsPerPixelInt());
}

// The track for the span first to last; the span is also written into the
// boxes (whose Change reactions mark the span as edited).
void frmCalendar::DrawProgress(int32_t first, int32_t last) {
    // Pending events run first; a pointer move among them redraws the track
    // for a newer span, and then this older drawing must not overwrite it.
    const uint64_t generation = ++progressDrawings_;
    forms::App().DoEvents();
    if (generation != progressDrawings_) return;
    picProgress.Cls();
    const std::string n = std::to_string(static_cast<int64_t>(last) - first + 1);

    if (picProgress.ScaleMode() != forms::kScaleUser) {
        // The areas keep their place on the screen when the track takes its
        // own scale: their positions are re-expressed in track units.
        RECT rects[3] = {imgMin.PixelRect(), imgSelLeng.PixelRect(), imgMax.PixelRect()};
        picProgress.ScaleWidth(kTrackUnits);
        picProgress.ScaleLeft(engine::kFirstYear);
        forms::ImageArea* areas[3] = {&imgMin, &imgSelLeng, &imgMax};
        for (int i = 0; i < 3; ++i) {
            forms::Geometry g = areas[i]->GetGeometry();
            g.Left = picProgress.PixelToX(rects[i].left);
            g.Width = (rects[i].right - rects[i].left) * picProgress.UnitsPerPixelX();
            areas[i]->SetGeometry(g);
        }
    } else {
        picProgress.ScaleWidth(kTrackUnits);
        picProgress.ScaleLeft(engine::kFirstYear);
    }

    const double height = picProgress.Height();
    const forms::Color centuryLine = forms::SystemColor(COLOR_APPWORKSPACE);
    const forms::Color bar = forms::Surface(kBarRed, COLOR_HIGHLIGHT);
    for (int x = 100; x <= engine::kLastYear; x += 100) picProgress.Line(x, 0, x, height, centuryLine);

    picProgress.DrawWidth(1);
    picProgress.FillBox(first, ScalePx(2), last, height - ScalePx(5), bar);
    picProgress.Box(first, 0, last, height - ScalePx(3), forms::SystemColor(COLOR_BTNTEXT));
    picProgress.CurrentX = last;
    picProgress.CurrentY = height - ScalePx(3);

    // The number of years, centred in the bar when it fits; the measure uses
    // the font the previous drawing left.
    const double width = picProgress.TextWidth(n);
    if (width < static_cast<double>(last) - first) {
        picProgress.CurrentX = (first + last - width) / 2;
        picProgress.CurrentY = (picProgress.ScaleHeight() - picProgress.TextHeight(n)) / 2;
    }
    picProgress.ForeColor(forms::Readable(forms::SystemColor(COLOR_CAPTIONTEXT), bar).text);
    picProgress.FontBold(true);
    picProgress.FontSize(6);
    picProgress.Print(n);

    txtTuNam.Text(engine::FormatPad(first, 4));
    txtDenNam.Text(engine::FormatPad(last, 4));
    NotifySpan();
}

// Opens the slider on the span of the boxes (widened to 100 years), with
// the pointer on the left handle, the bar or the right handle (a SliderArea).
void frmCalendar::ShowProgress(uint8_t place) {
    mDenNam = static_cast<float>(engine::Val(txtDenNam.Text()));
    mTuNam = static_cast<float>(engine::Val(txtTuNam.Text()));
    if (mDenNam - mTuNam < 100) {
        if (engine::kLastYear - mTuNam >= 100) {
            mDenNam = mTuNam + 100;
            txtDenNam.Text(std::to_string(static_cast<int64_t>(mDenNam)));
        } else {
            mDenNam = engine::kLastYear;
            txtDenNam.Text(std::to_string(engine::kLastYear));
            mTuNam = engine::kLastYear - 100;
            txtTuNam.Text(std::to_string(engine::kLastYear - 100));
        }
    }
    DrawProgress(static_cast<int32_t>(Nearest(mTuNam)), static_cast<int32_t>(Nearest(mDenNam)));
    mSoNam = mDenNam - mTuNam;
    PlaceSliderAreas(true, true);
    // The track opens over the grid and the banner.
    SetWindowPos(picProgress.hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    picProgress.Visible(true);
    picProgress.SetFocus();

    if (place == kSliderNone) return;
    forms::ImageArea& g = place == kSliderMin ? imgMin : place == kSliderBar ? imgSelLeng : imgMax;
    // The pointer goes onto the centre of the area, kept inside the track:
    // a handle at the end of the range reaches past the track's edge, and a
    // pointer put there would miss the track with its next click.
    RECT client{};
    GetClientRect(picProgress.hWnd(), &client);
    const int64_t centre = Nearest(picProgress.XToPixel(g.Left() + g.Width() / 2));
    POINT p{static_cast<LONG>(std::clamp<int64_t>(centre, 0, std::max<LONG>(0, client.right - 1))),
            static_cast<LONG>(Nearest(picProgress.Height()) / 2)};
    ClientToScreen(picProgress.hWnd(), &p);
    forms::App().MovePointer(p);
    forms::App().ScreenPointer(g.MouseIcon());
}

// Places the handles k units left of their years and the bar between them.
void frmCalendar::PlaceSliderAreas(bool placeMin, bool placeMax) {
    if (placeMin) imgMin.Left(mTuNam - HandleOffset(imgMin));
    imgSelLeng.Left(imgMin.Left() + imgMin.Width());
    imgSelLeng.Width(std::max(0.0, mDenNam - mTuNam - imgMax.Width()));
    if (placeMax) imgMax.Left(mDenNam - HandleOffset(imgMax));
}

void frmCalendar::SliderMouseDown(bool& flag, double x) {
    flag = true;
    mXDown = static_cast<float>(x);
}

// Dragging: the span follows the pointer's movement since the press (the
// areas themselves stay until the release), clamped to 1..2049 and, for the
// handles, to at least 100 years.  X is in twips, so the movement times the
// track's units over its width in twips is the movement in track units: the
// bar and the handles follow the pointer one to one.
void frmCalendar::SliderMouseMove(SliderArea which, bool dragging, double x) {
    if (dragging) {
        const int64_t scaled = Nearest((x - mXDown) * picProgress.ScaleWidth());
        const int64_t w = std::max<int64_t>(1, Nearest(picProgress.Width()));
        const int64_t d = scaled / w / std::max<int64_t>(1, TwipsPerPixelInt());
        // From the year the dragged end had at the press (a handle stands k
        // units left of its year), so that the span does not jump by k as
        // soon as the pointer moves.
        const double from = which == kSliderMax ? imgMax.Left() + HandleOffset(imgMax)
                                                : imgMin.Left() + HandleOffset(imgMin);
        const auto v = static_cast<int16_t>(std::clamp(std::floor(from + static_cast<double>(d)), -32768.0, 32767.0));
        if (which == kSliderMax) {
            if (v > engine::kLastYear)
                mDenNam = engine::kLastYear;
            else
                mDenNam = v < mTuNam + 100 ? mTuNam + 100 : v;
            mSoNam = mDenNam - mTuNam;
        } else if (which == kSliderMin) {
            if (v < engine::kFirstYear)
                mTuNam = engine::kFirstYear;
            else
                mTuNam = v > mDenNam - 100 ? mDenNam - 100 : v;
            mSoNam = mDenNam - mTuNam;
        } else {
            const auto e = static_cast<int16_t>(std::clamp<int64_t>(Nearest(v + mSoNam), -32768, 32767));
            if (v < engine::kFirstYear) {
                mTuNam = engine::kFirstYear;
                mDenNam = mSoNam + engine::kFirstYear;
            } else if (e > engine::kLastYear) {
                mDenNam = engine::kLastYear;
                mTuNam = engine::kLastYear - mSoNam;
            } else {
                mTuNam = v;
                mDenNam = e;
            }
        }
        DrawProgress(static_cast<int32_t>(Nearest(mTuNam)), static_cast<int32_t>(Nearest(mDenNam)));
    }
    forms::App().DefaultPointer();
}

// The release places the areas and applies the span to the year list.
void frmCalendar::SliderMouseUp(SliderArea which, bool& flag) {
    flag = false;
    PlaceSliderAreas(which != kSliderMax, which != kSliderMin);
    ApplyGHNam();
}

void frmCalendar::OnImgMinMouseDown(int, int, double x, double) { SliderMouseDown(flagDragMin, x); }
void frmCalendar::OnImgMinMouseMove(int, int, double x, double) { SliderMouseMove(kSliderMin, flagDragMin, x); }
void frmCalendar::OnImgMinMouseUp(int, int, double, double) { SliderMouseUp(kSliderMin, flagDragMin); }
void frmCalendar::OnImgSelLengMouseDown(int, int, double x, double) { SliderMouseDown(flagDragSel, x); }
void frmCalendar::OnImgSelLengMouseMove(int, int, double x, double) { SliderMouseMove(kSliderBar, flagDragSel, x); }
void frmCalendar::OnImgSelLengMouseUp(int, int, double, double) { SliderMouseUp(kSliderBar, flagDragSel); }
void frmCalendar::OnImgMaxMouseDown(int, int, double x, double) { SliderMouseDown(flagDragMax, x); }
void frmCalendar::OnImgMaxMouseMove(int, int, double x, double) { SliderMouseMove(kSliderMax, flagDragMax, x); }
void frmCalendar::OnImgMaxMouseUp(int, int, double, double) { SliderMouseUp(kSliderMax, flagDragMax); }

void frmCalendar::OnPicGHNamMouseDown(int, int, double, double) { ShowProgress(kSliderBar); }
void frmCalendar::OnTxtTuNamMouseDown(int, int, double, double) { ShowProgress(kSliderMin); }
void frmCalendar::OnTxtDauCachMouseDown(int, int, double, double) { ShowProgress(kSliderBar); }
void frmCalendar::OnTxtDenNamMouseDown(int, int, double, double) { ShowProgress(kSliderMax); }

}  // namespace shell
