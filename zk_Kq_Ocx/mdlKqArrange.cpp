/*
 * Holds the database work and the small calculations behind staff scheduling. An employee has
 * either a fixed shift list or a rotation rule with a start date in tRsBasic, and saving a rule
 * clears the fixed list. Shift texts are cut at commas by one shared helper, so checking a text
 * and laying a rule out over days agree on the number of entries. Scheduled shifts and overtime
 * flags live in tKq_Data_Day, one record per employee and day, and are written by statements that
 * add a missing record or change one field of an existing one.
 */
#include "zk_Kq_Ocx/mdlKqArrange.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QSet>

namespace zk_Kq_Ocx {

namespace {

QString text(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// A stored date as yyyy-mm-dd; a text that is no date stays as it is.
QString dayText(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  const QDate d = v.toDate();
  return d.isValid() ? iso(d) : v.toString();
}

// Entries cut at ","; a comma at the very end adds none.
QStringList cutEntries(const QString& text) {
  // Splitting an empty text still gives one empty entry, which ruleDays has to rule out. Blank
  // entries in the middle stay, as they hold a place in a rotation: "1,,2," gives "1", "" and "2".
  QStringList entries = text.split(QLatin1Char(','));
  if (entries.size() > 1 && entries.last().isEmpty()) entries.removeLast();
  return entries;
}

}  // namespace

// Returns a reference to the one static value, so callers also set the row through it.
int& arrangeCurrentRow() {
  static int row = 0;
  return row;
}

std::vector<ArrangeStaff> readArrangeStaff(const QString& deptCode, const QString& group, const QString& shiftCode) {
  db::Connection& c = kqConn();
  QString sql = QStringLiteral(
      "SELECT fcode, fname, fBmName, fother2, fGzCode, fKqArrangeDate, fKqArrangeRule FROM tRsBasic WHERE fZt = 1");
  db::Params params;
  if (!deptCode.isEmpty()) {
    // The term takes the prefix twice, so it is bound twice. Values must be added in the order the
    // conditions are appended.
    sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("fbmcode"));
    params.emplace_back(deptCode);
    params.emplace_back(deptCode);
  }
  if (!group.isEmpty()) {
    sql += QStringLiteral(" AND fother2 = ?");
    params.emplace_back(group);
  }
  if (!shiftCode.isEmpty()) {
    sql += QStringLiteral(" AND fGzCode = ?");
    params.emplace_back(shiftCode);
  }
  db::Recordset r = c.open(sql + QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fcode")), params);
  std::vector<ArrangeStaff> out;
  out.reserve(size_t(r.RecordCount()));
  for (; !r.EOF_(); r.MoveNext())
    out.push_back({text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), dayText(r[5]), text(r[6])});
  return out;
}

bool isValidShiftText(const QString& shiftText, const QStringList& shiftCodes) {
  // Only the ends of the whole text are trimmed. With codes 1 and 2, " 1,2 " passes but "1, 2"
  // fails, because the entry " 2" is compared with its blank.
  const QString t = shiftText.trimmed();
  if (t.isEmpty()) return true;
  // "0" is the rest code of every rule and schedule, whether or not a shift carries it.
  for (const QString& e : cutEntries(t))
    if (!e.trimmed().isEmpty() && e != QLatin1String("0") && !shiftCodes.contains(e)) return false;
  return true;
}

QStringList shiftEntries(const QString& shiftText) {
  QStringList entries = cutEntries(shiftText);
  for (QString& e : entries) e = e.trimmed();
  return entries;
}

void saveFixedShifts(const std::vector<std::pair<QString, QString>>& codeShifts) {
  db::Connection& c = kqConn();
  // One transaction covers the whole list, so a statement that throws leaves none of the earlier
  // updates committed.
  db::Transaction t = c.begin();
  for (const auto& [code, shifts] : codeShifts)
    c.execute(QStringLiteral("UPDATE tRsBasic SET fGzCode = ? WHERE fcode = ?"), {shifts, code});
  t.commit();
}

void saveRotationRule(const QDate& start, const QString& rule,
                      const std::vector<std::pair<RotationTarget, QString>>& targets) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  for (const auto& [target, key] : targets) {
    // A column name cannot be bound as a parameter, so it is chosen from these fixed names while
    // the key stays bound.
    const char* column = target == RotationTarget::Staff ? "fCode" : target == RotationTarget::Dept ? "fBmCode" : "fother2";
    // Every target gets the same date and rule, so overlapping targets, such as a group and one of
    // its members, give the same result in any order. Unlike the staff list, this does not filter
    // on fZt.
    c.execute(QStringLiteral("UPDATE tRsBasic SET fKqArrangeDate = ?, fKqArrangeRule = ?, fGzCode = '' WHERE %1 = ?")
                  .arg(QLatin1String(column)),
              {iso(start), rule, key});
  }
  t.commit();
}

QStringList arrangeRules() {
  db::Connection& c = kqConn();
  db::Recordset r = c.open(QStringLiteral("SELECT DISTINCT fKqArrangeRule FROM tRsBasic WHERE fZt = 1 ORDER BY ") +
                           c.dialect().orderBy(QStringLiteral("fKqArrangeRule")));
  QStringList out;
  for (; !r.EOF_(); r.MoveNext()) {
    const QString rule = text(r[0]);
    if (!out.contains(rule)) out << rule;  // Null and "" give one empty item
  }
  return out;
}

QString weekdayName(const QDate& date) {
  static const char* const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  // Qt numbers Monday 1 to Sunday 7, so the remainder by 7 moves Sunday to index 0.
  return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() % 7]) : QString();
}

QStringList ruleDays(const QDate& start, const QString& rule, const QDate& first, int days) {
  const QStringList entries = shiftEntries(rule);
  QStringList out;
  const qint64 n = entries.size();
  if (n == 0 || entries == QStringList{QString()}) return out;
  // With rule "1,2,0" and first two days before start, the remainder is -2 and becomes 1, so the
  // days take "2", "0" and then "1" on the start day itself.
  qint64 offset = start.daysTo(first) % n;
  if (offset < 0) offset += n;
  for (int i = 0; i < days; ++i) out << entries[int((offset + i) % n)];
  return out;
}

QColor dayCellColour(const QString& shift, const QString& holiday, int overtime) {
  // An empty shift is not rest: without a holiday or overtime its cell is white, while "0" gives
  // green.
  const bool rest = !holiday.isEmpty() || shift == QLatin1String("0");
  if (overtime == 1) return rest ? QColor(255, 255, 0) : QColor(255, 0, 0);
  return rest ? QColor(0, 255, 0) : QColor(255, 255, 255);
}

QString dayKey(const QString& code, const QDate& day) { return code + QLatin1Char('|') + iso(day); }

QHash<QString, DayRecord> readDayRecords(const QStringList& codes, const QDate& first, const QDate& last) {
  QHash<QString, DayRecord> out;
  // An invalid date would be bound as an empty text and make the bounds meaningless.
  if (codes.isEmpty() || !first.isValid() || !last.isValid()) return out;
  // The employees are filtered here rather than in SQL, so the statement keeps two parameters
  // however many codes are asked for.
  const QSet<QString> wanted(codes.begin(), codes.end());
  // The day texts bound as bounds; the upper one also takes a day stored with a time.
  db::Recordset r = kqConn().open(
      QStringLiteral("SELECT fCode, fDate, fNum, fJrCode, fOvertime FROM tKq_Data_Day WHERE fDate >= ? AND fDate < ?"),
      {iso(first), iso(last.addDays(1))});
  for (; !r.EOF_(); r.MoveNext()) {
    const QString code = text(r[0]);
    if (!wanted.contains(code)) continue;
    const QDate day = r[1].toDate();
    if (!day.isValid()) continue;
    out.insert(dayKey(code, day), {text(r[2]), text(r[3]), r[4].isNull() || r[4].isEmpty() ? 0 : int(r[4].toLong())});
  }
  return out;
}

void saveDayShifts(const std::vector<DayShift>& days) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // ON CONFLICT needs a unique key on fCode and fDate. COALESCE treats Null and "" as equal, so an
  // empty shift leaves a Null fNum as it is, while "3" over "2" is written. Holiday and overtime
  // of an existing record stay untouched.
  const QString sql = QStringLiteral(
      "INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fJrCode, fOvertime) VALUES (?, ?, ?, '', 0)"
      " ON CONFLICT (fCode, fDate) DO UPDATE SET fNum ="
      " CASE WHEN COALESCE(tKq_Data_Day.fNum, '') = ? THEN tKq_Data_Day.fNum ELSE ? END");
  for (const DayShift& d : days) {
    const vb::Variant added = d.shift.isEmpty() ? vb::Variant::null() : vb::Variant(d.shift);
    // The shift is bound three times: as the value of a new record, for the comparison, and as the
    // replacement.
    c.execute(sql, {d.code, iso(d.day), added, d.shift, d.shift});
  }
  t.commit();
}

void writeOvertimeFlags(const std::vector<std::pair<QString, QDate>>& days, bool overtime) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // excluded is the row that could not be inserted, so the new flag replaces the old one and the
  // record's shift and holiday remain.
  const QString sql = QStringLiteral(
      "INSERT INTO tKq_Data_Day (fCode, fDate, fOvertime) VALUES (?, ?, ?)"
      " ON CONFLICT (fCode, fDate) DO UPDATE SET fOvertime = excluded.fOvertime");
  for (const auto& [code, day] : days) c.execute(sql, {code, iso(day), overtime ? 1 : 0});
  t.commit();
}

}  // namespace zk_Kq_Ocx
