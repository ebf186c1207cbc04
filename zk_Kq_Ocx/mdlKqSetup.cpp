/*
 * Reads and writes the attendance rules and the shift table, and supplies the holiday type names.
 * Readers fetch columns by name and answer nullopt when no row is found; writers bind values by
 * position, so the order of a value list must match its SQL. saveRules and saveShift each look for
 * an existing row and then update or insert within one transaction. checkRuleRange and
 * proposeShiftCode write nothing: they answer whether an entered time is acceptable and which code
 * a new shift could take.
 */
#include "zk_Kq_Ocx/mdlKqSetup.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdlKqTime.h"

#include <QSet>

namespace zk_Kq_Ocx {

namespace {

QString text(const db::Recordset& r, const char* column) { return r[QString::fromLatin1(column)].toString(); }
// Goes through the column's text and Val, so text that does not start with a number counts as 0
// and a fraction is cut off.
int number(const db::Recordset& r, const char* column) { return int(vb::Val(text(r, column))); }

}  // namespace

std::optional<KqRules> readRules() {
  db::Recordset r = kqConn().open(QStringLiteral(
      "SELECT fNoTime, fLateTime, fAbsentTime, fInvalidTime, fOverTimeNeed, fJrCode FROM tKq_Rule"));
  // No row is reported as nullopt, which a caller can tell from a row with empty rules.
  if (r.EOF_()) return std::nullopt;
  KqRules k;
  k.noTime = text(r, "fNoTime");
  k.lateTime = text(r, "fLateTime");
  k.absentTime = text(r, "fAbsentTime");
  k.invalidTime = text(r, "fInvalidTime");
  k.overTimeNeed = number(r, "fOverTimeNeed");
  k.jrCode = text(r, "fJrCode");
  return k;
}

void saveRules(const KqRules& k) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // One list serves both statements below, so their six columns must stay in this order. The
  // update leaves the other columns of the row alone, among them fKqIDMode and fKqIDLenth, which
  // readCardRules takes from the same table.
  const db::Params values{k.noTime, k.lateTime, k.absentTime, k.invalidTime, k.overTimeNeed, k.jrCode};
  db::Recordset r = c.open(QStringLiteral("SELECT COUNT(*) FROM tKq_Rule"));
  if (r[0].toLong() == 0)
    c.execute(QStringLiteral("INSERT INTO tKq_Rule (fNoTime, fLateTime, fAbsentTime, fInvalidTime, fOverTimeNeed,"
                             " fJrCode) VALUES (?, ?, ?, ?, ?, ?)"),
              values);
  else
    // The table has no key: every reader takes the first row, so all rows carry the rules.
    c.execute(QStringLiteral("UPDATE tKq_Rule SET fNoTime = ?, fLateTime = ?, fAbsentTime = ?, fInvalidTime = ?,"
                             " fOverTimeNeed = ?, fJrCode = ?"),
              values);
  t.commit();
}

std::optional<RangeRefusal> checkRuleRange(int field, const QString& time) {
  struct Rule {
    int low, high;
    const char* warning;
    const char* reset;
  };
  // Indexed by field, so the order of the entries is part of the interface. Limits are in minutes
  // and inclusive: for field 3, 60 and 720 pass, while 59 is refused with "03:00" as the value to
  // go back to.
  static const Rule rules[] = {
      {0, 30, "连续刷卡：无效刷卡间距应在30分钟以内!", "00:30"},
      {0, 360, "延时加班的延时量应在6小时(360分钟)以内!", "01:00"},
      {0, 480, "[旷工]判断的迟到时间应在8小时以内!", "01:00"},
      {60, 720, "实际刷卡与应刷卡时间相差:介于(1:00 - 12:00)之间．", "03:00"},
  };
  // An unknown field has no limits and answers the same as a time within range.
  if (field < 0 || field > 3) return std::nullopt;
  const Rule& r = rules[field];
  const int minutes = getMinutes(time);
  if (minutes >= r.low && minutes <= r.high) return std::nullopt;
  // The warnings hold Chinese text and need fromUtf8; the reset times are plain ASCII.
  return RangeRefusal{QString::fromUtf8(r.warning), QString::fromLatin1(r.reset)};
}

QStringList holidayTypeNames() {
  db::Connection& c = kqConn();
  // Names come in the order of their codes, but the codes themselves are not returned.
  db::Recordset r = c.open(QStringLiteral("SELECT fName FROM tKq_Holiday_Set ORDER BY ") +
                           c.dialect().orderBy(QStringLiteral("fCode")));
  QStringList names;
  for (; !r.EOF_(); r.MoveNext()) names << r[0].toString();
  return names;
}

std::optional<KqShift> readShift(const QString& code) {
  db::Recordset r = kqConn().open(
      QStringLiteral("SELECT fCode, fName, fDayTimes, fWorktime, fTime1, fTime2, fTime3, fTime4, fTime5, fTime6,"
                     " fAddMoreTimes, fNotLeftNeed, fOvertimeOk FROM tKq_WorkTimes WHERE fCode = ?"),
      {code});
  if (r.EOF_()) return std::nullopt;
  KqShift s;
  s.code = text(r, "fCode");
  s.name = text(r, "fName");
  s.dayTimes = number(r, "fDayTimes");
  s.workTime = text(r, "fWorktime");
  // Column numbers start at 1 and the array at 0: fTime1 goes to times[0], fTime6 to times[5].
  for (int i = 0; i < 6; ++i) s.times[size_t(i)] = r[QStringLiteral("fTime%1").arg(i + 1)].toString();
  // The flags have no names, only places. saveShift writes them back by position, so this order
  // must equal the column order there.
  s.flags = {number(r, "fAddMoreTimes"), number(r, "fNotLeftNeed"), number(r, "fOvertimeOk")};
  return s;
}

QString proposeShiftCode() {
  db::Recordset r = kqConn().open(QStringLiteral("SELECT fCode FROM tKq_WorkTimes"));
  QSet<QString> codes;
  QString highest;
  for (; !r.EOF_(); r.MoveNext()) {
    const QString code = r[0].toString();
    codes.insert(code);
    // This compares text, not numbers: of "9" and "10" the highest is "9". The proposal is then
    // 10, which exists, and the loop below moves on to 11. An empty table leaves highest empty,
    // and the proposal is 1.
    if (QString::compare(code, highest) > 0) highest = code;
  }
  // The Part's proposal, stepped on while it names a shift that exists.
  long long next = static_cast<long long>(vb::Val(highest)) + 1;
  while (codes.contains(QString::number(next))) ++next;
  // The number is written without leading zeros: after "01" and "02" the proposal is "3". Nothing
  // is stored until saveShift.
  return QString::number(next);
}

void saveShift(const QString& oldCode, const KqShift& s) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // Four values here, six times and three flags make the thirteen placeholders of the insert; a
  // field added to the shift must be added to both statements at the same place.
  db::Params values{s.code, s.name, s.dayTimes, s.workTime};
  for (const QString& time : s.times) values.push_back(time);
  for (int flag : s.flags) values.push_back(flag);
  bool exists = false;
  // An empty oldCode means a new shift. An oldCode that no longer has a row also ends in an
  // insert, so the entered data is still stored.
  if (!oldCode.isEmpty()) {
    db::Recordset r = c.open(QStringLiteral("SELECT COUNT(*) FROM tKq_WorkTimes WHERE fCode = ?"), {oldCode});
    exists = r[0].toLong() > 0;
  }
  if (exists) {
    // The old code goes last, for the WHERE clause, while the first value sets fCode. That is how
    // a shift gets a new code in the same update.
    values.push_back(oldCode);
    c.execute(QStringLiteral("UPDATE tKq_WorkTimes SET fCode = ?, fName = ?, fDayTimes = ?, fWorktime = ?, fTime1 = ?,"
                             " fTime2 = ?, fTime3 = ?, fTime4 = ?, fTime5 = ?, fTime6 = ?, fAddMoreTimes = ?,"
                             " fNotLeftNeed = ?, fOvertimeOk = ? WHERE fCode = ?"),
              values);
  } else {
    c.execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2, fTime3,"
                             " fTime4, fTime5, fTime6, fAddMoreTimes, fNotLeftNeed, fOvertimeOk)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              values);
  }
  t.commit();
}

void deleteShift(const QString& code) {
  // A code without a row is no error, as the number of deleted rows is not looked at.
  kqConn().execute(QStringLiteral("DELETE FROM tKq_WorkTimes WHERE fCode = ?"), {code});
}

}  // namespace zk_Kq_Ocx
