#include "zk_Rs_Ocx/mdlRsMove.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <limits>

namespace zk_Rs_Ocx {

namespace {

bool numberTaken(db::Connection& conn, qint64 number) {
  return db::getSqlValue(conn, QStringLiteral("SELECT COUNT(*) FROM trsPersonMove WHERE moveNmb = ?"), {number})
             .toLongLong() > 0;
}

db::Params orderParams(const TransferOrder& o, qint64 number) {
  return {number,      o.name,    o.code,      o.oldUnit,   o.oldDept,   o.oldPost,
          o.newUnit,   o.newDept, o.newPost,   o.chgPerson, o.wrtPerson, vb::Variant(o.date)};
}

}  // namespace

QString nextMoveNumber(db::Connection& conn) {
  return QString::number(qint64(vb::Val(getMaxCode(conn, QStringLiteral("trsPersonMove"), QStringLiteral("moveNmb")))) + 1);
}

std::optional<qint64> moveNumberValue(const QString& text) {
  if (text.isEmpty() || text.size() > 10) return std::nullopt;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return std::nullopt;
  const qint64 n = text.toLongLong();
  if (n > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return n;
}

QString movePeriodText(const QDate& date) {
  return QStringLiteral("... ～") + date.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<Placement> findPlacement(db::Connection& conn, const QString& column, const QString& value) {
  const QString col = column.compare(QLatin1String("fCode"), Qt::CaseInsensitive) == 0 ? QStringLiteral("fCode")
                                                                                         : QStringLiteral("fName");
  db::Recordset r = conn.open(QStringLiteral("SELECT funit, fBmName, fRz, fName FROM tRsBasic WHERE %1 = ? ORDER BY ").arg(col) +
                                  conn.dialect().orderBy(QStringLiteral("fCode")) + conn.dialect().limit(1),
                              {value});
  if (r.EOF_()) return std::nullopt;
  return Placement{r[QStringLiteral("funit")].toString(), r[QStringLiteral("fBmName")].toString(),
                   r[QStringLiteral("fRz")].toString(), r[QStringLiteral("fName")].toString()};
}

StaffCheck checkStaff(db::Connection& conn, const QString& code, const QString& name, const QString& deptLimit) {
  db::Recordset r = conn.open(
      QStringLiteral("SELECT fBmCode, fzt FROM tRsBasic WHERE fName = ? AND fCode = ?") + conn.dialect().limit(1),
      {name, code});
  StaffCheck c;
  if (r.EOF_()) return c;
  c.found = true;
  c.inService = !r[QStringLiteral("fzt")].isNull() && vb::Val(r[QStringLiteral("fzt")].toString()) == 1;
  // A code prefix: no limit takes everyone, a limit only the codes under it.
  c.inLimit = deptLimit.isEmpty() || r[QStringLiteral("fBmCode")].toString().startsWith(deptLimit);
  return c;
}

MoveSave saveTransferOrder(db::Connection& conn, const TransferOrder& order, bool addMode,
                           std::optional<qint64> opened) {
  const std::optional<qint64> value = moveNumberValue(order.number);
  if (!value) throw db::Error(QStringLiteral("saveTransferOrder: the number is no number"));
  const qint64 number = *value;
  const std::optional<qint64> target = addMode ? std::nullopt : std::optional<qint64>(opened.value_or(number));
  // The number must be free unless it is the order being changed.
  const bool mustBeFree = !target || *target != number;

  db::Transaction tx = conn.begin();
  if (mustBeFree && numberTaken(conn, number)) return MoveSave::NumberTaken;

  const QString columns = QStringLiteral(
      "moveNmb, fName, fcode, oldunit, olddpt, worktype, newunit, newdpt, newworktype, chgperson, wrtperson, wrtdate");
  const qint64 key = target.value_or(0);
  int written = 0;
  QString error;
  // Tolerant: another workstation's order with this number surfaces here through the key.
  const bool ok = conn.tolerant(
      [&] {
        if (target) {
          const db::Params params{number,        order.name,    order.code,      order.oldUnit,   order.oldDept,
                                  order.oldPost, order.newUnit, order.newDept,   order.newPost,   order.chgPerson,
                                  order.wrtPerson, vb::Variant(order.date), key};
          written = conn.execute(QStringLiteral("UPDATE trsPersonMove SET moveNmb = ?, fName = ?, fcode = ?, "
                                                "oldunit = ?, olddpt = ?, worktype = ?, newunit = ?, newdpt = ?, "
                                                "newworktype = ?, chgperson = ?, wrtperson = ?, wrtdate = ? "
                                                "WHERE moveNmb = ?"),
                                 params);
        }
        if (written == 0)
          conn.execute(QStringLiteral("INSERT INTO trsPersonMove (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(columns),
                       orderParams(order, number));
      },
      &error);
  if (!ok) {
    if (mustBeFree && numberTaken(conn, number)) return MoveSave::NumberTaken;
    throw db::Error(QStringLiteral("saveTransferOrder: ") + error);
  }

  if (order.oldDept != order.newDept)
    conn.execute(QStringLiteral("INSERT INTO tRsWork (fCode, fYear, fbm, newbm, fRz, fType) VALUES (?, ?, ?, ?, ?, 1)"),
                 {order.code, movePeriodText(order.date), order.oldDept, order.newDept, order.oldPost});
  tx.commit();
  return MoveSave::Saved;
}

db::Recordset searchOrders(db::Connection& conn, const MoveSearch& search, const QString& deptLimit) {
  const db::Dialect& d = conn.dialect();
  // The employee in the same query: orders of staff outside the limit, or gone, are left out.
  QString sql = QStringLiteral("SELECT m.* FROM trsPersonMove m INNER JOIN tRsBasic b ON b.fCode = m.fcode WHERE 1=1");
  db::Params params;
  if (search.numbers) {
    // Typed bounds may have decimals; the column is whole numbers.
    sql += QStringLiteral(" AND m.moveNmb >= CAST(? AS DOUBLE PRECISION) AND m.moveNmb <= CAST(? AS DOUBLE PRECISION)");
    params.insert(params.end(), {QString::number(search.numbers->first, 'g', 17),
                                 QString::number(search.numbers->second, 'g', 17)});
  }
  for (const auto& [column, text] : search.contains) {
    sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("m.") + d.name(column));
    // An empty text matches every order whose column holds a value.
    const QString pattern = getLikePattern(text);
    params.push_back(pattern.isEmpty() ? QStringLiteral("%") : pattern);
  }
  if (search.dates) {
    // The whole of the last day, even for a value stored with a time.
    sql += QStringLiteral(" AND m.wrtdate >= ? AND m.wrtdate < ?");
    params.push_back(search.dates->first.toString(Qt::ISODate));
    params.push_back(search.dates->second.addDays(1).toString(Qt::ISODate));
  }
  if (!deptLimit.isEmpty()) {
    sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("b.fBmCode"));
    params.push_back(deptLimit);
    params.push_back(deptLimit);
  }
  return conn.open(sql + QStringLiteral(" ORDER BY m.moveNmb"), params);
}

int deleteOrders(db::Connection& conn, const QString& name, const QString& number) {
  double n = 0;
  if (number.trimmed().isEmpty() || !vb::parseNumber(number.trimmed(), n)) return 0;
  const QString where = QStringLiteral(" FROM trsPersonMove WHERE fName = ? AND moveNmb = CAST(? AS DOUBLE PRECISION)");
  const int count = int(db::getSqlValue(conn, QStringLiteral("SELECT COUNT(*)") + where, {name, n}).toLongLong());
  if (count == 0) return 0;
  db::Transaction tx = conn.begin();
  conn.execute(QStringLiteral("DELETE") + where, {name, n});
  tx.commit();
  return count;
}

}  // namespace zk_Rs_Ocx
