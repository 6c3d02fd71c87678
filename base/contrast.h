// Contrast of text against its background, as WCAG 2 measures it, and the
// nearest colour of a text's hue that reads on a given background.
#pragma once

#include <cstdint>

namespace base {

// A colour as Windows holds it: 0x00BBGGRR.
using Rgb = uint32_t;

// Text reads on its background from this contrast ratio on (WCAG 2, level AA
// for body text).
inline constexpr double kReadableContrast = 4.5;

// Relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(Rgb c) noexcept;

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(Rgb a, Rgb b) noexcept;

inline bool Reads(Rgb text, Rgb back) noexcept { return ContrastRatio(text, back) >= kReadableContrast; }

// The colour of the text's hue and saturation whose lightness is nearest the
// text's own and which reads on the background; the text itself when it
// already reads.  Black and white are the ends of every hue, so one always
// exists.
Rgb NearestReadable(Rgb text, Rgb back) noexcept;

}  // namespace base
