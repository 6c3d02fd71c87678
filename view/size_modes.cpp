/*
 * Holds the month view's three size-mode looks and the rules for picking a mode and placing the
 * weekday header. LookOf returns one of three looks, each built once on its first call.
 * SizeModeFor picks the mode from the grid's size at the current scale. HeaderLineY and
 * HeaderNameOffset give the header geometry that the frame drawing and the weekday-fit test share.
 */
#include "view/size_modes.h"

#include "base/rounding.h"
#include "base/tcvn3.h"
#include "forms/fonts.h"
#include "forms/units.h"
#include "shell/start.h"

namespace view {

using base::tcvn3;
using forms::ScalePx;

// Any mode other than 1 or 2 gets the small look. The reference stays valid after return because
// the looks are function-local statics.
const SizeModeLook& LookOf(int sizeMode) {
    static const SizeModeLook large{
        .WeekdayNames = &shell::WeekdayNamesFull,
        .HeaderFontSize = 10,
        .TextXOffset = 4,
        .TextYOffset = 2,
        .DaySize = 10,
        .DayBold = true,
        .LunarFont = forms::kAbcFontFace,
        .ShortMark = " th",
        .FullMark = tcvn3(u8" đ"),
        .LeapMark = " N",
        .SolarMonthAfterDay1 = true,
        .LunarRightMargin = 8,
        .LunarLift = 2,
        .BannerWeekday = true,
        .BannerLeapOpening = tcvn3(u8" (Nhuận, "),
        .BannerShort = tcvn3(u8"thiếu) "),
        .BannerFull = tcvn3(u8"đủ) "),
        .BannerYearName = true,
    };
    static const SizeModeLook medium{
        .WeekdayNames = &shell::WeekdayNamesShort,
        .HeaderFontSize = 10,
        .TextXOffset = 3,
        .TextYOffset = 1,
        .DaySize = 10,
        .DayBold = true,
        .LunarFont = forms::kAbcFontFace,
        .ShortMark = " t",
        .FullMark = tcvn3(u8" đ"),
        .LeapMark = "n",
        .SolarMonthAfterDay1 = true,
        .LunarRightMargin = 7,
        .LunarLift = 1,
        .BannerWeekday = true,
        .BannerLeapOpening = " (Nh, ",
        .BannerShort = "th) ",
        .BannerFull = tcvn3(u8"đủ) "),
        .BannerYearName = true,
    };
    // Small mode leaves out the lunar marks, the banner's weekday and the year name, and sets
    // lunar text in "Small Fonts".
    static const SizeModeLook small{
        .WeekdayNames = &shell::WeekdayNamesTiny,
        .HeaderFontSize = 8,
        .TextXOffset = 1,
        .TextYOffset = 0,
        .DaySize = 8,
        .DayBold = false,
        .LunarFont = "Small Fonts",
        .ShortMark = "",
        .FullMark = "",
        .LeapMark = "",
        .SolarMonthAfterDay1 = false,
        .LunarRightMargin = 5,
        .LunarLift = -1,
        .BannerWeekday = false,
        .BannerLeapOpening = " (N, ",
        .BannerShort = "t) ",
        .BannerFull = tcvn3(u8"đ) "),
        .BannerYearName = false,
    };
    switch (sizeMode) {
        case 1: return large;
        case 2: return medium;
        default: return small;
    }
}

// Small when the grid is narrower than 233 or lower than 230 pixels, medium
// when narrower than 400, large otherwise (pixels at 96 DPI).
int SizeModeFor(double w, double h) {
    // Either side failing picks small. For example, at 96 DPI a 300 by 250 grid passes this test
    // and is medium, while a 500 by 200 grid is small.
    if (w < ScalePx(233) || h < ScalePx(230)) return 3;
    if (w < ScalePx(400)) return 2;
    return 1;
}

int HeaderLineY() { return ScalePx(24); }

// Room 50 and text 30 give 10. Room 40 and text 50 give -5, so the name starts left of its room.
double HeaderNameOffset(double room, double textWidth) {
    return static_cast<double>(base::Nearest(room - textWidth) / 2);
}

}  // namespace view
