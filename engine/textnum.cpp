/*
 * Numbers in texts: Val reads the signed decimal number at the start of a text, and FormatPad
 * writes an integer in decimal padded with leading zeros.
 */
#include "textnum.h"

namespace engine {

double Val(std::string_view text) noexcept {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
        // Blanks between the sign and the digits are skipped too, so "- 5" gives -5.
        skipBlanks();
    }
    double value = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        any = true;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value += (text[i] - '0') * scale;
            scale /= 10;
            any = true;
            ++i;
        }
    }
    // Without any digit, even with a sign or a point, the result is 0 (for "-" or "."), never -0;
    // "-.5" still gives -0.5.
    if (!any) return 0;
    return negative ? -value : value;
}

std::string FormatPad(int64_t v, int minDigits) {
    const bool negative = v < 0;
    // Magnitude as unsigned so that the most negative value is safe too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::string digits = std::to_string(magnitude);
    // The sign is not counted among the digits: FormatPad(-7, 3) pads "7" to "007" and gives
    // "-007".
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

}  // namespace engine
