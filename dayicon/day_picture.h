// The picture of the notification-area icon: today's lunar day number drawn
// into a square of pixels, at whatever size Windows asks for.  Portable: the
// Windows side turns the pixels into an icon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/contrast.h"

namespace dayicon {

// The two colours of a picture: the digits' ink and the tile behind them.
struct Colours {
    base::Rgb ink;
    base::Rgb ground;
};

// An ordinary day: near-black digits on a white tile.  The first day of a
// lunar month: white digits on a red tile.  Each picture brings its own tile,
// so it reads the same on a light and on a dark taskbar.
Colours ColoursOf(bool firstOfMonth) noexcept;

// A square picture, row by row from the top, each pixel 0xAARRGGBB (the
// order of a 32-bit DIB); alpha is 0 (the tile's cut corners) or 255.
struct Picture {
    int size = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * size + x]; }
};

// The lunar day `day` (1 to 30) on a tile `size` pixels square (at least
// 12): one or two block digits whose strokes fall on whole pixels, so they
// stay sharp at every size.
Picture DrawDay(int day, bool firstOfMonth, int size);

// A colour as a picture's opaque pixel.
constexpr uint32_t OpaquePixel(base::Rgb c) noexcept {
    return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

}  // namespace dayicon
