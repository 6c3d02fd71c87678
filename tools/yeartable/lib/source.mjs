// The data source, day by day: the lunar date that the table is meant to
// give for each physical day, and what the checks share.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { DaysOfYear, FormatDate, Jdn, YearSpan, kFirstYear, kLastYear } from './dayera.mjs';
import { HistoricalMonthOf } from './historical.mjs';
import { VietnameseMonths } from './vietnamese.mjs';
import { kFirstComputedYear } from './table.mjs';

// Lunar date { number, leap, day, length } of the physical day jdn.
export class SourceCalendar {
  constructor() {
    this.computed = VietnameseMonths(YearSpan(kFirstComputedYear).first, YearSpan(kLastYear).last);
    this.index = 0;
  }

  DateOf(jdn) {
    let m;
    if (jdn >= YearSpan(kFirstComputedYear).first) {
      // Days are asked for in increasing order; restart the scan otherwise.
      if (this.computed[this.index].start > jdn) this.index = 0;
      while (this.computed[this.index].start + this.computed[this.index].length <= jdn) this.index++;
      m = this.computed[this.index];
    } else {
      m = HistoricalMonthOf(jdn);
    }
    return { number: m.number, leap: m.leap, day: jdn - m.start + 1, length: m.length };
  }
}

export function FormatLunar(date) {
  return `${date.leap ? 'leap ' : ''}month ${date.number} day ${date.day} (${date.length}-day month)`;
}

export function SameLunar(a, b) {
  return a.number === b.number && a.leap === b.leap && a.day === b.day && a.length === b.length;
}

// The solar days whose lunar date the record format cannot hold as the
// source gives it: lunar-javascript has a 28-day month 12 from 0237-01-15 to
// 0237-02-11.  The table makes the month 11 before it 29 days long (one day
// short) and starts month 12 one day early, so that month 1 again starts on
// the source's day, 0237-02-12.  Each run: first day, count, source date of
// the first day, table date of the first day (the day numbers then advance).
export const kUnrepresentableRuns = [
  { from: [237, 1, 1], count: 13,
    source: { number: 11, leap: false, day: 17, length: 30 }, table: { number: 11, leap: false, day: 17, length: 29 } },
  { from: [237, 1, 14], count: 1,
    source: { number: 11, leap: false, day: 30, length: 30 }, table: { number: 12, leap: false, day: 1, length: 29 } },
  { from: [237, 1, 15], count: 28,
    source: { number: 12, leap: false, day: 1, length: 28 }, table: { number: 12, leap: false, day: 2, length: 29 } },
];

// Map jdn -> { source, table } for every unrepresentable day.
export function UnrepresentableDays() {
  const days = new Map();
  for (const run of kUnrepresentableRuns) {
    const first = Jdn(...run.from);
    for (let i = 0; i < run.count; i++) {
      days.set(first + i, {
        source: { ...run.source, day: run.source.day + i },
        table: { ...run.table, day: run.table.day + i },
      });
    }
  }
  return days;
}

// Facts the table must reproduce, whatever the code: [date, lunar date].
export const kKnownFacts = [
  // Tết 2026.
  [[2026, 2, 16], { number: 12, leap: false, day: 29 }],
  [[2026, 2, 17], { number: 1, leap: false, day: 1 }],
  // Tết 1985 in Vietnam, a month before China's (month 11 differs).
  [[1985, 1, 20], { number: 12, leap: false, day: 30 }],
  [[1985, 1, 21], { number: 1, leap: false, day: 1 }],
  // 1 January 2000.
  [[2000, 1, 1], { number: 11, leap: false, day: 25 }],
  // Tết 1968 on 29 January in UTC+7 (the new moon fell at 23:29 UTC+7, after
  // midnight in UTC+8, where Tết was on the 30th).
  [[1968, 1, 29], { number: 1, leap: false, day: 1 }],
];

export function* AllDays() {
  for (let y = kFirstYear; y <= kLastYear; y++) {
    for (const [m, d] of DaysOfYear(y)) yield { year: y, month: m, day: d, jdn: Jdn(y, m, d) };
  }
}

// Committed table: [{ year, codes, record }] from yeartable.records.txt.
export function ReadRecords(resources) {
  return readFileSync(join(resources, 'yeartable.records.txt'), 'utf8').trimEnd().split('\n').map((line) => {
    const [year, hex, record] = line.split('\t');
    return { year: Number(year), codes: hex.match(/../g).map((h) => parseInt(h, 16)), record };
  });
}

// Collects failures and prints a closing count; exits non-zero on any failure.
export class Checker {
  constructor(name) {
    this.name = name;
    this.passed = 0;
    this.failed = 0;
    this.shown = 0;
  }

  Check(ok, message) {
    if (ok) {
      this.passed++;
      return true;
    }
    this.failed++;
    if (this.shown++ < 60) console.error(`FAIL ${typeof message === 'function' ? message() : message}`);
    return false;
  }

  Finish() {
    if (this.shown > 60) console.error(`... ${this.shown - 60} more failures`);
    console.log(`${this.name}: ${this.passed} passed, ${this.failed} failed`);
    process.exitCode = this.failed === 0 ? 0 : 1;
  }
}

export { FormatDate };
