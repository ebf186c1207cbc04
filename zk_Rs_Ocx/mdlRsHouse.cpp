#include "zk_Rs_Ocx/mdlRsHouse.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QStringList>
#include <cstdio>
#include <exception>

namespace zk_Rs_Ocx {

bool saveHouseNode(db::Connection& conn, bool adding, const QString& oldCode, const HouseNode& node) {
  try {
    db::Transaction tx = conn.begin();
    const db::Params values{node.code, node.name, node.limited, node.color, node.ynxj};
    int changed = 0;
    if (!adding) {
      db::Params params = values;
      params.push_back(oldCode);
      changed = conn.execute(QStringLiteral("UPDATE tRs_House SET fCode = ?, fName = ?, fLimited = ?, fColor = ?, "
                                            "fYnxj = ? WHERE fCode = ?"),
                             params);
    }
    if (changed == 0)
      conn.execute(QStringLiteral("INSERT INTO tRs_House (fCode, fName, fLimited, fColor, fYnxj) VALUES (?, ?, ?, ?, ?)"),
                   values);
    // The employees' room follows its code; an empty old code names no room.
    if (!adding && !oldCode.isEmpty() && oldCode != node.code)
      conn.execute(QStringLiteral("UPDATE tRsBasic SET neckline = ? WHERE neckline = ?"), {node.code, oldCode});
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: saveHouseNode: %s\n", e.what());
    return false;
  }
}

HouseDeleteRefusal houseDeleteRefusal(db::Connection& conn, const QString& code) {
  if (code.isEmpty()) return HouseDeleteRefusal::None;
  const QString prefix = codePrefixTerm(QStringLiteral("fCode"));
  if (!conn.open(QStringLiteral("SELECT fCode FROM tRs_House WHERE ") + prefix + QStringLiteral(" AND fCode <> ?"),
                 {code, code, code})
           .EOF_())
    return HouseDeleteRefusal::HasSubRows;
  if (!conn.open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE ") + codePrefixTerm(QStringLiteral("neckline")),
                 {code, code})
           .EOF_())
    return HouseDeleteRefusal::HasOccupants;
  return HouseDeleteRefusal::None;
}

bool deleteHouseNode(db::Connection& conn, const QString& code) {
  try {
    db::Transaction tx = conn.begin();
    conn.execute(QStringLiteral("DELETE FROM tRs_House WHERE fCode = ?"), {code});
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: deleteHouseNode: %s\n", e.what());
    return false;
  }
}

bool saveHouseNote(db::Connection& conn, const QString& code, const QString& note) {
  try {
    db::Transaction tx = conn.begin();
    // No row, no save: the window would otherwise report a note it never stored.
    if (conn.execute(QStringLiteral("UPDATE tRs_House SET fDetail1 = ? WHERE fCode = ?"), {note, code}) == 0)
      return false;
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: saveHouseNote: %s\n", e.what());
    return false;
  }
}

db::Recordset houseOccupants(db::Connection& conn, const QString& columns, const QString& code) {
  const db::Dialect& d = conn.dialect();
  QStringList names;
  for (const QString& n : columns.split(u',', Qt::SkipEmptyParts)) names << d.quote(n.trimmed());
  if (names.isEmpty()) names << QStringLiteral("fCode");
  QString sql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM tRsBasic WHERE fZt = 1");
  db::Params params;
  if (code.isEmpty()) {
    sql += QStringLiteral(" AND neckline IS NOT NULL AND neckline <> ''");
  } else {
    sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("neckline"));
    params = {code, code};
  }
  return conn.open(sql + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("fCode")), params);
}

}  // namespace zk_Rs_Ocx
