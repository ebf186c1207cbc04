#include "zk_Gz_Ocx/mdlGzTable.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"

#include <QStringList>

namespace zk_Gz_Ocx {

QString payTableNumber(const QString& code) {
  bool ok = false;
  const qlonglong n = code.trimmed().toLongLong(&ok);
  return ok ? QString::number(n) : QString();
}

QString gzbTableName(const QString& code) {
  const QString n = payTableNumber(code);
  if (n.isEmpty()) return {};
  const QString name = QStringLiteral("GZB") + n;
  return db::isValidName(name) ? name : QString();
}

void createGzbTable(db::Connection& conn, const QString& tableName) {
  const QString table = db::checkName(tableName);
  const db::Dialect& d = conn.dialect();
  db::Recordset items =
      conn.open(QStringLiteral("SELECT fNum, fsx, fcd FROM tgzjg WHERE fGzCode = ? ORDER BY frow, fNum"),
                {payTableNumber(gz().PayCode).toLongLong()});
  if (items.EOF_()) return;
  QStringList defs = {
      QStringLiteral("fBmCode ") + d.columnType(db::ColKind::Text, 10),
      QStringLiteral("fBmName ") + d.columnType(db::ColKind::Text, 40),
      QStringLiteral("fNy ") + d.columnType(db::ColKind::Text, 6),
      QStringLiteral("fcode ") + d.columnType(db::ColKind::Text, 10),
      QStringLiteral("Fname ") + d.columnType(db::ColKind::Text, 10),
      QStringLiteral("fygxz ") + d.columnType(db::ColKind::Text, 40),
  };
  for (; !items.EOF_(); items.MoveNext()) {
    const QString col = QStringLiteral("Col") + QString::number(vb::CLng(items[QStringLiteral("fNum")]));
    if (items[QStringLiteral("fsx")].toString() == QStringLiteral("文字栏")) {
      const int width = int(vb::Val(items[QStringLiteral("fcd")].toString()));
      defs << col + QLatin1Char(' ') + d.columnType(db::ColKind::Text, width > 0 ? width : 10);
    } else {
      defs << col + QLatin1Char(' ') + d.columnType(db::ColKind::Currency, 0);
    }
  }
  db::Transaction tx = conn.begin();
  if (d.tableExists(conn, table)) conn.execute(QStringLiteral("DROP TABLE ") + table);
  conn.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))));
  conn.execute(QStringLiteral("CREATE INDEX %1_NyCode ON %1 (fNy, fcode)").arg(table));
  tx.commit();
}

}  // namespace zk_Gz_Ocx
