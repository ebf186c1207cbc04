#include "zk_User/mdlLogRecord.h"

#include "db/Recordset.h"
#include "vb/Strings.h"

#include <QStringList>

namespace zk_User {

namespace {

QString minuteText(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  const QDateTime at = v.toDateTime();
  return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : v.toString().left(16);
}

QString whereClause(const LogCondition& c) {
  return c.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.where;
}

}  // namespace

LogState logState(long typeNo1, long typeNo2) {
  if (typeNo1 == 0) return logRunning;
  return typeNo2 == 1 ? logAbnormal : logNormal;
}

QString memoPattern(const QString& typed) {
  const QString text = vb::Trim(typed);
  return typed.contains(u'%') ? text : QStringLiteral("%") + text + QStringLiteral("%");
}

LogCondition buildLogCondition(const LogFilter& f, const db::Dialect& dialect) {
  QStringList parts;
  LogCondition c;
  if (f.byStation) {
    parts << QStringLiteral("machine = ?");
    c.params.push_back(f.station);
  }
  if (f.byDate) {
    // Exactly the days chosen: the date part of the login time, both ends included.
    parts << QStringLiteral("SUBSTR(LoginDate, 1, 10) >= ? AND SUBSTR(LoginDate, 1, 10) <= ?");
    c.params.push_back(f.from.toString(Qt::ISODate));
    c.params.push_back(f.to.toString(Qt::ISODate));
  }
  if (f.byMemo) {
    parts << dialect.likeNoCase(QStringLiteral("InputMemo"));
    c.params.push_back(memoPattern(f.memo));
  }
  if (f.byEmployee) {
    parts << dialect.likeNoCase(QStringLiteral("Employee"));
    c.params.push_back(vb::Trim(f.employee));
  }

  const int ticked = (f.normal ? 1 : 0) | (f.running ? 2 : 0) | (f.abnormal ? 4 : 0);
  switch (ticked) {
    case 2 | 4: parts << QStringLiteral("(TypeNo1 = 0 OR TypeNo2 = 1)"); break;
    case 1 | 4: parts << QStringLiteral("TypeNo1 = 1"); break;
    case 1 | 2: parts << QStringLiteral("(TypeNo1 = 0 OR (TypeNo1 = 1 AND TypeNo2 = 0))"); break;
    case 1: parts << QStringLiteral("TypeNo1 = 1 AND TypeNo2 = 0"); break;
    case 2: parts << QStringLiteral("TypeNo1 = 0"); break;
    case 4: parts << QStringLiteral("TypeNo1 = 1 AND TypeNo2 = 1"); break;
    default: break;  // all three, or none (the window keeps one ticked)
  }
  c.where = parts.join(QStringLiteral(" AND "));
  return c;
}

std::vector<LogRow> readLogRows(db::Connection& conn, const LogCondition& condition) {
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT machine, Employee, LoginDate, logoutDate, InputMemo, TypeNo1, TypeNo2 "
                     "FROM LogRecord") +
          whereClause(condition) + QStringLiteral(" ORDER BY LoginDate DESC"),
      condition.params);
  std::vector<LogRow> rows;
  rows.reserve(size_t(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext()) {
    LogRow r;
    r.machine = rs[0].toString();
    r.employee = rs[1].toString();
    r.loginTime = minuteText(rs[2]);
    r.logoutTime = minuteText(rs[3]);
    r.memo = rs[4].toString();
    r.state = logState(rs[5].toLong(), rs[6].toLong());
    rows.push_back(std::move(r));
  }
  return rows;
}

int clearLogRecords(db::Connection& conn, const LogCondition& condition) {
  const QString where = condition.where.isEmpty() ? QStringLiteral(" WHERE TypeNo1 <> 0")
                                                  : QStringLiteral(" WHERE (") + condition.where +
                                                        QStringLiteral(") AND TypeNo1 <> 0");
  return conn.execute(QStringLiteral("DELETE FROM LogRecord") + where, condition.params);
}

long countRunningLogins(db::Connection& conn) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT COUNT(*) FROM LogRecord WHERE TypeNo1 = 0"));
  return rs[0].toLong();
}

int restoreLogin(db::Connection& conn, const QString& employee, const QString& loginMinute) {
  return conn.execute(QStringLiteral("UPDATE LogRecord SET TypeNo1 = 1, TypeNo2 = 1 "
                                     "WHERE TypeNo1 = 0 AND Employee = ? AND SUBSTR(LoginDate, 1, 16) = ?"),
                      {employee, loginMinute});
}

QColor logStateColor(LogState state, const QString& rowMachine, const QString& thisMachine,
                     const QString& userName) {
  switch (state) {
    case logAbnormal: return QColor(255, 192, 192);
    case logRunning:
      if (rowMachine == thisMachine && userName.isEmpty()) return QColor(255, 255, 192);
      return QColor(192, 255, 192);
    case logNormal: break;
  }
  return QColor(255, 255, 255);
}

}  // namespace zk_User
