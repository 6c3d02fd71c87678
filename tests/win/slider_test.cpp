// The year-span slider: opening it on the span of the boxes, its drawing,
// where it puts the pointer, dragging the handles and the bar, and closing.
#include <windows.h>

#include <cmath>
#include <tuple>

#include "base/rounding.h"
#include "engine/textnum.h"
#include "print_log.h"
#include "view_fixture.h"

namespace testwin {
namespace {

class Slider : public CalendarTest {
protected:
    void SetSpan(const char* first, const char* last) {
        form->txtTuNam.Text(first);
        form->txtDenNam.Text(last);
    }
    std::string First() { return form->txtTuNam.Text(); }
    std::string Last() { return form->txtDenNam.Text(); }

    // A drag of an area by dx pixels: press, move, and (optionally) release.
    void Drag(int which, double dxPixels, bool release = true) {
        const double tw = forms::TwipsPerPixelX();
        auto down = [&](double x) {
            if (which == 1) form->OnImgMinMouseDown(1, 0, x, 10);
            if (which == 2) form->OnImgSelLengMouseDown(1, 0, x, 10);
            if (which == 3) form->OnImgMaxMouseDown(1, 0, x, 10);
        };
        auto move = [&](double x) {
            if (which == 1) form->OnImgMinMouseMove(1, 0, x, 10);
            if (which == 2) form->OnImgSelLengMouseMove(1, 0, x, 10);
            if (which == 3) form->OnImgMaxMouseMove(1, 0, x, 10);
        };
        auto up = [&](double x) {
            if (which == 1) form->OnImgMinMouseUp(1, 0, x, 10);
            if (which == 2) form->OnImgSelLengMouseUp(1, 0, x, 10);
            if (which == 3) form->OnImgMaxMouseUp(1, 0, x, 10);
        };
        down(3 * tw);
        move((3 + dxPixels) * tw);
        if (release) up((3 + dxPixels) * tw);
    }
};

TEST_F(Slider, OpensOnTheSpanWithCenturyLinesAndTheCentredCount) {
    form->ShowProgress(2);  // the first drawing measures in the track's own font
    forms_test::PrintLog log(form->picProgress);
    form->ShowProgress(2);
    Pump();
    EXPECT_TRUE(form->picProgress.Visible());
    EXPECT_EQ(First(), "1800");
    EXPECT_EQ(Last(), "2010");
    EXPECT_FLOAT_EQ(form->mSoNam, 210);
    ASSERT_FALSE(log.Records.empty());
    const forms_test::DrawRecord& n = log.Records.back();
    EXPECT_EQ(n.Text, "211");
    const double width = form->picProgress.TextWidth("211");
    EXPECT_NEAR(n.X, (1800 + 2010 - width) / 2, 0.5);
    // The twenty century lines show between the outline and the bar's fill,
    // except at 1800, where the bar's outline stands.
    const COLORREF line = GetSysColor(COLOR_APPWORKSPACE);
    int lines = 0;
    const double unitsPerPixel = form->picProgress.UnitsPerPixelX();
    for (int x = 100; x <= 2000; x += 100) {
        bool found = false;
        for (int px = -1; px <= 1; ++px) found = found || form->picProgress.Point(x + px * unitsPerPixel, 1) == line;
        if (x == 1800) {
            EXPECT_FALSE(found);
            continue;
        }
        lines += found;
        if (!found) ADD_FAILURE() << "no century line at " << x;
    }
    EXPECT_EQ(lines, 19);
    EXPECT_EQ(form->picProgress.Point(1800, 1), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(form->picProgress.Point(1815, 8), RGB(192, 0, 0)) << "the red bar";
}

TEST_F(Slider, ASpanShorterThanACenturyIsWidened) {
    struct Case { const char *first, *last, *wantFirst, *wantLast; };
    const Case cases[] = {{"1900", "1950", "1900", "2000"}, {"1990", "2010", "1949", "2049"},
                          {"0001", "0050", "0001", "0101"}};
    for (const Case& c : cases) {
        SetSpan(c.first, c.last);
        form->ShowProgress(1);
        EXPECT_EQ(First(), c.wantFirst) << c.first << "-" << c.last;
        EXPECT_EQ(Last(), c.wantLast) << c.first << "-" << c.last;
    }
}

// Each opener puts the pointer on the centre of its area and shows that
// area's own pointer until the next move.
TEST_F(Slider, ThePointerGoesOntoTheMatchingArea) {
    forms::ImageArea* areas[] = {nullptr, &form->imgMin, &form->imgSelLeng, &form->imgMax};
    for (uint8_t place = 1; place <= 3; ++place) {
        form->ShowProgress(place);
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(form->picProgress.hWnd(), &cursor);
        const RECT r = areas[place]->PixelRect();
        EXPECT_GE(cursor.x, r.left - 1) << int(place);
        EXPECT_LE(cursor.x, r.right + 1) << int(place);
        EXPECT_EQ(cursor.y, static_cast<LONG>(base::Nearest(form->picProgress.Height()) / 2)) << int(place);
        EXPECT_EQ(platform->Screen, areas[place]->MouseIcon()) << int(place);
        EXPECT_NE(platform->Screen, nullptr);
    }
    form->OnImgMinMouseMove(0, 0, 15, 15);
    EXPECT_EQ(platform->Screen, nullptr) << "a move gives the areas their own pointers back";

    // A handle at an end of the range reaches past the track's edge; the
    // pointer still lands inside the track.
    for (const auto& [first, last, place] : {std::tuple{"1949", "2049", 3}, std::tuple{"0001", "0101", 1}}) {
        SetSpan(first, last);
        form->ShowProgress(static_cast<uint8_t>(place));
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(form->picProgress.hWnd(), &cursor);
        RECT client;
        GetClientRect(form->picProgress.hWnd(), &client);
        EXPECT_GE(cursor.x, 0) << first;
        EXPECT_LT(cursor.x, client.right) << last;
    }
}

TEST_F(Slider, DragsAreClampedToTheRangeAndACentury) {
    form->ShowProgress(2);
    Drag(3, 5000);
    EXPECT_EQ(Last(), "2049") << "right handle to the far right";
    Drag(3, -5000);
    EXPECT_EQ(Last(), "1900") << "right handle stops a century after the first year";
    Drag(1, -5000);
    EXPECT_EQ(First(), "0001") << "left handle to the far left";
    Drag(1, 5000);
    EXPECT_EQ(First(), "1800") << "left handle stops a century before the last year";
    EXPECT_EQ(Last(), "1900");

    const float length = form->mSoNam;
    Drag(2, -5000);
    EXPECT_EQ(First(), "0001");
    EXPECT_EQ(Last(), engine::FormatPad(static_cast<int64_t>(1 + length), 4));
    Drag(2, 5000);
    EXPECT_EQ(Last(), "2049");
    EXPECT_EQ(First(), engine::FormatPad(static_cast<int64_t>(2049 - length), 4));
    EXPECT_FLOAT_EQ(form->mSoNam, length) << "the bar keeps its length";
}

TEST_F(Slider, AMoveFollowsThePointerAndTheReleasePlacesTheAreas) {
    form->ShowProgress(2);
    // The pointer's movement in twips, over the track's width and the twips
    // per pixel: the span moves as far as the pointer, 19 pixels of track.
    const double left = form->imgMin.Left();
    Drag(2, -19, false);
    const int64_t d = base::Nearest(-19 * forms::TwipsPerPixelX() * form->picProgress.ScaleWidth()) /
                      base::Nearest(form->picProgress.Width()) / static_cast<int64_t>(forms::TwipsPerPixelX());
    EXPECT_NEAR(static_cast<double>(d), -19 * form->picProgress.UnitsPerPixelX(), 1.0);
    // From the first year at the press: the left handle stands k units left of it.
    EXPECT_FLOAT_EQ(form->mTuNam, static_cast<float>(std::floor(left + form->HandleOffset(form->imgMin) +
                                                                static_cast<double>(d))));
    EXPECT_TRUE(form->flagDragSel);
    form->OnImgSelLengMouseUp(1, 0, 0, 0);
    EXPECT_FALSE(form->flagDragSel);
    EXPECT_DOUBLE_EQ(form->imgMin.Left(), form->mTuNam - form->HandleOffset(form->imgMin));
    EXPECT_DOUBLE_EQ(form->imgMax.Left(), form->mDenNam - form->HandleOffset(form->imgMax));
    EXPECT_DOUBLE_EQ(form->imgSelLeng.Left(), form->imgMin.Left() + form->imgMin.Width());
}

// Pointer moves that arrive while the track is being drawn are drawn first;
// the drawing of the older position must not overwrite the newer span.
TEST_F(Slider, QueuedMovesEndOnTheNewestSpan) {
    form->ShowProgress(2);
    Pump();
    const RECT r = form->imgMin.PixelRect();
    const HWND track = form->picProgress.hWnd();
    const int y = (r.top + r.bottom) / 2;
    const int x0 = (r.left + r.right) / 2;
    SendMessageA(track, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
    PostMessageA(track, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x0 - 20, y));
    PostMessageA(track, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x0 - 60, y));
    Pump();
    EXPECT_EQ(First(), engine::FormatPad(base::Nearest(form->mTuNam), 4));
    SendMessageA(track, WM_LBUTTONUP, 0, MAKELPARAM(x0 - 60, y));
}

TEST_F(Slider, LosingTheFocusClosesItAndAResizeRedrawsIt) {
    form->ShowProgress(2);
    Pump();
    ASSERT_TRUE(form->picProgress.Visible());
    forms_test::PrintLog log(form->picProgress);
    form->txtTuNam.Text("1500");
    form->OnPicCalendarNenResize();
    EXPECT_FLOAT_EQ(form->mTuNam, 1500);
    ASSERT_FALSE(log.Records.empty());
    EXPECT_EQ(log.Records.back().Text, "511");

    form->picCalendar.SetFocus();
    Pump();
    EXPECT_FALSE(form->picProgress.Visible());
}

}  // namespace
}  // namespace testwin
