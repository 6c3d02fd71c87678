// What changes with the size mode of the month view: 1 large, 2 medium,
// 3 small.  Every text is TCVN3.
#pragma once

#include <string>
#include <vector>

namespace view {

// Offsets and margins are in pixels at 96 DPI (see forms::ScalePx).
struct SizeModeLook {
    // Weekday header.
    const std::vector<std::string>* WeekdayNames;
    int HeaderFontSize;
    // Solar day number.
    int TextXOffset;
    int TextYOffset;
    int DaySize;
    bool DayBold;
    const char* LunarFont;
    // Lunar text of a cell.
    std::string ShortMark;
    std::string FullMark;
    std::string LeapMark;
    bool SolarMonthAfterDay1;
    int LunarRightMargin;
    int LunarLift;
    // Date banner.
    bool BannerWeekday;
    std::string BannerLeapOpening;
    std::string BannerShort;
    std::string BannerFull;
    bool BannerYearName;
};

// The look of mode 1, 2 or 3 (any other value is taken as 3).
const SizeModeLook& LookOf(int sizeMode);

// The size mode for a grid of inner width w and height h, in pixels.
int SizeModeFor(double w, double h);

// The y of the dark line under the grid's weekday header, in pixels (24 at
// 96 DPI); the first row of cells starts two pixels below it, past the light
// line that follows it.
int HeaderLineY();

// Where a weekday name `textWidth` wide starts, from the left of the room
// between its column's lines, `room` wide: centred, so left of the room when
// the name is wider.
double HeaderNameOffset(double room, double textWidth);

}  // namespace view
