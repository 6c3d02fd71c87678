// The marks in a day cell's top-right corner that tell what the day holds,
// and the lines of its tooltip and accessible name that say it: one rule for
// every kind of event.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "events/day_events.h"
#include "forms/picture_box.h"

namespace view {

enum class MarkShape : uint8_t { CornerTriangle, Dot, Diamond, Square };

// One kind's mark: its colour (&H00BBGGRR) and shape.
struct EventMarkLook {
    forms::Color color;
    MarkShape shape;
};

// Public holiday: a red corner triangle; festival or observance: an orange
// dot; solar term: a green diamond; the user's own date: a purple square.
const EventMarkLook& MarkLookOf(events::EventKind kind);

// The side of a mark at the screen's scale (7 pixels at 96 DPI).
int EventMarkSize();

// Draws the marks of the kinds in `kinds` (bit 1 << kind) from the right of
// `room` (pixels, both corners included) leftwards, in kind order, each a
// square as high and as wide as the room allows, up to EventMarkSize and no
// smaller than 4 pixels at 96 DPI.  A mark that does not fit whole is left
// out.  With `framed`, each mark is drawn on a one-pixel frame of the day's
// `text` colour (on a dark or a highlighted fill); under high contrast each
// mark is drawn in `text` alone.  Returns the rectangle drawn over, right and
// bottom exclusive (empty when nothing fitted).
RECT DrawEventMarks(forms::PictureBox& p, const RECT& room, uint8_t kinds, forms::Color text, bool framed);

// The line of an event in a tooltip or an accessible name, TCVN3: a solar
// term reads "Tiết Thu phân", the others their name.
std::string EventLine(const events::DayEvent& e);

}  // namespace view
