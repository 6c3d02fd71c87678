#!/usr/bin/env node
// Compares the committed solar terms (resources/solarterms.inc) with two
// independent computations, as moments in Universal Time:
// - astronomy-engine (MIT, a development dependency only): a modern ephemeris
//   (VSOP87 checked against JPL's), with Espenak and Meeus's ΔT, the same ΔT
//   model as ours, so it checks the sun's position and the search;
// - lunar-javascript's term table, from its own port of the
//   ShouXing astronomy (a truncated VSOP87 of its own) with its own ΔT
//   table from observations, so it also checks the ΔT we use; it gives
//   UTC+8 times to the second.
// Every term of 1900-2049 must lie within 2 minutes of both; the astronomy
// itself (lib/astro.mjs, the generator's one source) is also held to
// astronomy-engine for 2050-2100.  Prints the largest differences.
// Usage: node check-terms.mjs [RESOURCES_DIR]
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Astronomy from 'astronomy-engine';
import LunarJs from 'lunar-javascript';
import { Jdn, kJdnOffset } from './lib/dayera.mjs';
import { Checker } from './lib/source.mjs';
import { LocalDayOfMinute, SolarTerms, kMinuteEpochJd } from './lib/terms.mjs';

const kToleranceMinutes = 2;
const kJ2000 = 2451545.0;

const here = dirname(fileURLToPath(import.meta.url));
const resources = resolve(process.argv[2] ?? join(here, '..', '..', 'resources'));
const check = new Checker('solar-terms');

function ReadTerms(dir) {
  const text = readFileSync(join(dir, 'solarterms.inc'), 'utf8');
  const first = Number(/kFirstTermDegrees = (\d+);/.exec(text)[1]);
  const body = /kTermMinutes\[\] = \{([^}]*)\}/.exec(text)[1];
  const minutes = body.split(',').map((s) => s.trim()).filter((s) => s !== '').map(Number);
  return minutes.map((minute, i) => ({ degrees: (first + 15 * i) % 360, minute }));
}

function MinuteOfJd(jdUt) {
  return (jdUt - kMinuteEpochJd) * 1440;
}

function FormatMinute(minute) {
  const ms = (minute / 1440 + kMinuteEpochJd - 2440587.5) * 86400000;
  return new Date(ms).toISOString().slice(0, 16) + 'Z';
}

// astronomy-engine's moment of `degrees` within a day of `nearJd`, in minutes.
function AstronomyEngineMinute(degrees, nearJd) {
  const start = Astronomy.MakeTime(nearJd - 1 - kJ2000);
  const found = Astronomy.SearchSunLongitude(degrees, start, 2);
  return found ? MinuteOfJd(found.ut + kJ2000) : NaN;
}

// lunar-javascript's terms of the lunar years first..last, in minutes, sorted.
function LunarJsMinutes(first, last) {
  const seen = new Set();
  for (let y = first; y <= last; y++) {
    const table = LunarJs.Lunar.fromYmd(y, 1, 1).getJieQiTable();
    for (const solar of Object.values(table)) {
      const ms = Date.UTC(solar.getYear(), solar.getMonth() - 1, solar.getDay(), solar.getHour() - 8,
        solar.getMinute(), solar.getSecond());
      seen.add(ms / 60000 - (kMinuteEpochJd - 2440587.5) * 1440);
    }
  }
  return [...seen].sort((a, b) => a - b);
}

function Nearest(sorted, x) {
  let lo = 0;
  let hi = sorted.length - 1;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (sorted[mid] < x) lo = mid + 1;
    else hi = mid;
  }
  const candidates = [sorted[lo], sorted[lo - 1]].filter((v) => v !== undefined);
  return candidates.reduce((a, b) => (Math.abs(a - x) <= Math.abs(b - x) ? a : b));
}

// Our moment is known to the minute (rounded down): the true one lies in
// [minute, minute + 1), which must be within the tolerance of theirs.
function Within(minute, theirs) {
  return theirs - minute >= -kToleranceMinutes && theirs - minute < 1 + kToleranceMinutes;
}

const terms = ReadTerms(resources);
const firstDay = Jdn(1900, 1, 1) - kJdnOffset;
const modern = terms.filter((t) => LocalDayOfMinute(t.minute) >= firstDay);
const lunarJs = LunarJsMinutes(1899, 2050);
let worstEngine = 0;
let worstLunarJs = 0;
for (const t of modern) {
  const jd = t.minute / 1440 + kMinuteEpochJd;
  const engine = AstronomyEngineMinute(t.degrees, jd);
  const lj = Nearest(lunarJs, t.minute);
  worstEngine = Math.max(worstEngine, Math.abs(engine - t.minute - 0.5));
  worstLunarJs = Math.max(worstLunarJs, Math.abs(lj - t.minute - 0.5));
  check.Check(Within(t.minute, engine),
    () => `${t.degrees}° at ${FormatMinute(t.minute)}: astronomy-engine ${FormatMinute(engine)}`);
  check.Check(Within(t.minute, lj),
    () => `${t.degrees}° at ${FormatMinute(t.minute)}: lunar-javascript ${FormatMinute(lj)}`);
}
check.Check(modern.length === 150 * 24, `${modern.length} terms in 1900-2049, expected ${150 * 24}`);

// The same astronomy beyond the table, up to 2100.
let worstLater = 0;
for (const t of SolarTerms(2050, 2100)) {
  const ours = MinuteOfJd(t.jdUt);
  const engine = AstronomyEngineMinute(t.degrees, t.jdUt);
  worstLater = Math.max(worstLater, Math.abs(engine - ours));
  check.Check(Math.abs(engine - ours) <= kToleranceMinutes,
    () => `${t.degrees}° at ${FormatMinute(ours)}: astronomy-engine ${FormatMinute(engine)}`);
}

console.log(`largest differences (minutes): 1900-2049 astronomy-engine ${worstEngine.toFixed(2)}, ` +
  `lunar-javascript ${worstLunarJs.toFixed(2)}; 2050-2100 astronomy-engine ${worstLater.toFixed(2)}`);
check.Finish();
