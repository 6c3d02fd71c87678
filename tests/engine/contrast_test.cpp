// The contrast floor's arithmetic: WCAG 2 ratios and the nearest readable
// colour of a hue.
#include "base/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using base::ContrastRatio;
using base::NearestReadable;
using base::Rgb;

constexpr Rgb Make(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16; }

// Hue in degrees, or -1 for greys.
double HueOf(Rgb c) {
    const double r = (c & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = ((c >> 16) & 0xFF) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    if (d < 1e-9) return -1;
    const double h = hi == r ? std::fmod((g - b) / d + 6, 6) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
    return h * 60;
}

int Chroma(Rgb c) {
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b});
}

TEST(Contrast, RatiosOfKnownPairs) {
    struct Case {
        Rgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {Make(0, 0, 0), Make(255, 255, 255), 21.0},
        {Make(255, 255, 255), Make(0, 0, 0), 21.0},     // order does not matter
        {Make(120, 30, 200), Make(120, 30, 200), 1.0},  // equal colours
        {Make(0, 0, 255), Make(0, 0, 0), 2.44},         // blue year on a black field
        {Make(0, 0, 0), Make(192, 0, 0), 3.24},         // black count on the dark red bar
        {Make(255, 0, 0), Make(255, 255, 255), 4.00},   // pure red on white
        {Make(128, 128, 128), Make(255, 255, 255), 3.95},
        {Make(255, 255, 0), Make(0, 0, 128), 14.9},     // selected day, classic highlight
        {Make(224, 224, 224), Make(128, 0, 0), 8.29},   // today
    };
    for (const Case& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " on " << c.b;
}

// Over a sweep of text and ground colours: a pair that reads is kept; any
// other text becomes a colour of its own hue that reads, by little more than
// it must.
TEST(Contrast, NearestReadableKeepsHueAndIsNearest) {
    std::vector<Rgb> colours;
    for (unsigned r = 0; r <= 255; r += 85)
        for (unsigned g = 0; g <= 255; g += 85)
            for (unsigned b = 0; b <= 255; b += 85) colours.push_back(Make(r, g, b));
    colours.push_back(Make(191, 205, 219));  // Windows 10's inactive caption
    colours.push_back(Make(255, 255, 225));  // tooltip yellow
    colours.push_back(Make(0, 120, 215));    // Windows 10's highlight
    int changed = 0;
    for (Rgb text : colours) {
        for (Rgb back : colours) {
            const Rgb got = NearestReadable(text, back);
            ASSERT_GE(ContrastRatio(got, back), base::kReadableContrast) << std::hex << text << " on " << back;
            if (ContrastRatio(text, back) >= base::kReadableContrast) {
                ASSERT_EQ(got, text);
                continue;
            }
            ++changed;
            const double h0 = HueOf(text), h1 = HueOf(got);
            // Black and white end every hue; between them the hue holds to
            // within the rounding of 8-bit channels, which blurs the hue of
            // a colour close to grey.
            if (h0 >= 0 && h1 >= 0 && Chroma(got) >= 24) {
                const double dh = std::min(std::fabs(h0 - h1), 360 - std::fabs(h0 - h1));
                ASSERT_LT(dh, 8.0) << std::hex << text << " on " << back << " gave " << got;
            }
            if (h0 < 0) {
                ASSERT_LT(h1, 0) << std::hex << text << " is grey, " << got << " is not";
            }
            // No further from the text than it must be: one step of an 8-bit
            // channel moves the contrast by a few hundredths at most, so the
            // result reads by little more than the floor (black and white,
            // the ends of the search, excepted).
            if (got != 0 && got != 0xFFFFFFu) {
                ASSERT_LT(ContrastRatio(got, back), base::kReadableContrast * 1.06)
                    << std::hex << text << " on " << back << " gave " << got;
            }
        }
    }
    EXPECT_GT(changed, 500);
}

TEST(Contrast, NearestReadableOfTheDescribedColours) {
    struct Case {
        Rgb text, back;
    };
    // Pure red on white and on the grid's yellow darkens a little and stays
    // red; black on a dark red lightens to grey; blue on black to a light blue.
    const Case cases[] = {
        {Make(255, 0, 0), Make(255, 255, 255)},
        {Make(255, 0, 0), Make(255, 255, 225)},
        {Make(0, 0, 0), Make(192, 0, 0)},
        {Make(0, 0, 255), Make(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const Rgb got = NearestReadable(c.text, c.back);
        EXPECT_GE(ContrastRatio(got, c.back), 4.5);
        EXPECT_LT(ContrastRatio(got, c.back), 4.7) << "no further than needed: " << std::hex << got;
    }
    EXPECT_EQ(NearestReadable(Make(255, 0, 0), Make(255, 255, 255)) & 0xFFFF00u, 0u) << "still pure red";
}

}  // namespace
