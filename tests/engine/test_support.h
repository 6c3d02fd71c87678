// Shared helpers of the engine tests.
#pragma once

#include <string>
#include <vector>

#include "engine/lunar_cld.h"
#include "engine/year_cache.h"
#include "base/services.h"
#include "base/tcvn3.h"

namespace enginetest {

struct ShownBox {
    std::string text;
    base::MsgIcon icon;
    std::string title;
};

// Records what the engine shows instead of showing it.
class RecordingServices : public base::EngineServices {
public:
    RecordingServices() { base::SetServices(this); }
    ~RecordingServices() override { base::SetServices(nullptr); }
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    void MsgBox(const std::string& text, base::MsgIcon icon, const std::string& title) override {
        boxes.push_back({text, icon, title});
    }
    void Beep() override { ++beeps; }
    void DefaultPointer() override { ++defaultPointers; }

    std::vector<ShownBox> boxes;
    int beeps = 0;
    int defaultPointers = 0;
};

// A day object set to a solar date through the public setters, reading its
// year from `cache` when given one.
inline engine::clsLunarCLD Day(int y, int m, int d, engine::YearCache* cache = nullptr) {
    engine::clsLunarCLD day(cache);
    day.YearSC(y);
    day.MonthSC(m);
    day.DaySC(d);
    return day;
}

inline std::string Utf8(const std::string& tcvn) { return base::tcvn3_to_utf8(tcvn); }

// Every existing solar day of the engine's range, in order.
struct SolarDate {
    int y, m, d;
};
std::vector<SolarDate> AllDays(int firstYear = 1, int lastYear = 2049);

// Julian Day Number of a date of the proleptic Julian calendar (before
// 15 October 1582) or of the Gregorian calendar (from then on).
long JulianDayNumber(int y, int m, int d);

}  // namespace enginetest
