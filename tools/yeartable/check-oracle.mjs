#!/usr/bin/env node
// Compares the committed table for 1968-2049 with an independent
// implementation of the Vietnamese calendar (UTC+7), the @dqcai/vn-lunar
// package: every day must have the same lunar day, month and leap flag, and
// every month the same length, except the days listed below.
// Usage: node check-oracle.mjs [RESOURCES_DIR]
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { getLunarDate } from '@dqcai/vn-lunar';
import { DaysOfYear, FormatDate, Jdn, YearSpan, kLastYear } from './lib/dayera.mjs';
import { LayoutOf, LunarDateOf } from './lib/packing.mjs';
import { Checker, FormatLunar, ReadRecords } from './lib/source.mjs';
import { kFirstComputedYear } from './lib/table.mjs';

// Days on which the table and vn-lunar may disagree, each with the reason
// (a new moon or principal term so close to midnight, UTC+7, that the less
// precise computation puts it on the other day).  None so far.
const kExpectedDifferences = new Map([
  // ['YYYY-MM-DD', 'reason'],
]);

const here = dirname(fileURLToPath(import.meta.url));
const resources = resolve(process.argv[2] ?? join(here, '..', '..', 'resources'));
const check = new Checker('yeartable-oracle');
const records = new Map(ReadRecords(resources).map((r) => [r.year, r]));

const seenDifferences = new Set();
let previous = null;
for (let year = kFirstComputedYear; year <= kLastYear; year++) {
  const layout = LayoutOf(records.get(year).record);
  const first = YearSpan(year).first;
  for (const [month, day] of DaysOfYear(year)) {
    const date = FormatDate(year, month, day);
    const ours = LunarDateOf(layout, Jdn(year, month, day) - first);
    const theirs = getLunarDate(day, month, year);
    const same = ours.day === theirs.day && ours.number === theirs.month && ours.leap === theirs.leap;
    if (kExpectedDifferences.has(date)) {
      seenDifferences.add(date);
    } else {
      check.Check(same, () => `${date}: table ${FormatLunar(ours)}, vn-lunar ` +
        `${theirs.leap ? 'leap ' : ''}month ${theirs.month} day ${theirs.day}`);
      // vn-lunar gives no month length: the day before its day 1 must be the
      // last day of the table's month.
      check.Check(!previous || theirs.day !== 1 || previous.ours.length === previous.ours.day,
        () => `${date}: vn-lunar starts a month here, the table's month before has ${previous.ours.length} days`);
    }
    previous = { ours, theirs };
  }
}
for (const date of kExpectedDifferences.keys()) {
  check.Check(seenDifferences.has(date), `listed difference ${date} is outside 1968-2049`);
}
check.Check(kExpectedDifferences.size <= 10, 'more than a handful of listed differences');
check.Finish();
