#!/usr/bin/env node
// Compiles resources/yeartable.rc with GNU windres into a .res file and checks
// that its string table holds, for every year, exactly the stored bytes of
// yeartable.records.txt (each UTF-16 code unit one 8-bit code).
// Usage: node check-rc.mjs WINDRES [RESOURCES_DIR]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const kStringTableType = 6;

function ReadId(buf, offset) {
  if (buf.readUInt16LE(offset) === 0xffff) return { id: buf.readUInt16LE(offset + 2), next: offset + 4 };
  let end = offset;
  while (buf.readUInt16LE(end) !== 0) end += 2;
  return { id: buf.toString('utf16le', offset, end), next: end + 2 };
}

// All strings of the string tables in a .res file: Map number -> code units.
export function StringsOfRes(buf) {
  const strings = new Map();
  let offset = 0;
  while (offset + 8 <= buf.length) {
    const dataSize = buf.readUInt32LE(offset);
    const headerSize = buf.readUInt32LE(offset + 4);
    const type = ReadId(buf, offset + 8);
    const name = ReadId(buf, type.next);
    const data = offset + headerSize;
    if (type.id === kStringTableType) {
      let p = data;
      for (let i = 0; i < 16; i++) {
        const length = buf.readUInt16LE(p);
        p += 2;
        const units = [];
        for (let j = 0; j < length; j++, p += 2) units.push(buf.readUInt16LE(p));
        if (length > 0) strings.set((name.id - 1) * 16 + i, units);
      }
    }
    offset = (data + dataSize + 3) & ~3;
  }
  return strings;
}

function Main() {
  const [windres, dir] = process.argv.slice(2);
  if (!windres) throw new Error('usage: check-rc.mjs WINDRES [RESOURCES_DIR]');
  const here = dirname(fileURLToPath(import.meta.url));
  const resources = resolve(dir ?? join(here, '..', '..', 'resources'));
  const work = mkdtempSync(join(tmpdir(), 'yeartable-rc-'));
  try {
    const res = join(work, 'yeartable.res');
    execFileSync(windres, ['-i', join(resources, 'yeartable.rc'), '-O', 'res', '-o', res], { stdio: 'inherit' });
    const strings = StringsOfRes(readFileSync(res));
    const lines = readFileSync(join(resources, 'yeartable.records.txt'), 'utf8').trimEnd().split('\n');
    let failures = 0;
    for (const line of lines) {
      const [year, hex] = line.split('\t');
      const number = 1006 + Number(year);
      const expected = hex.match(/../g).map((h) => parseInt(h, 16));
      const got = strings.get(number) ?? [];
      if (got.join(',') !== expected.join(',')) {
        failures++;
        console.error(`string ${number} (year ${year}): expected ${expected} got ${got}`);
      }
      strings.delete(number);
    }
    if (strings.size > 0) {
      failures++;
      console.error(`unexpected strings: ${[...strings.keys()].join(', ')}`);
    }
    console.log(`${lines.length - failures} passed, ${failures} failed`);
    process.exitCode = failures === 0 ? 0 : 1;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

Main();
