#include "zk_Kh_Ocx/mdlKhMail.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/WaitCursor.h"

#include <QFile>
#include <QStringEncoder>

namespace zk_Kh_Ocx {

QString collectMailAddresses(db::Connection& conn, const QString& condition, const db::Params& params) {
  QString sql = QStringLiteral("select e_mail from cards");
  if (!condition.isEmpty()) sql += QStringLiteral(" Where ") + condition;
  QStringList parts;
  for (db::Recordset rs = conn.open(sql, condition.isEmpty() ? db::Params{} : params); !rs.EOF_(); rs.MoveNext()) {
    const QString a = rs[0].toString().trimmed();
    if (!a.isEmpty()) parts << a.toLower();
  }
  return parts.join(u';').replace(u',', u';');
}

QStringList splitMailChunks(const QString& addresses, int max) {
  QStringList chunks;
  QString rest = addresses;
  while (!rest.isEmpty()) {
    if (rest.size() <= max) {
      chunks << rest;
      break;
    }
    qsizetype p = rest.left(max).lastIndexOf(u';');
    // No separator within reach: the first address goes whole.
    if (p < 0) p = rest.indexOf(u';');
    if (p < 0) {
      chunks << rest;
      break;
    }
    chunks << rest.left(p);
    rest = rest.mid(p + 1);
  }
  return chunks;
}

}  // namespace zk_Kh_Ocx
