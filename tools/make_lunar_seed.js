#!/usr/bin/env node
// Writes data/seed/tBg_calendar.tsv: one row per solar year 1901-2050 with the lunar
// position of 1 January (B0), the lunar month lengths and leap month from month 11 of the
// lunar year in progress on 1 January (B1: 0/1 ordinary 29/30 days, 2/3 leap 29/30 days)
// and the dates of the 24 solar terms (a1 = 小寒 ... a24 = 冬至).
//
// Source: the npm package lunar-javascript (MIT), which computes the calendar from
// astronomical positions. Run from the repository:
//   npm install --prefix /tmp/lunar lunar-javascript@1.7.7
//   NODE_PATH=/tmp/lunar/node_modules node tools/make_lunar_seed.js > data/seed/tBg_calendar.tsv
const { Solar, Lunar, LunarYear } = require('lunar-javascript');

const TERMS = ['小寒', '大寒', '立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至',
               '小暑', '大暑', '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至'];
const PINYIN = { DONG_ZHI: '冬至', XIAO_HAN: '小寒', DA_HAN: '大寒', LI_CHUN: '立春', YU_SHUI: '雨水',
                 JING_ZHE: '惊蛰', DA_XUE: '大雪' };
const pad = (n) => String(n).padStart(2, '0');

// Every lunar month from month 11 of lunarYear - 1 onwards, in order.
function monthsFrom(lunarYear) {
  const out = [];
  for (const y of [lunarYear - 1, lunarYear, lunarYear + 1]) {
    for (const m of LunarYear.fromYear(y).getMonths()) {
      if (m.getYear() !== y) continue;
      out.push({ year: y, month: m.getMonth(), days: m.getDayCount(), first: m.getFirstJulianDay() });
    }
  }
  out.sort((a, b) => a.first - b.first);
  const start = out.findIndex((m) => m.year === lunarYear - 1 && m.month === 11);
  return out.slice(start);
}

const header = ['a0', 'B0', 'B1'];
for (let k = 1; k <= 24; ++k) header.push('a' + k);
const lines = [header.join('\t')];
for (let y = 1901; y <= 2050; ++y) {
  const jan1 = Solar.fromYmd(y, 1, 1).getLunar();
  const dec31 = `${y}-12-31`;
  // Month 11 of the lunar year that 1 January belongs to starts the digits.
  const months = monthsFrom(jan1.getYear() + 1);
  const digits = [];
  let jan1Position = 0;
  for (const m of months) {
    if (Solar.fromJulianDay(m.first).toYmd() > dec31) break;
    const leap = m.month < 0;
    digits.push((leap ? 2 : 0) + (m.days === 30 ? 1 : 0));
    if (m.year === jan1.getYear() && m.month === jan1.getMonth()) jan1Position = digits.length;
  }
  if (jan1Position < 1 || jan1Position > 2) throw new Error(`1 January ${y} is not in month 11 or 12`);
  const b0 = `${y}-${pad(10 + jan1Position)}-${pad(jan1.getDay())}`;
  const row = [String(y), b0, digits.join('')];
  // The terms of the solar year: each name's date that falls in year y. The tables of three
  // lunar years cover it; their names for terms of a neighbouring year are in pinyin.
  const terms = {};
  for (const l of [jan1.getYear() - 1, jan1.getYear(), jan1.getYear() + 1]) {
    const t = Lunar.fromYmd(l, 6, 1).getJieQiTable();
    for (const key of Object.keys(t)) {
      const name = PINYIN[key] || key;
      if (t[key].getYear() === y) terms[name] = t[key].toYmd();
    }
  }
  for (const name of TERMS) {
    if (!terms[name]) throw new Error(`no ${name} in ${y}`);
    row.push(terms[name]);
  }
  lines.push(row.join('\t'));
}
process.stdout.write(lines.join('\n') + '\n');
