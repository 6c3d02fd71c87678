// The 24 solar terms: the moments at which the sun's apparent geocentric
// longitude reaches each multiple of 15°, for every solar year of the
// calendar, and the day each one falls on in the calendar's time zone.  The
// same astronomy as the lunar months (lib/astro.mjs), so the terms shown and
// the terms that decide the leap months of 1968-2049 are one computation.
import { SunApparentLongitude, SunLongitudeJde, TtToUt } from './astro.mjs';
import { YearSpan, kFirstYear, kLastYear, kJdnOffset } from './dayera.mjs';

// Universal Time minutes are counted from 00:00 UT of day 1 of the calendar's
// day count (0001-01-01), whose Julian Date is 1721424.5.
export const kMinuteEpochJd = kJdnOffset + 0.5;

// The calendar keeps UTC+8 up to the end of 1967 and UTC+7 from 1 January
// 1968 (00:00 UTC+7, minute kZoneChangeMinute of the count) on.
const kZoneChangeJd = 2439856.5 - 7 / 24;  // 1968-01-01 00:00 UTC+7
export const kZoneChangeMinute = Math.round((kZoneChangeJd - kMinuteEpochJd) * 1440);

export function ZoneMinutes(minute) {
  return minute >= kZoneChangeMinute ? 7 * 60 : 8 * 60;
}

// The term's moment, rounded down to the minute, and its day (the day count)
// in the calendar's time zone of that moment.  Rounding down keeps the day
// and the minute shown for it on the same date.
export function TermMinute(jdUt) {
  return Math.floor((jdUt - kMinuteEpochJd) * 1440);
}

export function LocalDayOfMinute(minute) {
  return Math.floor((minute + ZoneMinutes(minute)) / 1440) + 1;
}

// Every term whose local day lies in the solar years first..last, in order:
// { degrees, jdUt, minute, dayEra }.
export function SolarTerms(firstYear = kFirstYear, lastYear = kLastYear) {
  const firstDay = YearSpan(firstYear).first - kJdnOffset;
  const lastDay = YearSpan(lastYear).last - kJdnOffset;
  // Start a month before the first day, at the next multiple of 15°.
  let jde = firstDay + kJdnOffset - 30;
  let degrees = Math.ceil(SunApparentLongitude(jde) / 15) * 15 % 360;
  const terms = [];
  for (;;) {
    jde = SunLongitudeJde(degrees, jde + 1);
    const jdUt = TtToUt(jde);
    const minute = TermMinute(jdUt);
    const dayEra = LocalDayOfMinute(minute);
    if (dayEra > lastDay) break;
    if (dayEra >= firstDay) terms.push({ degrees, jdUt, minute, dayEra });
    degrees = (degrees + 15) % 360;
    jde += 14;
  }
  return terms;
}
