// The Vietnamese lunar calendar for UTC+7 (meridian 105° E), computed from
// the moments of the new moons and of the principal solar terms:
// - a month begins on the civil day (UTC+7) of the new moon;
// - month 11 is the month that holds the December solstice;
// - when 13 months lie from one month 11 to the next, the first of them after
//   month 11 that holds no principal term (the sun's apparent longitude
//   reaching a multiple of 30°) is a leap month and repeats the number of the
//   month before it.
import { NewMoonJde, NearestNewMoonNumber, SunApparentLongitude, SunLongitudeJde, TtToUt } from './astro.mjs';

export const kZoneHours = 7;

// Julian Day Number of the civil day, in the zone, of the instant jdUt.
export function LocalDay(jdUt) {
  return Math.floor(jdUt + 0.5 + kZoneHours / 24);
}

// Hours from the start of the civil day in the zone (for explanations).
export function LocalHours(jdUt) {
  const t = jdUt + 0.5 + kZoneHours / 24;
  return (t - Math.floor(t)) * 24;
}

export function NewMoonUt(k) {
  return TtToUt(NewMoonJde(k));
}

// Moment (UT) of the December solstice of the given year.
export function DecemberSolsticeUt(year) {
  const guess = 2451545 + (year - 2000) * 365.2422 + 355;
  return TtToUt(SunLongitudeJde(270, guess));
}

// The sun's apparent longitude at the start (00:00 in the zone) of the civil
// day jdn, converted through ΔT to dynamical time.
function LongitudeAtStartOfDay(jdn) {
  const ut = jdn - 0.5 - kZoneHours / 24;
  // ΔT varies by well under a second per year: one correction step is exact enough.
  const jde = ut + (ut - TtToUt(ut));
  return SunApparentLongitude(jde);
}

// A month [start, next) holds a principal term when the sun's longitude
// crosses a multiple of 30° between the starts of the two civil days; the sun
// moves less than 30° in a month, so at most one term falls in it.
export function HoldsPrincipalTerm(start, next) {
  return Math.floor(LongitudeAtStartOfDay(start) / 30) !== Math.floor(LongitudeAtStartOfDay(next) / 30);
}

// Index in `starts` of the month that holds the civil day `day`.
function MonthIndexOf(starts, day) {
  for (let i = 0; i + 1 < starts.length; i++) {
    if (starts[i] <= day && day < starts[i + 1]) return i;
  }
  throw new Error(`no month holds Julian day ${day}`);
}

// The months that overlap the civil days first..last (Julian Day Numbers),
// each { start, length, number, leap }, numbered from the month 11 before
// `first`.
export function VietnameseMonths(first, last) {
  // December solstices from the one before `first` to the one after the
  // month 11 that follows `last`, and the new moons around them.
  const firstYear = Math.floor(2000 + (first - 2451545) / 365.2425) - 1;
  const lastYear = Math.floor(2000 + (last - 2451545) / 365.2425) + 2;
  const solstices = [];
  for (let y = firstYear; y <= lastYear; y++) solstices.push(LocalDay(DecemberSolsticeUt(y)));
  const k0 = NearestNewMoonNumber(solstices[0]) - 2;
  const k1 = NearestNewMoonNumber(solstices[solstices.length - 1]) + 2;
  const starts = [];
  for (let k = k0; k <= k1; k++) starts.push(LocalDay(NewMoonUt(k)));
  const elevens = solstices.map((day) => MonthIndexOf(starts, day));

  const months = [];
  for (let s = 0; s + 1 < elevens.length; s++) {
    const from = elevens[s];
    const to = elevens[s + 1];
    const count = to - from;
    if (count !== 12 && count !== 13) throw new Error(`${count} months between two months 11`);
    let leapIndex = -1;
    if (count === 13) {
      for (let i = from + 1; i < to; i++) {
        if (!HoldsPrincipalTerm(starts[i], starts[i + 1])) {
          leapIndex = i;
          break;
        }
      }
      if (leapIndex < 0) throw new Error('a 13-month year without a month lacking a principal term');
    }
    let number = 11;
    for (let i = from; i < to; i++) {
      const leap = i === leapIndex;
      if (i > from && !leap) number = number % 12 + 1;
      months.push({ start: starts[i], length: starts[i + 1] - starts[i], number, leap });
    }
  }
  const overlapping = months.filter((m) => m.start <= last && m.start + m.length > first);
  if (overlapping.length === 0 || overlapping[0].start > first) {
    throw new Error('month list does not cover the requested days');
  }
  return overlapping;
}
