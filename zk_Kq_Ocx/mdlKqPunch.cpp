#include "zk_Kq_Ocx/mdlKqPunch.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

namespace zk_Kq_Ocx {

namespace {

// One day: "day <= fDate < the day after" also takes in a stored date carrying a time.
const QString kDayTerm = QStringLiteral(" fDate >= ? AND fDate < ?");

db::Params dayParams(const QString& code, const QDate& day) { return {code, day, day.addDays(1)}; }

QString text(const vb::Variant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

int loadCardLength() {
  db::Recordset r = kqConn().open(QStringLiteral("SELECT fKqIDLenth FROM tKq_Rule") + kqConn().dialect().limit(1));
  const int n = r.EOF_() || r[0].isNull() ? 6 : int(r[0].toLong());
  return n < 6 ? 6 : n;
}

QString padCardText(const QString& card, int length) {
  if (card.isEmpty() || card.size() >= length) return card;
  return (QString(10, QLatin1Char('0')) + card).right(length);
}

std::optional<PunchStaff> findStaffByCard(const QString& card) {
  db::Connection& c = kqConn();
  db::Recordset r = c.open(QStringLiteral("SELECT fCode, fName, fBmName, fKqCardID FROM tRsBasic WHERE fKqCardID = ?"
                                          " ORDER BY ") +
                               c.dialect().orderBy(QStringLiteral("fCode")) + c.dialect().limit(1),
                           {card});
  if (r.EOF_()) return std::nullopt;
  return PunchStaff{text(r[0]), text(r[1]), text(r[2]), text(r[3])};
}

bool punchExists(const QString& code, const QDate& day, const QString& time) {
  db::Params p = dayParams(code, day);
  p.push_back(time);
  return !kqConn()
              .open(QStringLiteral("SELECT fCode FROM tKq_Data WHERE fCode = ? AND") + kDayTerm +
                        QStringLiteral(" AND fTime1 = ?") + kqConn().dialect().limit(1),
                    p)
              .EOF_();
}

namespace {

// The day's checked-in punches waiting again: a later check-in of new punches then reads
// the whole day.
void dayBackToWaiting(db::Connection& c, const QString& code, const QDate& day, const QString& user) {
  db::Params p{user};
  for (const db::Param& q : dayParams(code, day)) p.push_back(q);
  c.execute(QStringLiteral("UPDATE tKq_Data SET fUserName = ? WHERE fCode = ? AND") + kDayTerm +
                QStringLiteral(" AND fUserName = ''"),
            p);
}

}  // namespace

void addPunch(const QString& code, const QDate& day, const QString& time, const QString& user) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  c.execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, ?)"),
            {code, day, time, user});
  dayBackToWaiting(c, code, day, user);
  t.commit();
}

bool changePunch(const QString& code, const QDate& day, const QString& oldTime, const QString& newTime,
                 const QString& user) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  db::Params p = dayParams(code, day);
  p.push_back(oldTime);
  const QString where = QStringLiteral(" WHERE fCode = ? AND") + kDayTerm + QStringLiteral(" AND fTime1 = ?");
  // The table has no key: the equal rows are taken out and put back, the first of them
  // with its new time.
  db::Recordset r = c.open(QStringLiteral("SELECT fDate, fNum, fUserName FROM tKq_Data") + where, p);
  if (r.EOF_()) return false;
  struct Old {
    vb::Variant date, num, user;
  };
  std::vector<Old> rows;
  for (; !r.EOF_(); r.MoveNext()) rows.push_back({r[0], r[1], r[2]});
  c.execute(QStringLiteral("DELETE FROM tKq_Data") + where, p);
  const QString insert = QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fNum, fUserName) VALUES (?, ?, ?, ?, ?)");
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i == 0)
      c.execute(insert, {code, day, newTime, db::Param(rows[i].num), user});
    else
      c.execute(insert, {code, db::Param(rows[i].date), oldTime, db::Param(rows[i].num), db::Param(rows[i].user)});
  }
  dayBackToWaiting(c, code, day, user);
  t.commit();
  return true;
}

int deletePunch(const QString& code, const QDate& day, const QString& time, const QString& user) {
  db::Connection& c = kqConn();
  db::Params p = dayParams(code, day);
  p.push_back(time);
  const QString where = QStringLiteral(" WHERE fCode = ? AND") + kDayTerm + QStringLiteral(" AND fTime1 = ?");
  db::Transaction t = c.begin();
  // The day's record is out of date once a punch it was made from goes: a checked-in one
  // taken away sets the day's others waiting again, so that a check-in of new punches reads
  // the day anew; the last one of the day taken away leaves the record without punch times,
  // as a first check-in on the punches now stored would.
  const bool wasCheckedIn = !c.open(QStringLiteral("SELECT fCode FROM tKq_Data") + where +
                                        QStringLiteral(" AND COALESCE(fUserName, '') = ''") + c.dialect().limit(1),
                                    p)
                                 .EOF_();
  const int n = c.execute(QStringLiteral("DELETE FROM tKq_Data") + where, p);
  if (n > 0) {
    const db::Params dp = dayParams(code, day);
    const bool left =
        !c.open(QStringLiteral("SELECT fCode FROM tKq_Data WHERE fCode = ? AND") + kDayTerm + c.dialect().limit(1), dp)
             .EOF_();
    if (!left)
      c.execute(QStringLiteral("UPDATE tKq_Data_Day SET fTime1 = NULL, fTime2 = NULL, fTime3 = NULL, fTime4 = NULL,"
                               " fTime5 = NULL, fTime6 = NULL, fTime7 = NULL, fTime8 = NULL WHERE fCode = ? AND") +
                    kDayTerm,
                dp);
    else if (wasCheckedIn)
      dayBackToWaiting(c, code, day, user);
  }
  t.commit();
  return n;
}

int clearCheckedInPunches() {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  const int n = c.execute(QStringLiteral("DELETE FROM tKq_Data WHERE fUserName = ''"));
  t.commit();
  return n;
}

std::vector<PunchRow> listPunches(const PunchFilter& filter) {
  db::Connection& c = kqConn();
  QString sql = QStringLiteral(
      "SELECT a.fCode, b.fName, b.fBmName, b.fOther2, a.fDate, a.fTime1, a.fNum, b.fKqCardID, a.fUserName"
      " FROM tKq_Data a LEFT JOIN tRsBasic b ON b.fCode = a.fCode WHERE 1=1");
  db::Params p;
  if (filter.day) {
    sql += QStringLiteral(" AND a.fDate >= ? AND a.fDate < ?");
    p.push_back(*filter.day);
    p.push_back(filter.day->addDays(1));
  }
  if (!filter.dept.isEmpty()) {
    sql += QStringLiteral(" AND b.fBmName = ?");
    p.push_back(filter.dept);
  }
  if (!filter.group.isEmpty()) {
    sql += QStringLiteral(" AND b.fOther2 = ?");
    p.push_back(filter.group);
  }
  if (filter.code) {
    sql += QStringLiteral(" AND b.fCode = ?");
    p.push_back(*filter.code);
  }
  // Within one employee, by day and time: a stable order on both engines.
  sql += QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("a.fCode")) + QStringLiteral(", a.fDate, ") +
         c.dialect().orderBy(QStringLiteral("a.fTime1"));
  db::Recordset r = c.open(sql, p);
  std::vector<PunchRow> out;
  out.reserve(size_t(r.RecordCount()));
  for (; !r.EOF_(); r.MoveNext())
    out.push_back({text(r[0]), text(r[1]), text(r[2]), text(r[3]), r[4].isNull() ? QDate() : r[4].toDate(), text(r[5]),
                   text(r[6]), text(r[7]), !r[8].isNull() && r[8].toString().isEmpty()});
  return out;
}

}  // namespace zk_Kq_Ocx
