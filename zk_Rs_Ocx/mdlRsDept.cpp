/*
 * Writes or deletes one unit's row and carries the change to the tables that repeat its code or
 * name. saveDeptUnit and deleteDeptUnit open the transaction, touch the unit's row first and then
 * call the cascade, which runs its statements on the same connection. The cascades catch nothing:
 * an exception skips the commit and is turned into false by the caller's catch.
 */
#include "zk_Rs_Ocx/mdlRsDept.h"

#include "db/Connection.h"
#include "db/Recordset.h"

#include <QStringList>
#include <cstdio>
#include <exception>

namespace zk_Rs_Ocx {
namespace {

// The salary tables of tgzb that exist, by name; none when tgzb itself is missing. A
// name that fails the name check cannot be a table the payroll made, so it is passed
// over rather than spliced.
QStringList salaryTables(db::Connection& conn) {
  // The whole list is read before it is returned, so no recordset on tgzb is open while the
  // callers change the tables.
  const db::Dialect& d = conn.dialect();
  QStringList tables;
  if (!d.tableExists(conn, QStringLiteral("tgzb"))) return tables;
  for (db::Recordset rs = conn.open(QStringLiteral("SELECT fCode FROM tgzb ORDER BY fCode")); !rs.EOF_(); rs.MoveNext()) {
    // A row "01" in tgzb stands for the table GZB01. The name is checked before the existence
    // test, so tableExists is asked only about valid names.
    const QString table = QStringLiteral("GZB") + rs[0].toString();
    if (db::isValidName(table) && d.tableExists(conn, table)) tables << table;
  }
  return tables;
}

}  // namespace

void cascadeDeptChange(db::Connection& conn, const QString& oldCode, const QString& newCode,
                       const QString& oldName, const QString& newName) {
  // No code names no unit; the employees without a department stay without one.
  if (oldCode.isEmpty()) return;
  const db::Dialect& d = conn.dialect();
  conn.execute(QStringLiteral("UPDATE tRsBasic SET fBmCode = ?, fBmName = ? WHERE fBmCode = ?"),
               {newCode, newName, oldCode});
  for (const QString& t : salaryTables(conn))
    conn.execute(QStringLiteral("UPDATE %1 SET fBmCode = ?, fBmName = ? WHERE fBmCode = ?").arg(d.name(t)),
                 {newCode, newName, oldCode});
  // The key holds code and name in one field, so both old halves must match: when unit 01 "Sales"
  // becomes 02 "Sales", "01 TAB Sales" turns into "02 TAB Sales".
  if (d.tableExists(conn, QStringLiteral("tGzP0")))
    conn.execute(QStringLiteral("UPDATE tGzP0 SET fBm = ? WHERE fBm = ?"),
                 {newCode + u'\t' + newName, oldCode + u'\t' + oldName});
  if (d.tableExists(conn, QStringLiteral("tGz_Bill_Set")))
    conn.execute(QStringLiteral("UPDATE tGz_Bill_Set SET fBmName = ? WHERE fBmName = ?"), {newName, oldName});
}

void cascadeDeptDelete(db::Connection& conn, const QString& code, const QString& name) {
  if (code.isEmpty()) return;
  const db::Dialect& d = conn.dialect();
  for (const QString& t : salaryTables(conn))
    conn.execute(QStringLiteral("DELETE FROM %1 WHERE fBmCode = ?").arg(d.name(t)), {code});
  if (d.tableExists(conn, QStringLiteral("tGzP0")))
    conn.execute(QStringLiteral("DELETE FROM tGzP0 WHERE fBm = ?"), {code + u'\t' + name});
}

bool saveDeptUnit(db::Connection& conn, const QString& table, bool adding, const QString& oldCode,
                  const QString& oldName, const DeptUnit& unit) {
  try {
    const QString t = conn.dialect().name(table);
    db::Transaction tx = conn.begin();
    // The order follows the column lists of both statements below; the UPDATE appends oldCode as
    // the eighth value, for its WHERE.
    const db::Params values{unit.code, unit.name, unit.limited, unit.color, unit.ynxj, unit.rz, unit.gzname};
    int changed = 0;
    if (!adding) {
      db::Params params = values;
      params.push_back(oldCode);
      changed = conn.execute(QStringLiteral("UPDATE %1 SET fCode = ?, fName = ?, fLimited = ?, fColor = ?, "
                                            "fYnxj = ?, fRz = ?, fgzname = ? WHERE fCode = ?")
                                 .arg(t),
                             params);
    }
    // When adding, the UPDATE was skipped and changed is still 0. A change whose oldCode matches
    // no row also arrives here and inserts the unit.
    if (changed == 0)
      conn.execute(QStringLiteral("INSERT INTO %1 (fCode, fName, fLimited, fColor, fYnxj, fRz, fgzname) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)")
                       .arg(t),
                   values);
    // This runs after the fallback insert too, so rows that still carry oldCode are moved even
    // when the unit's own row was gone.
    if (!adding) cascadeDeptChange(conn, oldCode, unit.code, oldName, unit.name);
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: saveDeptUnit: %s\n", e.what());
    return false;
  }
}

bool deleteDeptUnit(db::Connection& conn, const QString& table, const QString& code, const QString& name) {
  try {
    const QString t = conn.dialect().name(table);
    db::Transaction tx = conn.begin();
    // Matching no row is not an error; the dependent rows are still removed and the answer is
    // true.
    conn.execute(QStringLiteral("DELETE FROM %1 WHERE fCode = ?").arg(t), {code});
    cascadeDeptDelete(conn, code, name);
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: deleteDeptUnit: %s\n", e.what());
    return false;
  }
}

}  // namespace zk_Rs_Ocx
