#!/usr/bin/env node
// Runs the engine over the whole table (calendar-dump 1 2049) and checks every
// existing solar day: the day count, and the lunar day, month, leap flag and
// month length against the data source, except the listed unrepresentable
// days, which must show the table's listed substitute.  Also the known facts,
// and that the month labels fit the sexagenary month names: the names run on
// through the whole range, each new month taking the next of the 60 names and
// a leap month repeating the name of the month before it, across the calendar
// reforms of the years 9, 23 and 237-240 too.
// Usage: node check-dump.mjs CALENDAR_DUMP
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { DayEra, FormatDate, kJdnOffset } from './lib/dayera.mjs';
import {
  AllDays, Checker, FormatLunar, SameLunar, SourceCalendar, UnrepresentableDays, kKnownFacts,
} from './lib/source.mjs';

const dumpPath = process.argv[2];
if (!dumpPath) throw new Error('usage: check-dump.mjs CALENDAR_DUMP');

const check = new Checker('yeartable-dump');
const source = new SourceCalendar();
const unrepresentable = UnrepresentableDays();
const facts = new Map(kKnownFacts.map(([date, want]) => [FormatDate(...date), want]));
const days = AllDays();

const kStems = ['Giáp', 'Ất', 'Bính', 'Đinh', 'Mậu', 'Kỷ', 'Canh', 'Tân', 'Nhâm', 'Quí'];
const kBranches = ['Tí', 'Sửu', 'Dần', 'Mão', 'Thìn', 'Tỵ', 'Ngọ', 'Mùi', 'Thân', 'Dậu', 'Tuất', 'Hợi'];
const kCycle = new Map();
for (let i = 0; i < 60; i++) kCycle.set(`${kStems[i % 10]} ${kBranches[i % 12]}`, i);
let previousMonthName = null;

const child = spawn(dumpPath, ['1', '2049'], { stdio: ['ignore', 'pipe', 'pipe'] });
let stderr = '';
child.stderr.on('data', (chunk) => {
  if (stderr.length < 4000) stderr += chunk;
});
const exited = new Promise((resolveExit) => child.on('close', (code) => resolveExit(code)));

let lines = 0;
for await (const line of createInterface({ input: child.stdout, crlfDelay: Infinity })) {
  lines++;
  const f = line.split('\t');
  const next = days.next();
  if (!check.Check(!next.done, `calendar-dump prints more days than exist: ${line}`)) break;
  const { year, month, day, jdn } = next.value;
  const date = FormatDate(year, month, day);
  if (!check.Check(f.length === 11 && f[0] === date, () => `expected a line for ${date}, got: ${line}`)) break;
  check.Check(Number(f[1]) === DayEra(year, month, day) && Number(f[1]) + kJdnOffset === jdn,
    () => `${date}: DayEra ${f[1]}, expected ${DayEra(year, month, day)}`);
  const got = {
    day: Number(f[3]), number: Number(f[4]), leap: f[5] === '1', length: f[6] === 't' ? 29 : f[6] === 'd' ? 30 : NaN,
  };
  const listed = unrepresentable.get(jdn);
  const want = listed ? listed.table : source.DateOf(jdn);
  check.Check(SameLunar(got, want), () => `${date}: engine gives ${FormatLunar(got)}, expected ${FormatLunar(want)}`);
  const monthName = kCycle.get(f[8]);
  if (previousMonthName !== null) {
    const expected = got.day !== 1 || got.leap ? previousMonthName : (previousMonthName + 1) % 60;
    check.Check(monthName === expected, () => `${date}: month name ${f[8]} does not follow the month before`);
  }
  previousMonthName = monthName ?? null;
  const fact = facts.get(date);
  if (fact) {
    check.Check(got.number === fact.number && got.leap === fact.leap && got.day === fact.day,
      () => `known fact ${date}: engine gives ${FormatLunar(got)}`);
    facts.delete(date);
  }
}
const code = await exited;
check.Check(code === 0, `calendar-dump exited with ${code}`);
check.Check(stderr === '', () => `calendar-dump wrote to stderr: ${stderr.slice(0, 500)}`);
check.Check(days.next().done, `calendar-dump stopped after ${lines} days`);
check.Check(facts.size === 0, () => `known facts not seen: ${[...facts.keys()]}`);
check.Finish();
