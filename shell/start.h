// Program start: the name tables, the day object of the start date, the start
// sequence and the end of the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/lunar_cld.h"

namespace shell {

class frmCalendar;

// Zero-based name tables, TCVN3.  Weekday tables are indexed by weekday − 1
// (0 = Sunday); the month table by month − 1.
extern std::vector<std::string> MonthNamesShort;
extern std::vector<std::string> WeekdayNamesFull;
extern std::vector<std::string> WeekdayNamesShort;
extern std::vector<std::string> WeekdayNamesTiny;

// The day the program was started; created at its first use.
engine::clsLunarCLD& objToday();
// Releases objToday (the next use creates a fresh one).
void ReleaseToday();

void InitTenThu();
void InitTenThang();
void InitToday();
// Whether the system date lies in the calendar's years; if not, says so in a
// message box.
bool TodayInRange();

// The start sequence; returns once the main window is shown (true), or
// false when the system date lies outside the calendar and nothing was shown.
bool Main();
// The main window created by Main (nullptr before).
frmCalendar* MainForm();
// Ends the program: releases objToday, unloads every form, ends the process.
void EndApp();

}  // namespace shell
