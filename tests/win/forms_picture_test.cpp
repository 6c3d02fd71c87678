// Picture boxes: units and user scale, the drawing operations on the
// persistent image (read back pixel by pixel), mouse input with capture and
// image areas, pointers, and GDI objects that stay flat over heavy drawing.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/image.h"
#include "forms/picture_box.h"
#include "test_platform.h"

namespace {

using testwin::Pump;

// Colours use the Windows COLORREF byte order 0x00BBGGRR, so red sits in the low byte; Point
// returns the same layout, which is why the checks compare red with 0x0000FF and green with
// 0x00FF00.
constexpr forms::Color kRedColor = 0x000000FF;
constexpr forms::Color kGreenColor = 0x0000FF00;
constexpr forms::Color kWhite = 0x00FFFFFF;

// Each test gets a fresh platform scope, a form and two picture boxes on that form, one measuring
// in pixels and one in twips; members are built in declaration order, so the platform exists
// before the form and the form before the boxes that name it as their container.
class FormsPicture : public testing::Test {
protected:
    // Sizes are given in the form's twips; at the 15 twips per pixel these tests rely on, the
    // pixel box is 100 x 60 pixels at the origin and the twips box is the same size 70 pixels
    // lower, so the two never overlap.
    FormsPicture() {
        form.Move(0, 0, 9000, 6000);
        pixels.Move(0, 0, 100 * 15, 60 * 15);
        pixels.BackColor(kWhite);
        twips.Move(0, 70 * 15, 100 * 15, 60 * 15);
    }

    // Sends a mouse message at client pixel (x, y) with the given key state.
    static void Mouse(HWND h, UINT msg, int x, int y, WPARAM keys) {
        // SendMessageA delivers synchronously, so the control's handlers have run by the time this
        // returns; MAKELPARAM puts x in the low word and y in the high word, as mouse messages
        // expect.
        SendMessageA(h, msg, keys, MAKELPARAM(x, y));
    }

    // Declared first, so it is destroyed last, after the boxes and the form.
    testwin::PlatformScope platform;
    forms::Form form;
    forms::PictureBox pixels{form, forms::kScalePixels};
    forms::PictureBox twips{form, forms::kScaleTwips};
};

TEST_F(FormsPicture, ControlsArePlacedInTheirContainersUnits) {
    // The form measures in twips: 100 x 60 pixels.
    EXPECT_EQ(pixels.ScaleWidth(), 100);
    EXPECT_EQ(pixels.ScaleHeight(), 60);
    // 100 pixels times 15 twips per pixel.
    EXPECT_EQ(twips.ScaleWidth(), 1500);
    EXPECT_EQ(twips.Top(), 70 * 15);

    forms::PictureBox inner{pixels, forms::kScalePixels};
    inner.Move(10, 5, 30, 20);
    RECT rc;
    GetWindowRect(inner.hWnd(), &rc);
    // Converts the screen rectangle into the pixel box's client coordinates; a RECT's two corners
    // are passed as two POINTs.
    MapWindowPoints(nullptr, pixels.hWnd(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 5);
    EXPECT_EQ(rc.right - rc.left, 30);
    EXPECT_EQ(rc.bottom - rc.top, 20);

    // A negative size is refused.
    EXPECT_THROW(inner.Width(-1), std::exception);
    // The refused assignment leaves the previous width of 30 in place.
    EXPECT_EQ(inner.Width(), 30);
}

TEST_F(FormsPicture, UserScaleMapsTheClientWidthFromItsLeftValue) {
    // Setting ScaleWidth switches the box to a user scale: with left 1 and width 2048, the
    // 100-pixel client spans units 1 to 2049, so each pixel is 20.48 units and XToPixel(1025) =
    // (1025 - 1) / 20.48 = 50.
    pixels.ScaleWidth(2048);
    pixels.ScaleLeft(1);
    EXPECT_EQ(pixels.ScaleMode(), forms::kScaleUser);
    EXPECT_DOUBLE_EQ(pixels.XToPixel(1), 0);
    EXPECT_DOUBLE_EQ(pixels.XToPixel(2049), 100);
    EXPECT_DOUBLE_EQ(pixels.XToPixel(1025), 50);
    // y keeps its pixels.
    EXPECT_DOUBLE_EQ(pixels.YToPixel(30), 30);
    EXPECT_EQ(pixels.ScaleHeight(), 60);

    pixels.Cls();
    pixels.Line(1025, 0, 1025, 60, kRedColor);
    EXPECT_EQ(pixels.Point(1025, 10), 0x0000FFu);
    // Two pixels to the right of the line, 1025 + 40.96 units maps to pixel 52, which stays white.
    EXPECT_EQ(pixels.Point(1025 + 2 * 20.48, 10), 0xFFFFFFu);

    // Widening the box keeps the span: the same units cover more pixels.
    pixels.Width(200 * 15);
    EXPECT_EQ(pixels.ScaleWidth(), 2048);
    // The span stays 2048 units but now covers 200 pixels, 10.24 units each, so XToPixel(2049) =
    // 2048 / 10.24 = 200.
    EXPECT_DOUBLE_EQ(pixels.XToPixel(2049), 200);
}

TEST_F(FormsPicture, BoxesIncludeBothCornersAndLinesMoveTheDrawingPosition) {
    pixels.Cls();
    // The outline covers both corners, so its sides run over x and y from 2 through 5; the samples
    // take corners and edges, the inside at (3,3), and points just beyond the outline.
    pixels.Box(2, 2, 5, 5, kRedColor);
    for (auto [x, y] : {std::pair{2, 2}, {5, 2}, {2, 5}, {5, 5}, {3, 2}, {5, 4}})
        EXPECT_EQ(pixels.Point(x, y), 0x0000FFu) << x << "," << y;
    for (auto [x, y] : {std::pair{3, 3}, {6, 6}, {6, 2}, {2, 6}, {1, 1}})
        EXPECT_EQ(pixels.Point(x, y), 0xFFFFFFu) << x << "," << y;

    // FillBox also includes both corners: columns 10 to 12 and rows 10 to 11, six pixels, and it
    // leaves the drawing position at the second corner.
    pixels.FillBox(10, 10, 12, 11, kGreenColor);
    for (int x = 10; x <= 12; ++x)
        for (int y = 10; y <= 11; ++y) EXPECT_EQ(pixels.Point(x, y), 0x00FF00u) << x << "," << y;
    EXPECT_EQ(pixels.Point(13, 10), 0xFFFFFFu);
    EXPECT_EQ(pixels.Point(10, 12), 0xFFFFFFu);
    EXPECT_EQ(pixels.CurrentX, 12);
    EXPECT_EQ(pixels.CurrentY, 11);

    pixels.Line(20, 30, 40, 30, kRedColor);
    EXPECT_EQ(pixels.CurrentX, 40);
    EXPECT_EQ(pixels.CurrentY, 30);
    EXPECT_EQ(pixels.Point(20, 30), 0x0000FFu);
    EXPECT_EQ(pixels.Point(39, 30), 0x0000FFu);

    // A two-pixel pen is wider.
    pixels.DrawWidth(2);
    pixels.Line(20, 40, 40, 40, kRedColor);
    int red = 0;
    // Counts red pixels in a five-pixel column across the line at y 40; a two-pixel pen must give
    // exactly two.
    for (int y = 38; y <= 42; ++y) red += pixels.Point(30, y) == 0x0000FFu;
    EXPECT_EQ(red, 2);

    pixels.Cls();
    EXPECT_EQ(pixels.Point(30, 40), 0xFFFFFFu);
    // Cls resets the drawing position to the origin as well as clearing the image.
    EXPECT_EQ(pixels.CurrentX, 0);
    EXPECT_EQ(pixels.CurrentY, 0);
}

TEST_F(FormsPicture, PrintIsTransparentInTheForeColourAndMeasuresInTheCurrentFont) {
    pixels.Cls();
    // The green fill under the text lets the count below tell glyph pixels from background pixels
    // left untouched by Print.
    pixels.FillBox(0, 0, 99, 20, kGreenColor);
    pixels.ForeColor(kRedColor);
    pixels.FontName("Tahoma");
    pixels.FontSize(10);
    pixels.CurrentX = 2;
    pixels.CurrentY = 2;
    pixels.Print("WWW");
    int red = 0, green = 0;
    // Scans a 28 x 14 pixel area starting at the print position; both counts must exceed 10, red
    // for the glyph strokes and green for the gaps between them.
    for (int x = 2; x < 30; ++x)
        for (int y = 2; y < 16; ++y) {
            const COLORREF c = pixels.Point(x, y);
            red += c == 0x0000FFu;
            green += c == 0x00FF00u;
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 10) << "the text background was not transparent";
    EXPECT_EQ(pixels.CurrentX, 0) << "Print moves to the next line";
    EXPECT_GT(pixels.CurrentY, 2);

    // TextWidth measures in the box's own scale units, pixels here.
    const double regular = pixels.TextWidth("Thursday");
    pixels.FontBold(true);
    EXPECT_GT(pixels.TextWidth("Thursday"), regular);
    pixels.FontSize(20);
    EXPECT_GT(pixels.TextHeight("2"), 20);

    // In twips, the same text measures 15 times as much.
    twips.FontName("Tahoma");
    twips.FontSize(20);
    twips.FontBold(true);
    // Exact equality holds only if both boxes measure the same font in pixels and the twips box
    // multiplies by 15.
    EXPECT_DOUBLE_EQ(twips.TextWidth("Thursday"), pixels.TextWidth("Thursday") * 15);
}

TEST_F(FormsPicture, TheImagePersistsThroughResizeAndPaintCopiesIt) {
    pixels.Cls();
    pixels.FillBox(90, 50, 99, 59, kRedColor);
    pixels.Width(150 * 15);
    EXPECT_EQ(pixels.ImageSize().cx, 150);
    // The red square at 90 to 99 lies inside the old 100-pixel width, so it is kept.
    EXPECT_EQ(pixels.Point(95, 55), 0x0000FFu) << "what fits stays";
    EXPECT_EQ(pixels.Point(120, 55), 0xFFFFFFu) << "new area in the back colour";

    // Painting copies the image; WM_PRINTCLIENT shows what WM_PAINT shows.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // The memory bitmap matches the 150 x 60 image, so the copied client area can be read back
    // with GetPixel.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 150, 60);
    HGDIOBJ old = SelectObject(mem, bmp);
    SendMessageA(pixels.hWnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    EXPECT_EQ(GetPixel(mem, 95, 55), 0x0000FFu);
    EXPECT_EQ(GetPixel(mem, 10, 10), 0xFFFFFFu);
    // Selects the original bitmap back before deleting, because a bitmap still selected into a DC
    // must not be deleted.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);

    // DrawFocusRect on the image's DC inverts; a second call restores.
    RECT rc{10, 10, 30, 20};
    // hDC draws onto the persistent image, so Point sees the change without a repaint.
    DrawFocusRect(pixels.hDC(), &rc);
    int changed = 0;
    // DrawFocusRect XORs a dotted pattern, so only some pixels of the top edge change; the second
    // call XORs them back to white.
    for (int x = 10; x < 30; ++x) changed += pixels.Point(x, 10) != 0xFFFFFFu;
    EXPECT_GT(changed, 0);
    DrawFocusRect(pixels.hDC(), &rc);
    for (int x = 10; x < 30; ++x) EXPECT_EQ(pixels.Point(x, 10), 0xFFFFFFu);
}

// The image follows the client area when it is next used: a layout that
// shrinks and grows the picture in steps, with nothing drawn between them,
// keeps what the final size holds; a clear after a resize starts the new
// image in the back colour.
TEST_F(FormsPicture, TheImageTakesTheClientSizeWhenNextUsed) {
    pixels.Cls();
    pixels.FillBox(80, 40, 89, 49, kRedColor);
    // The box shrinks to 50 x 30 and then grows back to 100 x 60 with nothing drawn in between;
    // the square at 80 to 89 lies outside the small size, and the check below shows it survives.
    pixels.Width(50 * 15);
    pixels.Height(30 * 15);
    pixels.Move(0, 0, 100 * 15, 60 * 15);
    EXPECT_EQ(pixels.Point(85, 45), 0x0000FFu);
    EXPECT_EQ(pixels.ImageSize().cx, 100);

    pixels.Width(120 * 15);
    // The new back colour repaints the whole 120-pixel image, both the old red square at 85,45 and
    // the 20 new columns.
    pixels.BackColor(kGreenColor);  // clears
    EXPECT_EQ(pixels.ImageSize().cx, 120);
    EXPECT_EQ(pixels.Point(85, 45), 0x00FF00u);
    EXPECT_EQ(pixels.Point(110, 5), 0x00FF00u);
}

TEST_F(FormsPicture, ResizeRunsWhenTheSizeChangesOnly) {
    int resizes = 0;
    pixels.Resize = [&] { ++resizes; };
    // The same size the constructor gave, so no Resize runs.
    pixels.Move(0, 0, 100 * 15, 60 * 15);
    EXPECT_EQ(resizes, 0);
    // The two-argument Move changes only the position.
    pixels.Move(15, 15);
    EXPECT_EQ(resizes, 0) << "a move alone is no resize";
    pixels.Move(15, 15, 80 * 15, 60 * 15);
    EXPECT_EQ(resizes, 1);
    // A height change alone is still a size change.
    pixels.Height(40 * 15);
    EXPECT_EQ(resizes, 2);
}

TEST_F(FormsPicture, MouseReactionsReportButtonShiftAndOwnUnitsAndCapture) {
    struct Event {
        std::string kind;
        int button, shift;
        double x, y;
    };
    std::vector<Event> log;
    twips.MouseDown = [&](int b, int s, double x, double y) { log.push_back({"down", b, s, x, y}); };
    twips.MouseMove = [&](int b, int s, double x, double y) { log.push_back({"move", b, s, x, y}); };
    twips.MouseUp = [&](int b, int s, double x, double y) { log.push_back({"up", b, s, x, y}); };

    HWND h = twips.hWnd();
    // The shift argument combines MK_SHIFT as 1 and MK_CONTROL as 2 into 3, and the right button
    // is reported as 2.
    Mouse(h, WM_RBUTTONDOWN, 10, 5, MK_RBUTTON | MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(GetCapture(), h) << "a press captures the mouse";
    Mouse(h, WM_MOUSEMOVE, 12, 6, MK_RBUTTON);
    // Releasing the button ends the capture taken by the press.
    Mouse(h, WM_RBUTTONUP, 12, 6, 0);
    EXPECT_NE(GetCapture(), h);

    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, "down");
    EXPECT_EQ(log[0].button, 2);
    EXPECT_EQ(log[0].shift, 3);
    // Client pixel (10,5) is reported in the box's twips: 10 * 15 = 150 and 5 * 15 = 75.
    EXPECT_EQ(log[0].x, 150);
    EXPECT_EQ(log[0].y, 75);
    EXPECT_EQ(log[1].button, 2) << "a move reports the buttons held";
    EXPECT_EQ(log[2].kind, "up");
    EXPECT_EQ(log[2].button, 2);
    EXPECT_TRUE(twips.HasFocus()) << "a click focuses the picture box";
}

TEST_F(FormsPicture, ImageAreasTakeTheMouseOverThemAndKeepItWhileAButtonIsHeld) {
    forms::ImageArea img{pixels};
    // The area covers pixels 20 to 49 across and 10 to 29 down; every message below goes to the
    // picture box's own window, and the box routes each one either to the area or to itself.
    img.Move(20, 10, 30, 20);
    std::vector<std::string> log;
    img.MouseDown = [&](int b, int, double x, double y) {
        log.push_back(testwin::Cat("img down ", b, " ", int(x), ",", int(y)));
    };
    img.MouseMove = [&](int, int, double x, double) { log.push_back(testwin::Cat("img move ", int(x))); };
    img.MouseUp = [&](int, int, double, double) { log.push_back("img up"); };
    pixels.MouseDown = [&](int, int, double x, double) { log.push_back(testwin::Cat("box down ", int(x))); };
    pixels.MouseMove = [&](int, int, double x, double) { log.push_back(testwin::Cat("box move ", int(x))); };

    HWND h = pixels.hWnd();
    Mouse(h, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Mouse(h, WM_LBUTTONUP, 5, 5, 0);
    // The y offset is 1 pixel, reported as 15, and the left button is reported as 1.
    Mouse(h, WM_LBUTTONDOWN, 22, 11, MK_LBUTTON);  // 2 px into the image: 30 twips
    // Coordinates stay relative to the area: (80 - 20) * 15 = 900.
    Mouse(h, WM_MOUSEMOVE, 80, 40, MK_LBUTTON);    // outside, still the image's
    Mouse(h, WM_LBUTTONUP, 80, 40, 0);
    Mouse(h, WM_MOUSEMOVE, 80, 40, 0);  // released: the box's again
    EXPECT_EQ(log, (std::vector<std::string>{"box down 5", "img down 1 30,15", "img move 900", "img up",
                                             "box move 80"}));

    // A hidden image takes nothing.
    log.clear();
    img.Visible(false);
    Mouse(h, WM_LBUTTONDOWN, 22, 11, MK_LBUTTON);
    Mouse(h, WM_LBUTTONUP, 22, 11, 0);
    // With the area hidden, the same press goes to the box and is reported in its pixels.
    EXPECT_EQ(log, (std::vector<std::string>{"box down 22"}));
}

TEST_F(FormsPicture, PointersFollowTheControlTheImageAndTheScreenOverride) {
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    pixels.MousePointer(forms::kPointerCustom);
    pixels.MouseIcon(hand);
    forms::ImageArea img{pixels};
    // The area covers the right half of the box, pixels 50 to 99.
    img.Move(50, 0, 50, 60);
    img.MousePointer(forms::kPointerCustom);
    img.MouseIcon(cross);

    HWND h = pixels.hWnd();
    // Moves the real cursor to the client point and sends the WM_SETCURSOR that a mouse move over
    // the client area would bring; GetCursor then reads whatever cursor the handler set.
    auto cursorAt = [&](int x, int y) {
        POINT pt{x, y};
        ClientToScreen(h, &pt);
        SetCursorPos(pt.x, pt.y);
        SendMessageA(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(cursorAt(10, 10), hand);
    EXPECT_EQ(cursorAt(60, 10), cross);
    // The screen-wide pointer overrides both the box and the area until DefaultPointer removes it.
    platform->ScreenPointer(wait);
    EXPECT_EQ(cursorAt(10, 10), wait) << "the screen-wide pointer wins";
    EXPECT_EQ(cursorAt(60, 10), wait);
    platform->DefaultPointer();
    pixels.MousePointer(forms::kPointerDefault);
    // LoadCursor returns the shared system cursor, so the handle compares equal to the one the box
    // sets.
    EXPECT_EQ(cursorAt(10, 10), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(FormsPicture, RepeatedDrawingCreatesNoNewGdiObjects) {
    // Each round changes font, pen and colours and runs every drawing operation 20 times, then
    // sets a width of 100 to 106 pixels, so the image size changes between rounds.
    auto draw = [&](int round) {
        pixels.Cls();
        for (int i = 0; i < 20; ++i) {
            pixels.FontName(i % 2 ? "Tahoma" : "MS Sans Serif");
            pixels.FontSize(6 + i % 5);
            pixels.FontBold(i % 3 == 0);
            pixels.DrawWidth(1 + i % 2);
            // Multiplying by 0x10101 gives equal bytes, grey levels: i = 3 gives 0x030303.
            pixels.ForeColor(static_cast<forms::Color>(i * 0x10101));
            pixels.Line(0, i, 99, i, static_cast<forms::Color>(i * 0x10203));
            pixels.Box(1, 1, 50, 30, kRedColor);
            pixels.FillBox(2, 2, 10, 10, kGreenColor);
            pixels.CurrentX = i;
            pixels.CurrentY = 5;
            pixels.Print(testwin::Cat("T", round));
            RECT rc{1, 1, 20, 20};
            DrawFocusRect(pixels.hDC(), &rc);
        }
        pixels.Width((100 + round % 7) * 15);
    };
    // The first round creates whatever objects the box keeps, so the count is taken after it; the
    // 199 further rounds must leave it unchanged.
    draw(0);
    const long gdi = testwin::GdiObjectsInUse();
    for (int round = 1; round < 200; ++round) draw(round);
    EXPECT_EQ(testwin::GdiObjectsInUse(), gdi);
}

// A long session draws ever new texts (years typed, spans dragged): what the
// box keeps of their measuring stays bounded, a few hundred texts' worth, and
// a text measured long ago measures the same when it comes back.
TEST_F(FormsPicture, MeasuringEverNewTextsKeepsMemoryBounded) {
    pixels.FontName("Tahoma");
    pixels.FontSize(8);
    // Measured before the loops, so the final check compares against a width taken thousands of
    // texts earlier.
    const double first = pixels.TextWidth("1900 - 2049");
    // The first 1000 texts fill whatever the box keeps, so the baseline taken next already
    // includes that growth.
    for (int i = 0; i < 1000; ++i) pixels.TextWidth(testwin::Cat("a text of its own, ", i));
    const long long before = testwin::HeapBytesInUse();
    long long most = 0;
    for (int i = 1000; i < 5000; ++i) {
        pixels.TextWidth(testwin::Cat("a text of its own, ", i));
        // Samples the heap every 100 texts and keeps the largest growth over the baseline.
        if (i % 100 == 0) most = std::max(most, testwin::HeapBytesInUse() - before);
    }
    EXPECT_LT(most, 32 * 1024) << "bytes kept at most, over 4,000 more texts measured";
    EXPECT_EQ(pixels.TextWidth("1900 - 2049"), first);
}

}  // namespace
