#include "view/size_modes.h"

#include "engine/tcvn3.h"
#include "shell/start.h"

namespace view {

using engine::tcvn3;

const SizeModeLook& LookOf(int sizeMode) {
    static const SizeModeLook large{&shell::WeekdayNamesFull, 10, 4, 2, 10, true, "ABC Sans Serif",
                                    " th", tcvn3(u8" đ"), " N", true, 8, 2,
                                    true, tcvn3(u8" (Nhuận, "), tcvn3(u8"thiếu) "), tcvn3(u8"đủ) "), true};
    static const SizeModeLook medium{&shell::WeekdayNamesShort, 10, 3, 1, 10, true, "ABC Sans Serif",
                                     " t", tcvn3(u8" đ"), "n", true, 7, 1,
                                     true, " (Nh, ", "th) ", tcvn3(u8"đủ) "), true};
    static const SizeModeLook small{&shell::WeekdayNamesTiny, 8, 1, 0, 8, false, "Small Fonts",
                                    "", "", "", false, 5, -1,
                                    false, " (N, ", "t) ", tcvn3(u8"đ) "), false};
    switch (sizeMode) {
        case 1: return large;
        case 2: return medium;
        default: return small;
    }
}

// Small when the grid is narrower than 233 or lower than 230 pixels, medium
// when narrower than 400, large otherwise.
int SizeModeFor(double w, double h) {
    if (w < 233 || h < 230) return 3;
    if (w < 400) return 2;
    return 1;
}

}  // namespace view
