// The year record and its two stored packings, with the engine's constants.
// The encoders here are the exact inverses of the engine's decoders, which
// are mirrored below (DecodeStored, LayoutOf) for the checks.

export const kGroupOffset = 32;
export const kEscapeCode = 250;
export const kEscapeBase = kEscapeCode - kGroupOffset;  // 218
export const kEntryOffset = 100;
export const kMaxCompactStored = 12;  // stored strings of 13 characters or more are explicit
export const kMaxCompactRecord = 25;

const kKinds = ['d', 't', 'nd', 'nt'];

export function KindDigit(month) {
  return (month.leap ? 2 : 0) + (month.length === 29 ? 1 : 0);
}

export function KindText(month) {
  return kKinds[KindDigit(month)];
}

function Pad2(n) {
  return String(n).padStart(2, '0');
}

// True when the month numbers follow the compact form's implied numbering:
// each ordinary month takes the next number (12 is followed by 1), a leap
// month repeats the number of the month before it.
export function HasImpliedNumbering(months) {
  for (let i = 1; i < months.length; i++) {
    const prev = months[i - 1].number;
    const expected = months[i].leap ? prev : prev % 12 + 1;
    if (months[i].number !== expected) return false;
  }
  return true;
}

export function CompactRecord(x, months) {
  return Pad2(x) + Pad2(months[0].number) + months.map(KindDigit).join('');
}

// The unread pair of the explicit header holds the number of listed months.
export function ExplicitRecord(x, months) {
  return Pad2(x) + Pad2(months.length) + '\\' + months.map((m) => `${m.number}${KindText(m)}`).join('/');
}

// Compact packing: the record's digits in three-digit groups; a group below
// the escape base is one character (group + offset), a higher one the escape
// character followed by (group − escape base).  A record whose length is not
// a multiple of three ends with "9" and a filler digit or two; the decoder
// cuts at the first "9" from position 5 on.  Characters are read from the
// last stored one to the first, so the reading sequence is stored reversed.
// Returns null when a group cannot be written (a code outside 1..255).
export function PackCompact(record) {
  let digits = record;
  if (digits.length % 3 === 1) digits += '90';
  else if (digits.length % 3 === 2) digits += '9';
  const codes = [];
  for (let i = 0; i < digits.length; i += 3) {
    const group = Number(digits.slice(i, i + 3));
    if (group < kEscapeBase) {
      codes.push(group + kGroupOffset);
    } else if (group > kEscapeBase && group - kEscapeBase <= 255) {
      codes.push(kEscapeCode, group - kEscapeBase);
    } else {
      return null;
    }
  }
  if (codes.length > kMaxCompactStored) return null;
  return codes.reverse();
}

// Explicit packing: x, the unread pair, then one character per month entry
// (month × 10 + kind digit + entry offset), stored reversed.  The header
// characters carry x and the pair as their decimal codes, so both must lie in
// 10..99.
export function PackExplicit(x, pair, months) {
  if (x < 10 || x > 99 || pair < 10 || pair > 99) return null;
  const codes = [x, pair, ...months.map((m) => m.number * 10 + KindDigit(m) + kEntryOffset)];
  if (codes.length <= kMaxCompactStored) return null;
  return codes.reverse();
}

// Mirror of the engine's decoders: stored codes to year record.
export function DecodeStored(codes) {
  const reversed = [...codes].reverse();
  if (codes.length > kMaxCompactStored) {
    const header = String(reversed[0]) + String(reversed[1]);
    const entries = reversed.slice(2).map((c) => {
      const text = String(c - kEntryOffset);
      return text.slice(0, -1) + kKinds[Number(text.slice(-1))];
    });
    return header + '\\' + entries.join('/');
  }
  let out = '';
  for (let i = 0; i < reversed.length; i++) {
    if (reversed[i] === kEscapeCode) {
      out += String(kEscapeBase + reversed[i + 1]);
      i++;
    } else {
      out += String(reversed[i] - kGroupOffset).padStart(3, '0');
    }
  }
  const cut = out.indexOf('9', 4);
  return cut >= 0 ? out.slice(0, cut) : out;
}

// Mirror of the engine's layout builders: year record to months
// { number, leap, length, total }, total counting 1 January as day 1.
export function LayoutOf(record) {
  const x = Number(record.slice(0, 2));
  let entries;
  if (record.length > kMaxCompactRecord) {
    entries = record.slice(5).split('/');
  } else {
    let m = Number(record.slice(2, 4));
    let p = m;
    entries = [];
    for (const c of record.slice(4)) {
      const digit = Number(c);
      if (digit > 1) m = p;
      entries.push(`${m}${kKinds[digit]}`);
      p = m;
      m = m + 1 > 12 ? 1 : m + 1;
    }
  }
  const months = [];
  let total = 0;
  entries.forEach((entry, i) => {
    const length = entry.endsWith('t') ? 29 : 30;
    total = i === 0 ? length - x : total + length;
    months.push({
      number: parseInt(entry, 10),
      leap: entry.length >= 2 && entry[entry.length - 2] === 'n',
      length,
      total,
    });
  });
  return { x, months };
}

// Lunar date of the day `dayOfYear` (0 on 1 January) under a layout, as the
// engine's conversion finds it (month 14 is taken without a length test).
export function LunarDateOf(layout, dayOfYear) {
  const { x, months } = layout;
  if (dayOfYear < months[0].total) {
    const m = months[0];
    return { day: x + 1 + dayOfYear, number: m.number, leap: m.leap, length: m.length };
  }
  let r = dayOfYear - months[0].total + 1;
  let k = 1;
  while (k <= 12) {
    if (r <= months[k].length) break;
    r -= months[k].length;
    k++;
  }
  const m = months[k];
  return { day: r, number: m.number, leap: m.leap, length: m.length };
}
