// The dormitory rooms' table and the occupant grid's column rows in the template.
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace zk_Rs_Ocx::test {
namespace {

// The template's dormitory table keeps codes and names unique, and the occupant grid's
// dictionary rows name employee columns, code and name first.
TEST(Template, RoomTableAndOccupantColumns) {
  testing::AccountSetFixture set;
  db::Connection& conn = set.conn();
  conn.execute(QStringLiteral("INSERT INTO tRs_House (fCode, fName, fYnxj) VALUES ('01', '一号楼', 0)"));
  EXPECT_FALSE(conn.executeTolerant(QStringLiteral("INSERT INTO tRs_House (fCode, fName) VALUES ('01', '二号楼')")));
  EXPECT_FALSE(conn.executeTolerant(QStringLiteral("INSERT INTO tRs_House (fCode, fName) VALUES ('02', '一号楼')")));
  auto column = [&](const char* dictTable, const char* where) {
    db::Recordset rs = conn.open(QStringLiteral("SELECT FieldName FROM RptListDetail WHERE fTable = ? %1 ORDER BY FieldID")
                                     .arg(QString::fromLatin1(where)),
                                 {QString::fromLatin1(dictTable)});
    QStringList names;
    for (; !rs.EOF_(); rs.MoveNext()) names << rs[0].toString();
    return names;
  };
  EXPECT_EQ(column("tRs_House", "AND FieldSelected = 1").mid(0, 2), (QStringList{"fCode", "fName"}));
  // Every row a grid or the column chooser can use names a column of the table the grid
  // reads: the department list reads tRs_Bm, the occupant grid tRsBasic.
  for (const auto& [dict, table] : {std::pair{"tRs_Bm", "tRs_Bm"}, std::pair{"tRs_House", "tRsBasic"}}) {
    const QStringList names = column(dict, "AND FieldType > -1");
    EXPECT_FALSE(names.isEmpty()) << dict;
    for (const QString& c : names)
      EXPECT_TRUE(conn.dialect().columnExists(conn, QString::fromLatin1(table), c)) << dict << " " << c.toStdString();
  }
  // The room table's own columns have rows too, so that the column check of the code-table
  // library adds none that the occupant grid would then offer.
  const QStringList rows = column("tRs_House", "");
  for (const char* c : {"fCode", "fName", "fLimited", "fColor", "fYnxj", "fDetail1"})
    EXPECT_TRUE(rows.contains(QString::fromLatin1(c))) << c;
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
