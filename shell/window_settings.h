// What the main window keeps in the settings file between runs: whether the
// icon shows in the notification area ("Khay=1"), the window's place
// ("ViTri=x,y", screen pixels), its size ("KichThuoc=w,h", twips, which
// brings its size mode back) and the year span ("KhoangNam=1800-2010").
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "userdates/settings_text.h"

namespace shell {

inline constexpr const char* kTrayKey = "Khay";
inline constexpr const char* kPlaceKey = "ViTri";
inline constexpr const char* kSizeKey = "KichThuoc";
inline constexpr const char* kSpanKey = "KhoangNam";

// Each setting that is there and usable; a value the program cannot use
// counts as missing.
struct WindowSettings {
    bool tray = false;
    std::optional<POINT> place;
    std::optional<SIZE> size;
    std::optional<std::pair<int, int>> span;
};

WindowSettings ReadWindowSettings(const userdates::SettingsText& text);

// Whether a window of `rect` (screen pixels) lies on a monitor that is
// there: its top edge on one, and at least half of it on that monitor's
// work area.
bool OnAMonitor(const RECT& rect);

}  // namespace shell
