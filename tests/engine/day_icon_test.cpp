// The notification-area icon's picture: every lunar day number at the sizes
// Windows asks for at 100 to 200 %, read back digit by digit by a reader
// that knows nothing of how the digits were laid out, and the ink's
// contrast inside the icon.
#include "dayicon/day_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using dayicon::Picture;

constexpr int kSizes[] = {16, 20, 24, 32};

struct Box {
    int x0, y0, x1, y1;  // inclusive
};

bool IsInk(const Picture& p, int x, int y, uint32_t ink) { return p.At(x, y) == ink; }

// The columns holding ink, split into runs: one run per digit.
std::vector<Box> DigitBoxes(const Picture& p, uint32_t ink) {
    std::vector<Box> boxes;
    bool inRun = false;
    for (int x = 0; x < p.size; ++x) {
        int top = p.size, bottom = -1;
        for (int y = 0; y < p.size; ++y)
            if (IsInk(p, x, y, ink)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (bottom >= 0) {
            if (!inRun) boxes.push_back({x, top, x, bottom});
            Box& b = boxes.back();
            b.x1 = x;
            b.y0 = std::min(b.y0, top);
            b.y1 = std::max(b.y1, bottom);
        }
        inRun = bottom >= 0;
    }
    return boxes;
}

// Reads a digit from its box as a seven-stroke figure: ink at the middle of
// each stroke's place.  A box much narrower than it is tall is a 1.
int ReadDigit(const Picture& p, const Box& b, uint32_t ink) {
    const int w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
    if (w < 0.45 * h) return 1;
    const int cx = (b.x0 + b.x1) / 2;
    const int upper = b.y0 + h / 4, lower = b.y1 - h / 4;
    auto anyV = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            if (IsInk(p, x, y, ink)) return true;
        return false;
    };
    const int strokes = (IsInk(p, cx, b.y0, ink) ? 1 : 0) | (IsInk(p, b.x1, upper, ink) ? 2 : 0) |
                        (IsInk(p, b.x1, lower, ink) ? 4 : 0) | (IsInk(p, cx, b.y1, ink) ? 8 : 0) |
                        (IsInk(p, b.x0, lower, ink) ? 16 : 0) | (IsInk(p, b.x0, upper, ink) ? 32 : 0) |
                        (anyV(cx, upper + 1, lower - 1) ? 64 : 0);
    static const int kFigures[10] = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                     0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};
    for (int d = 0; d < 10; ++d)
        if (kFigures[d] == strokes) return d;
    return -1;
}

int ReadNumber(const Picture& p, uint32_t ink) {
    int n = 0;
    for (const Box& b : DigitBoxes(p, ink)) {
        const int d = ReadDigit(p, b, ink);
        if (d < 0) return -1;
        n = n * 10 + d;
    }
    return n;
}

TEST(DayIcon, EveryDayReadsBackAtEverySizeAndNoTwoDaysLookAlike) {
    for (const int size : kSizes)
        for (const bool first : {false, true}) {
            const uint32_t ink = dayicon::OpaquePixel(dayicon::ColoursOf(first).ink);
            std::set<std::vector<uint32_t>> seen;
            for (int day = 1; day <= 30; ++day) {
                const Picture p = dayicon::DrawDay(day, first, size);
                ASSERT_EQ(p.size, size);
                ASSERT_EQ(p.pixels.size(), static_cast<size_t>(size * size));
                EXPECT_EQ(ReadNumber(p, ink), day) << "size " << size << (first ? " first" : "");
                EXPECT_TRUE(seen.insert(p.pixels).second) << "day " << day << " size " << size;
                // The digits keep a pixel off every edge, and stand in the
                // middle (one pixel of play either way).
                const std::vector<Box> boxes = DigitBoxes(p, ink);
                ASSERT_FALSE(boxes.empty());
                const int left = boxes.front().x0, right = size - 1 - boxes.back().x1;
                EXPECT_GE(std::min(left, right), 1) << day << " at " << size;
                EXPECT_LE(std::abs(left - right), 1) << day << " at " << size;
                for (const Box& b : boxes) {
                    EXPECT_GE(b.y0, 1);
                    EXPECT_LE(b.y1, size - 2);
                    EXPECT_GE(b.y1 - b.y0 + 1, size * 6 / 10) << "digits fill most of the height";
                }
            }
        }
}

// Sharp: every pixel is the tile, the ink or a cut corner (no blurred edge),
// and every stroke is at least two pixels thick both ways.
TEST(DayIcon, StrokesFallOnWholePixelsAndAreAtLeastTwoPixelsThick) {
    for (const int size : kSizes)
        for (const bool first : {false, true}) {
            const dayicon::Colours c = dayicon::ColoursOf(first);
            const uint32_t ink = dayicon::OpaquePixel(c.ink), ground = dayicon::OpaquePixel(c.ground);
            for (int day = 1; day <= 30; ++day) {
                const Picture p = dayicon::DrawDay(day, first, size);
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        const uint32_t v = p.At(x, y);
                        ASSERT_TRUE(v == ink || v == ground || v == 0) << std::hex << v;
                        if (v != ink) continue;
                        const bool h = (x > 0 && p.At(x - 1, y) == ink) || (x + 1 < size && p.At(x + 1, y) == ink);
                        const bool vert = (y > 0 && p.At(x, y - 1) == ink) || (y + 1 < size && p.At(x, y + 1) == ink);
                        EXPECT_TRUE(h && vert) << "day " << day << " size " << size << " at " << x << "," << y;
                    }
                // The corners are cut and only the corners.
                EXPECT_EQ(p.At(0, 0) >> 24, 0u);
                EXPECT_EQ(p.At(size - 1, size - 1) >> 24, 0u);
                EXPECT_EQ(p.At(size / 2, 0), ground);
            }
        }
}

// The ink reads on its tile (WCAG AA, 4.5:1) whatever the taskbar behind,
// and the first day of a lunar month is told apart by its colours.
TEST(DayIcon, InkReadsOnItsTileAndTheFirstDayIsAnotherColour) {
    for (const bool first : {false, true}) {
        const dayicon::Colours c = dayicon::ColoursOf(first);
        EXPECT_GE(base::ContrastRatio(c.ink, c.ground), base::kReadableContrast) << first;
    }
    const dayicon::Colours plain = dayicon::ColoursOf(false), firstDay = dayicon::ColoursOf(true);
    EXPECT_NE(plain.ground, firstDay.ground);
    EXPECT_GE(base::ContrastRatio(plain.ground, firstDay.ground), 3.0) << "the two tiles are told apart at a glance";
    for (const int size : kSizes) EXPECT_NE(dayicon::DrawDay(1, true, size).pixels, dayicon::DrawDay(1, false, size).pixels);
}

}  // namespace
