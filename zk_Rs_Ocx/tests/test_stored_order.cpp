// Column lists from the column dictionary keep one order on both engines where two columns
// share a place: by their name, also after a row was changed (PostgreSQL then moves it to
// the end of its table).
#include "RsSetTest.h"

#include "zk_Rs_Ocx/mdlRsPerson.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"

namespace zk_Rs_Ocx::test {
namespace {

class StoredOrder : public RsSetTest {
 protected:
  void SetUp() override {
    if (!makeSet()) return;
    conn().execute("DELETE FROM RptListDetail");
    conn().execute("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0, FieldSeek) VALUES"
                   " ('tRsBasic', 1, 1, 'fName', '姓名', 1), ('tRsBasic', 1, 1, 'fCode', '编号', 1),"
                   " ('tRsBasic', 1, 1, 'fAge', '编号', 1)");
    conn().execute("UPDATE RptListDetail SET FieldName = 'x' WHERE FieldName = 'fAge'");
    conn().execute("UPDATE RptListDetail SET FieldName = 'fAge' WHERE FieldName = 'x'");
  }
};

TEST_P(StoredOrder, ColumnsSharingAPlaceComeByName) {
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(statsItems(conn(), 0), QStringList({"编号", "编号", "姓名"}));
  QStringList seek;
  for (const StatsColumn& c : seekColumns(conn()).columns) seek << c.name;
  EXPECT_EQ(seek, QStringList({"fAge", "fCode", "fName"}));
  EXPECT_EQ(statsItemColumn(conn(), QStringLiteral("编号"), 0).name, "fAge");
  EXPECT_EQ(reportFields(conn(), QStringLiteral("tRsBasic"), 0).mid(0, 2), QStringList({"编号", "fAge"}));
}

ZK_ON_BOTH_ENGINES(StoredOrder);

}  // namespace
}  // namespace zk_Rs_Ocx::test
