// The whole year table: the true lunar months of every solar year from the
// data source of its period, and the stored record built from them.
import { YearSpan, kFirstYear, kLastYear } from './dayera.mjs';
import { HistoricalMonths } from './historical.mjs';
import { VietnameseMonths } from './vietnamese.mjs';
import { BuildYear } from './record.mjs';

// From 1 January 1968 Vietnam keeps its calendar for UTC+7; before that it
// followed the Chinese calendar (UTC+8).
export const kFirstComputedYear = 1968;

export function SourceOf(year) {
  return year >= kFirstComputedYear ? 'computed UTC+7' : 'lunar-javascript';
}

export function TrueMonths(year) {
  const { first, last } = YearSpan(year);
  return year >= kFirstComputedYear ? VietnameseMonths(first, last) : HistoricalMonths(first, last);
}

export function BuildTable(firstYear = kFirstYear, lastYear = kLastYear) {
  const years = [];
  for (let y = firstYear; y <= lastYear; y++) years.push(BuildYear(y, TrueMonths(y)));
  return years;
}
