#include "dayicon/day_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dayicon {
namespace {

constexpr base::Rgb kNearBlack = 0x00202020;
constexpr base::Rgb kWhite = 0x00FFFFFF;
constexpr base::Rgb kFirstDayRed = 0x000000C0;  // RGB 192, 0, 0: white on it is 6.5:1

// The seven strokes of a block digit: top, upper right, lower right, bottom,
// lower left, upper left, middle; bit i is stroke i.
constexpr uint8_t kSegments[10] = {
    0b0111111,  // 0
    0b0000110,  // 1 (drawn on its own, see DrawDigit)
    0b1011011,  // 2
    0b1001111,  // 3
    0b1100110,  // 4
    0b1101101,  // 5
    0b1111101,  // 6
    0b0000111,  // 7
    0b1111111,  // 8
    0b1101111,  // 9
};

// The measures of a digit for a picture size, in whole pixels: stroke `t`,
// digit width `w` and height `h` (three strokes and two counters), the gap
// between two digits and the side margin.
struct Metrics {
    int t, w, h, gap, margin;
};

Metrics MetricsFor(int size) {
    Metrics m{};
    m.t = std::max(2, size / 8);                                   // 16: 2, 24: 3, 32: 4
    m.margin = std::max(1, size / 16);
    m.gap = std::max(2, size / 10);
    m.w = (size - 2 * m.margin - m.gap) / 2;                       // 16: 6, 20: 8, 32: 12
    const int counter = std::max(2, static_cast<int>(std::lround((size * 0.7 - 3 * m.t) / 2)));
    m.h = 3 * m.t + 2 * counter;                                   // 16: 12, 20: 14, 32: 22
    return m;
}

class Canvas {
public:
    Canvas(Picture& p, uint32_t ink) : p_(p), ink_(ink) {}
    // Fills x0..x1-1, y0..y1-1 with ink.
    void Box(int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(p_.size, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(p_.size, x1); ++x) p_.pixels[static_cast<size_t>(y) * p_.size + x] = ink_;
    }

private:
    Picture& p_;
    uint32_t ink_;
};

// How wide a digit's ink is: a 1 is its bar and flag only, so that a
// number with a 1 stands in the middle by its ink.
int InkWidth(int digit, const Metrics& m) { return digit == 1 ? 2 * m.t : m.w; }

// Draws a digit whose ink starts at x.
void DrawDigit(Canvas& c, int digit, int x, int y, const Metrics& m) {
    const int t = m.t, w = m.w, h = m.h;
    const int mid = y + (h - t) / 2;
    if (digit == 1) {
        // A bar with a flag at its top: a lone right-hand stroke would read
        // as a misplaced 7 or a bar.
        c.Box(x + t, y, x + 2 * t, y + h);
        c.Box(x, y, x + t, y + t);
        return;
    }
    const uint8_t s = kSegments[digit];
    if (s & 1) c.Box(x, y, x + w, y + t);                   // top
    if (s & 2) c.Box(x + w - t, y, x + w, mid + t);         // upper right
    if (s & 4) c.Box(x + w - t, mid, x + w, y + h);         // lower right
    if (s & 8) c.Box(x, y + h - t, x + w, y + h);           // bottom
    if (s & 16) c.Box(x, mid, x + t, y + h);                // lower left
    if (s & 32) c.Box(x, y, x + t, mid + t);                // upper left
    if (s & 64) c.Box(x, mid, x + w, mid + t);              // middle
}

}  // namespace

Colours ColoursOf(bool firstOfMonth) noexcept {
    return firstOfMonth ? Colours{kWhite, kFirstDayRed} : Colours{kNearBlack, kWhite};
}

// The tile fills the square but for its corners, cut by a pixel (two from
// 24 pixels on) so that it reads as a rounded tile.  The digits' ink sits in
// the middle: two side by side, or one alone.
Picture DrawDay(int day, bool firstOfMonth, int size) {
    size = std::max(size, 12);
    day = std::clamp(day, 1, 30);
    const Colours colours = ColoursOf(firstOfMonth);
    Picture p;
    p.size = size;
    p.pixels.assign(static_cast<size_t>(size) * size, OpaquePixel(colours.ground));
    const int cut = size >= 24 ? 2 : 1;
    for (int y = 0; y < cut; ++y)
        for (int x = 0; x < cut - y; ++x)
            for (const auto& [cx, cy] : {std::pair{x, y}, std::pair{size - 1 - x, y}, std::pair{x, size - 1 - y},
                                        std::pair{size - 1 - x, size - 1 - y}})
                p.pixels[static_cast<size_t>(cy) * size + cx] = 0;

    const Metrics m = MetricsFor(size);
    Canvas canvas(p, OpaquePixel(colours.ink));
    const int y = (size - m.h) / 2;
    if (day < 10) {
        DrawDigit(canvas, day, (size - InkWidth(day, m) + 1) / 2, y, m);
    } else {
        const int tens = day / 10, units = day % 10;
        const int x = (size - (InkWidth(tens, m) + m.gap + InkWidth(units, m)) + 1) / 2;
        DrawDigit(canvas, tens, x, y, m);
        DrawDigit(canvas, units, x + InkWidth(tens, m) + m.gap, y, m);
    }
    return p;
}

}  // namespace dayicon
