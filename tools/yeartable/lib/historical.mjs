// The Chinese calendar as historically published (UTC+8), taken from the
// lunar-javascript package, for the solar years before 1968.
import lunarJavascript from 'lunar-javascript';

const { Solar, LunarYear } = lunarJavascript;

// lunar-javascript finds the lunar date of a solar day by scanning the months
// of the lunar year that bears the solar year's number.  Building a lunar year
// is costly and the package caches only the last one, so keep our own cache of
// the plain month lists.
const monthLists = new Map();

function MonthsOfLunarYear(year) {
  let months = monthLists.get(year);
  if (!months) {
    months = LunarYear.fromYear(year).getMonths().map((m) => ({
      start: m.getFirstJulianDay(),
      length: m.getDayCount(),
      number: Math.abs(m.getMonth()),
      leap: m.getMonth() < 0,
      lunarYear: m.getYear(),
    }));
    monthLists.set(year, months);
  }
  return months;
}

// Month labels that differ from lunar-javascript's.  At the two returns from a
// calendar that numbered its months from the Chou month, the package marks the
// transitional month as a leap month; the historical calendar (and the
// sexagenary month rule, which tells the two months apart by their length)
// repeats a month number instead, without a leap flag:
// - lunar year 23: short 10 (old numbering), long 10 (new), 11, 12;
// - lunar year 239: 11, long 12 (old numbering), short 12 (new).
// Each entry names the month by its first day and states what the package
// says, so that a change in the package is caught instead of mislabelled.
export const kRelabelled = [
  { start: 1729764, date: '0023-11-02', source: { number: 11, leap: false, length: 30 }, number: 10 },
  { start: 1729794, date: '0023-12-02', source: { number: 11, leap: true, length: 29 }, number: 11 },
  { start: 1808699, date: '0239-12-13', source: { number: 11, leap: true, length: 30 }, number: 12 },
];

const relabelByStart = new Map(kRelabelled.map((r) => [r.start, r]));

function Relabel(month) {
  const r = relabelByStart.get(month.start);
  if (!r) return month;
  const s = r.source;
  if (month.number !== s.number || month.leap !== s.leap || month.length !== s.length) {
    throw new Error(`lunar-javascript changed the month starting ${r.date}: ` +
      `${month.leap ? 'leap ' : ''}${month.number} (${month.length} days)`);
  }
  return { ...month, number: r.number, leap: false };
}

// The lunar month that holds the physical day `jdn` (Julian Day Number), as
// lunar-javascript's Solar.fromJulianDay(jdn).getLunar() finds it, with the
// label conventions above: { start, length, number, leap, lunarYear }.
export function HistoricalMonthOf(jdn) {
  const solarYear = Solar.fromJulianDay(jdn).getYear();
  for (const m of MonthsOfLunarYear(solarYear)) {
    if (jdn - m.start < m.length) {
      if (jdn < m.start) break;
      return Relabel(m);
    }
  }
  throw new Error(`lunar-javascript has no lunar month for Julian day ${jdn}`);
}

// The lunar months that overlap the physical days first..last, in order, each
// with its full length.  Throws if two days of one month disagree about it.
export function HistoricalMonths(first, last) {
  const months = [];
  for (let jdn = first; jdn <= last; jdn++) {
    const m = HistoricalMonthOf(jdn);
    const prev = months[months.length - 1];
    if (prev && prev.start === m.start) {
      if (prev.length !== m.length || prev.number !== m.number || prev.leap !== m.leap) {
        throw new Error(`lunar-javascript disagrees with itself about the month starting on Julian day ${m.start}`);
      }
      continue;
    }
    if (prev && prev.start + prev.length !== m.start) {
      throw new Error(`lunar-javascript leaves a gap or overlap before Julian day ${m.start}`);
    }
    months.push(m);
  }
  return months;
}

// The package's own answer for one day, through its public API; the checks
// use it to confirm that the scan above reproduces the package.
export function HistoricalLunarDate(jdn) {
  const lunar = Solar.fromJulianDay(jdn).getLunar();
  return { number: Math.abs(lunar.getMonth()), leap: lunar.getMonth() < 0, day: lunar.getDay() };
}
