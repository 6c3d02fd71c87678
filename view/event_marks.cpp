#include "view/event_marks.h"

#include <algorithm>
#include <cmath>

#include "base/tcvn3.h"
#include "forms/colors.h"
#include "forms/units.h"

namespace view {
namespace {

constexpr EventMarkLook kLooks[events::kEventKinds] = {
    {0x000000E0, MarkShape::CornerTriangle},  // holiday: red
    {0x000080FF, MarkShape::Dot},             // festival or observance: orange
    {0x00008000, MarkShape::Diamond},         // solar term: green
    {0x00A00080, MarkShape::Square},          // the user's own date: purple
};

// The pixels of row `row` (0 at the top) of a shape `size` wide, as the
// first and last column from the left, or {1, 0} when the row is empty.
std::pair<int, int> ShapeRow(MarkShape shape, int size, int row) {
    switch (shape) {
        case MarkShape::CornerTriangle:  // the corner's half above the diagonal
            return {row, size - 1};
        case MarkShape::Diamond: {
            const double c = (size - 1) / 2.0;
            const double half = c - std::abs(row - c);
            return {static_cast<int>(std::ceil(c - half)), static_cast<int>(std::floor(c + half))};
        }
        case MarkShape::Dot: {
            const double r = size / 2.0, dy = row + 0.5 - r;
            const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
            return {static_cast<int>(std::lround(r - half)), static_cast<int>(std::lround(r + half)) - 1};
        }
        case MarkShape::Square:
        default:
            return {0, size - 1};
    }
}

void FillShape(forms::PictureBox& p, MarkShape shape, int left, int top, int size, forms::Color color) {
    for (int row = 0; row < size; ++row) {
        const auto [a, b] = ShapeRow(shape, size, row);
        if (a <= b) p.FillBox(left + a, top + row, left + b, top + row, color);
    }
}

}  // namespace

const EventMarkLook& MarkLookOf(events::EventKind kind) {
    return kLooks[std::min(static_cast<size_t>(kind), std::size(kLooks) - 1)];
}

int EventMarkSize() { return forms::ScalePx(7); }

RECT DrawEventMarks(forms::PictureBox& p, const RECT& room, uint8_t kinds, forms::Color text, bool framed) {
    // Under high contrast only the user's colours are drawn: each mark takes
    // the day's text colour and is told from the others by its shape.
    const bool plain = forms::HighContrast();
    RECT drawn{room.right + 1, room.top, room.right + 1, room.top};
    // In a narrow cell (a long solar text such as "1-1") the mark shrinks to
    // the corner's room rather than go missing.
    const int size = std::min<int>({EventMarkSize(), static_cast<int>(room.bottom - room.top + 1),
                                    static_cast<int>(room.right - room.left + 1)});
    const int minimum = forms::ScalePx(4);
    if (size < minimum) return RECT{};
    const int gap = forms::ScalePx(2);
    int right = room.right;
    for (int k = 0; k < events::kEventKinds; ++k) {
        if (!(kinds & (1u << k))) continue;
        const int left = right - size + 1;
        if (left < room.left) break;
        const EventMarkLook& look = kLooks[k];
        if (plain) {
            FillShape(p, look.shape, left, room.top, size, text);
        } else if (framed) {
            FillShape(p, look.shape, left, room.top, size, text);
            FillShape(p, look.shape, left + 1, room.top + 1, size - 2, look.color);
        } else {
            FillShape(p, look.shape, left, room.top, size, look.color);
        }
        drawn.left = left;
        drawn.bottom = room.top + size;
        right = left - gap - 1;
    }
    return drawn.left > room.right ? RECT{} : drawn;
}

std::string EventLine(const events::DayEvent& e) {
    if (e.kind == events::EventKind::Term) return base::tcvn3(u8"Tiết ") + std::string(e.name);
    return std::string(e.name);
}

}  // namespace view
