#include "zk_Pnt/mdlRptLoad.h"

#include "db/Connect.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/zkPrint.h"

#include "zk_Pnt/tables.h"
#ifdef ZK_HAS_zkTools
#include "zkTools/zkUpdateRec.h"
#endif

#include <QCollator>
#include <cstdio>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <vector>
#include <QTemporaryDir>
#include <memory>

namespace zk_Pnt {

namespace {

struct Kind {
  const char *main, *detail, *key, *listSql;
};

const Kind& kindOf(int kind) {
  static const Kind kinds[2] = {
      {"tPntSet", "tPntSetDetail", "fPrintTask", "SELECT fPrintTask, '' FROM tPntSet"},
      {"tPntDes", "tPntDesDetail", "fName", "SELECT fName, fTabType FROM tPntDes"}};
  return kinds[kind == 0 ? 0 : 1];
}

bool isDesignFile(const QString& path) {
  const QString tail = path.right(11).toLower();
  return tail == QStringLiteral("\\design.mdb") || tail == QStringLiteral("/design.mdb") ||
         tail == QStringLiteral("design0.mdb") || tail == QStringLiteral("design1.mdb");
}

#ifdef ZK_HAS_zkTools
// A Jet file is read (never written) through the table copier into a private SQLite copy of
// its print tables, which the import then reads like any other source.
QString jetCopy(const QString& path) {
  static QTemporaryDir dir;
  static int serial = 0;
  if (!dir.isValid()) return {};
  const QString copy = dir.filePath(QStringLiteral("jet%1.db").arg(++serial));
  {
    auto conn = db::createDatabaseFile(copy, db::accountSetPassword());
    for (const db::TableDecl& t : tables()) db::ensureTable(*conn, t);
    conn->close();
  }
  zkTools::zkUpdateRec copier;
  for (const char* table : {"tPntSet", "tPntSetDetail", "tPntDes", "tPntDesDetail"})
    copier.TableRecLoad(path, copy, QString::fromLatin1(table), QString(), 0, 0, QString(), db::accountSetPassword(),
                        QString());
  return copy;
}
#endif

std::shared_ptr<db::Connection> openSource(const QString& path) {
  std::shared_ptr<db::Connection> conn;
  QString file = path, password = importPassword(path);
#ifdef ZK_HAS_zkTools
  if (zkTools::isJetFile(path)) {
    if (!zkTools::canReadJet()) return nullptr;
    try {
      file = jetCopy(path);
    } catch (const std::exception&) {
      return nullptr;
    }
    password = db::accountSetPassword();
  }
#endif
  if (db::openConnection(0, conn, file, password, QStringLiteral("admin"), QString()) != 1) return nullptr;
  return conn;
}

// The destination columns that the source has too (letter case ignored), without the
// automatic item key, which the destination gives anew.
QStringList commonColumns(db::Connection& src, db::Connection& dst, const QString& table) {
  const QString sql = QStringLiteral("SELECT * FROM %1 WHERE 1 = 0");
  db::Recordset s = src.open(sql.arg(src.dialect().name(table)));
  db::Recordset d = dst.open(sql.arg(dst.dialect().name(table)));
  QStringList out;
  for (int i = 0; i < d.fieldCount(); ++i) {
    const db::Field& f = d.field(i);
    if (f.type == db::ColKind::AutoNumber || f.name.compare(QStringLiteral("fID"), Qt::CaseInsensitive) == 0) continue;
    if (s.fieldIndex(f.name) >= 0) out << f.name;
  }
  return out;
}

int copyRows(db::Connection& src, db::Connection& dst, const QString& table, const QStringList& cols,
             const QString& key, const QString& name) {
  const db::Dialect& sd = src.dialect();
  const db::Dialect& dd = dst.dialect();
  QStringList srcCols, dstCols;
  for (const QString& c : cols) {
    srcCols << sd.quote(c);
    dstCols << dd.quote(c);
  }
  db::Recordset rows = src.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(srcCols.join(QLatin1Char(',')), sd.name(table), sd.name(key)),
                                {name});
  const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(dd.name(table), dstCols.join(QLatin1Char(',')),
                                  QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
  int n = 0;
  for (; !rows.EOF_(); rows.MoveNext()) {
    db::Params values;
    for (int i = 0; i < cols.size(); ++i) values.push_back(rows[i]);
    dst.execute(insert, values);
    ++n;
  }
  return n;
}

}  // namespace

QString importPassword(const QString& path) {
  return isDesignFile(path) ? designPassword() : db::accountSetPassword();
}

bool listImportNames(const QString& path, int kind, QStringList& names) {
  names.clear();
  std::shared_ptr<db::Connection> src = openSource(path);
  if (!src) return false;
  std::vector<std::pair<QString, QString>> rows;   // category, name
  try {
    for (db::Recordset rs = src->open(QString::fromLatin1(kindOf(kind).listSql)); !rs.EOF_(); rs.MoveNext())
      rows.emplace_back(rs[1].isNull() ? QString() : rs[1].toString(), rs[0].toString());
  } catch (const db::Error&) {
    return false;
  }
  // By category, then by name, in pinyin order as every list of the suite.
  QCollator pinyin{QLocale(QLocale::Chinese, QLocale::China)};
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    const int byType = pinyin.compare(a.first, b.first);
    return byType != 0 ? byType < 0 : pinyin.compare(a.second, b.second) < 0;
  });
  for (const auto& row : rows) names << row.second;
  return true;
}

ImportOutcome importFormats(const QString& path, int kind, const QStringList& names, bool replace) {
  ImportOutcome out;
  const Kind& k = kindOf(kind);
  const QString main = QString::fromLatin1(k.main), detail = QString::fromLatin1(k.detail),
                key = QString::fromLatin1(k.key);
  std::shared_ptr<db::Connection> src = openSource(path);
  if (!src) {
    out.failed << path + QStringLiteral(": ") + getResText(720) + getResText(538) + QStringLiteral("!");
    return out;
  }
  // The import request carries only the account set's login: the copy opens it itself.
  PntState& s = state();
  std::shared_ptr<db::Connection> dstConn = s.conn;
  if (!dstConn || !dstConn->isOpen()) {
    dstConn.reset();
    db::ErrorKind why = db::ErrorKind::Failed;
    if (db::openConnection(s.SqlData, dstConn, s.userpath, s.Password, s.UserID, s.Default, &why) != 1) {
      // A server out of reach is said as such: nothing came in, nothing was tried.
      if (s.SqlData != 0 && why == db::ErrorKind::Lost)
        out.stopped = db::serverOutOfReachText();
      else
        out.failed << s.userpath + QStringLiteral(": ") + getResText(715) + getResText(538) + QStringLiteral("!");
      return out;
    }
  }
  db::Connection& dst = *dstConn;
  QStringList wanted = names;
  if (wanted.isEmpty() && !listImportNames(path, kind, wanted)) {
    out.failed << main + QStringLiteral(": ") + getResText(720) + getResText(503) + getResText(620) + QStringLiteral("!");
    return out;
  }
  if (wanted.isEmpty()) {   // everything of an empty source: say so rather than "0 came in"
    out.failed << QStringLiteral("报表 -- (") + main + QStringLiteral("): ") + getResText(725);
    return out;
  }
  QStringList mainCols, detailCols;
  try {
    mainCols = commonColumns(*src, dst, main);
    detailCols = commonColumns(*src, dst, detail);
  } catch (const db::Error& e) {
    if (e.kind() == db::ErrorKind::Lost)
      out.stopped = db::serverOutOfReachText();
    else
      out.failed << QStringLiteral("%1: %2").arg(path, e.message());
    return out;
  }
  if (!mainCols.contains(key, Qt::CaseInsensitive)) {
    out.failed << main + QStringLiteral(": ") + getResText(720) + getResText(503) + getResText(620) + QStringLiteral("!");
    return out;
  }
  for (qsizetype i = 0; i < wanted.size(); ++i) {
    const QString& name = wanted[i];
    try {
      db::Transaction tx = dst.begin();
      if (replace) {
        dst.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(dst.dialect().name(detail), dst.dialect().name(key)),
                    {name});
        dst.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(dst.dialect().name(main), dst.dialect().name(key)),
                    {name});
      } else if (dst.open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                              .arg(dst.dialect().name(main), dst.dialect().name(key)),
                          {name})[0]
                     .toLong() > 0) {
        out.failed << name + QStringLiteral(": ") + getResText(623);
        continue;
      }
      if (copyRows(*src, dst, main, mainCols, key, name) == 0) {
        out.failed << name + QStringLiteral(": ") + getResText(725);
        continue;   // rolled back
      }
      copyRows(*src, dst, detail, detailCols, key, name);
      tx.commit();
      ++out.imported;
    } catch (const db::Error& e) {
      if (e.kind() != db::ErrorKind::Lost) {
        out.failed << name + QStringLiteral(": ") + e.message();
        continue;
      }
      // The server gone: this name and the rest are not tried, and the names before keep
      // what came in.
      std::fprintf(stderr, "importFormats: %s\n", e.what());
      out.stopped = db::serverOutOfReachText();
      out.failed << wanted.mid(i);
      break;
    } catch (const std::exception& e) {
      out.failed << name + QStringLiteral(": ") + db::userText(e);
    }
  }
  return out;
}

}  // namespace zk_Pnt
