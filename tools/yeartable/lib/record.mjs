// From the true lunar months of a solar year to its stored year record.
import { YearSpan, kJdnOffset } from './dayera.mjs';
import {
  CompactRecord, ExplicitRecord, HasImpliedNumbering, PackCompact, PackExplicit,
} from './packing.mjs';

const kMaxMonths = 14;

function DateOfDay(months, jdn) {
  for (const m of months) {
    if (m.start <= jdn && jdn < m.start + m.length) {
      return { number: m.number, leap: m.leap, day: jdn - m.start + 1, length: m.length };
    }
  }
  return null;
}

function SameDate(a, b) {
  return a && b && a.number === b.number && a.leap === b.leap && a.day === b.day && a.length === b.length;
}

// The record format holds only months of 29 and 30 days.  When the true
// months have another length, move their boundaries (each by at most a few
// days, keeping every month's label) so that every month has 29 or 30 days
// and the fewest days of [first, last] get another lunar date; returns the
// months to encode.
function LeastWrongMonths(months, first, last) {
  const n = months.length;
  const kShift = 3;
  const kWrongDay = 1000;
  const shifts = [];
  for (let s = -kShift; s <= kShift; s++) shifts.push(s);
  const bound = (i, s) => (i < n ? months[i].start : months[n - 1].start + months[n - 1].length) + s;

  const costOfMonth = (i, s, t) => {
    const start = bound(i, s);
    const end = bound(i + 1, t);
    const length = end - start;
    let cost = 0;
    for (let d = Math.max(start, first); d < Math.min(end, last + 1); d++) {
      const truth = DateOfDay(months, d);
      const encoded = { number: months[i].number, leap: months[i].leap, day: d - start + 1, length };
      if (SameDate(truth, encoded)) continue;
      // A wrong day costs far more than anything else; among encodings with
      // equally many wrong days, prefer the one that keeps the most lunar
      // day numbers and month names right (a wrong month length is milder).
      cost += kWrongDay;
      if (truth.day !== encoded.day || truth.number !== encoded.number || truth.leap !== encoded.leap) cost++;
    }
    return cost;
  };

  // best[i][s]: fewest wrong days in months 0..i-1 with boundary i shifted by s.
  let best = new Map();
  for (const s of shifts) {
    const start = bound(0, s);
    if (start <= first && first - start <= 29) best.set(s, { cost: 0, path: [s] });
  }
  for (let i = 0; i < n; i++) {
    const next = new Map();
    for (const [s, entry] of best) {
      for (const t of shifts) {
        const length = bound(i + 1, t) - bound(i, s);
        if (length !== 29 && length !== 30) continue;
        if (i === 0 && bound(1, t) <= first) continue;
        if (i === n - 1 && bound(n, t) <= last) continue;
        const cost = entry.cost + costOfMonth(i, s, t);
        const old = next.get(t);
        if (!old || cost < old.cost) next.set(t, { cost, path: [...entry.path, t] });
      }
    }
    best = next;
  }
  let winner = null;
  for (const entry of best.values()) if (!winner || entry.cost < winner.cost) winner = entry;
  if (!winner) throw new Error('no encoding with 29- and 30-day months');
  return months.map((m, i) => ({
    ...m,
    start: bound(i, winner.path[i]),
    length: bound(i + 1, winner.path[i + 1]) - bound(i, winner.path[i]),
  }));
}

// Builds the stored year record of `year` from its true months (the lunar
// months overlapping the year, in order, each with its full length).
// Returns { year, record, codes, form, encoded, wrongDays, notes }, wrongDays
// being the solar days whose lunar date the record cannot give as the source does.
export function BuildYear(year, months) {
  const { first, last } = YearSpan(year);
  if (months.length === 0 || months[0].start > first) throw new Error(`${year}: months do not cover 1 January`);
  if (months.length > kMaxMonths) throw new Error(`${year}: more than ${kMaxMonths} months`);
  const regular = months.every((m) => m.length === 29 || m.length === 30);
  const encoded = regular ? months : LeastWrongMonths(months, first, last);

  const wrongDays = [];
  for (let d = first; d <= last; d++) {
    const truth = DateOfDay(months, d);
    const got = DateOfDay(encoded, d);
    if (!SameDate(truth, got)) wrongDays.push({ dayEra: d - kJdnOffset, truth, got });
  }

  const x = first - encoded[0].start;
  const notes = [];
  let record;
  let codes = null;
  let form;
  if (HasImpliedNumbering(encoded)) {
    record = CompactRecord(x, encoded);
    codes = PackCompact(record);
    form = 'compact';
    if (!codes) notes.push('compact record cannot be packed; stored in the explicit packing');
  }
  if (!codes) {
    record = ExplicitRecord(x, encoded);
    codes = PackExplicit(x, encoded.length, encoded);
    form = 'explicit';
    if (!codes) throw new Error(`${year}: explicit packing cannot hold x = ${x}`);
  }
  return { year, record, codes, form, encoded, months, wrongDays, notes };
}
