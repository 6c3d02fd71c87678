#include "base/contrast.h"

#include <algorithm>
#include <cmath>

namespace base {
namespace {

double Channel(unsigned byte) noexcept {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

unsigned Red(Rgb c) noexcept { return c & 0xFFu; }
unsigned Green(Rgb c) noexcept { return (c >> 8) & 0xFFu; }
unsigned Blue(Rgb c) noexcept { return (c >> 16) & 0xFFu; }

struct Hsl {
    double h, s, l;  // h in [0, 6), s and l in [0, 1]
};

Hsl ToHsl(Rgb c) noexcept {
    const double r = Red(c) / 255.0, g = Green(c) / 255.0, b = Blue(c) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double l = (hi + lo) / 2;
    const double d = hi - lo;
    if (d == 0) return {0, 0, l};
    const double s = d / (1 - std::fabs(2 * l - 1));
    double h = hi == r ? std::fmod((g - b) / d + 6, 6) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
    return {h, std::min(s, 1.0), l};
}

Rgb FromHsl(const Hsl& c) noexcept {
    const double chroma = (1 - std::fabs(2 * c.l - 1)) * c.s;
    const double x = chroma * (1 - std::fabs(std::fmod(c.h, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(c.h)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    const double m = c.l - chroma / 2;
    auto byte = [m](double v) { return static_cast<Rgb>(std::clamp(std::lround((v + m) * 255), 0L, 255L)); };
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

// Lightness is searched between the text's own (which does not read) and the
// end `goal` (black or white, which does); luminance grows with lightness at
// a fixed hue, so the readable part is one interval and bisection finds its
// near end.  Twenty halvings bring it below one step of an 8-bit channel.
Rgb Bisect(const Hsl& text, double goal, Rgb back) noexcept {
    double bad = text.l, good = goal;
    for (int i = 0; i < 20; ++i) {
        const double mid = (bad + good) / 2;
        if (Reads(FromHsl({text.h, text.s, mid}), back)) good = mid;
        else bad = mid;
    }
    return FromHsl({text.h, text.s, good});
}

}  // namespace

double RelativeLuminance(Rgb c) noexcept {
    return 0.2126 * Channel(Red(c)) + 0.7152 * Channel(Green(c)) + 0.0722 * Channel(Blue(c));
}

double ContrastRatio(Rgb a, Rgb b) noexcept {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb NearestReadable(Rgb text, Rgb back) noexcept {
    text &= 0x00FFFFFFu;
    if (Reads(text, back)) return text;
    const Hsl hsl = ToHsl(text);
    const bool darkWorks = Reads(0x000000u, back), lightWorks = Reads(0xFFFFFFu, back);
    if (!lightWorks) return Bisect(hsl, 0.0, back);
    if (!darkWorks) return Bisect(hsl, 1.0, back);
    const Rgb darker = Bisect(hsl, 0.0, back), lighter = Bisect(hsl, 1.0, back);
    return hsl.l - ToHsl(darker).l <= ToHsl(lighter).l - hsl.l ? darker : lighter;
}

}  // namespace base
