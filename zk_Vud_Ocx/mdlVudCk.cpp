/*
 * Keeps the warehouse register in step with the tables that refer to a warehouse by its name.
 * Those references form one list of table and column pairs, walked both by the use count that
 * blocks a deletion and by the rename, so a new referring column must be added there to be seen by
 * either. A change writes the register row first and then the references, inside one transaction
 * on the library's connection.
 */
#include "zk_Vud_Ocx/mdlVudCk.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

namespace zk_Vud_Ocx {

const std::vector<std::pair<QString, QString>>& ckReferences() {
  // Bill families live and closed, the closing's work tables, stock and its archive,
  // and the products' limited warehouse.
  static const std::vector<std::pair<QString, QString>> refs = [] {
    std::vector<std::pair<QString, QString>> r;
    for (const char* stem : {"tVUD_CkDj", "tVUD_CkDj_Bak", "tVUD_CkDj_Tmp", "tVUD_CkJh", "tVUD_CkXjBj", "tVUD_CkHt"}) {
      // Each stem gives three pairs, two from its 01 table and one from its 02 table; 6 × 3 and
      // the three single tables below make 21.
      const QString s = QString::fromLatin1(stem);
      r.emplace_back(s + QStringLiteral("01"), QStringLiteral("fCkName"));
      r.emplace_back(s + QStringLiteral("01"), QStringLiteral("fCkName2"));
      r.emplace_back(s + QStringLiteral("02"), QStringLiteral("fCkName"));
    }
    r.emplace_back(QStringLiteral("tVUD_CkTj"), QStringLiteral("fCkName"));
    r.emplace_back(QStringLiteral("tVUD_CkTj_Bak"), QStringLiteral("fCkName"));
    r.emplace_back(QStringLiteral("tVUD_Cp"), QStringLiteral("fCkName"));
    return r;
  }();
  return refs;
}

int getCkUseCount(const QString& name) {
  db::Connection& c = vudConn();
  int total = 0;
  for (const auto& [table, column] : ckReferences()) {
    // Counted per column: a row with the name in both fCkName and fCkName2 adds 2 to the total.
    const int n = db::getTableCount(c, table, db::checkName(column) + QStringLiteral("=?"), {name});
    if (n < 0) return -1;
    total += n;
  }
  return total;
}

void SetCkChg(const QString& oldName, const QString& newName) {
  db::Connection& c = vudConn();
  for (const auto& [table, column] : ckReferences()) {
    const QString col = db::checkName(column);
    // %2 puts the same column into SET and WHERE, so the new name must be bound before the old
    // one.
    c.execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %2=?").arg(db::checkName(table), col), {newName, oldName});
  }
}

namespace {

// The order must match the column lists of both the INSERT and the UPDATE below, which bind these
// ten values by position.
db::Params values(const CkRow& r) {
  return {r.code, r.name, r.memo, r.type[0], r.type[1], r.type[2], r.type[3], r.flag, r.zhId, r.khId};
}

}  // namespace

void addCk(const CkRow& row) {
  vudConn().execute(QStringLiteral("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkMemo, fCkType0, fCkType1, fCkType2, "
                                   "fCkType3, fCkFlag, fZhID, fKhID) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                    values(row));
}

bool changeCk(const CkRow& row, const QString& oldName, QString* error) {
  if (error) error->clear();
  db::Connection& c = vudConn();
  try {
    db::Transaction t = c.begin();
    db::Params p = values(row);
    // Bound eleventh, for the WHERE: the row is still found under its old name while fCkName
    // receives the new one.
    p.push_back(oldName);
    const int n = c.execute(QStringLiteral("UPDATE tVUD_Ck SET fCkCode=?, fCkName=?, fCkMemo=?, fCkType0=?, fCkType1=?, "
                                           "fCkType2=?, fCkType3=?, fCkFlag=?, fZhID=?, fKhID=? WHERE fCkName=?"),
                            p);
    if (n == 0) return false;
    if (row.name != oldName) SetCkChg(oldName, row.name);
    t.commit();
    return true;
  } catch (const db::Error& e) {
    if (error) *error = db::userText(e);
    return false;
  }
}

int deleteCk(const QString& name) {
  const int used = getCkUseCount(name);
  if (used != 0) return used > 0 ? 0 : -1;
  vudConn().execute(QStringLiteral("DELETE FROM tVUD_Ck WHERE fCkName=?"), {name});
  return 1;
}

}  // namespace zk_Vud_Ocx
