#include "zkCldr/mdlLunar.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace zkCldr {

const std::array<const char*, 12> kMonthNumerals = {"一", "二", "三", "四", "五", "六",
                                                     "七", "八", "九", "十", "十一", "十二"};
const std::array<const char*, 30> kDayNames = {
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
const std::array<const char*, 24> kTermNames = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                                "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                                "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

namespace {

const std::array<const char*, 10> kStems = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const std::array<const char*, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
const std::array<const char*, 12> kAnimals = {"虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪", "鼠", "牛"};
const std::array<const char*, 28> kMansions = {"角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛", "女",
                                               "虚", "危", "室", "壁", "奎", "娄", "胃", "昂", "毕", "觜",
                                               "参", "井", "鬼", "柳", "星", "张", "翼", "轸"};

// x over n as the name tables count: 1 to n, a remainder of 0 being n.
int cyclic(long long x, int n) {
  const int r = int(((x % n) + n) % n);
  return r == 0 ? n : r;
}

QString name(const char* s) { return QString::fromUtf8(s); }

struct Month {
  int number;
  bool leap;
  int length;
};

// The months of the row in order, from month 11 of the lunar year in progress on 1 January.
std::vector<Month> months(const CalendarRow& row) {
  std::vector<Month> out;
  int number = 10;
  for (QChar c : row.B1) {
    const int digit = c.digitValue();
    const bool leap = digit > 1;
    if (!leap) number = number % 12 + 1;
    out.push_back({number, leap, digit % 2 == 1 ? 30 : 29});
  }
  return out;
}

}  // namespace

LunarDate lunarDate(const CalendarRow& row, const QDate& date) {
  const std::vector<Month> ms = months(row);
  size_t p = size_t(std::max(1, row.b0Month - 10)) - 1;
  // Days since the first day of the month in progress on 1 January.
  long long e = QDate(row.a0, 1, 1).daysTo(date) + (row.b0Day - 1);
  while (p + 1 < ms.size() && e >= ms[p].length) {
    e -= ms[p].length;
    ++p;
  }
  LunarDate d;
  d.month = ms.empty() ? 0 : ms[p].number;
  d.leap = !ms.empty() && ms[p].leap;
  d.day = int(e) + 1;
  // Months before the first month 1 of the walk still belong to the lunar year begun last year.
  bool newYear = false;
  for (size_t i = 0; i <= p && i < ms.size(); ++i)
    if (ms[i].number == 1 && !ms[i].leap) newYear = true;
  d.year = newYear ? row.a0 : row.a0 - 1;
  return d;
}

QString yearText(int lunarYear) {
  return name(kStems[cyclic(lunarYear - 1893, 10) - 1]) + name(kBranches[cyclic(lunarYear - 1899, 12) - 1]) +
         QLatin1Char('(') + name(kAnimals[cyclic(lunarYear - 1889, 12) - 1]) + QStringLiteral(")年");
}

QString monthText(int lunarYear, int month) {
  const int m = std::abs(month);
  const int s = cyclic(lunarYear - 1893, 10);
  const int stem = cyclic(2 * (s % 5) + m, 10);
  const int branch = m <= 10 ? m + 2 : m - 10;
  return name(kStems[stem - 1]) + name(kBranches[branch - 1]) + QLatin1Char('(') + name(kAnimals[m - 1]) +
         QStringLiteral(")月");
}

QString dayText(const QDate& date) {
  const long long t = QDate(1900, 1, 1).daysTo(date);
  return name(kStems[cyclic(t + 1, 10) - 1]) + name(kBranches[cyclic(t + 11, 12) - 1]) + QLatin1Char('(') +
         name(kMansions[cyclic(t + 5, 28) - 1]) + QStringLiteral(")日");
}

QString hourText(const QDate& date, int hour) {
  const long long t = QDate(1900, 1, 1).daysTo(date);
  const int ds = cyclic(t + 1, 10);
  // Whole part as VB takes it, toward minus infinity: an hour below -1 names no branch.
  int hb = int(std::floor((hour + 1) / 2.0)) + 1;
  if (hb == 13) hb = 1;
  if (hb < 1 || hb > 12) throw std::out_of_range("hour");
  const int z = 2 * cyclic(ds, 5) - 1;
  return name(kStems[cyclic(z + hb - 1, 10) - 1]) + name(kBranches[hb - 1]) + QStringLiteral("时");
}

QString termOn(const CalendarRow& row, const QDate& date) {
  for (int k = 0; k < 24; ++k)
    if (row.terms[k] == date) return name(kTermNames[k]);
  return {};
}

}  // namespace zkCldr
