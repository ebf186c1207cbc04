// The values table of the attendance variables, rebuilt when the codes change, keeps what
// another tool added: a column of its own with its values, and the table's indexes.
#include "KqSetTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Kq_Ocx/mdlKqGz.h"

#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

PayVar sumOf(const char* code, const char* content) {
  PayVar v;
  v.code = QString::fromUtf8(code);
  v.content = QString::fromUtf8(content);
  v.period = QStringLiteral("整月");
  return v;
}

class SweepValues : public KqSetTest {
 protected:
  QStringList columns() {
    db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM tKq_Data_Gz3 WHERE 1 = 0"));
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i) names << rs.field(i).name.toLower();
    return names;
  }
  QStringList indexes() {
    db::Recordset rs =
        conn().engine() == db::Engine::PostgreSQL
            ? conn().open(QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'tkq_data_gz3'"))
            : conn().open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tKq_Data_Gz3'"));
    QStringList names;
    for (; !rs.EOF_(); rs.MoveNext()) names << rs[0].toString().toLower();
    names.sort();
    return names;
  }
  QString row(const char* code) {
    db::Recordset rs = conn().open(QStringLiteral("SELECT fNote, B FROM tKq_Data_Gz3 WHERE fCode = ?"), {QString::fromUtf8(code)});
    return (rs[0].isNull() ? QStringLiteral("<null>") : rs[0].toString()) + u'|' +
           (rs[1].isNull() ? QStringLiteral("<null>") : QString::number(rs[1].toDouble()));
  }
};

TEST_P(SweepValues, ACodeChangeKeepsAnotherToolsColumnAndIndexes) {
  savePayVars(conn(), QStringLiteral("3"), {sumOf("A", "t01"), sumOf("B", "t02")});
  conn().execute(QStringLiteral("ALTER TABLE tKq_Data_Gz3 ADD COLUMN fNote VARCHAR(30)"));
  conn().execute(QStringLiteral("CREATE INDEX tKq_Data_Gz3_Code ON tKq_Data_Gz3 (fCode)"));
  conn().execute(QStringLiteral("CREATE INDEX tKq_Data_Gz3_A ON tKq_Data_Gz3 (A)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Gz3 (fCode, A, B, fNote) VALUES ('001', 1, 2.25, '备注'), ('002', 3, NULL, NULL)"));

  // A calculation with the codes unchanged leaves the table alone.
  createPayVarTable(conn(), QStringLiteral("3"));
  EXPECT_EQ(columns(), (QStringList{"fcode", "a", "b", "fnote"}));

  // A removed and a new code: the removed code's column and its index go, the rest stays.
  savePayVars(conn(), QStringLiteral("3"), {sumOf("C", "t03"), sumOf("B", "t02")});
  EXPECT_EQ(columns(), (QStringList{"fcode", "c", "b", "fnote"}));
  EXPECT_EQ(row("001"), QStringLiteral("备注|2.25"));
  EXPECT_EQ(row("002"), QStringLiteral("<null>|<null>"));
  EXPECT_EQ(indexes(), QStringList{"tkq_data_gz3_code"});
  // Saving the same codes again changes nothing.
  savePayVars(conn(), QStringLiteral("3"), {sumOf("C", "t03"), sumOf("B", "t02")});
  EXPECT_EQ(columns(), (QStringList{"fcode", "c", "b", "fnote"}));
  EXPECT_EQ(row("001"), QStringLiteral("备注|2.25"));
  EXPECT_EQ(indexes(), QStringList{"tkq_data_gz3_code"});
}

ZK_ON_BOTH_ENGINES(SweepValues);

}  // namespace
}  // namespace zk_Kq_Ocx::test
