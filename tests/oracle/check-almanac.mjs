#!/usr/bin/env node
// Checks the day's almanac of every day of 1-2049 against two lunar-calendar
// libraries written apart from this program and from each other, each with its
// own tables: lunar-javascript (every day, Julian calendar before 1582) and
// lunisolar (1901-2049, the years it holds).
//
// The days are matched by their day number (Julian Day Number = DayEra +
// 1721424), never by the printed date.  What depends on the day alone is
// compared on every day: the day's can-chi, the Tý watch's can-chi, the six
// good watches (their gods keyed by the day's branch), the mansion, the nạp âm
// and the clashing branch.  What depends on a month is compared as follows:
// - the officer (trực) counts from the solar-term month.  The libraries take
//   the terms in China's time (UTC+8) with their own astronomy; this calendar
//   takes them in UTC+8 before 1968 and in UTC+7 from 1968.  Where a library's
//   solar-term month is the one this calendar's terms give, the library's
//   officer must be ours; the other days are counted as excluded, and on them
//   our officer must be the library's rule fed with our own month.
// - the day's god is keyed here by the lunar month (a leap month by its
//   number), where the libraries key it by the solar-term month.  Where the
//   two months have the same branch the library's god must be ours; on the
//   other days the library's own table, fed with the lunar month's branch,
//   must give ours.
// The mansion's planet (its luminary of the seven, 角木蛟 ... 軫水蚓, from
// lunar-javascript's table of them, apart from its table of the days' mansions)
// must be the weekday the engine gives the day.
// Usage: node check-almanac.mjs CALENDAR_DUMP
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { createInterface } from 'node:readline';

process.env.TZ = 'UTC';
const require = createRequire(import.meta.url);
const { Solar, LunarUtil } = require('lunar-javascript');
const lunisolar = require('lunisolar');
lunisolar.extend(require('lunisolar/plugins/theGods'));
lunisolar.extend(require('lunisolar/plugins/takeSound'));

const dumpPath = process.argv[2];
if (!dumpPath) throw new Error('usage: check-almanac.mjs CALENDAR_DUMP');

const kJdnOffset = 1721424;
const kMaxShown = 12;

// The names this program prints and the libraries' names for the same things,
// simplified (lunar-javascript) and traditional (lunisolar) where they differ.
const kStems = ['Giáp', 'Ất', 'Bính', 'Đinh', 'Mậu', 'Kỷ', 'Canh', 'Tân', 'Nhâm', 'Quí'];
const kStemsZh = '甲乙丙丁戊己庚辛壬癸';
const kBranches = ['Tí', 'Sửu', 'Dần', 'Mão', 'Thìn', 'Tỵ', 'Ngọ', 'Mùi', 'Thân', 'Dậu', 'Tuất', 'Hợi'];
const kBranchesZh = '子丑寅卯辰巳午未申酉戌亥';
// Kim Đường is the god the libraries call 天德 on a day and 寶光 on a watch.
const kGods = [
  ['Thanh Long', '青龙', '青龍'], ['Minh Đường', '明堂'], ['Thiên Hình', '天刑'], ['Chu Tước', '朱雀'],
  ['Kim Quỹ', '金匮', '金匱'], ['Kim Đường', '天德', '寶光', '宝光'], ['Bạch Hổ', '白虎'], ['Ngọc Đường', '玉堂'],
  ['Thiên Lao', '天牢'], ['Huyền Vũ', '玄武'], ['Tư Mệnh', '司命'], ['Câu Trận', '勾陈', '勾陳'],
];
const kGoodGods = new Set(['Thanh Long', 'Minh Đường', 'Kim Quỹ', 'Kim Đường', 'Ngọc Đường', 'Tư Mệnh']);
const kOfficers = [
  ['Kiến', '建'], ['Trừ', '除'], ['Mãn', '满', '滿'], ['Bình', '平'], ['Định', '定'], ['Chấp', '执', '執'],
  ['Phá', '破'], ['Nguy', '危'], ['Thành', '成'], ['Thu', '收'], ['Khai', '开', '開'], ['Bế', '闭', '閉'],
];
const kMansions = [
  ['Giác', '角'], ['Cang', '亢'], ['Đê', '氐'], ['Phòng', '房'], ['Tâm', '心'], ['Vĩ', '尾'], ['Cơ', '箕'],
  ['Đẩu', '斗'], ['Ngưu', '牛'], ['Nữ', '女'], ['Hư', '虚', '虛'], ['Nguy', '危'], ['Thất', '室'], ['Bích', '壁'],
  ['Khuê', '奎'], ['Lâu', '娄', '婁'], ['Vị', '胃'], ['Mão', '昴'], ['Tất', '毕', '畢'], ['Chủy', '觜'],
  ['Sâm', '参', '參'], ['Tỉnh', '井'], ['Quỷ', '鬼'], ['Liễu', '柳'], ['Tinh', '星'], ['Trương', '张', '張'],
  ['Dực', '翼'], ['Chẩn', '轸', '軫'],
];
const kNapAm = [
  ['Hải Trung Kim', '海中金'], ['Lư Trung Hỏa', '炉中火', '爐中火'], ['Đại Lâm Mộc', '大林木'],
  ['Lộ Bàng Thổ', '路旁土'], ['Kiếm Phong Kim', '剑锋金', '劍鋒金'], ['Sơn Đầu Hỏa', '山头火', '山頭火'],
  ['Giản Hạ Thủy', '涧下水', '澗下水'], ['Thành Đầu Thổ', '城头土', '城頭土'], ['Bạch Lạp Kim', '白蜡金', '白臘金'],
  ['Dương Liễu Mộc', '杨柳木', '楊柳木'], ['Tuyền Trung Thủy', '泉中水', '井泉水'], ['Ốc Thượng Thổ', '屋上土'],
  ['Tích Lịch Hỏa', '霹雳火', '霹靂火'], ['Tùng Bách Mộc', '松柏木'], ['Trường Lưu Thủy', '长流水', '長流水'],
  ['Sa Trung Kim', '沙中金', '砂中金'], ['Sơn Hạ Hỏa', '山下火'], ['Bình Địa Mộc', '平地木'],
  ['Bích Thượng Thổ', '壁上土'], ['Kim Bạch Kim', '金箔金'], ['Phú Đăng Hỏa', '覆灯火', '覆燈火'],
  ['Thiên Hà Thủy', '天河水'], ['Đại Trạch Thổ', '大驿土', '大驛土'], ['Thoa Xuyến Kim', '钗钏金', '釵釧金'],
  ['Tang Đố Mộc', '桑柘木'], ['Đại Khê Thủy', '大溪水'], ['Sa Trung Thổ', '沙中土', '砂中土'],
  ['Thiên Thượng Hỏa', '天上火'], ['Thạch Lựu Mộc', '石榴木'], ['Đại Hải Thủy', '大海水'],
];
// The "tiết" terms and the branch of the solar-term month each opens.
const kTietBranch = new Map([
  ['Tiểu hàn', 1], ['Lập xuân', 2], ['Kinh trập', 3], ['Thanh minh', 4], ['Lập hạ', 5], ['Mang chủng', 6],
  ['Tiểu thử', 7], ['Lập thu', 8], ['Bạch lộ', 9], ['Hàn lộ', 10], ['Lập đông', 11], ['Đại tuyết', 0],
]);
// The weekday of each of the seven luminaries in a mansion's full name.
const kPlanetWeekday = new Map([['日', 1], ['月', 2], ['火', 3], ['水', 4], ['木', 5], ['金', 6], ['土', 7]]);

// name -> index, for the Vietnamese name and every Chinese spelling.
function IndexOf(table) {
  const map = new Map();
  table.forEach((names, i) => names.forEach((n) => map.set(n, i)));
  return map;
}
const godIndex = IndexOf(kGods), officerIndex = IndexOf(kOfficers), mansionIndex = IndexOf(kMansions);
const napAmIndex = IndexOf(kNapAm);
const branchIndex = new Map(kBranches.map((b, i) => [b, i]));
[...kBranchesZh].forEach((b, i) => branchIndex.set(b, i));
const stemIndex = new Map(kStems.map((s, i) => [s, i]));
[...kStemsZh].forEach((s, i) => stemIndex.set(s, i));

// A can-chi name, ours ("Giáp Tí") or a library's ("甲子"), as its stem and branch.
function CanChi(text) {
  const [s, b] = text.includes(' ') ? text.split(' ') : [...text];
  return `${stemIndex.get(s)}/${branchIndex.get(b)}`;
}

class Rule {
  constructor(name, excludedAre) {
    Object.assign(this, { name, excludedAre, compared: 0, excluded: 0, failed: 0 });
  }

  Check(ok, date, message) {
    this.compared++;
    if (ok) return;
    if (this.failed++ < kMaxShown) console.error(`MISMATCH ${this.name} on ${date}: ${message()}`);
  }
}
const rules = new Map();
function R(name, excludedAre = '') {
  if (!rules.has(name)) rules.set(name, new Rule(name, excludedAre));
  return rules.get(name);
}
const kOtherMonth = 'days of another solar-term month there, checked by our own month only';
const kByTable = "days whose solar-term month differs from the lunar month, by the library's table";

function Run(args) {
  const r = spawnSync(dumpPath, args, { encoding: 'utf8', maxBuffer: 1 << 26 });
  if (r.status !== 0) throw new Error(`calendar-dump ${args.join(' ')} exited with ${r.status}: ${r.stderr}`);
  return r.stdout.split('\n').filter((l) => l !== '');
}

// The lines of a dump as they come: the whole range would hold hundreds of
// megabytes of strings, and the garbage collector would walk them again and
// again.
function Stream(args) {
  const child = spawn(dumpPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((done) => child.on('close', (code) => done(code)));
  const lines = createInterface({ input: child.stdout, crlfDelay: Infinity })[Symbol.asyncIterator]();
  return {
    async Next() {
      const { value, done } = await lines.next();
      return done ? null : value;
    },
    async Close() {
      const code = await exited;
      if (code !== 0) throw new Error(`calendar-dump ${args.join(' ')} exited with ${code}`);
    },
  };
}

// The libraries' own name tables must be the ones the mapping above assumes:
// the twelve gods in order from 青龙 with the same six on the yellow road, the
// twelve officers from 建, the nạp âm of the sixty pairs in cycle order.
function CheckTables() {
  const t = R('library tables');
  const ljGods = LunarUtil.TIAN_SHEN.slice(1);
  t.Check(ljGods.every((g, i) => godIndex.get(g) === i), 'lunar-javascript', () => `gods ${ljGods.join()}`);
  t.Check(ljGods.every((g) => (LunarUtil.TIAN_SHEN_TYPE[g] === '黄道') === kGoodGods.has(kGods[godIndex.get(g)][0])),
    'lunar-javascript', () => 'the yellow-road gods differ');
  const ljOfficers = LunarUtil.ZHI_XING.slice(1);
  t.Check(ljOfficers.every((o, i) => officerIndex.get(o) === i), 'lunar-javascript', () => `officers ${ljOfficers}`);
  for (let i = 0; i < 60; i++) {
    const name = LunarUtil.NAYIN[kStemsZh[i % 10] + kBranchesZh[i % 12]];
    t.Check(napAmIndex.get(name) === Math.floor(i / 2), 'lunar-javascript', () => `nạp âm ${i}: ${name}`);
  }
}

// The watches of a day as lunar-javascript gives them (its twelve LunarTime
// of the day from 00:00, the Tý watch first), which depend on the day's
// can-chi alone.  Building them costs milliseconds, so they are built once for
// each of the sixty days of the cycle, from days spread over the whole range,
// and a cycle day met again must give the same watches.
const watchesByCycleDay = new Map();
function WatchesOf(dayName) {
  return watchesByCycleDay.get(dayName);
}
function LearnWatches(lunar) {
  const times = lunar.getTimes().slice(0, 12);
  const learned = {
    first: times[0].getGanZhi(),
    good: times.filter((t) => t.getTianShenType() === '黄道').map((t) => kBranches[branchIndex.get(t.getZhi())]).join(','),
    gods: times.map((t) => t.getTianShen()).join(''),
  };
  const key = lunar.getDayInGanZhi();
  const known = watchesByCycleDay.get(key);
  R('watches a function of the day').Check(!known || (known.first === learned.first && known.gods === learned.gods),
    lunar.getSolar().toYmd(), () => `${key}: ${known && known.gods} and ${learned.gods}`);
  if (!known) watchesByCycleDay.set(key, learned);
}

const tiets = Run(['--events', '1', '2049'])
  .map((l) => l.split('\t'))
  .filter((f) => f[1] === 'term' && kTietBranch.has(f[2]))
  .map((f) => ({ date: f[0], branch: kTietBranch.get(f[2]), name: f[2], utc: f[3] }));
CheckTables();

const lsTable = { god: new Map(), officer: new Map() };  // lunisolar's tables, (month, day branch) -> name
const lsDays = [];
const year4March1 = Solar.fromYmd(4, 3, 1).getJulianDay() + 0.5;
let nextTiet = 0;
let termBranch = 0;  // before the first Tiểu hàn: the Tý month of the Đông chí before the calendar
let termDay = null;  // our last tiết: its day and UTC moment
const excludedTerms = new Map();  // our tiết day -> the library's day, for the report

const dump = Stream(['1', '2049']);
const almanac = Stream(['--almanac', '1', '2049']);
let days = 0;
for (;;) {
  const dumpLine = await dump.Next();
  const almanacLine = await almanac.Next();
  if (dumpLine === null || almanacLine === null) {
    if (dumpLine !== almanacLine) throw new Error(`after ${days} days one dump ended before the other`);
    break;
  }
  const i = days++;
  const d = dumpLine.split('\t');
  const a = almanacLine.split('\t');
  const date = d[0];
  if (a[0] !== date) throw new Error(`line ${days}: dump ${date}, almanac ${a[0]}`);
  while (nextTiet < tiets.length && tiets[nextTiet].date <= date) {
    termBranch = tiets[nextTiet].branch;
    termDay = tiets[nextTiet++];
  }
  const jd = Number(d[1]) + kJdnOffset;
  const thu = Number(d[2]);
  const lunarMonth = Number(d[4]);
  const [dayCC, watches, god, kind, officer, mansion, clash, napAm] = a.slice(1);
  const dayBranch = branchIndex.get(dayCC.split(' ')[1]);
  const monthKey = (lunarMonth + 1) % 12;

  const solar = Solar.fromJulianDay(jd);
  const lunar = solar.getLunar();
  if (i % 1009 === 0 || !watchesByCycleDay.has(lunar.getDayInGanZhi())) LearnWatches(lunar);
  if (jd >= year4March1) {
    R('date of the day number').Check(solar.toYmd() === date, date, () => `lunar-javascript: ${solar.toYmd()}`);
  }
  R('day can-chi').Check(CanChi(dayCC) === CanChi(lunar.getDayInGanZhi()) && CanChi(d[9]) === CanChi(dayCC), date,
    () => `ours ${dayCC} (${d[9]}), lunar-javascript ${lunar.getDayInGanZhi()}`);
  const watch = WatchesOf(lunar.getDayInGanZhi());
  R('Tý watch can-chi').Check(CanChi(d[10]) === CanChi(watch.first), date,
    () => `ours ${d[10]}, lunar-javascript ${watch.first}`);
  R('good watches').Check(watch.good === watches, date,
    () => `ours ${watches}, lunar-javascript ${watch.good} (${watch.gods})`);
  R('mansion').Check(mansionIndex.get(mansion) === mansionIndex.get(lunar.getXiu()), date,
    () => `ours ${mansion}, lunar-javascript ${lunar.getXiu()}`);
  const planet = LunarUtil.ZHENG[kMansions[mansionIndex.get(mansion)][1]];
  R('mansion planet').Check(kPlanetWeekday.get(planet) === thu, date,
    () => `${mansion} is ruled by ${planet}, but the day is weekday ${thu} (1 Sunday)`);
  R('nạp âm').Check(napAmIndex.get(napAm) === napAmIndex.get(lunar.getDayNaYin()), date,
    () => `ours ${napAm}, lunar-javascript ${lunar.getDayNaYin()}`);
  R('tuổi xung').Check(branchIndex.get(clash) === branchIndex.get(lunar.getDayChong()), date,
    () => `ours ${clash}, lunar-javascript ${lunar.getDayChong()}`);

  // The officer, where lunar-javascript's solar-term month is ours.
  const ljMonth = branchIndex.get(lunar.getMonthZhi());
  const officerRule = R('trực (lunar-javascript)', kOtherMonth);
  R('trực by our terms').Check(officerIndex.get(officer) === (dayBranch - termBranch + 12) % 12, date,
    () => `${officer}, but the month of ${termDay && termDay.name} (${termDay && termDay.date}) gives ` +
      kOfficers[(dayBranch - termBranch + 12) % 12][0]);
  if (ljMonth === termBranch) {
    officerRule.Check(officerIndex.get(officer) === officerIndex.get(lunar.getZhiXing()), date,
      () => `ours ${officer}, lunar-javascript ${lunar.getZhiXing()}`);
  } else {
    officerRule.excluded++;
    if (termDay) excludedTerms.set(termDay.date, termDay);
  }

  // The day's god: directly where the month branches agree, else by the table.
  const ljGodRule = R('day god (lunar-javascript)', kByTable);
  let ljGod;
  if (ljMonth === monthKey) {
    ljGod = lunar.getDayTianShen();
  } else {
    ljGodRule.excluded++;
    const offset = LunarUtil.ZHI_TIAN_SHEN_OFFSET[kBranchesZh[monthKey]];
    ljGod = LunarUtil.TIAN_SHEN[(dayBranch + offset) % 12 + 1];
  }
  ljGodRule.Check(godIndex.get(god) === godIndex.get(ljGod) &&
    (kind === 'Hoàng đạo') === (LunarUtil.TIAN_SHEN_TYPE[ljGod] === '黄道'), date,
  () => `ours ${god} ${kind} (lunar month ${lunarMonth}), lunar-javascript ${ljGod} ${LunarUtil.TIAN_SHEN_TYPE[ljGod]}`);

  // lunisolar holds 1901-2100 and looks back to the last term before a day.
  if (date >= '1901-03-01') {
    const [y, m, dd] = date.split('-').map(Number);
    const x = lunisolar(new Date(y, m - 1, dd, 12));
    R('day can-chi (lunisolar)').Check(CanChi(dayCC) === CanChi(x.char8.day.toString()), date,
      () => `ours ${dayCC}, lunisolar ${x.char8.day}`);
    const luck = x.theGods.getLuckHours(0);
    const lsWatches = kBranches.filter((_, w) => luck[w] > 0).join(',');
    R('good watches (lunisolar)').Check(lsWatches === watches, date, () => `ours ${watches}, lunisolar ${lsWatches}`);
    R('nạp âm (lunisolar)').Check(napAmIndex.get(napAm) === napAmIndex.get(x.char8.day.takeSound), date,
      () => `ours ${napAm}, lunisolar ${x.char8.day.takeSound}`);
    const lsMonth = x.char8.month.branch.value;
    const lsDayBranch = x.char8.day.branch.value;
    const lsGod = x.theGods.getBy12God('day').key;
    const lsOfficer = x.theGods.getDuty12God().key;
    lsTable.god.set(`${lsMonth}/${lsDayBranch}`, lsGod);
    lsTable.officer.set(`${lsMonth}/${lsDayBranch}`, lsOfficer);
    lsDays.push({ date, dayBranch, monthKey, termBranch, lsMonth, god, officer });
  }
}

// lunisolar's tables as it applies them over 1901-2049, fed with our months.
for (const day of lsDays) {
  const officerRule = R('trực (lunisolar)', kOtherMonth);
  if (day.lsMonth === day.termBranch) {
    officerRule.Check(officerIndex.get(day.officer) === officerIndex.get(lsTable.officer.get(`${day.lsMonth}/${day.dayBranch}`)),
      day.date, () => `ours ${day.officer}, lunisolar ${lsTable.officer.get(`${day.lsMonth}/${day.dayBranch}`)}`);
  } else {
    officerRule.excluded++;
  }
  const godRule = R('day god (lunisolar)', kByTable);
  if (day.lsMonth !== day.monthKey) godRule.excluded++;
  const lsGod = lsTable.god.get(`${day.monthKey}/${day.dayBranch}`);
  godRule.Check(godIndex.get(day.god) === godIndex.get(lsGod), day.date,
    () => `ours ${day.god} (lunar month branch ${kBranches[day.monthKey]}), lunisolar ${lsGod}`);
}
R('library tables').Check(lsTable.god.size === 144 && lsTable.officer.size === 144, 'lunisolar',
  () => `only ${lsTable.god.size} of the 144 (month, day) pairs seen`);

// The tiết days behind those days.  From 1968 each must be a term between
// 16:00 and 17:00 UTC, which falls on one day here (UTC+7) and on the next in
// China (UTC+8).  Before 1968 both sides count in UTC+8; lunar-javascript's
// month there follows its own historical term days, which on a few days are
// a day away from the astronomical term this calendar takes: they are listed.
const explained = R('solar-term months starting on another day from 1968');
const shifted = [...excludedTerms.values()];
const early = shifted.filter((t) => t.date < '1968');
for (const t of shifted) {
  const minute = Number(t.utc.slice(11, 13)) * 60 + Number(t.utc.slice(14, 16));
  if (t.date < '1968') continue;
  explained.Check(minute >= 16 * 60 && minute < 17 * 60, t.date,
    () => `${t.name} at ${t.utc} lies on the same day in UTC+7 and UTC+8`);
}
console.log(`lunar-javascript starts ${shifted.length} solar-term months on another day: ` +
  `${shifted.length - early.length} from 1968 (UTC+7 here), ${early.length} before 1968:`);
for (const t of early) console.log(`  ${t.name} ${t.date}, the term at ${t.utc}`);
let failed = 0;
for (const r of rules.values()) {
  failed += r.failed;
  const excluded = r.excluded ? ` (${r.excluded} ${r.excludedAre})` : '';
  console.log(`${r.name}: ${r.compared} compared, ${r.failed} mismatched${excluded}`);
}
await dump.Close();
await almanac.Close();
console.log(`almanac-oracle: ${days} days, ${failed} mismatches`);
process.exitCode = failed === 0 ? 0 : 1;
