// The engine's solar calendar: Julian up to 4 October 1582, Gregorian from
// 15 October 1582, no 29 February in the year 4.  Every solar date maps to a
// running day count (DayEra, 1 on 1 January of the year 1) and, through it, to
// a physical day: Julian Day Number = DayEra + 1721424.

export const kFirstYear = 1;
export const kLastYear = 2049;
export const kJdnOffset = 1721424;

const kDaysBefore = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334];

export function IsLeapYear(year) {
  if (year >= 1584) return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
  return year % 4 === 0 && year !== 4;
}

export function DaysInMonth(year, month) {
  if (month === 2) return IsLeapYear(year) ? 29 : 28;
  if (month === 10 && year === 1582) return 31;  // numbered 1-4, 15-31
  return [31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1];
}

// Days dropped before the date: the year 4's missing leap day, the ten days
// of October 1582 and the Gregorian century days.
function Correction(year, month, day) {
  if (year <= 4) return 0;
  if (year < 1582) return 1;
  if (year === 1582) return month < 10 || (month === 10 && day <= 4) ? 1 : 11;
  if (year <= 1700) return 11;
  if (year <= 1800) return 12;
  if (year <= 1900) return 13;
  return 14;
}

export function DayEra(year, month, day) {
  const v = kDaysBefore[month - 1] + (IsLeapYear(year) && month > 2 ? 1 : 0);
  return (year - 1) * 365 + Math.floor((year - 1) / 4) + v + day - Correction(year, month, day);
}

export function Jdn(year, month, day) {
  return DayEra(year, month, day) + kJdnOffset;
}

// Every existing day of the year as [month, day], in order.
export function DaysOfYear(year) {
  const days = [];
  for (let month = 1; month <= 12; month++) {
    for (let day = 1; day <= DaysInMonth(year, month); day++) {
      if (year === 1582 && month === 10 && day > 4 && day < 15) continue;
      days.push([month, day]);
    }
  }
  return days;
}

// First and last physical day of the solar year.
export function YearSpan(year) {
  return { first: Jdn(year, 1, 1), last: Jdn(year, 12, 31) };
}

export function FormatDate(year, month, day) {
  return `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
}
