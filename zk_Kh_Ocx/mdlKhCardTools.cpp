#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhMail.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"

#include <QDate>
#include <QSaveFile>
#include <QSet>
#include <QStringEncoder>

namespace zk_Kh_Ocx {

QString getNextCode(const QString& code) {
  qsizetype run = 0;
  while (run < code.size() && code.at(code.size() - 1 - run) >= u'0' && code.at(code.size() - 1 - run) <= u'9') ++run;
  if (run == 0) return QString(std::max<qsizetype>(0, code.size() - 1), u'0') + u'1';
  // Digit by digit, so a run of any width keeps it.
  QString digits = code.right(run);
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] != u'9') {
      digits[i] = QChar(digits[i].unicode() + 1);
      break;
    }
    digits[i] = u'0';
  }
  return code.left(code.size() - run) + digits;
}

QString nextFreeCustomerCode(db::Connection& conn) {
  QSet<QString> used;
  QString highest = QStringLiteral("00000000");
  for (db::Recordset r = conn.open(QStringLiteral("select CompCode from cards where length(CompCode) = 8")); !r.EOF_();
       r.MoveNext()) {
    const QString c = r[0].toString();
    used.insert(c.toUpper());
    if (c > highest) highest = c;
  }
  QString next = getNextCode(highest);
  // A wrapped run or a code without digits may meet a code in use: go on to a free one.
  for (int i = 0; i <= used.size(); ++i) {
    if (!used.contains(next.toUpper())) return next;
    next = getNextCode(next);
  }
  return {};
}

void lockCardNumbers(db::Connection& conn) {
  if (conn.transactionLevel() == 0) return;
  // SQLite's transaction began IMMEDIATE and holds the write lock already.
  if (conn.engine() == db::Engine::PostgreSQL) {
    constexpr qint64 kCardLock = 0x7A6B4361726473LL;  // one key for cards.fID and cards.CompCode
    conn.execute(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kCardLock});
  }
}

QString claimCustomerCode(db::Connection& conn, const QString& proposed) {
  db::Recordset r = conn.open(QStringLiteral("select count(*) from cards where ") +
                                  conn.dialect().equalsNoCase(QStringLiteral("CompCode")),
                              {proposed});
  if (r.EOF_() || r[0].toLong() == 0) return proposed;
  const QString next = nextFreeCustomerCode(conn);
  return next.isEmpty() ? proposed : next;
}

bool addVisitPlan(db::Connection& conn, const VisitPlan& v) {
  const QDate today = QDate::currentDate();
  try {
    conn.execute(QStringLiteral("INSERT INTO tTaskList (TaskID, TaskTime, tDuring1, tDuring2, fType, tDone, TaskTitle, "
                                "fContent, tDoneMan, fUser, fGuest, fWay) VALUES (?, ?, ?, ?, 1, 0, ?, ?, ?, ?, ?, '')"),
                 {v.cardKey, today, today, today, QStringLiteral("拜访：") + v.company, v.notes, v.user, v.user, v.contact});
    return true;
  } catch (const db::Error& e) {
    qWarning("card window: visit entry: %s", qUtf8Printable(e.message()));
    return false;
  }
}

int findSameCard(db::Connection& conn, const QString& name, const QString& company) {
  if (company.isEmpty()) return 0;
  const db::Dialect& d = conn.dialect();
  if (!conn.open("select name, CompName from cards where " + d.equalsNoCase(QStringLiteral("name")) + " and " +
                     d.equalsNoCase(QStringLiteral("compname")),
                 {name, company})
           .EOF_())
    return 150;
  if (!conn.open("select name, CompName from cards where " + d.equalsNoCase(QStringLiteral("compname")), {company}).EOF_())
    return 154;
  return 0;
}

QStringList cardMailAddresses(db::Connection& conn, const QString& where, const db::Params& params) {
  const QString all = collectMailAddresses(conn, where, params);
  if (all.isEmpty()) return {};
  QStringList lines;
  for (const QString& part : all.split(u';')) lines << part.trimmed();
  return lines;
}

bool writeMailAddressFile(db::Connection& conn, const QString& path, const QString& where, const db::Params& params,
                          QString* error) {
  const QStringList lines = cardMailAddresses(conn, where, params);
  if (lines.isEmpty()) return false;
  QStringEncoder enc("GB18030");
  QByteArray bytes;
  for (const QString& l : lines) bytes += QByteArray(enc(l)) + "\r\n";
  // Written aside and put in place at the end: a failed write keeps the old file.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

}  // namespace zk_Kh_Ocx
