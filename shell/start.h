// Program start: the name tables, the day object of the start date, the start
// sequence and the end of the program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/lunar_cld.h"
#include "engine/year_cache.h"

namespace shell {

class frmCalendar;

// Zero-based name tables, TCVN3.  Weekday tables are indexed by weekday − 1
// (0 = Sunday); the month table by month − 1.
extern std::vector<std::string> MonthNamesShort;
extern std::vector<std::string> WeekdayNamesFull;
extern std::vector<std::string> WeekdayNamesShort;
extern std::vector<std::string> WeekdayNamesTiny;

// The program's laid-out years, shared by every day object it makes (today,
// the month grids).  It lives from its first use to the end of the process;
// the days only point at it and never reach it while being destroyed.
engine::YearCache& YearLayouts();

// Today: the day the program was started, moved on by the main window when
// the local date changes (see frmCalendar::TakeToday); created at its first
// use.
engine::clsLunarCLD& objToday();
// Releases objToday (the next use creates a fresh one).
void ReleaseToday();

void InitTenThu();
void InitTenThang();
void InitToday();
// Whether the system date lies in the calendar's years; if not, says so in a
// message box.
bool TodayInRange();
// Whether a solar year is one the calendar holds (1 to 2049).
bool InCalendarYears(int32_t year);

// The start sequence; returns once the main window is shown (true), or
// false when the system date lies outside the calendar and nothing was shown.
struct StartOptions {
    // The program as the user starts it: the window's settings from the
    // settings file and back into it, the notification-area service that
    // also answers a second copy.  Without it (tests) the window starts as
    // if no settings were kept, and has no icon.
    bool desktop = false;
    // Started with Windows: with the notification-area icon on, the window
    // stays hidden and the icon alone shows.
    bool hidden = false;
};
bool Main(const StartOptions& options = {});
// The main window created by Main (nullptr before).
frmCalendar* MainForm();
// Ends the program: releases objToday, unloads every form, ends the process.
void EndApp();

}  // namespace shell
