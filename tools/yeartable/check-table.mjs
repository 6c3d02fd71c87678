#!/usr/bin/env node
// Checks the committed year table without the engine:
// - the three generated files agree with each other;
// - every stored string unpacks (through a mirror of the engine's decoders)
//   to its year record, and every record's layout is well formed: 1 to 14
//   months, strictly increasing totals, the first month in progress on
//   1 January and the last one on 31 December;
// - every existing solar day gets the source's lunar date, except the listed
//   unrepresentable days, which get the listed substitute;
// - the day-by-day source agrees with lunar-javascript's own public API;
// - the known facts hold.
// Usage: node check-table.mjs [RESOURCES_DIR]
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { DaysOfYear, FormatDate, Jdn, YearSpan, kFirstYear, kLastYear } from './lib/dayera.mjs';
import { HistoricalLunarDate, kRelabelled } from './lib/historical.mjs';
import { DecodeStored, LayoutOf, LunarDateOf, kMaxCompactRecord, kMaxCompactStored } from './lib/packing.mjs';
import {
  Checker, FormatLunar, ReadRecords, SameLunar, SourceCalendar, UnrepresentableDays, kKnownFacts,
} from './lib/source.mjs';
import { kFirstComputedYear } from './lib/table.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const resources = resolve(process.argv[2] ?? join(here, '..', '..', 'resources'));
const check = new Checker('yeartable-table');

const records = ReadRecords(resources);
check.Check(records.length === kLastYear && records.every((r, i) => r.year === i + 1),
  'yeartable.records.txt lists the years 1 to 2049 in order');

// The .rc and .inc files hold the same bytes as the records file.
const rcLines = readFileSync(join(resources, 'yeartable.rc'), 'utf8').split('\n').filter((l) => /^\s+\d+,/.test(l));
const incLines = readFileSync(join(resources, 'yeartable.inc'), 'utf8').trimEnd().split('\n');
check.Check(rcLines.length === kLastYear && incLines.length === kLastYear, 'rc and inc files hold 2049 strings');
records.forEach((r, i) => {
  const rc = /^\s+(\d+), L"((?:\\x[0-9A-F]{4})+)"$/.exec(rcLines[i] ?? '');
  check.Check(rc && Number(rc[1]) === 1006 + r.year && rc[2].match(/[0-9A-F]{4}/g).map((h) => parseInt(h, 16)).join() === r.codes.join(),
    () => `yeartable.rc string for year ${r.year}: ${rcLines[i]}`);
  const inc = /^"((?:\\x[0-9a-f]{2})+)"sv,$/.exec(incLines[i] ?? '');
  check.Check(inc && inc[1].match(/[0-9a-f]{2}/g).map((h) => parseInt(h, 16)).join() === r.codes.join(),
    () => `yeartable.inc line for year ${r.year}: ${incLines[i]}`);
});

// Packing and layout of every year.
const layouts = new Map();
for (const r of records) {
  const label = `year ${r.year} (${r.record})`;
  check.Check(r.codes.every((c) => c >= 1 && c <= 255), () => `${label}: a stored code outside 1..255`);
  check.Check((r.codes.length <= kMaxCompactStored) === (r.record.length <= kMaxCompactRecord),
    () => `${label}: stored length ${r.codes.length} selects the other packing than the record's form`);
  check.Check(DecodeStored(r.codes) === r.record, () => `${label}: unpacks to ${DecodeStored(r.codes)}`);
  const layout = LayoutOf(r.record);
  const { x, months } = layout;
  const daysInYear = YearSpan(r.year).last - YearSpan(r.year).first + 1;
  const totals = months.map((m) => m.total);
  check.Check(months.length >= 1 && months.length <= 14, () => `${label}: ${months.length} months`);
  check.Check(x >= 0 && x <= 29 && x < months[0].length, () => `${label}: x = ${x}`);
  check.Check(months.every((m) => m.number >= 1 && m.number <= 12), () => `${label}: a month number outside 1..12`);
  check.Check(totals[0] >= 1 && totals.every((t, i) => i === 0 || t > totals[i - 1]),
    () => `${label}: totals ${totals} do not increase strictly`);
  check.Check(totals[totals.length - 1] >= daysInYear, () => `${label}: totals ${totals} end before 31 December`);
  check.Check(totals.length < 2 || totals[totals.length - 2] < daysInYear,
    () => `${label}: the last month starts after 31 December`);
  layouts.set(r.year, layout);
}

// Every day against the source.
const source = new SourceCalendar();
const unrepresentable = UnrepresentableDays();
for (let year = kFirstYear; year <= kLastYear; year++) {
  const layout = layouts.get(year);
  const first = YearSpan(year).first;
  for (const [month, day] of DaysOfYear(year)) {
    const jdn = Jdn(year, month, day);
    const got = LunarDateOf(layout, jdn - first);
    const listed = unrepresentable.get(jdn);
    const want = listed ? listed.table : source.DateOf(jdn);
    check.Check(SameLunar(got, want),
      () => `${FormatDate(year, month, day)}: table gives ${FormatLunar(got)}, expected ${FormatLunar(want)}`);
    if (listed) {
      check.Check(SameLunar(source.DateOf(jdn), listed.source),
        () => `${FormatDate(year, month, day)}: the source no longer gives the listed ${FormatLunar(listed.source)}`);
    }
  }
}

// The day-by-day source reproduces lunar-javascript's public answer: every
// day of the years around the calendar reforms, and every 7th day elsewhere.
const relabelled = new Map(kRelabelled.map((r) => [r.start, r.number]));
for (let year = kFirstYear; year < kFirstComputedYear; year++) {
  const dense = (year >= 8 && year <= 24) || (year >= 236 && year <= 240);
  const first = YearSpan(year).first;
  for (let jdn = first; jdn <= YearSpan(year).last; jdn += dense ? 1 : 7) {
    const api = HistoricalLunarDate(jdn);
    const number = relabelled.get(jdn - api.day + 1);
    const expected = number === undefined ? api : { ...api, number, leap: false };
    const got = source.DateOf(jdn);
    check.Check(got.number === expected.number && got.leap === expected.leap && got.day === expected.day,
      () => `Julian day ${jdn}: source ${FormatLunar(got)}, lunar-javascript ${FormatLunar({ ...expected, length: '?' })}`);
  }
}

for (const [date, want] of kKnownFacts) {
  const got = LunarDateOf(layouts.get(date[0]), Jdn(...date) - YearSpan(date[0]).first);
  check.Check(got.number === want.number && got.leap === want.leap && got.day === want.day,
    () => `known fact ${FormatDate(...date)}: table gives ${FormatLunar(got)}`);
}

check.Finish();
